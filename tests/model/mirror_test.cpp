// The mirror kernel: reflected copies of listed elements across a line of the working plane.
#include <gtest/gtest.h>

#include <cmath>

#include "model/group.h"
#include "test_font.h"
#include "transform_fixture.h"

using namespace transform_fixture;

namespace {

const IndexArray kNone;
const IndexArray kFirst{0};
const double kOrigin[3] = {0, 0, 0};
const double kPi = std::acos(-1.0);

TEST(Mirror, PointsReflectAcrossTheLine) {
    struct Case {
        const char* name;
        double direction[3];
        double base[3];
        int axis;
        Pt from, to;
    };
    const Case cases[] = {
        {"along x", {1, 0, 1}, {0, 0, 0}, 2, {2, 3, 5}, {2, -3, 5}},
        {"along x, unnormalised", {2, 0, 4}, {0, 0, 0}, 2, {2, 3, 5}, {2, -3, 5}},
        {"the diagonal", {1, 1, 2}, {0, 0, 0}, 2, {1, 0, 7}, {0, 1, 7}},
        {"through a base point", {0, 1, 1}, {1, 0, 0}, 2, {3, 4, 5}, {-1, 4, 5}},
        {"in the Y-Z plane", {1, 0, 1}, {0, 0, 0}, 0, {7, 2, 3}, {7, 2, -3}},
        {"in the Z-X plane", {1, 0, 1}, {0, 0, 0}, 1, {2, 7, 3}, {-2, 7, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Group g;
        AddLine(g, c.from, {0, 0, 0});
        g.Mirror(c.direction, c.base, c.axis, kFirst, kNone, kNone, kNone, 1);
        ASSERT_EQ(g.lines.GetCount(), 2);
        // The reflected point is computed, not copied, so it is compared to a tight tolerance
        // rather than exactly.
        EXPECT_TRUE(Near(g.lines[1].v1, c.to, 1e-15));
        EXPECT_TRUE(At(g.lines[0].v1, c.from));
        // The copy keeps the original's end colours: red at its first end and blue at its second.
        EXPECT_EQ(g.lines[1].c1->r, 1.0f);
        EXPECT_EQ(g.lines[1].c2->b, 1.0f);
    }
}

TEST(Mirror, TrianglesKeepTheirFacingAndCornerValues) {
    Group g;
    const float n[3] = {0.6f, 0.8f, 0};
    AddTriangle(g, {0, 1, 0}, {1, 1, 0}, {0, 2, 0}, n);
    const double d[3] = {1, 0, 1};
    // Reflecting reverses a triangle's winding, so the copy's corners are reordered to keep its
    // facing counter-clockwise.
    g.Mirror(d, kOrigin, 2, kNone, kFirst, kNone, kNone, 1);
    ASSERT_EQ(g.triangles.GetCount(), 2);
    const Triangle& t = g.triangles[1];
    // The sign of the XY cross product of two edges is positive exactly when the corners run
    // counter-clockwise.
    auto twiceArea = [](const Triangle& tri) {
        return (tri.v[1]->x - tri.v[0]->x) * (tri.v[2]->y - tri.v[0]->y) -
               (tri.v[2]->x - tri.v[0]->x) * (tri.v[1]->y - tri.v[0]->y);
    };
    EXPECT_GT(twiceArea(g.triangles[0]), 0);
    EXPECT_GT(twiceArea(t), 0);
    // New corners 0, 1, 2 come from old corners 0, 2, 1 with their own colours and coordinates.
    EXPECT_TRUE(At(t.v[0], {0, -1, 0}));
    EXPECT_TRUE(At(t.v[1], {0, -2, 0}));
    EXPECT_TRUE(At(t.v[2], {1, -1, 0}));
    EXPECT_EQ(t.c[0]->r, 1.0f);
    EXPECT_EQ(t.c[1]->b, 1.0f);
    EXPECT_EQ(t.c[2]->g, 1.0f);
    EXPECT_EQ(t.t[1]->v, 1.0f);
    EXPECT_EQ(t.t[2]->u, 1.0f);
    // The normal is reflected too: (0.6, 0.8, 0) across the x axis becomes (0.6, -0.8, 0).
    EXPECT_EQ(t.n[0]->x, 0.6f);
    EXPECT_EQ(t.n[0]->y, -0.8f);
    // The copy keeps the triangle's texture number.
    EXPECT_EQ(t.texture, 3);
    EXPECT_EQ(g.triangleAttrs[1].state, 1);
}

TEST(Mirror, TextsReadMirrored) {
    FontTestScope font;
    InstallTestFont();
    struct Case {
        double angle;
        int axis;
        double expected;
    };
    // Across the x axis in the X-Y plane, the angle becomes 180 minus itself (30 gives 150, 0
    // gives 180). In the Y-Z plane, the same line leaves 30 unchanged.
    const Case cases[] = {{30, 2, 150}, {0, 2, 180}, {30, 0, 30}};
    for (const Case& c : cases) {
        // The sums 32, 2 and 30 keep the three cases apart in the trace.
        SCOPED_TRACE(c.angle + c.axis);
        Group g;
        const double at[3] = {1, 2, 0};
        const float colour[3] = {1, 1, 1};
        g.AddText("A", at, 1, 0, 2, c.angle, 2, colour, nullptr, "stdtext");
        const double d[3] = {1, 0, 1};
        g.Mirror(d, kOrigin, c.axis, kNone, kNone, kFirst, kNone, 1);
        ASSERT_EQ(g.texts.GetCount(), 2);
        EXPECT_EQ(g.texts[1].angle, c.expected);
        // Only the copy is marked mirrored; the original text keeps flip 0.
        EXPECT_EQ(g.texts[1].flip, 1);
        EXPECT_EQ(g.texts[0].flip, 0);
    }
}

// The counter-clockwise sweep of an arc, 0 to 2π.
double Sweep(const Arc& a) { return a.GetAngle(2) - a.GetAngle(1); }

TEST(Mirror, ArcsKeepTheirCounterClockwiseSweep) {
    {
        SCOPED_TRACE("an X-Y quarter across the x axis");
        Group g;
        // This is a quarter from (1,0,0) to (0,1,0). Its image runs clockwise from (1,0) to
        // (0,-1), so the ends swap to restore a counter-clockwise sweep.
        AddArc(g, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 2);
        const double d[3] = {1, 0, 1};
        g.Mirror(d, kOrigin, 2, kNone, kNone, kNone, kFirst, 1);
        ASSERT_EQ(g.arcs.GetCount(), 2);
        const Arc& m = g.arcs[1];
        EXPECT_TRUE(At(m.start, {0, -1, 0}));
        EXPECT_TRUE(At(m.end, {1, 0, 0}));
        // The start angle is reported as -π/2, not 3π/2.
        EXPECT_NEAR(m.GetAngle(1), -kPi / 2, 1e-15);
        EXPECT_NEAR(Sweep(m), kPi / 2, 1e-15);
        EXPECT_EQ(m.plane, 2);
    }
    {
        SCOPED_TRACE("a full circle stays a full circle");
        Group g;
        AddCircle(g, {2, 2, 0}, {3, 2, 0}, 2);
        const double d[3] = {1, 1, 2};
        g.Mirror(d, kOrigin, 2, kNone, kNone, kNone, kFirst, 1);
        ASSERT_EQ(g.arcs.GetCount(), 2);
        EXPECT_TRUE(g.arcs[1].IsCircle());
        // Centre (2,2) stays on the diagonal, and start (3,2) reflects to (2,3).
        EXPECT_TRUE(At(g.arcs[1].start, {2, 3, 0}));
    }
}

TEST(Mirror, ArcsStandingAcrossTheWorkingPlane) {
    // A Y-Z quarter about (5, 0, 0) from (5, 1, 0) to (5, 0, 1), reflected in the X-Y plane.
    struct Case {
        const char* name;
        double direction[3];
        bool copied;
        Pt centre, start, end;
    };
    const Case cases[] = {
        // Along y: x is negated, the arc's normal; the image is the same quarter at x = -5.
        {"along y", {0, 1, 1}, true, {-5, 0, 0}, {-5, 1, 0}, {-5, 0, 1}},
        // Along x: y is negated, one of the arc's own axes; the ends swap to keep the sweep.
        {"along x", {1, 0, 1}, true, {5, 0, 0}, {5, 0, 1}, {5, -1, 0}},
        // An oblique line tilts the arc out of every coordinate plane: no copy.
        {"oblique", {1, 1, 2}, false, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Group g;
        AddArc(g, {5, 0, 0}, {5, 1, 0}, {5, 0, 1}, 0);
        g.Mirror(c.direction, kOrigin, 2, kNone, kNone, kNone, kFirst, 1);
        ASSERT_EQ(g.arcs.GetCount(), c.copied ? 2 : 1);
        // An arc that is not copied has no image to check, so its zero points are never read.
        if (!c.copied) continue;
        const Arc& m = g.arcs[1];
        EXPECT_TRUE(At(m.centre, c.centre));
        EXPECT_TRUE(At(m.start, c.start));
        EXPECT_TRUE(At(m.end, c.end));
        // The copy stays in the Y-Z plane, like its original.
        EXPECT_EQ(m.plane, 0);
        EXPECT_NEAR(Sweep(m), kPi / 2, 1e-15);
    }
}

TEST(Mirror, OnlyModeOneAddsCopies) {
    for (int mode : {0, 2, -1}) {
        Group g;
        AddLine(g, {1, 1, 0}, {2, 1, 0});
        AddCircle(g, {0, 0, 0}, {1, 0, 0}, 2);
        const double d[3] = {1, 0, 1};
        g.Mirror(d, kOrigin, 2, kFirst, kNone, kNone, kFirst, mode);
        EXPECT_EQ(g.lines.GetCount(), 1);
        EXPECT_EQ(g.arcs.GetCount(), 1);
    }
}

}  // namespace
