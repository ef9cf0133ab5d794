// Reading the Hershey ".jhf" stroke data and composing the extra Latin-1 glyphs from it.
#include "stroke_glyphs.h"

#include <algorithm>
#include <fstream>
#include <limits>

namespace {

constexpr int kFirstCode = 32;
constexpr int kLastAsciiCode = 126;
constexpr int kDegreeCode = 176;
constexpr double kUnitsPerHeight = 21.0;  // capital top at -12, baseline at 9
constexpr double kBaseline = 9.0;
// The top of the small letters, in font units.
constexpr double kXHeight = 14.0 / kUnitsPerHeight;

bool IsDigits(const std::string& s) {
    const size_t first = s.find_first_not_of(' ');
    if (first == std::string::npos) return false;
    return std::all_of(s.begin() + static_cast<long>(first), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool ParseLine(const std::string& line, StrokeGlyph& glyph) {
    if (line.size() < 10 || !IsDigits(line.substr(0, 5)) || !IsDigits(line.substr(5, 3))) return false;
    const int pairs = std::stoi(line.substr(5, 3));
    if (pairs < 1 || line.size() != 8 + 2 * static_cast<size_t>(pairs)) return false;
    for (size_t i = 8; i < line.size(); ++i)
        if (line[i] < ' ' || line[i] > '~') return false;
    const int left = line[8] - 'R';
    const int right = line[9] - 'R';
    if (right < left) return false;
    glyph.advance = (right - left) / kUnitsPerHeight;
    glyph.strokes.clear();
    Stroke current;
    for (size_t i = 10; i < line.size(); i += 2) {
        if (line[i] == ' ' && line[i + 1] == 'R') {
            if (current.size() > 1) glyph.strokes.push_back(current);
            current.clear();
            continue;
        }
        const int x = line[i] - 'R';
        const int y = line[i + 1] - 'R';
        current.push_back({(x - left) / kUnitsPerHeight, (kBaseline - y) / kUnitsPerHeight});
    }
    if (current.size() > 1) glyph.strokes.push_back(current);
    return true;
}

struct Box {
    double x0 = std::numeric_limits<double>::max(), y0 = x0;
    double x1 = -x0, y1 = -x0;
};

Box BoundsOf(const std::vector<Stroke>& strokes) {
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
std::vector<Stroke> Placed(const std::vector<Stroke>& strokes, double scale, double dx, double dy) {
    std::vector<Stroke> out = strokes;
    for (Stroke& s : out)
        for (StrokePoint& p : s) p = {p[0] * scale + dx, p[1] * scale + dy};
    return out;
}

// Strokes of a letter below the top of the small letters: the dot of an i goes, the stem stays.
std::vector<Stroke> BelowXHeight(const std::vector<Stroke>& strokes) {
    std::vector<Stroke> out;
    for (const Stroke& s : strokes)
        if (std::any_of(s.begin(), s.end(), [](const StrokePoint& p) { return p[1] < kXHeight; }))
            out.push_back(s);
    return out;
}

// A mark (the strokes of another glyph, scaled) centred over a letter with its foot at y.
struct Accent {
    int code;
    double scale;
};

StrokeGlyph WithAccent(const StrokeGlyph& base, std::vector<Stroke> baseStrokes, const StrokeGlyph& mark,
                       double scale, double foot) {
    const Box m = BoundsOf(mark.strokes);
    const double dx = base.advance / 2 - scale * (m.x0 + m.x1) / 2;
    const double dy = foot - scale * m.y0;
    StrokeGlyph out;
    out.advance = base.advance;
    out.strokes = std::move(baseStrokes);
    for (Stroke& s : Placed(mark.strokes, scale, dx, dy)) out.strokes.push_back(std::move(s));
    return out;
}

}  // namespace

bool ReadJhfFont(const std::string& path, StrokeFont& font, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    const size_t expected = kLastAsciiCode - kFirstCode + 2;
    if (lines.size() != expected) {
        error = path + ": " + std::to_string(lines.size()) + " glyph lines, expected " + std::to_string(expected);
        return false;
    }
    StrokeFont read;
    for (size_t i = 0; i < lines.size(); ++i) {
        const int code = i + 1 < lines.size() ? kFirstCode + static_cast<int>(i) : kDegreeCode;
        if (!ParseLine(lines[i], read[code])) {
            error = path + ": malformed line " + std::to_string(i + 1);
            return false;
        }
    }
    font = std::move(read);
    return true;
}

bool AddComposedGlyphs(StrokeFont& font, std::string& error) {
    // The acute accent is a short piece of the slash; the tilde is the tilde, smaller.
    const Accent acute{'/', 0.2};
    const Accent tilde{'~', 0.45};
    const double capitalFoot = 1.08;
    const double smallFoot = kXHeight + 0.08;
    struct Composed {
        int code, base;
        Accent accent;
        bool capital;
    };
    const Composed accented[] = {
        {0xC1, 'A', acute, true}, {0xC9, 'E', acute, true}, {0xCD, 'I', acute, true}, {0xD3, 'O', acute, true},
        {0xDA, 'U', acute, true}, {0xE1, 'a', acute, false}, {0xE9, 'e', acute, false}, {0xED, 'i', acute, false},
        {0xF3, 'o', acute, false}, {0xFA, 'u', acute, false}, {0xD1, 'N', tilde, true}, {0xF1, 'n', tilde, false},
    };
    for (const Composed& c : accented) {
        if (!font.count(c.base) || !font.count(c.accent.code)) {
            error = "missing glyph for code " + std::to_string(c.code);
            return false;
        }
        const StrokeGlyph& base = font[c.base];
        font[c.code] = WithAccent(base, c.capital ? base.strokes : BelowXHeight(base.strokes),
                                  font[c.accent.code], c.accent.scale, c.capital ? capitalFoot : smallFoot);
    }
    // Superscripts: the digit at 0.6 of its size, its foot at 0.45.
    const double superScale = 0.6, superFoot = 0.45;
    for (const auto& [code, digit] : {std::pair<int, int>{0xB2, '2'}, {0xB3, '3'}}) {
        if (!font.count(digit)) {
            error = "missing glyph for code " + std::to_string(code);
            return false;
        }
        const StrokeGlyph& d = font[digit];
        StrokeGlyph g;
        g.advance = d.advance * superScale;
        g.strokes = Placed(d.strokes, superScale, 0, superFoot - superScale * BoundsOf(d.strokes).y0);
        font[code] = g;
    }
    return true;
}
