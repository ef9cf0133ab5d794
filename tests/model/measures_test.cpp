// Chaining a group's lines into one polygon, its area and perimeter in an axis plane, and the
// surface area of its triangles.
#include <gtest/gtest.h>

#include "kernel_fixture.h"

using namespace kernel_fixture;

namespace {

// The line at a position as two (x, y) pairs.
void ExpectLine(const Group& g, int pos, double x1, double y1, double x2, double y2) {
    const Line& l = g.lines[pos];
    EXPECT_TRUE(At(l.v1, x1, y1, 0) && At(l.v2, x2, y2, 0))
        << "line " << pos << ": (" << l.v1->x << "," << l.v1->y << ")->(" << l.v2->x << "," << l.v2->y << ")";
}

TEST(MeasuresTest, ChainOrdersAndFlipsTheSquare) {
    Group g;
    AddLine(g, {0, 0, 0}, {1, 0, 0});
    AddLine(g, {1, 1, 0}, {0, 1, 0});
    AddLine(g, {1, 0, 0}, {1, 1, 0});
    AddLine(g, {0, 0, 0}, {0, 1, 0});
    g.Renumber(0x10);
    EXPECT_EQ(g.ChainLines(), 4);
    ExpectLine(g, 0, 0, 0, 1, 0);
    ExpectLine(g, 1, 1, 0, 1, 1);
    ExpectLine(g, 2, 1, 1, 0, 1);
    ExpectLine(g, 3, 0, 1, 0, 0);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(g.lines[i].index, i) << "index fields stay with positions";
    EXPECT_DOUBLE_EQ(g.PolygonArea(2), 1.0);
    EXPECT_DOUBLE_EQ(g.PolygonPerimeter(2), 4.0);
    // The (z, x) projection of a square in the XY plane is flat.
    EXPECT_DOUBLE_EQ(g.PolygonArea(1), 0.0);
}

TEST(MeasuresTest, ClockwiseSquareIsLeftCounterClockwise) {
    Group g;
    AddOutline(g, {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
    ASSERT_EQ(g.ChainLines(), 4);
    EXPECT_DOUBLE_EQ(g.PolygonArea(2), 1.0);
    ExpectLine(g, 0, 0, 0, 1, 0);
    ExpectLine(g, 1, 1, 0, 1, 1);
    ExpectLine(g, 2, 1, 1, 0, 1);
    ExpectLine(g, 3, 0, 1, 0, 0);
    // Measured again it stays positive and unchanged.
    EXPECT_DOUBLE_EQ(g.PolygonArea(2), 1.0);
    ExpectLine(g, 0, 0, 0, 1, 0);
}

TEST(MeasuresTest, ChainResults) {
    struct Case {
        const char* name;
        std::vector<std::pair<P, P>> lines;
        int chain;
        double area;
    };
    const Case cases[] = {
        {"empty", {}, 0, 0},
        {"one line", {{{0, 0, 0}, {1, 0, 0}}}, 1, 0},
        {"broken", {{{0, 0, 0}, {1, 0, 0}}, {{5, 5, 0}, {6, 5, 0}}}, -1, 0},
        {"two lines", {{{0, 0, 0}, {2, 0, 0}}, {{2, 0, 0}, {2, 2, 0}}}, 2, 0},
        // Open, yet chained completely; the sum is taken without a closing correction.
        {"open polyline", {{{0, 0, 0}, {2, 0, 0}}, {{2, 0, 0}, {2, 2, 0}}, {{2, 2, 0}, {0, 3, 0}}}, 3, 5},
    };
    for (const Case& c : cases) {
        Group g;
        for (const auto& l : c.lines) AddLine(g, l.first, l.second);
        EXPECT_EQ(g.ChainLines(), c.chain) << c.name;
        EXPECT_DOUBLE_EQ(g.PolygonArea(2), c.area) << c.name;
    }
}

TEST(MeasuresTest, PlaneSelectsCoordinates) {
    // The square (y, z) in [0, 2] at x = 5, counter-clockwise in (y, z).
    Group g;
    AddOutline(g, {{5, 0, 0}, {5, 2, 0}, {5, 2, 2}, {5, 0, 2}});
    ASSERT_EQ(g.ChainLines(), 4);
    EXPECT_DOUBLE_EQ(g.PolygonArea(0), 4.0);
    EXPECT_DOUBLE_EQ(g.PolygonPerimeter(0), 8.0);
    // Planes other than 0 and 1 measure (x, y), where this square has no extent in x.
    EXPECT_DOUBLE_EQ(g.PolygonArea(-3), 0.0);
    EXPECT_DOUBLE_EQ(g.PolygonPerimeter(7), 4.0);
}

TEST(MeasuresTest, ExchangedSlotsKeepSnapListing) {
    // The snap line sits where the chain moves another line; afterwards the snap-line list must
    // still name exactly the lines whose attribute says snap.
    Group g;
    AddLine(g, {0, 0, 0}, {1, 0, 0});
    AddLine(g, {1, 1, 0}, {0, 1, 0}, 1);
    AddLine(g, {1, 0, 0}, {1, 1, 0});
    AddLine(g, {0, 1, 0}, {0, 0, 0});
    ASSERT_EQ(g.ChainLines(), 4);
    ASSERT_EQ(g.snapLines.GetCount(), 1);
    const int at = g.lines.Index(*g.snapLines[0]);
    ASSERT_GE(at, 0);
    EXPECT_GT(g.lineAttrs[at].snap, 0);
    EXPECT_TRUE(At(g.snapLines[0]->v1, 1, 1, 0) && At(g.snapLines[0]->v2, 0, 1, 0));
    for (int i = 0; i < g.lines.GetCount(); ++i) EXPECT_EQ(g.lineAttrs[i].snap > 0, i == at) << i;

    // Reversing a clockwise chain exchanges slots too.
    Group h;
    AddLine(h, {0, 0, 0}, {0, 1, 0}, 1);
    AddLine(h, {0, 1, 0}, {1, 1, 0});
    AddLine(h, {1, 1, 0}, {1, 0, 0});
    AddLine(h, {1, 0, 0}, {0, 0, 0});
    ASSERT_EQ(h.ChainLines(), 4);
    EXPECT_DOUBLE_EQ(h.PolygonArea(2), 1.0);
    const int hat = h.lines.Index(*h.snapLines[0]);
    EXPECT_GT(h.lineAttrs[hat].snap, 0);
}

TEST(MeasuresTest, SurfaceArea) {
    Group g;
    EXPECT_DOUBLE_EQ(g.SurfaceArea(), 0.0);
    AddTri(g, {0, 0, 0}, {1, 0, 0}, {0, 1, 0});
    EXPECT_DOUBLE_EQ(g.SurfaceArea(), 0.5);
    AddTri(g, {0, 0, 5}, {0, 3, 5}, {0, 0, 9});
    EXPECT_DOUBLE_EQ(g.SurfaceArea(), 6.5);
    // Flat triangles whose Heron product rounds below zero add nothing and never a NaN.
    Group flat;
    AddTri(flat, {0, 0, 0}, {0.1, 0, 0}, {0.3, 0, 0});
    AddTri(flat, {0, 0, 0}, {1e-9, 1e-9, 0}, {1.0, 1.0, 0});
    AddTri(flat, {0.7, 0.7, 0.7}, {0.7, 0.7, 0.7}, {0.1, 0.2, 0.3});
    const double a = flat.SurfaceArea();
    EXPECT_FALSE(std::isnan(a));
    EXPECT_NEAR(a, 0.0, 1e-12);
}

}  // namespace
