// The stroke font in memory and the layout of texts with it: lines, alignments, the glyph of
// each character, and the failures that leave a text as it was.
#include <gtest/gtest.h>

#include <algorithm>

#include "model/cad_text.h"
#include "model/vector_font.h"
#include "test_font.h"
#include "text_strokes.h"

namespace {

// A glyph drawn as one stroke from (0, 0) to (advance, 1): its points mark where it sits.
Glyph Bar(double advance) {
    Glyph g;
    g.advance = advance;
    g.points = {0, 0, 0, advance, 1, 0};
    g.linePairs = {0, 1};
    return g;
}

struct Layout {
    FontTestScope fonts;
    Vertex insertion;
    CadText text;

    Layout(const wxString& s, double height, int alignment, const GlyphTable& table) {
        GlobalFont().Install("bars", table);
        text.Set(&insertion, alignment, 0, 2, 0, height, nullptr, "bars");
        text.SetText(s);
    }
};

GlyphTable BarTable() {
    GlyphTable t;
    t['A'] = Bar(0.6);
    t['B'] = Bar(0.6);
    t['C'] = Bar(1.0);
    t['a'] = Bar(1.0);
    t['b'] = Bar(1.0);
    t['\\'] = Bar(0.5);
    return t;
}

double MinY(const CadText& t) {
    double m = 1e300;
    for (const auto& p : StrokeEndsOf(t)) m = std::min(m, p[1]);
    return m;
}
double MaxY(const CadText& t) {
    double m = -1e300;
    for (const auto& p : StrokeEndsOf(t)) m = std::max(m, p[1]);
    return m;
}

}  // namespace

TEST(VectorFontTest, OneLineAdvancesThePen) {
    Layout l("AB", 2, 1, BarTable());
    ASSERT_TRUE(l.text.Layout());
    EXPECT_DOUBLE_EQ(l.text.width, 2.4);
    EXPECT_DOUBLE_EQ(l.text.totalHeight, 2);
    const std::vector<TextStroke> strokes = StrokesOf(l.text);
    ASSERT_EQ(strokes.size(), 2u);
    EXPECT_DOUBLE_EQ(strokes[1].a[0], 1.2);
    // v = 2 × gy − 2: the line hangs below the insertion point.
    EXPECT_DOUBLE_EQ(strokes[1].a[1], -2);
    EXPECT_DOUBLE_EQ(strokes[1].b[1], 0);
    // The box follows the layout.
    EXPECT_DOUBLE_EQ(l.text.Corners()[3].x, 2.4);
    EXPECT_DOUBLE_EQ(l.text.Corners()[3].y, -2);
}

TEST(VectorFontTest, LineBreaksAndAlignments) {
    struct Case {
        int alignment;
        double firstLineStart, secondLineStart;  // u of each line's first point
        double top, bottom;                      // v range of the block
    };
    // Line 1 "A" is 0.6 wide, line 2 "BC" 1.6; lines 1.3 apart; total height 2.3.
    const Case cases[] = {
        {1, 0, 0, 0, -2.3},       {3, -0.6, -1.6, 0, -2.3},     {2, -0.3, -0.8, 0, -2.3},
        {5, -0.3, -0.8, 1.15, -1.15}, {7, 0, 0, 2.3, 0},        {9, -0.6, -1.6, 2.3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "alignment " << c.alignment);
        Layout l("A\\nBC", 1, c.alignment, BarTable());
        ASSERT_TRUE(l.text.Layout());
        EXPECT_DOUBLE_EQ(l.text.totalHeight, 2.3);
        EXPECT_DOUBLE_EQ(l.text.width, 1.6);
        const std::vector<TextStroke> strokes = StrokesOf(l.text);
        ASSERT_EQ(strokes.size(), 3u);
        EXPECT_NEAR(strokes[0].a[0], c.firstLineStart, 1e-12);
        EXPECT_NEAR(strokes[1].a[0], c.secondLineStart, 1e-12);
        EXPECT_NEAR(MaxY(l.text), c.top, 1e-12);
        EXPECT_NEAR(MinY(l.text), c.bottom, 1e-12);
    }
}

TEST(VectorFontTest, BackslashesWithoutNAreDrawn) {
    struct Case {
        wxString text;
        int points;
        double width;
    };
    const Case cases[] = {
        {"a\\b", 6, 2.5},  // a backslash not followed by n is drawn
        {"a\\", 4, 1.5},   // and so is one at the very end
        {"", 0, 0},
    };
    for (const Case& c : cases) {
        Layout l(c.text, 1, 1, BarTable());
        ASSERT_TRUE(l.text.Layout());
        EXPECT_EQ(StrokeEndsOf(l.text).size(), static_cast<size_t>(c.points)) << c.text;
        EXPECT_DOUBLE_EQ(l.text.width, c.width) << c.text;
    }
}

// A character beyond U+00FF lays out, draws, picks and prints as '?', the character the ZKV
// formats store for it; none is taken by its low 8 bits, so none makes a line break either.
TEST(VectorFontTest, CharactersBeyondLatin1AreQuestionMarks) {
    GlyphTable table = BarTable();
    table['?'] = Bar(0.7);
    table['n'] = Bar(0.9);
    table[0xB1] = Bar(2);  // the low byte of alpha
    struct Case {
        wxString text, sameAs;
    };
    const Case cases[] = {
        {wxString::FromUTF8("\xc5\x81"), "?"},                // U+0141, low byte 'A'
        {wxString::FromUTF8("\xce\xb1"), "?"},                // U+03B1, low byte 0xB1
        {wxString::FromUTF8("\xc5\x9cnow"), "?now"},          // U+015C, low byte a backslash
        {wxString::FromUTF8("\xe3\x81\x9c\xe3\x81\xae"), "??"},  // U+305C U+306E: backslash, 'n'
        {wxString::FromUTF8("a\\\xc5\xae"), "a\\?"},         // a backslash and U+016E, low byte 'n'
        {wxString::FromUTF8("\xf0\x9f\x98\x80" "A"), "?A"},  // beyond U+FFFF
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.utf8_string());
        Layout l(c.text, 1.5, 6, table);
        Layout want(c.sameAs, 1.5, 6, table);
        ASSERT_TRUE(l.text.Layout());
        ASSERT_TRUE(want.text.Layout());
        EXPECT_EQ(l.text.width, want.text.width);
        EXPECT_EQ(l.text.totalHeight, want.text.totalHeight);
        EXPECT_EQ(l.text.totalHeight, 1.5);  // one line
        EXPECT_EQ(StrokeEndsOf(l.text), StrokeEndsOf(want.text));
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(l.text.Corners()[k].x, want.text.Corners()[k].x);
            EXPECT_EQ(l.text.Corners()[k].y, want.text.Corners()[k].y);
        }
    }
}

TEST(VectorFontTest, GlyphWithBadStrokeIndexDrawsTheRest) {
    GlyphTable t;
    t['A'].advance = 1;
    t['A'].points = {0, 0, 0, 1, 1, 0};
    t['A'].linePairs = {0, 1, 1, 7, -1, 0};
    Layout l("A", 1, 1, t);
    ASSERT_TRUE(l.text.Layout());
    EXPECT_EQ(StrokesOf(l.text).size(), 1u);
}

TEST(VectorFontTest, RelayoutReplacesTheStrokes) {
    Layout l("AB", 1, 1, BarTable());
    ASSERT_TRUE(l.text.Layout());
    l.text.SetText("C");
    ASSERT_TRUE(l.text.Layout());
    EXPECT_EQ(StrokesOf(l.text).size(), 1u);
    EXPECT_DOUBLE_EQ(l.text.width, 1);
}

TEST(VectorFontTest, MissingFontLeavesTheTextAsItWas) {
    Layout l("AB", 2, 1, BarTable());
    ASSERT_TRUE(l.text.Layout());
    l.text.SetStyle("nosuchfont");
    l.text.SetText("ABAB");
    l.text.SetHeight(5);
    EXPECT_FALSE(l.text.Layout());
    EXPECT_DOUBLE_EQ(l.text.width, 2.4);
    EXPECT_DOUBLE_EQ(l.text.totalHeight, 2);
    // The text keeps the font it was laid out with.
    EXPECT_EQ(StrokesOf(l.text).size(), 4u);
    EXPECT_DOUBLE_EQ(l.text.Corners()[3].x, 2.4);
    ASSERT_EQ(l.fonts.messages.size(), 2u);
    EXPECT_EQ(l.fonts.messages[0].first, "Open failed");
    EXPECT_EQ(l.fonts.messages[0].second, "Fatal error");
    EXPECT_EQ(l.fonts.messages[1].first, "Font not Found");
    EXPECT_EQ(l.fonts.messages[1].second, "Fatal error");
    // The font in memory is untouched and a second attempt does not try the file again.
    EXPECT_EQ(GlobalFont().name, "bars");
    EXPECT_FALSE(l.text.Layout());
    EXPECT_EQ(l.fonts.messages.size(), 2u);
}

TEST(VectorFontTest, OnlyBareStyleNamesReachTheLoader) {
    FontTestScope fonts;
    int calls = 0;
    SetFontFileLoader([&calls](const wxString&, GlyphTable&) {
        ++calls;
        return true;
    });
    wxString withNul("std");
    withNul += wxUniChar(0);
    withNul += "x";
    ASSERT_EQ(withNul.length(), 5u);
    const wxString bad[] = {"", "../stdtext", "fonts/stdtext", "a\\b", ".", "..", "a..b", withNul};
    for (const wxString& style : bad) {
        EXPECT_FALSE(IsBareFontName(style)) << style;
        EXPECT_EQ(GlobalFont().Load(style), 0) << style;
    }
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(fonts.messages.size(), sizeof bad / sizeof bad[0]);
    for (const wxString& good : {wxString("stdtext"), wxString("Roman.Simplex"), wxString("tech-2")})
        EXPECT_TRUE(IsBareFontName(good)) << good;
}

TEST(VectorFontTest, LoaderFillsAScratchTableSwappedInOnSuccess) {
    FontTestScope fonts;
    InstallTestFont();
    GlobalFont().glyphs['Z'].advance = 3;
    int calls = 0;
    double advanceSeen = 0;
    SetFontFileLoader([&](const wxString& style, GlyphTable& table) {
        ++calls;
        advanceSeen = table['Z'].advance;  // advances are carried over
        if (style == "broken") {
            table['A'].Clear();
            return false;
        }
        table['B'] = Bar(2);
        return true;
    });

    VectorFont& font = GlobalFont();
    EXPECT_EQ(font.Load("broken"), 0);
    EXPECT_EQ(font.name, "stdtext");
    EXPECT_EQ(font.glyphs['A'].LineCount(), 2);
    EXPECT_EQ(font.Load("broken"), 0);  // remembered: the loader is not asked again
    EXPECT_EQ(calls, 1);

    EXPECT_EQ(font.Load("bars"), 1);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(advanceSeen, 3);
    EXPECT_EQ(font.name, "bars");
    EXPECT_EQ(font.glyphs['B'].advance, 2);
    EXPECT_EQ(font.glyphs['Z'].advance, 3);
    EXPECT_EQ(font.glyphs['A'].PointCount(), 0);  // the file names no 'A'
    EXPECT_EQ(font.Load("bars"), 1);  // in memory: answered at once
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(fonts.messages.empty());
}

TEST(VectorFontTest, GlobalFontIsOneInstance) {
    EXPECT_EQ(&GlobalFont(), &GlobalFont());
    Glyph g = TestGlyphA();
    g.Clear();
    EXPECT_EQ(g.PointCount(), 0);
    EXPECT_EQ(g.LineCount(), 0);
    EXPECT_EQ(g.advance, 5);
    EXPECT_EQ(Glyph().advance, 1.0);
}
