// Group-wide attribute kernels: rounding coordinates, planar texture projection (preview and
// application) and one colour for every element.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "kernel_fixture.h"
#include "test_font.h"

using namespace kernel_fixture;

namespace {

// Halves round away from zero (1.5 → 2, −2.5 → −3, 0.125 → 0.13), and a negative decimal count
// rounds like zero.
TEST(AttributesTest, RoundingTable) {
    struct Case {
        int decimals;
        P in, out;
    };
    const Case cases[] = {
        {0, {1.5, -2.5, 0.4}, {2, -3, 0}},
        {2, {0.125, -0.125, 7}, {0.13, -0.13, 7}},
        {1, {0.04, 123.456, -0.05}, {0.0, 123.5, -0.1}},
        {-2, {1.4, 2.6, 0}, {1, 3, 0}},  // a negative count rounds to whole numbers
    };
    for (const Case& c : cases) {
        Group g;
        // The second end is already whole, so only v1 shows the effect of rounding.
        AddLine(g, c.in, {9, 9, 9});
        g.RoundCoordinates(c.decimals, {0}, {}, {}, {});
        EXPECT_TRUE(At(g.lines[0].v1, c.out.x, c.out.y, c.out.z))
            << c.decimals << ": " << g.lines[0].v1->x << " " << g.lines[0].v1->y << " " << g.lines[0].v1->z;
    }
}

TEST(AttributesTest, RoundingDetachesListedElementsAndMerges) {
    Group g;
    AddLine(g, {0.11, 0, 0}, {1.04, 0, 0});
    AddLine(g, {1.04, 0, 0}, {2, 0, 0});
    AddTri(g, {0.96, 0, 0}, {5, 0, 0}, {5, 5, 0});
    Vertex* shared = g.lines[1].v1;
    g.RoundCoordinates(1, {0}, {0}, {}, {});
    EXPECT_EQ(g.lines[1].v1, shared) << "the unlisted line keeps the old record";
    EXPECT_TRUE(At(shared, 1.04, 0, 0));
    EXPECT_TRUE(At(g.lines[0].v2, 1.0, 0, 0));
    // Two vertices rounded to the same place are one record.
    EXPECT_EQ(g.lines[0].v2, g.triangles[0].v[0]);
    EXPECT_EQ(g.iv.Find(Vertex{0.11, 0, 0}), nullptr) << "orphans are purged";
    // Six records remain: 0.1, 1.0 (merged with the triangle's 0.96), 1.04, 2, (5, 0, 0) and (5,
    // 5, 0).
    EXPECT_EQ(g.iv.GetCount(), 6);
}

// Scaling 1e300 by 10^20 overflows a double, so those coordinates are kept as they are while y is
// still rounded to 20 places.
TEST(AttributesTest, RoundingLeavesTooLargeCoordinates) {
    Group g;
    const double huge = 1e300;
    AddLine(g, {huge, 0.126, -huge}, {0, 0, 0});
    g.RoundCoordinates(20, {0}, {}, {}, {});
    const Vertex* v = g.lines[0].v1;
    EXPECT_EQ(v->x, huge);
    EXPECT_EQ(v->z, -huge);
    EXPECT_NEAR(v->y, 0.126, 1e-15);
    // Beyond the range of a double the scale itself is infinite: nothing changes, and no
    // infinity or NaN reaches the pool.
    g.RoundCoordinates(400, {0}, {}, {}, {});
    EXPECT_EQ(v->y, g.lines[0].v1->y);
    for (const Vertex& r : g.iv) EXPECT_TRUE(std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.z));
}

TEST(AttributesTest, RoundingTextsButNotArcs) {
    FontTestScope font;
    InstallTestFont();
    Group g;
    const double at[3] = {1.26, 2.71, 0};
    const float white[3] = {1, 1, 1};
    CadText* text = g.AddText("A", at, 7, 0, 2, 0, 1, white, nullptr, "stdtext");
    const double c[3] = {0.33, 0.33, 0}, s[3] = {1.33, 0.33, 0};
    g.AddArc(c, s, s, 2, white, nullptr);
    const double cornerBefore = text->Corners()[0].x;
    // Both the text and the arc are listed, but only the text's insertion point is rounded.
    g.RoundCoordinates(0, {}, {}, {0}, {0});
    EXPECT_TRUE(At(text->insertion, 1, 3, 0));
    EXPECT_NEAR(text->Corners()[0].x - cornerBefore, 1 - 1.26, 1e-12) << "the box follows";
    EXPECT_TRUE(At(g.arcs[0].centre, 0.33, 0.33, 0));
}

// Each case lists the expected (u, v) for the first corner: on axis 2, u = (3 − 1) / 2 = 1 and v =
// (5 − 1) / 4 = 1; axis 1 takes u from z and v from x, so u = (5 − 1) / 2 = 2 and v = 7.
TEST(AttributesTest, ApplyPlanarTextureProjections) {
    struct Case {
        int axis;
        double origin[3];
        double size[2];
        P corner;
        float u, v;
    };
    const Case cases[] = {
        {2, {1, 1, 0}, {2, 4}, {3, 5, 7}, 1, 1},
        {0, {0, 0, 0}, {1, 1}, {7, 3, 5}, 3, 5},
        {1, {0, 0, 1}, {2, 1}, {7, 3, 5}, 2, 7},
        {9, {0, 0, 0}, {1, 1}, {7, 3, 5}, 7, 3},  // other values project along z
    };
    for (const Case& c : cases) {
        Group g;
        AddTri(g, c.corner, {100, 0, 0}, {0, 100, 0});
        g.ApplyPlanarTexture({0}, c.origin, c.size, c.axis);
        const TexCoord* t = g.triangles[0].t[0];
        EXPECT_EQ(t->u, c.u) << "axis " << c.axis;
        EXPECT_EQ(t->v, c.v) << "axis " << c.axis;
        // The fixture's own coordinates were purged and the rest renumbered.
        for (int i = 0; i < g.texCoords.GetCount(); ++i) EXPECT_EQ(g.texCoords[i].index, i);
        EXPECT_LE(g.texCoords.GetCount(), 3);
    }
}

// A zero in either scale would divide by zero, so the triangle keeps its old coordinate record and
// the pool keeps its three.
TEST(AttributesTest, ZeroTextureScaleChangesNothing) {
    Group g;
    AddTri(g, {1, 2, 3}, {4, 5, 6}, {7, 8, 0});
    const TexCoord* before = g.triangles[0].t[1];
    const double origin[3] = {0, 0, 0};
    for (const auto& size : {std::vector<double>{0, 1}, std::vector<double>{1, 0}}) {
        g.ApplyPlanarTexture({0}, origin, size.data(), 2);
        EXPECT_EQ(g.triangles[0].t[1], before);
        EXPECT_EQ(g.texCoords.GetCount(), 3);
    }
}

// Triangle 1 is skipped, leaving five drawn with numbers 1, 2, 5000, −7, 2; a bind happens only
// when the number changes, and a number outside the three ids binds 0.
TEST(AttributesTest, PreviewRebindsOnlyOnChangeAndNeverOutOfRange) {
    Group g;
    AddTri(g, {2, 4, 0}, {0, 0, 0}, {1, 0, 0}, nullptr, 1);
    AddTri(g, {0, 0, 1}, {1, 0, 1}, {0, 1, 1}, nullptr, 1);
    AddTri(g, {0, 0, 2}, {1, 0, 2}, {0, 1, 2}, nullptr, 2);
    AddTri(g, {0, 0, 3}, {1, 0, 3}, {0, 1, 3}, nullptr, 5000);  // a number no slot holds
    AddTri(g, {0, 0, 4}, {1, 0, 4}, {0, 1, 4}, nullptr, -7);
    AddTri(g, {0, 0, 5}, {1, 0, 5}, {0, 1, 5}, nullptr, 2);
    for (int i = 0; i < 6; ++i) g.triangleAttrs[i].state = 2;
    g.triangleAttrs[1].state = 1;  // not drawn under the mask

    const unsigned ids[3] = {100, 101, 102};
    std::vector<unsigned> binds;
    std::vector<std::vector<float>> uvs;
    Group::PreviewSink sink;
    sink.bind = [&](unsigned id) { binds.push_back(id); };
    sink.corner = [&](const float uv[2], const Normal&, const Colour&, const Vertex&) {
        uvs.push_back({uv[0], uv[1]});
    };
    // Starting at 0 means the first triangle's number 1 is a change and binds id 101.
    int current = 0;
    const double origin[3] = {0, 0, 0}, size[2] = {2, 4};
    g.DrawPlanarTexturePreview(2, origin, size, 2, current, ids, 3, sink);
    EXPECT_EQ(binds, (std::vector<unsigned>{101, 102, 0, 0, 102}));
    EXPECT_EQ(current, 2) << "the last number drawn";
    // Five drawn triangles times three corners; corner (2, 4) over size (2, 4) gives (1, 1), and
    // corner (1, 0) gives (0.5, 0).
    ASSERT_EQ(uvs.size(), 15u);
    EXPECT_EQ(uvs[0], (std::vector<float>{1, 1}));
    EXPECT_EQ(uvs[2], (std::vector<float>{0.5f, 0}));
}

TEST(AttributesTest, SetColourAll) {
    FontTestScope font;
    InstallTestFont();
    Group g;
    AddLine(g, {0, 0, 0}, {1, 0, 0}, 0, 1, 0, 0);
    AddLine(g, {0, 0, 0}, {0, 1, 0}, 0, 0, 1, 0);
    TriangleData d;
    d.SetVertex1(0, 0, 0); d.SetVertex2(1, 0, 0); d.SetVertex3(0, 1, 0);
    d.SetColour1(0.1f, 0.2f, 0.3f);
    g.AddTriangle(d);
    const double c[3] = {0, 0, 0}, s[3] = {1, 0, 0};
    const float grey[3] = {0.5f, 0.5f, 0.5f};
    g.AddArc(c, s, s, 2, grey, nullptr);
    g.AddText("A", c, 7, 0, 2, 0, 1, grey, nullptr, "stdtext");
    ASSERT_GT(g.colours.GetCount(), 1);
    const float yellow[3] = {1, 1, 0};
    // Afterwards the pool holds a single yellow record, and every line end, triangle corner, arc
    // and text points at it.
    g.SetColourAll(yellow);
    ASSERT_EQ(g.colours.GetCount(), 1);
    const Colour* only = &g.colours[0];
    EXPECT_TRUE(only->r == 1 && only->g == 1 && only->b == 0);
    for (const Line& l : g.lines) EXPECT_TRUE(l.c1 == only && l.c2 == only);
    for (const Triangle& t : g.triangles) EXPECT_TRUE(t.c[0] == only && t.c[1] == only && t.c[2] == only);
    EXPECT_EQ(g.arcs[0].colour, only);
    EXPECT_EQ(g.texts[0].colour, only);
}

}  // namespace
