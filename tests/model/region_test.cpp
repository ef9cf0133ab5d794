// Filling closed outlines of lines with triangles: checking, ordering and orienting the
// outline, chords, holes, and the advancing front's result when it cannot finish.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "kernel_fixture.h"

using namespace kernel_fixture;

namespace {

const float kBlue[3] = {0, 0, 1};

IndexArray Range(int from, int to) {
    IndexArray r;
    for (int i = from; i < to; ++i) r.push_back(i);
    return r;
}

double TotalAreaXY(const Group& g) {
    double sum = 0;
    for (const Triangle& t : g.triangles) sum += std::fabs(TwiceAreaXY(t)) / 2;
    return sum;
}

TEST(RegionTest, ClockwiseUnitSquareGivesTwoTriangles) {
    Group g;
    AddOutline(g, {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
    IndexArray outline = Range(0, 4);
    ASSERT_EQ(g.RegionSetup(outline, 2), 0);
    // The setup turned the outline counter-clockwise, its first slot staying first.
    EXPECT_TRUE(At(g.lines[0].v1, 0, 1, 0) && At(g.lines[0].v2, 0, 0, 0));
    EXPECT_TRUE(At(g.lines[1].v1, 0, 0, 0) && At(g.lines[1].v2, 1, 0, 0));
    EXPECT_EQ(g.RegionLines().GetCount(), 4);
    EXPECT_EQ(g.RegionVertices().GetCount(), 4);
    EXPECT_EQ(g.RegionTriangulate({}, kBlue, 2), 0);
    ASSERT_EQ(g.triangles.GetCount(), 2);
    // From the first edge (0,1)->(0,0) both far corners measure the same; (1,0) comes first in
    // the vertex order.
    EXPECT_TRUE(At(g.triangles[0].v[0], 0, 1, 0));
    EXPECT_TRUE(At(g.triangles[0].v[2], 1, 0, 0));
    for (const Triangle& t : g.triangles) {
        EXPECT_GT(TwiceAreaXY(t), 0);
        EXPECT_TRUE(t.t[0]->u == 0 && t.t[0]->v == 0 && t.t[1]->u == 1 && t.t[1]->v == 0 && t.t[2]->u == 0 &&
                    t.t[2]->v == 1);
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(t.c[k]->b, 1.0f);
            EXPECT_EQ(t.n[k]->z, 1.0f);
        }
    }
    EXPECT_DOUBLE_EQ(TotalAreaXY(g), 1.0);
    EXPECT_EQ(g.RegionLines().GetCount(), 0);
    EXPECT_EQ(g.RegionVertices().GetCount(), 0);
    EXPECT_EQ(g.lines.GetCount(), 4) << "the outline stays";
}

TEST(RegionTest, OutlineOutOfOrderIsChained) {
    Group g;
    AddLine(g, {0, 0, 0}, {2, 0, 0});
    AddLine(g, {0, 2, 0}, {2, 2, 0});
    AddLine(g, {0, 0, 0}, {0, 2, 0});
    AddLine(g, {2, 2, 0}, {2, 0, 0});
    IndexArray outline = Range(0, 4);
    ASSERT_EQ(g.RegionSetup(outline, 2), 0);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(g.lines[outline[static_cast<size_t>(k)]].v2, g.lines[outline[static_cast<size_t>((k + 1) % 4)]].v1)
            << "slot " << k;
    EXPECT_EQ(g.RegionTriangulate({}, kBlue, 2), 0);
    EXPECT_DOUBLE_EQ(TotalAreaXY(g), 4.0);
}

TEST(RegionTest, SetupAndLoopRefusals) {
    {
        Group g;
        IndexArray none;
        EXPECT_EQ(g.RegionSetup(none, 2), -1);
    }
    {
        Group g;
        AddLine(g, {0, 0, 0}, {1, 0, 0});
        AddLine(g, {1, 0, 0}, {1, 1, 0});
        AddLine(g, {1, 1, 0}, {0, 1, 0});
        IndexArray open = Range(0, 3);
        EXPECT_EQ(g.RegionSetup(open, 2), -1);
        EXPECT_EQ(g.RegionCheckLoop(open, 2, 0), -1);
        EXPECT_EQ(g.RegionLines().GetCount(), 0);
    }
    {
        Group g;
        AddLine(g, {0, 0, 0}, {1, 0, 0});
        AddLine(g, {1, 0, 0}, {0, 0, 0});
        IndexArray doubled = Range(0, 2);
        EXPECT_EQ(g.RegionCheckLoop(doubled, 2, 1), -4);
    }
    {
        // Two closed loops where the last slot cannot close on its own.
        Group g;
        AddOutline(g, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
        AddLine(g, {5, 5, 0}, {6, 5, 0});
        IndexArray list = Range(0, 4);
        EXPECT_EQ(g.RegionCheckLoop(list, 2, 0), -1);
    }
}

TEST(RegionTest, TriangleOutlineGivesOneTriangle) {
    Group g;
    AddOutline(g, {{0, 0, 0}, {3, 0, 0}, {0, 3, 0}});
    IndexArray outline = Range(0, 3);
    ASSERT_EQ(g.RegionSetup(outline, 2), 0);
    EXPECT_EQ(g.RegionTriangulate({}, kBlue, 2), 0);
    EXPECT_EQ(g.triangles.GetCount(), 1);
}

TEST(RegionTest, SquareWithHole) {
    Group g;
    AddOutline(g, {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}});
    // The hole drawn counter-clockwise; the check turns it clockwise.
    AddOutline(g, {{1, 1, 0}, {3, 1, 0}, {3, 3, 0}, {1, 3, 0}});
    IndexArray outline = Range(0, 4);
    IndexArray hole = Range(4, 8);
    ASSERT_EQ(g.RegionSetup(outline, 2), 0);
    ASSERT_EQ(g.RegionCheckLoop(hole, 2, 1), 0);
    EXPECT_TRUE(At(g.lines[hole[0]].v1, 3, 1, 0) && At(g.lines[hole[0]].v2, 1, 1, 0)) << "clockwise now";
    EXPECT_TRUE(At(g.lines[hole[1]].v1, 1, 1, 0) && At(g.lines[hole[1]].v2, 1, 3, 0));
    EXPECT_EQ(g.RegionTriangulate(hole, kBlue, 2), 0);
    EXPECT_NEAR(TotalAreaXY(g), 12.0, 1e-12);
    for (const Triangle& t : g.triangles) {
        EXPECT_GT(TwiceAreaXY(t), 0);
        const double cx = (t.v[0]->x + t.v[1]->x + t.v[2]->x) / 3;
        const double cy = (t.v[0]->y + t.v[1]->y + t.v[2]->y) / 3;
        EXPECT_FALSE(cx > 1 && cx < 3 && cy > 1 && cy < 3) << "a triangle inside the hole";
    }
}

TEST(RegionTest, ChordFillsOnlyWhenTheOutlineRunsCounterClockwise) {
    // A square with a diagonal: two corners are met by three lines, so the outline is used as
    // listed, the chord entering the front in both directions.
    struct Case {
        bool counterClockwise;
        int result;
    };
    for (const Case& c : {Case{true, 0}, Case{false, -2}}) {
        Group g;
        if (c.counterClockwise)
            AddOutline(g, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
        else
            AddOutline(g, {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
        AddLine(g, {0, 0, 0}, {1, 1, 0});
        IndexArray outline = Range(0, 5);
        ASSERT_EQ(g.RegionSetup(outline, 2), 0);
        EXPECT_EQ(g.RegionLines().GetCount(), 6) << "the chord both ways";
        EXPECT_EQ(g.RegionTriangulate({}, kBlue, 2), c.result);
        EXPECT_DOUBLE_EQ(TotalAreaXY(g), c.result == 0 ? 1.0 : 0.0);
        EXPECT_EQ(g.RegionLines().GetCount(), 0) << "the working tables are emptied either way";
        EXPECT_EQ(g.RegionVertices().GetCount(), 0);
    }
}

TEST(RegionTest, SnapLineKeepsItsListingThroughReordering) {
    Group g;
    AddLine(g, {0, 0, 0}, {1, 0, 0});
    AddLine(g, {1, 1, 0}, {0, 1, 0}, 1);
    AddLine(g, {1, 0, 0}, {1, 1, 0});
    AddLine(g, {0, 1, 0}, {0, 0, 0});
    IndexArray outline = Range(0, 4);
    ASSERT_EQ(g.RegionSetup(outline, 2), 0);
    ASSERT_EQ(g.snapLines.GetCount(), 1);
    const int at = g.lines.Index(*g.snapLines[0]);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(g.lineAttrs[i].snap > 0, i == at) << i;
    EXPECT_TRUE(At(g.snapLines[0]->v1, 1, 1, 0));
    g.RegionClear();
}

TEST(RegionTest, OutlineOffOnePlaneIsFilledWithoutCrossingTests) {
    // The corners differ in z, so no two segments are ever found crossing; the triangle that
    // the orientation and angle tests choose is taken.
    Group g;
    AddOutline(g, {{0, 0, 0}, {2, 0, 0.5}, {0, 2, 1}});
    IndexArray outline = Range(0, 3);
    ASSERT_EQ(g.RegionSetup(outline, 2), 0);
    EXPECT_EQ(g.RegionTriangulate({}, kBlue, 2), 0);
    ASSERT_EQ(g.triangles.GetCount(), 1);
    EXPECT_TRUE(At(g.triangles[0].v[2], 0, 2, 1));
}

TEST(RegionTest, WorkPlaneZX) {
    // Plane 1 works in (z, x): this square is counter-clockwise there.
    Group g;
    AddOutline(g, {{0, 3, 0}, {0, 3, 2}, {2, 3, 2}, {2, 3, 0}});
    IndexArray outline = Range(0, 4);
    ASSERT_EQ(g.RegionSetup(outline, 1), 0);
    EXPECT_EQ(g.RegionTriangulate({}, kBlue, 1), 0);
    ASSERT_EQ(g.triangles.GetCount(), 2);
    for (const Triangle& t : g.triangles) EXPECT_EQ(t.n[0]->y, 1.0f);
}

TEST(RegionTest, ConcaveOutline) {
    // An L shape of six corners: area 3, every triangle inside and counter-clockwise.
    Group g;
    AddOutline(g, {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1, 0}, {1, 2, 0}, {0, 2, 0}});
    IndexArray outline = Range(0, 6);
    ASSERT_EQ(g.RegionSetup(outline, 2), 0);
    EXPECT_EQ(g.RegionTriangulate({}, kBlue, 2), 0);
    EXPECT_EQ(g.triangles.GetCount(), 4);
    EXPECT_DOUBLE_EQ(TotalAreaXY(g), 3.0);
    for (const Triangle& t : g.triangles) {
        EXPECT_GT(TwiceAreaXY(t), 0);
        const double cx = (t.v[0]->x + t.v[1]->x + t.v[2]->x) / 3;
        const double cy = (t.v[0]->y + t.v[1]->y + t.v[2]->y) / 3;
        EXPECT_FALSE(cx > 1 && cy > 1);
    }
}

TEST(RegionTest, LargerOutlinesFillExactlyOnce) {
    // A star and a circle of many corners: the fill completes, every triangle keeps the
    // outline's orientation, and the areas add up to the polygon's, so nothing overlaps.
    struct Case {
        const char* name;
        int corners;
        double inner;  // radius of every other corner; 10 is the circle
    };
    for (const Case& c : {Case{"star", 60, 4}, Case{"circle", 200, 10}, Case{"jagged", 150, 9.2}}) {
        Group g;
        std::vector<P> pts;
        for (int i = 0; i < c.corners; ++i) {
            const double a = 2 * M_PI * i / c.corners, r = (i % 2) ? c.inner : 10;
            pts.push_back({r * std::cos(a) + 3, r * std::sin(a) - 2, 1});
        }
        double twice = 0;
        for (int i = 0; i < c.corners; ++i) {
            const P& p = pts[static_cast<size_t>(i)];
            const P& q = pts[static_cast<size_t>((i + 1) % c.corners)];
            AddLine(g, p, q);
            twice += p.x * q.y - q.x * p.y;
        }
        IndexArray outline = Range(0, c.corners);
        ASSERT_EQ(g.RegionSetup(outline, 2), 0) << c.name;
        EXPECT_EQ(g.RegionTriangulate({}, kBlue, 2), 0) << c.name;
        EXPECT_EQ(g.triangles.GetCount(), c.corners - 2) << c.name;
        for (const Triangle& t : g.triangles) EXPECT_GT(TwiceAreaXY(t), 0) << c.name;
        EXPECT_NEAR(TotalAreaXY(g), twice / 2, 1e-9 * twice) << c.name;
    }
}

}  // namespace
