// Segment helpers on lines held by reference.
#include <gtest/gtest.h>

#include "model/line_refs.h"

namespace {

// A line with its own end records, as a group would hold them.
struct TestLine {
    // Line holds pointers into this object's own members, so a copied or moved TestLine would
    // still point at the members of the one it came from.
    Vertex a, b;
    Colour ca, cb;
    Line line;
    TestLine(double x1, double y1, double z1, double x2, double y2, double z2) {
        a.x = x1; a.y = y1; a.z = z1;
        b.x = x2; b.y = y2; b.z = z2;
        line.v1 = &a; line.v2 = &b; line.c1 = &ca; line.c2 = &cb;
    }
};

TEST(LineRefTest, SetClearAndGet) {
    TestLine t(0, 0, 0, 1, 0, 0);
    LineRef ref;
    // A default LineRef holds null, and Set returns the line it was given.
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_EQ(ref.Set(&t.line), &t.line);
    EXPECT_EQ(ref.Get(), &t.line);
    ref.Clear();
    EXPECT_EQ(ref.Get(), nullptr);
}

// End 2 measures from v2: the distance from (3, 4, 0) to (0, 0, 12) is sqrt(9 + 16 + 144) = 13.
// Every other end code measures from v1 and gives 12; the value is both returned and written to
// out.
TEST(LineRefTest, EndDistanceChoosesEnd) {
    TestLine t(0, 0, 0, 3, 4, 0);
    LineRef ref(&t.line);
    const double p[3] = {0, 0, 12};
    struct Case { int end; double want; };
    for (const Case& c : {Case{2, 13.0}, Case{1, 12.0}, Case{0, 12.0}, Case{7, 12.0}, Case{-1, 12.0}}) {
        double out = -1;
        EXPECT_DOUBLE_EQ(ref.EndDistance(out, c.end, p), c.want) << "end " << c.end;
        EXPECT_DOUBLE_EQ(out, c.want);
    }
}

TEST(LineRefTest, Intersect2DInPlane) {
    TestLine a(0, 0, 0, 2, 0, 0);
    TestLine b(1, -1, 0, 1, 1, 0);
    double out[2] = {-9, -9};
    ASSERT_EQ(LineRef(&a.line).Intersect2D(out, b.line, 2), 0);
    EXPECT_DOUBLE_EQ(out[0], 0.5);
    EXPECT_DOUBLE_EQ(out[1], 0.5);

    // Parameters beyond the segments are reported as they are.
    TestLine c(4, -1, 0, 4, 3, 0);
    ASSERT_EQ(LineRef(&a.line).Intersect2D(out, c.line, 2), 0);
    EXPECT_DOUBLE_EQ(out[0], 2.0);
    EXPECT_DOUBLE_EQ(out[1], 0.25);

    // Plane 0 works on (y, z) with x the common coordinate.
    TestLine d(5, 0, 0, 5, 0, 4);
    TestLine e(5, -2, 1, 5, 2, 1);
    ASSERT_EQ(LineRef(&d.line).Intersect2D(out, e.line, 0), 0);
    EXPECT_DOUBLE_EQ(out[0], 0.25);
    EXPECT_DOUBLE_EQ(out[1], 0.5);
}

// A refusal leaves out as it was. Unlike the LineData version, axis 3 is refused here rather than
// taken as z.
TEST(LineRefTest, Intersect2DRefusals) {
    TestLine a(0, 0, 0, 2, 0, 0);
    TestLine otherPlane(1, -1, 1, 1, 1, 1);
    TestLine tilted(0, 0, 0, 2, 0, 1);
    TestLine crossing(1, -1, 0, 1, 1, 0);
    TestLine parallel(0, 1, 0, 2, 1, 0);
    double out[2] = {7, 7};
    EXPECT_EQ(LineRef(&a.line).Intersect2D(out, otherPlane.line, 2), -1);
    EXPECT_EQ(LineRef(&tilted.line).Intersect2D(out, crossing.line, 2), -1);
    EXPECT_EQ(LineRef(&a.line).Intersect2D(out, tilted.line, 2), -1);
    EXPECT_EQ(LineRef(&a.line).Intersect2D(out, parallel.line, 2), -1);
    EXPECT_EQ(LineRef(&a.line).Intersect2D(out, crossing.line, 3), -1);
    EXPECT_EQ(out[0], 7);
    EXPECT_EQ(out[1], 7);
}

// The codes follow ClipByPlane: 1 when v1 is above the plane, 2 when v2 is above it, 0 when
// neither end is above and one is below, and -1 otherwise, with zero counting on neither side.
TEST(LineRefTest, PlaneCrossingCases) {
    const double plane[4] = {0, 0, 1, 0};
    struct Case { double z1, z2; int want; };
    const Case cases[] = {
        {1, -1, 1}, {-1, 1, 2}, {1, 2, -1}, {-1, -2, 0}, {0, -1, 0}, {0, 0, -1}, {-1, 0, 0},
    };
    for (const Case& c : cases) {
        TestLine t(0, 0, c.z1, 0, 0, c.z2);
        double point[3] = {9, 9, 9};
        float colour[3] = {9, 9, 9};
        EXPECT_EQ(LineRef(&t.line).PlaneCrossing(point, colour, plane), c.want) << c.z1 << " " << c.z2;
        // The two plane values are always left in the point first.
        if (c.want <= 0) {
            EXPECT_EQ(point[0], c.z1);
            EXPECT_EQ(point[1], c.z2);
            EXPECT_EQ(colour[0], 9.0f);
        }
    }
}

// Halfway along, the colour is the mean of red and blue. For the oblique plane x - 1 = 0, the
// plane values are 3 at v1 and -1 at v2, so the crossing lies at t = 3/4 from v1: (4 - 3, 2, 0 +
// 6).
TEST(LineRefTest, PlaneCrossingPointAndColour) {
    const double plane[4] = {0, 0, 1, 0};
    TestLine t(0, 0, 1, 0, 0, -1);
    t.ca.r = 1; t.cb.b = 1;
    double point[3];
    float colour[3];
    ASSERT_EQ(LineRef(&t.line).PlaneCrossing(point, colour, plane), 1);
    EXPECT_DOUBLE_EQ(point[0], 0);
    EXPECT_DOUBLE_EQ(point[1], 0);
    EXPECT_DOUBLE_EQ(point[2], 0);
    EXPECT_FLOAT_EQ(colour[0], 0.5f);
    EXPECT_FLOAT_EQ(colour[1], 0.0f);
    EXPECT_FLOAT_EQ(colour[2], 0.5f);

    // An oblique plane through (1, 0, 0) crossed a quarter of the way along.
    const double oblique[4] = {1, 0, 0, -1};
    TestLine u(4, 2, 0, 0, 2, 8);
    ASSERT_EQ(LineRef(&u.line).PlaneCrossing(point, colour, oblique), 1);
    EXPECT_DOUBLE_EQ(point[0], 1);
    EXPECT_DOUBLE_EQ(point[1], 2);
    EXPECT_DOUBLE_EQ(point[2], 6);
}

// Modes 0 to 2 subtract the centre (1, 1, 0), turn, and add it back. Modes 10 to 12 turn first and
// then add the centre, so (1, 0, 5) in mode 12 becomes (0, 1, 5) + (1, 1, 0) = (1, 2, 5), and (3,
// 0, 1) in mode 10 becomes (3, -1, 0) + (1, 1, 0).
TEST(LineRefTest, RotateModes) {
    const double quarter[3] = {0, 1, 1};
    const double centre[3] = {1, 1, 0};
    struct Case { int mode; double p[3]; double want[3]; };
    const Case cases[] = {
        {2, {2, 1, 5}, {1, 2, 5}},
        {12, {1, 0, 5}, {1, 2, 5}},
        {0, {3, 2, 0}, {3, 1, 1}},
        {1, {2, 4, 0}, {1, 4, -1}},
        {10, {3, 0, 1}, {4, 0, 0}},
        {11, {1, 3, 0}, {1, 4, -1}},
    };
    for (const Case& c : cases) {
        TestLine t(c.p[0], c.p[1], c.p[2], c.p[0], c.p[1], c.p[2]);
        LineRef ref(&t.line);
        double o1[3], o2[3];
        ref.RotateP1(o1, quarter, centre, c.mode);
        ref.RotateP2(o2, quarter, centre, c.mode);
        for (int i = 0; i < 3; ++i) {
            EXPECT_DOUBLE_EQ(o1[i], c.want[i]) << "mode " << c.mode << " coordinate " << i;
            EXPECT_DOUBLE_EQ(o2[i], c.want[i]) << "mode " << c.mode << " coordinate " << i;
        }
    }
}

TEST(LineRefTest, RotateUsesDivisorAndPicksEnd) {
    // A direction (3, 4) with its length 5 is a turn by atan2(4, 3).
    const double turn[3] = {3, 4, 5};
    const double origin[3] = {0, 0, 0};
    TestLine t(5, 0, 0, 0, 5, 0);
    LineRef ref(&t.line);
    double o[3];
    // The cosine 3/5 and sine 4/5 take (5, 0) to (3, 4) and (0, 5) to (-4, 3).
    ref.RotateP1(o, turn, origin, 2);
    EXPECT_DOUBLE_EQ(o[0], 3);
    EXPECT_DOUBLE_EQ(o[1], 4);
    ref.RotateP2(o, turn, origin, 2);
    EXPECT_DOUBLE_EQ(o[0], -4);
    EXPECT_DOUBLE_EQ(o[1], 3);

    double untouched[3] = {7, 8, 9};
    // Mode 5 is unknown, so the output array keeps its earlier contents.
    ref.RotateP1(untouched, turn, origin, 5);
    EXPECT_EQ(untouched[0], 7);
    EXPECT_EQ(untouched[1], 8);
    EXPECT_EQ(untouched[2], 9);
}

}  // namespace
