// Texts: the box by alignment, plane, angle and mirroring; copies that keep their strokes and
// share their font; printing of the strokes.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "model/cad_text.h"
#include "model/cad_text_range.h"
#include "model/matrix.h"
#include "model/model_range.h"
#include "test_font.h"
#include "text_strokes.h"

namespace {

struct Corner {
    double x, y, z;
};

// A text "A" of height 2 in the test font: width 10, total height 2.
struct TextFixture {
    FontTestScope fonts;
    Vertex insertion;
    Colour colour;
    CadText text;

    explicit TextFixture(int alignment, int flip = 0, int plane = 2, double angle = 0) {
        InstallTestFont();
        text.Set(&insertion, alignment, flip, plane, angle, 2, &colour, "stdtext");
        text.SetText("A");
        EXPECT_TRUE(text.Layout());
    }
};

void ExpectCorners(const CadText& t, const Corner (&want)[4]) {
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(t.Corners()[k].x, want[k].x, 1e-12) << "corner " << k;
        EXPECT_NEAR(t.Corners()[k].y, want[k].y, 1e-12) << "corner " << k;
        EXPECT_NEAR(t.Corners()[k].z, want[k].z, 1e-12) << "corner " << k;
    }
}

struct Segment {
    int x1, y1, x2, y2;
};

std::vector<Segment> Printed(const CadText& t, const double world[16], double sx, double sy, double ox, double oy) {
    std::vector<Segment> out;
    t.Print([&out](int x1, int y1, int x2, int y2) { out.push_back({x1, y1, x2, y2}); }, world, sx, sy, ox, oy);
    return out;
}

}  // namespace

TEST(CadTextTest, BoxCornersByAlignmentAndMirror) {
    struct Case {
        int alignment, flip;
        Corner corners[4];
    };
    const Case cases[] = {
        {1, 0, {{0, 0, 0}, {10, 0, 0}, {0, -2, 0}, {10, -2, 0}}},
        {5, 0, {{-5, 1, 0}, {5, 1, 0}, {-5, -1, 0}, {5, -1, 0}}},
        {9, 0, {{-10, 2, 0}, {0, 2, 0}, {-10, 0, 0}, {0, 0, 0}}},
        {3, 0, {{-10, 0, 0}, {0, 0, 0}, {-10, -2, 0}, {0, -2, 0}}},
        {7, 0, {{0, 2, 0}, {10, 2, 0}, {0, 0, 0}, {10, 0, 0}}},
        {1, 1, {{0, 0, 0}, {-10, 0, 0}, {0, -2, 0}, {-10, -2, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "alignment " << c.alignment << " flip " << c.flip);
        TextFixture f(c.alignment, c.flip);
        EXPECT_DOUBLE_EQ(f.text.width, 10);
        EXPECT_DOUBLE_EQ(f.text.totalHeight, 2);
        ExpectCorners(f.text, c.corners);
    }
}

TEST(CadTextTest, RightAnglesAreExact) {
    TextFixture f(1, 0, 2, 90);
    EXPECT_EQ(f.text.Corners()[1].x, 0);
    EXPECT_EQ(f.text.Corners()[1].y, 10);
    EXPECT_EQ(f.text.Corners()[1].z, 0);
    f.text.SetAngle(180);
    EXPECT_EQ(f.text.Corners()[3].x, -10);
    EXPECT_EQ(f.text.Corners()[3].y, 2);
    f.text.SetAngle(270);
    EXPECT_EQ(f.text.Corners()[1].x, 0);
    EXPECT_EQ(f.text.Corners()[1].y, -10);
    f.text.SetAngle(30);
    EXPECT_NEAR(f.text.Corners()[1].x, 10 * std::cos(M_PI / 6), 1e-12);
    EXPECT_NEAR(f.text.Corners()[1].y, 5, 1e-12);
}

TEST(CadTextTest, FramesOfTheOtherPlanes) {
    // Bottom left: corner 1 lies along the baseline, corner 0 up the text.
    {
        TextFixture f(7, 0, 1);  // Z-X: baseline +Z, up -X
        ExpectCorners(f.text, {{-2, 0, 0}, {-2, 0, 10}, {0, 0, 0}, {0, 0, 10}});
    }
    {
        TextFixture f(7, 0, 0);  // Y-Z: baseline +Y, up +Z
        ExpectCorners(f.text, {{0, 0, 2}, {0, 10, 2}, {0, 0, 0}, {0, 10, 0}});
    }
    {
        TextFixture f(7, 0, 1, 90);  // turned a quarter in Z-X: baseline +X
        ExpectCorners(f.text, {{0, 0, 2}, {10, 0, 2}, {0, 0, 0}, {10, 0, 0}});
    }
}

TEST(CadTextTest, BoxFollowsTheInsertionPoint) {
    TextFixture f(1);
    f.insertion.x = 3;
    f.insertion.y = -4;
    f.insertion.z = 6;
    ExpectCorners(f.text, {{3, -4, 6}, {13, -4, 6}, {3, -6, 6}, {13, -6, 6}});
}

// The box always follows the text; an alignment outside 1..9 places it top left, as the strokes.
TEST(CadTextTest, AlignmentOutsideRangeCountsAsTopLeft) {
    TextFixture f(1);
    for (int bad : {0, 10, -3}) {
        f.text.SetAlignment(bad);
        ExpectCorners(f.text, {{0, 0, 0}, {10, 0, 0}, {0, -2, 0}, {10, -2, 0}});
    }
}

TEST(CadTextTest, CopiesKeepTheirStrokesAndShareTheFont) {
    auto copies = std::make_unique<CadTextArray>();
    Vertex insertion;
    int reads = 0;
    {
        FontTestScope fonts;
        SetFontFileLoader([&reads](const wxString&, GlyphTable& table) {
            ++reads;
            table['A'] = TestGlyphA();
            return true;
        });
        CadTextArray source;
        for (const char* s : {"AA", "A", "AAA"}) {
            CadText t;
            t.Set(&insertion, 1, 0, 2, 0, 2, nullptr, "stdtext");
            t.SetText(s);
            ASSERT_TRUE(t.Layout());
            source.Add(t);
        }
        *copies = source;
        copies->Add(source[0]);
    }  // the source, the loader and the font in memory are gone
    EXPECT_EQ(reads, 1);  // one font for every text of the style
    EXPECT_EQ((*copies)[0].font, (*copies)[2].font);
    const CadText& c = (*copies)[3];
    EXPECT_EQ(c.insertion, &insertion);
    EXPECT_EQ(c.text, "AA");
    const std::vector<TextStroke> strokes = StrokesOf(c);
    ASSERT_EQ(strokes.size(), 4u);
    // Second glyph's first stroke: from its point (0, 0) to (0.5, 1), scaled by 2, at u 10.
    EXPECT_EQ(strokes[2].a[0], 10);
    EXPECT_EQ(strokes[2].b[0], 11);
    EXPECT_EQ(strokes[2].b[1], 0);
    EXPECT_EQ(strokes[3].b[0], 12);
}

TEST(CadTextTest, PageCoordinatesTruncateTowardZeroWithinIntRange) {
    struct Case {
        double v;
        int want;
    };
    const Case cases[] = {{-0.7, 0},      {3.9, 3},         {-2.5, -2},       {1e300, INT_MAX},
                          {-1e300, INT_MIN}, {std::numeric_limits<double>::infinity(), INT_MAX},
                          {std::nan(""), 0}};
    for (const Case& c : cases) EXPECT_EQ(PageCoordinate(c.v), c.want) << c.v;
}

TEST(CadTextTest, PrintPlacesStrokesThroughTheWorldMatrix) {
    FontTestScope fonts;
    GlyphTable table;
    // At height 1 and alignment 1 the stroke runs from (-1.7, 3.9, 0) to (1, 1, 0.5).
    table['P'].points = {-1.7, 4.9, 0, 1, 2, 0.5};
    table['P'].linePairs = {0, 1};
    GlobalFont().Install("stdtext", table);
    CadText t;
    Vertex insertion;
    insertion.x = 1;
    t.Set(&insertion, 1, 0, 2, 0, 1, nullptr, "stdtext");
    t.SetText("P");
    ASSERT_TRUE(t.Layout());
    double world[16];
    Mat4Identity(world);

    auto segs = Printed(t, world, 1, 1, 0, 0);
    ASSERT_EQ(segs.size(), 1u);
    EXPECT_EQ(segs[0].x1, 0);  // -0.7 truncates to 0
    EXPECT_EQ(segs[0].y1, 3);
    EXPECT_EQ(segs[0].x2, 2);
    EXPECT_EQ(segs[0].y2, 1);

    // World translation, origin and scale.
    world[12] = 10;
    world[13] = 20;
    segs = Printed(t, world, 2, -1, 5, 1);
    EXPECT_EQ(segs[0].x1, 8);    // (1 - 1.7 + 10 - 5) * 2 = 8.6
    EXPECT_EQ(segs[0].y1, -22);  // (3.9 + 20 - 1) * -1
    Mat4Identity(world);

    // Mirrored: u turns round; w is added along the plane's normal axis, not mirrored.
    t.SetFlip(1);
    segs = Printed(t, world, 1, 1, 0, 0);
    EXPECT_EQ(segs[0].x1, 2);  // 1 + 1.7
    EXPECT_EQ(segs[0].x2, 0);
    t.SetFlip(0);
    t.SetPlane(0);  // u along +Y, v along +Z, w along +X; page shows x and y
    segs = Printed(t, world, 1, 10, 0, 0);
    EXPECT_EQ(segs[0].x1, 1);
    EXPECT_EQ(segs[0].y1, -17);
    EXPECT_EQ(segs[0].x2, 1);  // 1 + 0.5 truncated
    EXPECT_EQ(segs[0].y2, 10);

    t.SetPlane(3);
    EXPECT_TRUE(Printed(t, world, 1, 1, 0, 0).empty());
}

namespace {

// Where E stands against the largest double, as far within the model's range.
constexpr double E = kModelRange / 1.8;

// Lays the text out in every alignment, plane and flip; true when every number it makes (width,
// total height, corners and each stroke point placed in the model) is within the model's range.
bool EveryLayoutInRange(const wxString& string, double height, double angle, const double at[3]) {
    Vertex insertion;
    insertion.x = at[0], insertion.y = at[1], insertion.z = at[2];
    Colour colour;
    auto finite = [](double x, double y, double z) { return InModelRange(x) && InModelRange(y) && InModelRange(z); };
    for (int alignment = 1; alignment <= 9; ++alignment)
        for (int plane = 0; plane <= 2; ++plane)
            for (int flip = 0; flip <= 1; ++flip) {
                CadText t;
                t.Set(&insertion, alignment, flip, plane, angle, height, &colour, "stdtext");
                t.SetText(string);
                if (!t.Layout()) return false;
                if (!InModelRange(t.width) || !InModelRange(t.totalHeight)) return false;
                for (const TextCorner& c : t.Corners())
                    if (!finite(c.x, c.y, c.z)) return false;
                for (const std::array<double, 3>& p : StrokeEndsOf(t)) {
                    double q[3];
                    t.FrameToModel(p.data(), q);
                    if (!finite(p[0], p[1], p[2]) || !finite(q[0], q[1], q[2])) return false;
                }
            }
    return true;
}

}  // namespace

// The range check passes what lays out within the model's range in every alignment, plane and
// flip, and refuses what leaves it somewhere; it may refuse a text just short of leaving it.
TEST(CadTextTest, RangeCheckPassesOnlyTextsThatStayInRange) {
    FontTestScope fonts;
    InstallTestFont();  // 'A': advance 5, points within 1
    const double inf = std::numeric_limits<double>::infinity();
    const double origin[3] = {0, 0, 0}, far[3] = {1e-08 * E, -1e-08 * E, 1e-08 * E}, edge[3] = {1.7 * E, 0, 0};
    wxString tall;
    for (int i = 0; i < 200; ++i) tall += "A\\n";
    struct Case {
        const char* name;
        wxString text;
        double height, angle;
        const double* at;
        bool passes;
        bool overflows;  // a refused case that really leaves the range in some layout
    };
    const Case cases[] = {
        {"ordinary", "A\\nAA", 2.5, 30, origin, true, false},
        {"large but fine", "AAAA\\nA", 1e-08 * E, 123, far, true, false},
        {"large height, many lines", tall, 1e-05 * E, 0, origin, true, false},
        {"negative height", "AA", -1e-08 * E, 0, origin, true, false},
        // U+0141 is measured as '?' (advance 1, no strokes), not as 'A', its low byte.
        {"beyond Latin-1", wxString::FromUTF8("\xc5\x81"), 0.1 * E, 0, origin, true, false},
        {"width past the range", "AAAA", 0.1 * E, 0, origin, false, true},
        {"lines past the range", tall, 0.01 * E, 0, origin, false, true},
        {"box past the range from a far insertion", "A", 0.1 * E, 0, edge, false, true},
        {"one letter as tall as the range", "A", E, 0, origin, false, true},
        {"empty and as tall", "", E, 0, origin, false, false},
        {"height no number", "A", std::nan(""), 0, origin, false, true},
        {"infinite height", "A", inf, 0, origin, false, true},
        {"angle no number", "A", 1, std::nan(""), origin, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TextLaysOutFinite(c.text, c.height, c.angle, c.at, "stdtext"), c.passes);
        if (c.passes) {
            EXPECT_TRUE(EveryLayoutInRange(c.text, c.height, c.angle, c.at));
        }
        if (c.overflows) {
            EXPECT_FALSE(EveryLayoutInRange(c.text, c.height, c.angle, c.at));
        }
    }
    const double nowhere[3] = {inf, 0, 0};
    EXPECT_FALSE(TextLaysOutFinite("A", 1, 0, nowhere, "stdtext"));
}

// A style whose font cannot be had lays nothing out, but a DXF export brings the text back in the
// standard style: the check bounds it as that lays it out, and only when no font can be had at
// all does any finite height pass. Its failure is told once, as laying it out would tell it.
TEST(CadTextTest, RangeCheckOfAStyleWithoutFont) {
    FontTestScope fonts;
    const double origin[3] = {0, 0, 0};
    InstallTestFont();
    for (const double height : {1.0, 1e290, 1e298, 1e299, 1e308}) {
        SCOPED_TRACE(height);
        EXPECT_EQ(TextLaysOutFinite("AAAA", height, 0, origin, "nofont"),
                  TextLaysOutFinite("AAAA", height, 0, origin, "stdtext"));
    }
    EXPECT_FALSE(TextLaysOutFinite("AAAA", 1e308, 0, origin, "nofont"));
    EXPECT_TRUE(TextLaysOutFinite("AAAA", 1, 0, origin, "nofont"));
    // No standard font either: nothing is laid out anywhere.
    GlobalFont().Install("other", GlyphTable());
    EXPECT_TRUE(TextLaysOutFinite("AAAA", 1e308, 0, origin, "nofont2"));
    const size_t told = fonts.messages.size();
    EXPECT_GT(told, 0u);
    Vertex insertion;
    CadText t;
    t.Set(&insertion, 1, 0, 2, 0, 1e308, nullptr, "nofont");
    t.SetText("AAAA");
    EXPECT_FALSE(t.Layout());
    EXPECT_TRUE(StrokesOf(t).empty());
    EXPECT_EQ(fonts.messages.size(), told);
}
