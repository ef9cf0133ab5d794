// Composing the Latin-1 glyphs from the Roman strokes, the other Hershey sets' signs and a few
// strokes drawn here in the Hershey grid.
#include "composed_glyphs.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace {

using Strokes = std::vector<Stroke>;

constexpr double kUnitsPerHeight = 21.0;
// The top of the small letters, in font units.
constexpr double kXHeight = 14.0 / kUnitsPerHeight;
// Where a mark over a capital and over a small letter stands.
constexpr double kCapitalFoot = 1.08;
constexpr double kSmallFoot = kXHeight + 0.08;
// Superscript digits: the digit at 0.6 of its size, its foot at 0.45.
constexpr double kSuperScale = 0.6;
constexpr double kSuperFoot = 0.45;

// A point given in the Hershey grid: 21 units to the capital height, y down, the baseline at 9,
// the glyph's left bound at x 0.
StrokePoint Grid(double x, double y) { return {x / kUnitsPerHeight, (9 - y) / kUnitsPerHeight}; }

struct Box {
    double x0 = std::numeric_limits<double>::max(), y0 = x0;
    double x1 = -x0, y1 = -x0;
};

Box BoundsOf(const Strokes& strokes) {
    Box b;
    for (const Stroke& s : strokes)
        for (const StrokePoint& p : s) {
            b.x0 = std::min(b.x0, p[0]);
            b.x1 = std::max(b.x1, p[0]);
            b.y0 = std::min(b.y0, p[1]);
            b.y1 = std::max(b.y1, p[1]);
        }
    return b;
}

// The strokes scaled about the origin and then moved.
Strokes Placed(const Strokes& strokes, double scale, double dx, double dy) {
    Strokes out = strokes;
    for (Stroke& s : out)
        for (StrokePoint& p : s) p = {p[0] * scale + dx, p[1] * scale + dy};
    return out;
}

// The strokes reflected across the upright x = axis.
Strokes Mirrored(const Strokes& strokes, double axis) {
    Strokes out = strokes;
    for (Stroke& s : out)
        for (StrokePoint& p : s) p[0] = 2 * axis - p[0];
    return out;
}

void Append(Strokes& to, const Strokes& from) { to.insert(to.end(), from.begin(), from.end()); }

// Strokes of a letter below the top of the small letters: the dot of an i goes, the stem stays.
Strokes BelowXHeight(const Strokes& strokes) {
    Strokes out;
    for (const Stroke& s : strokes)
        if (std::any_of(s.begin(), s.end(), [](const StrokePoint& p) { return p[1] < kXHeight; }))
            out.push_back(s);
    return out;
}

// A mark (strokes, scaled) centred over a letter with its foot at y.
StrokeGlyph WithAccent(const StrokeGlyph& base, Strokes baseStrokes, const Strokes& mark, double scale,
                       double foot) {
    const Box m = BoundsOf(mark);
    const double dx = base.advance / 2 - scale * (m.x0 + m.x1) / 2;
    const double dy = foot - scale * m.y0;
    StrokeGlyph out;
    out.advance = base.advance;
    out.strokes = std::move(baseStrokes);
    Append(out.strokes, Placed(mark, scale, dx, dy));
    return out;
}

// The glyph turned half a circle about the middle of its advance, its top then at y.
StrokeGlyph Turned(const StrokeGlyph& g, double top) {
    const double pivot = top + BoundsOf(g.strokes).y0;
    StrokeGlyph out = g;
    for (Stroke& s : out.strokes)
        for (StrokePoint& p : s) p = {g.advance - p[0], pivot - p[1]};
    return out;
}

// A glyph drawn at a fraction of its size with its lowest point at y, the advance scaled alike.
StrokeGlyph Small(const StrokeGlyph& g, double scale, double foot) {
    StrokeGlyph out;
    out.advance = g.advance * scale;
    out.strokes = Placed(g.strokes, scale, 0, foot - scale * BoundsOf(g.strokes).y0);
    return out;
}

// A stroke through the box of the strokes from below its left to above its right, as in Ø.
Stroke SlashThrough(const Strokes& strokes, double overhang) {
    const Box b = BoundsOf(strokes);
    return {{b.x0 - overhang, b.y0 - overhang}, {b.x1 + overhang, b.y1 + overhang}};
}

// A raised small letter over a bar: the ordinal indicators.
StrokeGlyph Ordinal(const StrokeGlyph& letter) {
    StrokeGlyph g = Small(letter, kSuperScale, 0.6);
    const Box b = BoundsOf(g.strokes);
    g.strokes.push_back({{b.x0, 0.45}, {b.x1, 0.45}});
    return g;
}

// Two angle signs side by side at the middle of the small letters: the guillemets.
StrokeGlyph Guillemet(const StrokeGlyph& angle) {
    const double scale = 0.35, step = 0.2;
    const Box b = BoundsOf(angle.strokes);
    const double dy = kXHeight / 2 - scale * (b.y0 + b.y1) / 2;
    const double dx = 0.12 - scale * b.x0;
    StrokeGlyph g;
    g.strokes = Placed(angle.strokes, scale, dx, dy);
    Append(g.strokes, Placed(angle.strokes, scale, dx + step, dy));
    g.advance = 0.24 + step + scale * (b.x1 - b.x0);
    return g;
}

// A fraction: the numerator raised, a slash, the denominator on the baseline.
StrokeGlyph Fraction(const StrokeGlyph& numerator, const StrokeGlyph& denominator) {
    const double scale = 0.5;
    StrokeGlyph g = Small(numerator, scale, 0.5);
    const double slashFoot = g.advance - 0.05;
    g.strokes.push_back({{slashFoot, 0}, {slashFoot + 0.3, 1}});
    const StrokeGlyph d = Small(denominator, scale, 0);
    Append(g.strokes, Placed(d.strokes, 1, slashFoot + 0.15, 0));
    g.advance = slashFoot + 0.15 + d.advance;
    return g;
}

// A letter in a circle of the capital height: the copyright and registered signs.
StrokeGlyph Circled(const StrokeGlyph& circle, const StrokeGlyph& letter) {
    StrokeGlyph g;
    g.advance = 1.3;
    const Box c = BoundsOf(circle.strokes);
    const double circleScale = 1.0 / (c.y1 - c.y0);
    g.strokes = Placed(circle.strokes, circleScale, g.advance / 2 - circleScale * (c.x0 + c.x1) / 2,
                       0.5 - circleScale * (c.y0 + c.y1) / 2);
    const Box l = BoundsOf(letter.strokes);
    const double letterScale = 0.5;
    Append(g.strokes, Placed(letter.strokes, letterScale, g.advance / 2 - letterScale * (l.x0 + l.x1) / 2,
                             0.5 - letterScale * (l.y0 + l.y1) / 2));
    return g;
}

// The cedilla hangs from the bottom of a letter at x, drawn in the Hershey grid.
Strokes Cedilla(double x) {
    Stroke s = {Grid(0, 9), Grid(0, 11), Grid(2, 11.5), Grid(3, 12.5), Grid(3, 13.5), Grid(2, 14.5),
                Grid(0, 15), Grid(-2, 15)};
    return Placed({s}, 1, x, 0);
}

}  // namespace

bool ReadHersheySigns(const std::string& dir, HersheySigns& signs, std::string& error) {
    struct Source {
        const char* file;
        std::vector<std::pair<StrokeGlyph*, char>> picks;  // each glyph by the ASCII code it holds
    };
    const Source sources[] = {
        {"mathlow.jhf", {{&signs.plusMinus, '!'}, {&signs.times, '#'}, {&signs.divide, 'x'}}},
        {"greeks.jhf", {{&signs.mu, 'l'}}},
        {"symbolic.jhf", {{&signs.section, 'i'}, {&signs.chevron, 'E'}}},
        {"markers.jhf", {{&signs.circle, 'A'}}},
    };
    for (const Source& s : sources) {
        std::vector<StrokeGlyph> glyphs;
        if (!ReadJhfGlyphs(dir + "/" + s.file, glyphs, error)) return false;
        for (const auto& [glyph, code] : s.picks) {
            const size_t line = static_cast<size_t>(code - ' ');
            if (line >= glyphs.size() || glyphs[line].strokes.empty()) {
                error = dir + "/" + s.file + ": no glyph at '" + code + "'";
                return false;
            }
            *glyph = glyphs[line];
        }
    }
    return true;
}

bool AddComposedGlyphs(StrokeFont& font, const HersheySigns& signs, std::string& error) {
    // Every glyph below is made of the printable ASCII glyphs and the degree sign.
    for (int code = ' '; code <= 0xB0; code = code == '~' ? 0xB0 : code + 1)
        if (!font.count(code)) {
            error = "the Roman font lacks code " + std::to_string(code);
            return false;
        }
    const auto glyph = [&font](int code) -> const StrokeGlyph& { return font.at(code); };

    // The marks: the acute accent is a short piece of the slash and the grave its mirror, the
    // tilde the tilde smaller, the circumflex the Hershey caret, the diaeresis two full stops,
    // the ring the degree sign smaller.
    struct Mark {
        Strokes strokes;
        double scale;
    };
    const Mark acute{glyph('/').strokes, 0.2};
    const Mark grave{Mirrored(glyph('/').strokes, 0), 0.2};
    const Mark tilde{glyph('~').strokes, 0.45};
    const Mark circumflex{signs.chevron.strokes, 0.3};
    Strokes dots = Placed(glyph('.').strokes, 1, -0.1, 0);
    Append(dots, Placed(glyph('.').strokes, 1, 0.1, 0));
    const Mark diaeresis{dots, 1.0};
    const Mark ring{glyph(0xB0).strokes, 0.55};

    struct Composed {
        int code, base;
        const Mark* mark;
        bool capital;
    };
    // The accented letters of Spanish keep the marks and places they always had; the others
    // take the same.
    const Composed accented[] = {
        {0xC1, 'A', &acute, true},  {0xC9, 'E', &acute, true},  {0xCD, 'I', &acute, true},
        {0xD3, 'O', &acute, true},  {0xDA, 'U', &acute, true},  {0xE1, 'a', &acute, false},
        {0xE9, 'e', &acute, false}, {0xED, 'i', &acute, false}, {0xF3, 'o', &acute, false},
        {0xFA, 'u', &acute, false}, {0xD1, 'N', &tilde, true},  {0xF1, 'n', &tilde, false},
        {0xC0, 'A', &grave, true},  {0xC2, 'A', &circumflex, true}, {0xC3, 'A', &tilde, true},
        {0xC4, 'A', &diaeresis, true}, {0xC5, 'A', &ring, true},
        {0xC8, 'E', &grave, true},  {0xCA, 'E', &circumflex, true}, {0xCB, 'E', &diaeresis, true},
        {0xCC, 'I', &grave, true},  {0xCE, 'I', &circumflex, true}, {0xCF, 'I', &diaeresis, true},
        {0xD2, 'O', &grave, true},  {0xD4, 'O', &circumflex, true}, {0xD5, 'O', &tilde, true},
        {0xD6, 'O', &diaeresis, true},
        {0xD9, 'U', &grave, true},  {0xDB, 'U', &circumflex, true}, {0xDC, 'U', &diaeresis, true},
        {0xDD, 'Y', &acute, true},
        {0xE0, 'a', &grave, false}, {0xE2, 'a', &circumflex, false}, {0xE3, 'a', &tilde, false},
        {0xE4, 'a', &diaeresis, false}, {0xE5, 'a', &ring, false},
        {0xE8, 'e', &grave, false}, {0xEA, 'e', &circumflex, false}, {0xEB, 'e', &diaeresis, false},
        {0xEC, 'i', &grave, false}, {0xEE, 'i', &circumflex, false}, {0xEF, 'i', &diaeresis, false},
        {0xF2, 'o', &grave, false}, {0xF4, 'o', &circumflex, false}, {0xF5, 'o', &tilde, false},
        {0xF6, 'o', &diaeresis, false},
        {0xF9, 'u', &grave, false}, {0xFB, 'u', &circumflex, false}, {0xFC, 'u', &diaeresis, false},
        {0xFD, 'y', &acute, false}, {0xFF, 'y', &diaeresis, false},
    };
    for (const Composed& c : accented) {
        const StrokeGlyph& base = glyph(c.base);
        font[c.code] = WithAccent(base, c.capital ? base.strokes : BelowXHeight(base.strokes), c.mark->strokes,
                                  c.mark->scale, c.capital ? kCapitalFoot : kSmallFoot);
    }
    for (const auto& [code, digit] : {std::pair<int, int>{0xB2, '2'}, {0xB3, '3'}, {0xB9, '1'}})
        font[code] = Small(glyph(digit), kSuperScale, kSuperFoot);

    for (const auto& [code, base] : {std::pair<int, int>{0xC7, 'C'}, {0xE7, 'c'}}) {
        StrokeGlyph g = glyph(base);
        Append(g.strokes, Cedilla(g.advance / 2));
        font[code] = g;
    }

    // Signs of the other Hershey sets as they are.
    font[0xB1] = signs.plusMinus;
    font[0xD7] = signs.times;
    font[0xF7] = signs.divide;
    font[0xB5] = signs.mu;
    font[0xA7] = signs.section;

    // Blanks and signs that stand alone. The no-break space is the space; the soft hyphen is
    // drawn as the hyphen, as a text never breaks at it.
    const StrokeGlyph& space = glyph(' ');
    font[0xA0] = space;
    font[0xAD] = glyph('-');
    font[0xA1] = Turned(glyph('!'), kXHeight);
    font[0xBF] = Turned(glyph('?'), kXHeight);
    font[0xB4] = WithAccent(space, {}, acute.strokes, acute.scale, kSmallFoot);
    font[0xA8] = WithAccent(space, {}, diaeresis.strokes, diaeresis.scale, kSmallFoot);
    font[0xAF] = WithAccent(space, {}, glyph('-').strokes, 0.45, kCapitalFoot);
    {
        StrokeGlyph cedilla = space;
        cedilla.strokes = Cedilla(space.advance / 2);
        font[0xB8] = cedilla;
    }
    {
        StrokeGlyph dot = glyph('.');
        const Box b = BoundsOf(dot.strokes);
        dot.strokes = Placed(dot.strokes, 1, 0, kXHeight / 2 - (b.y0 + b.y1) / 2);
        font[0xB7] = dot;
    }
    font[0xAA] = Ordinal(glyph('a'));
    font[0xBA] = Ordinal(glyph('o'));
    font[0xAB] = Guillemet(glyph('<'));
    font[0xBB] = Guillemet(glyph('>'));
    font[0xBC] = Fraction(glyph('1'), glyph('4'));
    font[0xBD] = Fraction(glyph('1'), glyph('2'));
    font[0xBE] = Fraction(glyph('3'), glyph('4'));
    font[0xA9] = Circled(signs.circle, glyph('C'));
    font[0xAE] = Circled(signs.circle, glyph('R'));
    {
        // The not sign: the hyphen with a tick down at its right end.
        StrokeGlyph g = glyph('-');
        Stroke& bar = g.strokes.front();
        bar.push_back({bar.back()[0], bar.back()[1] - 0.2});
        font[0xAC] = g;
    }
    {
        // The broken bar: the bar with a gap at its middle.
        StrokeGlyph g = glyph('|');
        const StrokePoint top = g.strokes.front().front(), bottom = g.strokes.front().back();
        const double middle = (top[1] + bottom[1]) / 2, gap = 0.1;
        g.strokes = {{top, {top[0], middle + gap}}, {{bottom[0], middle - gap}, bottom}};
        font[0xA6] = g;
    }
    {
        // The cent sign: the small c crossed by an upright.
        StrokeGlyph g = glyph('c');
        g.strokes.push_back({{g.advance / 2, -0.15}, {g.advance / 2, kXHeight + 0.15}});
        font[0xA2] = g;
    }
    {
        // The pound sign: the hooked stem of the f on a foot, crossed at half height.
        StrokeGlyph g;
        g.advance = 20 / kUnitsPerHeight;
        const StrokeGlyph& f = glyph('f');
        g.strokes = Placed({f.strokes.front()}, 1, 3 / kUnitsPerHeight, 0);
        g.strokes.push_back({Grid(4, 9), Grid(16, 9)});
        g.strokes.push_back({Grid(4, -1), Grid(12, -1)});
        font[0xA3] = g;
    }
    {
        // The currency sign: a small circle with four short rays on its diagonals.
        StrokeGlyph g;
        g.advance = 20 / kUnitsPerHeight;
        const Box c = BoundsOf(signs.circle.strokes);
        const double scale = 0.4 / (c.y1 - c.y0), cx = g.advance / 2, cy = 0.4, r = 0.2, ray = 0.12;
        g.strokes = Placed(signs.circle.strokes, scale, cx - scale * (c.x0 + c.x1) / 2, cy - scale * (c.y0 + c.y1) / 2);
        const double d = 0.70710678118654752;
        for (const double sx : {-1.0, 1.0})
            for (const double sy : {-1.0, 1.0})
                g.strokes.push_back({{cx + sx * r * d, cy + sy * r * d}, {cx + sx * (r + ray) * d, cy + sy * (r + ray) * d}});
        font[0xA4] = g;
    }
    {
        // The yen sign: the Y with two bars below its fork.
        StrokeGlyph g = glyph('Y');
        g.strokes.push_back({Grid(4, 1), Grid(14, 1)});
        g.strokes.push_back({Grid(4, 5), Grid(14, 5)});
        font[0xA5] = g;
    }
    {
        // The pilcrow: the bowl of the P turned to the left, and a second stem.
        const StrokeGlyph& p = glyph('P');
        StrokeGlyph g;
        g.advance = p.advance + 4 / kUnitsPerHeight;
        g.strokes = Mirrored(p.strokes, p.advance / 2);
        const StrokePoint stemTop = g.strokes.front().front(), stemFoot = g.strokes.front().back();
        const double second = stemTop[0] + 4 / kUnitsPerHeight;
        g.strokes.push_back({stemTop, {second, stemTop[1]}, {second, stemFoot[1]}});
        font[0xB6] = g;
    }
    {
        // Æ: the left leg and bar of the A joined to the E standing at the A's apex.
        const StrokeGlyph& a = glyph('A');
        const StrokeGlyph& e = glyph('E');
        const Stroke& leg = a.strokes[0];
        const double apex = leg.front()[0], stem = e.strokes.front().front()[0];
        StrokeGlyph g;
        g.strokes = {leg, {a.strokes[2].front(), {apex, a.strokes[2].front()[1]}}};
        Append(g.strokes, Placed(e.strokes, 1, apex - stem, 0));
        g.advance = apex - stem + e.advance;
        font[0xC6] = g;
    }
    {
        // æ: the a and the e sharing the a's stem.
        const StrokeGlyph& a = glyph('a');
        const StrokeGlyph& e = glyph('e');
        const double shift = a.strokes.front().front()[0] - BoundsOf(e.strokes).x0;
        StrokeGlyph g = a;
        Append(g.strokes, Placed(e.strokes, 1, shift, 0));
        g.advance = shift + e.advance;
        font[0xE6] = g;
    }
    for (const auto& [code, base] : {std::pair<int, int>{0xD8, 'O'}, {0xF8, 'o'}}) {
        StrokeGlyph g = glyph(base);
        g.strokes.push_back(SlashThrough(g.strokes, 0.06));
        font[code] = g;
    }
    {
        // Ð: the D with a bar across its stem.
        StrokeGlyph g = glyph('D');
        const double stem = g.strokes.front().front()[0];
        g.strokes.push_back({{stem - 3 / kUnitsPerHeight, 0.5}, {stem + 5 / kUnitsPerHeight, 0.5}});
        font[0xD0] = g;
    }
    {
        // Þ: the stem of the P with its bowl lowered to the middle.
        StrokeGlyph g = glyph('P');
        for (size_t i = 1; i < g.strokes.size(); ++i) g.strokes[i] = Placed({g.strokes[i]}, 1, 0, -0.2).front();
        font[0xDE] = g;
    }
    {
        // þ: the p with its stem raised to the top of the tall letters.
        StrokeGlyph g = glyph('p');
        Stroke& stem = g.strokes.front();
        (stem.front()[1] > stem.back()[1] ? stem.front() : stem.back())[1] = 1.0;
        font[0xFE] = g;
    }
    {
        // ð: the o with a stem rising from its right to the top left, crossed by a bar; drawn in
        // the grid of the o (left bound 9 units left of its middle).
        StrokeGlyph g = glyph('o');
        g.strokes.push_back({Grid(16, 2), Grid(15, -3), Grid(13, -7), Grid(10, -10), Grid(6, -12)});
        g.strokes.push_back({Grid(9, -7), Grid(14, -10)});
        font[0xF0] = g;
    }
    {
        // ß: a stem rounding over the top into two bowls, drawn in the grid of the b.
        StrokeGlyph g;
        g.advance = glyph('b').advance;
        g.strokes = {{Grid(3, 9), Grid(3, -7), Grid(4, -10), Grid(6, -12), Grid(10, -12), Grid(12, -11),
                      Grid(13, -10), Grid(14, -8), Grid(14, -6), Grid(13, -4), Grid(12, -3), Grid(9, -2),
                      Grid(12, -2), Grid(14, -1), Grid(15, 0), Grid(16, 2), Grid(16, 5), Grid(15, 7),
                      Grid(14, 8), Grid(12, 9), Grid(9, 9)}};
        font[0xDF] = g;
    }

    for (int code = 0xA0; code <= 0xFF; ++code)
        if (!font.count(code)) {
            error = "no glyph composed for code " + std::to_string(code);
            return false;
        }
    return true;
}
