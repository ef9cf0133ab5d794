// Reading stroke fonts from model files: strokes and advances, layout with a loaded font, and
// damaged or refused files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "model/cad_text.h"
#include "model/font_file.h"
#include "model/vector_font.h"
#include "zkv_fixture.h"
#include "text_strokes.h"

namespace {

// A glyph group: points in the plane z = 0, strokes between them, and the snap line from
// (0, 0, 0) to (advance, 0, 0) placed at the 1-based line position snapAt (0: none).
FixtureGroup GlyphGroup(uint32_t code, std::vector<std::array<double, 3>> points,
                   const std::vector<std::pair<uint32_t, uint32_t>>& strokes, double advance,
                   size_t snapAt) {
    FixtureGroup g;
    g.id = code;
    g.vertices = std::move(points);
    g.colours = {{1, 1, 1}};
    for (const auto& s : strokes) g.lines.push_back({s.first, s.second, 0, 0});
    if (snapAt > 0) {
        const uint32_t a = static_cast<uint32_t>(g.vertices.size());
        g.vertices.push_back({0, 0, 0});
        g.vertices.push_back({advance, 0, 0});
        g.lines.insert(g.lines.begin() + static_cast<long>(snapAt - 1), {a, a + 1, 0, 0});
        g.snapFlags.assign(g.lines.size(), 0);
        g.snapFlags[snapAt - 1] = 1;
    }
    return g;
}

// A two-stroke glyph (an upright and a bar) with its snap line last.
FixtureGroup Simple(uint32_t code, double advance) {
    return GlyphGroup(code, {{0, 0, 0}, {0, 1, 0}, {0.5, 0.5, 0}}, {{0, 1}, {1, 2}}, advance, 3);
}

// Installs the file loader and a message recorder, and puts the global font back afterwards.
class FontFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedName_ = GlobalFont().name;
        savedGlyphs_ = GlobalFont().glyphs;
        previousLoader_ = SetFontFileLoader(LoadFontFile);
        previousSink_ = SetFontMessageSink(
            [this](const wxString& message, const wxString& caption) {
                messages.push_back(message);
                captions.push_back(caption);
            });
    }
    void TearDown() override {
        SetFontMessageSink(previousSink_);
        SetFontFileLoader(previousLoader_);
        GlobalFont().Install(savedName_, savedGlyphs_);
    }

    // Lays out a text of the style with height h and the alignment.
    CadText Laid(const wxString& text, const wxString& style, double h, int alignment) {
        CadText t;
        t.Set(&insertion_, alignment, 0, 2, 0, h, &colour_, style);
        t.SetText(text);
        t.Layout();
        return t;
    }

    TempDataDir dir;
    std::vector<wxString> messages;
    std::vector<wxString> captions;

private:
    wxString savedName_;
    GlyphTable savedGlyphs_;
    FontFileLoader previousLoader_;
    FontMessageSink previousSink_;
    Vertex insertion_;
    Colour colour_;
};

TEST_F(FontFileTest, SnapLineGivesTheAdvanceAndIsNoStroke) {
    ZkvFixture f;
    // Lines: 0-1, 1-2, the snap line, 2-3, 3-0.
    f.AddGroup(GlyphGroup('A', {{0, 0, 0}, {0.3, 1, 0}, {0.6, 0, 0}, {0.15, 0.5, 0}},
                          {{0, 1}, {1, 2}, {2, 3}, {3, 0}}, 0.75, 3));
    dir.Put("snaps.zkv", f.Finish());

    ASSERT_EQ(1, GlobalFont().Load("snaps"));
    const Glyph& a = GlobalFont().glyphs['A'];
    EXPECT_EQ(std::vector<int>({0, 1, 1, 2, 2, 3, 3, 0}), a.linePairs);
    EXPECT_DOUBLE_EQ(0.75, a.advance);
    ASSERT_EQ(6, a.PointCount());
    EXPECT_DOUBLE_EQ(0.3, a.points[3]);
    EXPECT_DOUBLE_EQ(1.0, a.points[4]);
    EXPECT_TRUE(messages.empty());
}

TEST_F(FontFileTest, GlyphWithOnlyItsSnapLineHasNoStrokesAndTheNextGlyphLoads) {
    ZkvFixture f;
    f.AddGroup(GlyphGroup(' ', {}, {}, 0.4, 1));
    f.AddGroup(Simple('B', 0.6));
    dir.Put("space.zkv", f.Finish());

    ASSERT_EQ(1, GlobalFont().Load("space"));
    // A blank is such a glyph; its width still comes from its snap line.
    const GlyphTable& g = GlobalFont().glyphs;
    EXPECT_EQ(0, g[' '].LineCount());
    EXPECT_DOUBLE_EQ(0.4, g[' '].advance);
    EXPECT_EQ(2, g['B'].LineCount());
    EXPECT_DOUBLE_EQ(0.6, g['B'].advance);
}

TEST_F(FontFileTest, GlyphsTheFileDoesNotNameAreEmptyAndKeepTheirAdvance) {
    GlyphTable before;
    before['Q'].advance = 0.9;
    before['Q'].points = {0, 0, 0, 1, 1, 0};
    before['Q'].linePairs = {0, 1};
    GlobalFont().Install("before", before);
    ZkvFixture f;
    f.AddGroup(Simple('B', 0.6));
    dir.Put("onlyb.zkv", f.Finish());

    ASSERT_EQ(1, GlobalFont().Load("onlyb"));
    EXPECT_EQ(0, GlobalFont().glyphs['Q'].LineCount());
    EXPECT_EQ(0, GlobalFont().glyphs['Q'].PointCount());
    EXPECT_DOUBLE_EQ(0.9, GlobalFont().glyphs['Q'].advance);
    EXPECT_EQ("onlyb", GlobalFont().name);
}

TEST_F(FontFileTest, OneLineTextFromAFile) {
    ZkvFixture f;
    f.AddGroup(Simple('A', 0.6));
    f.AddGroup(Simple('B', 0.6));
    dir.Put("ab.zkv", f.Finish());

    const CadText t = Laid("AB", "ab", 2, 1);
    EXPECT_DOUBLE_EQ(2.4, t.width);
    EXPECT_DOUBLE_EQ(2.0, t.totalHeight);
    // Strokes (0, 0)-(0, 1) and (0, 1)-(0.5, 0.5) of each glyph, the snap line none, placed at
    // u = 2 gx + pen, v = 2 gy - 2; B's pen is 1.2.
    const double u[] = {0, 0, 0, 1, 1.2, 1.2, 1.2, 2.2};
    const double v[] = {-2, 0, 0, -1, -2, 0, 0, -1};
    const auto ends = StrokeEndsOf(t);
    ASSERT_EQ(8u, ends.size());
    for (size_t i = 0; i < 8; ++i) {
        EXPECT_NEAR(u[i], ends[i][0], 1e-12) << i;
        EXPECT_NEAR(v[i], ends[i][1], 1e-12) << i;
    }
}

TEST_F(FontFileTest, TwoLineTextFromAFile) {
    ZkvFixture f;
    f.AddGroup(Simple('A', 0.6));
    f.AddGroup(Simple('B', 0.5));
    f.AddGroup(Simple('C', 0.7));
    dir.Put("abc.zkv", f.Finish());

    const CadText left = Laid("A\\nBC", "abc", 1, 1);
    EXPECT_DOUBLE_EQ(2.3, left.totalHeight);
    EXPECT_DOUBLE_EQ(1.2, left.width);

    // Right-aligned, each line ends at u = 0 by its own width: A spans [-0.6, 0], B and C
    // together [-1.2, 0]. Each glyph has two strokes.
    const CadText right = Laid("A\\nBC", "abc", 1, 3);
    const auto ends = StrokeEndsOf(right);
    ASSERT_EQ(12u, ends.size());
    EXPECT_NEAR(-0.6, ends[0][0], 1e-12);  // A's first point
    EXPECT_NEAR(-1.2, ends[4][0], 1e-12);  // B's first point
    EXPECT_NEAR(-0.7, ends[8][0], 1e-12);  // C's first point
    EXPECT_NEAR(-2.3, ends[4][1], 1e-12);  // the second line's baseline
    EXPECT_NEAR(-1.0, ends[0][1], 1e-12);  // the first line's baseline
}

TEST_F(FontFileTest, StyleThatIsNoBareNameOpensNothing) {
    ZkvFixture f;
    f.AddGroup(Simple('X', 0.6));
    WriteBytes(dir.Root() + "/x.zkv", f.Finish());  // beside the data directory
    GlyphTable before;
    before['X'].advance = 0.25;
    GlobalFont().Install("kept", before);

    for (const wxString style : {"../x", "/tmp/x", "..", ".", "a\\b", ""}) {
        SCOPED_TRACE(style.utf8_str().data());
        EXPECT_EQ(0, GlobalFont().Load(style));
        EXPECT_EQ("kept", GlobalFont().name);
        EXPECT_EQ(0, GlobalFont().glyphs['X'].LineCount());
        EXPECT_DOUBLE_EQ(0.25, GlobalFont().glyphs['X'].advance);
    }
}

TEST_F(FontFileTest, MissingStyleFailsEveryTimeAndTellsOnce) {
    GlyphTable before;
    before['A'].advance = 0.5;
    before['A'].points = {0, 0, 0, 0, 1, 0};
    before['A'].linePairs = {0, 1};
    GlobalFont().Install("kept", before);

    CadText text = Laid("A", "kept", 1, 1);
    ASSERT_EQ(1u, StrokesOf(text).size());
    const double width = text.width;
    text.SetStyle("nosuchfont");
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        EXPECT_FALSE(text.Layout());
        EXPECT_DOUBLE_EQ(width, text.width);
        EXPECT_EQ(1u, StrokesOf(text).size());
    }
    EXPECT_EQ(0, GlobalFont().Load("nosuchfont"));
    // The file is tried once: the later requests answer from the failed style at once.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ("Open failed", messages[0]);
    EXPECT_EQ("Font not Found", messages[1]);
    EXPECT_EQ(1, std::count(messages.begin(), messages.end(), wxString("Open failed")));
    for (const wxString& c : captions) EXPECT_EQ("Fatal error", c);
    EXPECT_EQ("kept", GlobalFont().name);
    EXPECT_EQ(1, GlobalFont().glyphs['A'].LineCount());
}

TEST_F(FontFileTest, WrongMagicOrVersionIsAVersionError) {
    ZkvFixture f;
    f.AddGroup(Simple('A', 0.6));
    const std::vector<uint8_t> good = f.Finish();
    std::vector<uint8_t> magic = good, version = good, stub = {'Z', 'K'};
    magic[3] = '2';
    version[7] = 0x3f;  // 0.75 or so, not 5.0
    const std::vector<std::pair<const char*, std::vector<uint8_t>>> cases = {
        {"badmagic", magic}, {"badversion", version}, {"stub", stub}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        messages.clear();
        dir.Put(wxString(c.first) + ".zkv", c.second);
        EXPECT_EQ(0, GlobalFont().Load(c.first));
        ASSERT_EQ(1u, messages.size());
        EXPECT_EQ("Font file: ZKV version error", messages[0]);
        EXPECT_EQ(0, GlobalFont().glyphs['A'].LineCount());
    }
}

// Three glyphs A, B, C with the middle one damaged: what was read before the damage stands,
// and a damaged group whose frame is whole does not stop the walk.
TEST_F(FontFileTest, DamagedFilesLoadWhatTheyCan) {
    struct Case {
        const char* name;
        std::function<void(std::vector<uint8_t>&, const FixtureMarks&)> damage;
        bool cLoads;  // C after the damaged B
    };
    const std::vector<Case> cases = {
        {"glyph id 300", [](auto& b, const auto& m) { PatchU32(b, m.header + 12, 300); }, true},
        {"vertex count 0x7fffffff",
         [](auto& b, const auto& m) { PatchU32(b, m.vertexCount, 0x7fffffff); }, true},
        {"line count 0x7fffffff",
         [](auto& b, const auto& m) { PatchU32(b, m.lineCount, 0x7fffffff); }, true},
        {"line attribute count 0x7fffffff",
         [](auto& b, const auto& m) { PatchU32(b, m.lineAttrCount, 0x7fffffff); }, true},
        {"snap flag past the lines",
         [](auto& b, const auto& m) {
             PatchU32(b, m.lineCount, 2);  // three attributes, the third one the snap line
         },
         true},
        {"object chunk length 0", [](auto& b, const auto& m) { PatchU32(b, m.object + 4, 0); },
         false},
        {"object chunk past the end",
         [](auto& b, const auto& m) { PatchU32(b, m.object + 4, 0x7ffffff0); }, false},
        {"header chunk length 4", [](auto& b, const auto& m) { PatchU32(b, m.header + 4, 4); }, true},
        {"geometry past its placement",
         [](auto& b, const auto& m) { PatchU32(b, m.geometry + 4, 100000); }, true},
        {"cut inside B", [](auto& b, const auto& m) { b.resize(m.lines + 6); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZkvFixture f;
        f.AddGroup(Simple('A', 0.6));
        const FixtureMarks b = f.AddGroup(Simple('B', 0.6));
        f.AddGroup(Simple('C', 0.6));
        std::vector<uint8_t> bytes = f.Finish();
        c.damage(bytes, b);
        GlyphTable table;
        ReadFontGlyphs(bytes, table);
        EXPECT_EQ(2, table['A'].LineCount());
        EXPECT_EQ(0, table['B'].LineCount());
        EXPECT_EQ(c.cLoads ? 2 : 0, table['C'].LineCount());
        EXPECT_EQ(0, table[300 & 0xff].LineCount());
    }
}

// A glyph whose point or advance is no finite number is damaged: it stays as it was, and the
// glyphs after it load.
TEST_F(FontFileTest, GlyphsWithValuesThatAreNoNumberAreSkipped) {
    const double huge = 1e308;
    ZkvFixture f;
    f.AddGroup(GlyphGroup('A', {{0, 0, 0}, {std::nan(""), 1, 0}}, {{0, 1}}, 0.5, 2));
    f.AddGroup(GlyphGroup('B', {{0, 0, 0}, {0, 1, 0}}, {{0, 1}}, 0.5, 0));
    FixtureGroup wide = GlyphGroup('C', {{-huge, 0, 0}, {huge, 0, 0}}, {{0, 1}}, 0, 0);
    wide.snapFlags = {1};  // the snap line runs from -1e308 to 1e308: its advance overflows
    f.AddGroup(wide);
    f.AddGroup(Simple('D', 0.75));
    dir.Put("notnumbers.zkv", f.Finish());

    ASSERT_EQ(1, GlobalFont().Load("notnumbers"));
    EXPECT_EQ(0, GlobalFont().glyphs['A'].PointCount());
    EXPECT_EQ(1, GlobalFont().glyphs['B'].LineCount());
    EXPECT_EQ(0, GlobalFont().glyphs['C'].PointCount());
    EXPECT_DOUBLE_EQ(0.75, GlobalFont().glyphs['D'].advance);
    for (const Glyph& g : GlobalFont().glyphs) {
        EXPECT_TRUE(std::isfinite(g.advance));
        for (double v : g.points) EXPECT_TRUE(std::isfinite(v));
    }
}

// A glyph far beyond a character's size lays texts out past the range of numbers: the font is
// refused as damaged, and the font in memory stays as it was. A glyph at the bound loads.
TEST_F(FontFileTest, GlyphsBeyondTheBoundOnGlyphUnitsRefuseTheFont) {
    const double past = kMaxGlyphUnits * (1 + 1e-9);
    FixtureGroup wideSnap = GlyphGroup('A', {{-0.75 * kMaxGlyphUnits, 0, 0}, {0.75 * kMaxGlyphUnits, 0, 0}},
                                       {{0, 1}}, 0, 0);
    wideSnap.snapFlags = {1};  // each end within the bound, the advance between them past it
    struct Case {
        const char* name;
        FixtureGroup glyph;
        bool refused;
    };
    const Case cases[] = {
        {"a point far out", GlyphGroup('A', {{0, 0, 0}, {0, 1e308, 0}}, {{0, 1}}, 0.5, 2), true},
        {"a point just past the bound", GlyphGroup('A', {{0, 0, 0}, {-past, 1, 0}}, {{0, 1}}, 0.5, 2), true},
        {"a depth far out", GlyphGroup('A', {{0, 0, 0}, {0, 1, -1e300}}, {{0, 1}}, 0.5, 2), true},
        {"a point no line uses", GlyphGroup('A', {{0, 0, 0}, {0, 1, 0}, {1e300, 0, 0}}, {{0, 1}}, 0.5, 2), true},
        {"an advance past the bound", wideSnap, true},
        {"points and advance at the bound",
         GlyphGroup('A', {{0, 0, 0}, {0, kMaxGlyphUnits, -kMaxGlyphUnits}}, {{0, 1}}, kMaxGlyphUnits, 2), false},
    };
    GlyphTable kept;
    kept['A'].advance = 0.5;
    kept['A'].points = {0, 0, 0, 0, 1, 0};
    kept['A'].linePairs = {0, 1};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GlobalFont().Install("kept", kept);
        messages.clear();
        captions.clear();
        ZkvFixture f;
        f.AddGroup(Simple('B', 0.6));
        f.AddGroup(c.glyph);
        f.AddGroup(Simple('C', 0.6));
        const std::vector<uint8_t> bytes = f.Finish();
        const wxString style = wxString::Format("far%d", static_cast<int>(&c - cases));
        dir.Put(style + ".zkv", bytes);

        GlyphTable table = kept;
        EXPECT_EQ(!c.refused, ReadFontGlyphs(bytes, table));
        if (c.refused) {
            EXPECT_EQ(kept['A'].points, table['A'].points);
            EXPECT_EQ(0, table['B'].LineCount());
        } else {
            EXPECT_EQ(2, table['B'].LineCount());
        }

        const CadText text = Laid("CAB", style, 5, 5);
        if (c.refused) {
            EXPECT_EQ(0, GlobalFont().Load(style));
            ASSERT_EQ(2u, messages.size());
            EXPECT_EQ("Font file: damaged", messages[0]);
            EXPECT_EQ("Font not Found", messages[1]);
            for (const wxString& caption : captions) EXPECT_EQ("Fatal error", caption);
            EXPECT_EQ("kept", GlobalFont().name);
            EXPECT_EQ(kept['A'].points, GlobalFont().glyphs['A'].points);
            EXPECT_EQ(0, GlobalFont().glyphs['B'].LineCount());
            EXPECT_TRUE(StrokesOf(text).empty());
        } else {
            EXPECT_TRUE(messages.empty());
            EXPECT_EQ(style, GlobalFont().name);
            EXPECT_EQ(2, GlobalFont().glyphs['C'].LineCount());
            EXPECT_FALSE(StrokesOf(text).empty());
        }
        EXPECT_TRUE(std::isfinite(text.width));
        EXPECT_TRUE(std::isfinite(text.totalHeight));
        for (const auto& p : StrokeEndsOf(text)) EXPECT_TRUE(std::isfinite(p[0]) && std::isfinite(p[1]) && std::isfinite(p[2]));
    }
}

TEST_F(FontFileTest, LinesOutsideTheirGlyphAreSkipped) {
    ZkvFixture f;
    // Three points: the stroke to point 9 and a snap line to point 9 are left out.
    FixtureGroup g =
        GlyphGroup('A', {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}}, {{0, 9}, {0, 1}, {1, 2}}, 0, 0);
    g.lines.push_back({9, 2, 0, 0});
    g.snapFlags = {0, 0, 0, 1};
    f.AddGroup(g);
    f.AddGroup(Simple('B', 0.6));
    dir.Put("outside.zkv", f.Finish());
    GlyphTable before;
    before['A'].advance = 0.3;
    GlobalFont().Install("before", before);

    ASSERT_EQ(1, GlobalFont().Load("outside"));
    EXPECT_EQ(std::vector<int>({0, 1, 1, 2}), GlobalFont().glyphs['A'].linePairs);
    EXPECT_DOUBLE_EQ(0.3, GlobalFont().glyphs['A'].advance);
    EXPECT_EQ(2, GlobalFont().glyphs['B'].LineCount());
}

TEST_F(FontFileTest, FileCutAtEveryLengthKeepsTheWholeGlyphsBeforeTheCut) {
    ZkvFixture f;
    const FixtureMarks a = f.AddGroup(Simple('A', 0.6));
    const FixtureMarks b = f.AddGroup(Simple('B', 0.6));
    const std::vector<uint8_t> whole = f.Finish();
    for (size_t n = 0; n < whole.size(); ++n) {
        std::vector<uint8_t> cut(whole.begin(), whole.begin() + static_cast<long>(n));
        GlyphTable table;
        ReadFontGlyphs(cut, table);
        EXPECT_EQ(n >= a.end ? 2 : 0, table['A'].LineCount()) << n;
        EXPECT_EQ(n >= b.end ? 2 : 0, table['B'].LineCount()) << n;
    }
}

}  // namespace
