// The line value record: setters, distances, crossings, scale, mirror, rotation and clipping.
#include <gtest/gtest.h>

#include "model/line_data.h"

namespace {

void ExpectPoint(const double p[3], double x, double y, double z) {
    EXPECT_DOUBLE_EQ(p[0], x);
    EXPECT_DOUBLE_EQ(p[1], y);
    EXPECT_DOUBLE_EQ(p[2], z);
}

LineData Make(double x1, double y1, double z1, double x2, double y2, double z2) {
    LineData d;
    d.Set(x1, y1, z1, x2, y2, z2);
    return d;
}

}  // namespace

// A fresh record starts with snap 0 and state 1, and Set then overwrites earlier colours, snap and
// state as well as the points, so every line built by Make begins white with snap 0 and state 1.
TEST(LineDataTest, SetResetsColoursSnapAndState) {
    LineData d;
    EXPECT_EQ(d.snap, 0);
    EXPECT_EQ(d.state, 1);
    d.SetColour1(0.1f, 0.2f, 0.3f);
    d.SetColour2(0.4f, 0.5f, 0.6f);
    d.snap = 1;
    d.state = 2;
    d.Set(1, 2, 3, 4, 5, 6);
    ExpectPoint(d.p1, 1, 2, 3);
    ExpectPoint(d.p2, 4, 5, 6);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(d.c1[k], 1.0f);
        EXPECT_EQ(d.c2[k], 1.0f);
    }
    EXPECT_EQ(d.snap, 0);
    EXPECT_EQ(d.state, 1);
}

// Reverse moves the colours with the ends: the blue of c2 lands in c1 and the red of c1 in c2.
TEST(LineDataTest, ReverseSwapsEndsWithTheirColours) {
    LineData d = Make(1, 2, 3, 4, 5, 6);
    d.SetColour1(1, 0, 0);
    d.SetColour2(0, 0, 1);
    d.Reverse();
    ExpectPoint(d.p1, 4, 5, 6);
    ExpectPoint(d.p2, 1, 2, 3);
    EXPECT_EQ(d.c1[2], 1.0f);
    EXPECT_EQ(d.c2[0], 1.0f);
}

TEST(LineDataTest, QueriesOnTheEnds) {
    const LineData d = Make(0, 0, 0, 3, 4, 0);
    const double origin[3] = {0, 0, 0};
    // Every end code other than 2 measures from p1, which sits on the origin here; code 2 measures
    // from p2 at (3, 4, 0), which gives sqrt(9 + 16) = 5.
    for (int which : {0, 1, 3, -2}) {
        double dist = -1;
        d.EndDistance(dist, which, origin);
        EXPECT_EQ(dist, 0) << which;
    }
    double dist = -1;
    d.EndDistance(dist, 2, origin);
    EXPECT_DOUBLE_EQ(dist, 5);

    const double offset[3] = {1, 1, 1};
    double out[3];
    d.P1Plus(out, offset);
    ExpectPoint(out, 1, 1, 1);
    d.P2Plus(out, offset);
    ExpectPoint(out, 4, 5, 1);

    // The end comparisons are exact, so a point 1e-12 off in z does not count as equal.
    const double near[3] = {3, 4, 1e-12};
    const double same[3] = {3, 4, 0};
    EXPECT_TRUE(d.P2Equals(same));
    EXPECT_FALSE(d.P2Equals(near));
    EXPECT_TRUE(d.P1Equals(origin));

    // The distance is a*x + b*y + c*z + d: p1 at the origin gives -1, and p2 at (3, 4, 0) gives
    // 2*4 - 1 = 7.
    const double plane[4] = {0, 2, 0, -1};  // not unit: values are not divided
    d.P1PlaneDistance(dist, plane);
    EXPECT_DOUBLE_EQ(dist, -1);
    d.P2PlaneDistance(dist, plane);
    EXPECT_DOUBLE_EQ(dist, 7);
}

// A result of 0 carries each line's parameter along its own segment. In the first case a runs x
// 0..2 and b runs y -1..3 at x = 1, so they meet at ta = 0.5 and tb = 1/4. In the second case a
// meets b at (3, 0), which gives ta = 3 and tb = (0 - 1)/1 = -1.
TEST(LineDataTest, Intersect2DInCoordinatePlanes) {
    struct Case {
        LineData a, b;
        int axis;
        int result;
        double ta, tb;
    };
    const Case cases[] = {
        {Make(0, 0, 5, 2, 0, 5), Make(1, -1, 5, 1, 3, 5), 2, 0, 0.5, 0.25},
        // Crossing on the extension of both: no range test.
        {Make(0, 0, 5, 1, 0, 5), Make(3, 1, 5, 3, 2, 5), 2, 0, 3, -1},
        // One end slightly off the plane.
        {Make(0, 0, 5, 2, 0, 5), Make(1, -1, 5, 1, 1, 5.001), 2, -1, 0, 0},
        // Parallel, even overlapping.
        {Make(0, 0, 5, 2, 0, 5), Make(1, 0, 5, 3, 0, 5), 2, -1, 0, 0},
        // Plane x = 7, in-plane axes (y, z).
        {Make(7, 0, 0, 7, 4, 0), Make(7, 1, -1, 7, 1, 1), 0, 0, 0.25, 0.5},
        // Plane y = 2, in-plane axes (z, x).
        {Make(0, 2, 0, 0, 2, 4), Make(-1, 2, 3, 1, 2, 3), 1, 0, 0.75, 0.5},
        // An unknown axis counts as z.
        {Make(0, 0, 5, 2, 0, 5), Make(1, -1, 5, 1, 3, 5), 9, 0, 0.5, 0.25},
    };
    // The parameters are checked only on success, since a refusal promises nothing about t.
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        const Case& c = cases[i];
        double t[2] = {0, 0};
        EXPECT_EQ(c.a.Intersect2D(t, c.b, c.axis), c.result) << "case " << i;
        if (c.result == 0) {
            EXPECT_DOUBLE_EQ(t[0], c.ta) << "case " << i;
            EXPECT_DOUBLE_EQ(t[1], c.tb) << "case " << i;
        }
    }
}

// The mask holds bit 1 for x, bit 2 for y and bit 4 for z, and each chosen axis becomes base +
// factor * (point - base). For p1 (3, 3, 3) with base 1, factor 2 and mask 5, x = z = 1 + 2*2 = 5
// while y keeps 3; for p2 with mask 2, y = 1 + 0.5*4 = 3.
TEST(LineDataTest, ScaleByAxisMask) {
    const LineData d = Make(3, 3, 3, -1, 5, 9);
    const double base[3] = {1, 1, 1};
    double out[3];
    d.ScaleP1(out, base, 2, 5);  // x and z
    ExpectPoint(out, 5, 3, 5);
    d.ScaleP2(out, base, 0.5, 2);  // y only
    ExpectPoint(out, -1, 3, 9);
}

// In these cases line[0..1] is the in-plane direction and line[3] its squared length. Each
// in-plane coordinate becomes 2*(p.d)*d/line[3] - p, and the base is then added to the result, not
// subtracted first. For y = x, (1, 0) gives 2*1*(1, 1)/2 - (1, 0) = (0, 1). In the last case
// line[2] times z enters the dot product: 2*(1 + 3) - 1 = 7.
TEST(LineDataTest, MirrorAcrossDirectionInWorkPlane) {
    struct Case {
        double p[3];
        double line[4];
        double base[3];
        int plane;
        double expect[3];
    };
    const Case cases[] = {
        {{1, 2, 3}, {1, 0, 0, 1}, {0, 0, 0}, 2, {1, -2, 3}},      // across x
        {{1, 0, 4}, {1, 1, 0, 2}, {0, 0, 0}, 2, {0, 1, 4}},       // across y = x
        {{1, 2, 3}, {1, 0, 0, 1}, {10, 20, 30}, 2, {11, 18, 33}},  // plus the base
        {{5, 1, 2}, {1, 0, 0, 1}, {0, 0, 0}, 0, {5, 1, -2}},      // plane 0: (y, z), normal x
        {{2, 5, 1}, {1, 0, 0, 1}, {0, 0, 0}, 1, {-2, 5, 1}},      // plane 1: (z, x), normal y
        {{1, 2, 3}, {1, 0, 0, 1}, {0, 0, 0}, 6, {1, -2, 3}},      // unknown plane as 2
        {{1, 2, 3}, {1, 0, 1, 1}, {0, 0, 0}, 2, {7, -2, 3}},      // e3 weighs the normal axis
    };
    for (const Case& c : cases) {
        LineData d;
        d.SetP1(c.p);
        d.SetP2(c.p);
        double out[3], out2[3];
        d.MirrorP1(out, c.line, c.base, c.plane);
        d.MirrorP2(out2, c.line, c.base, c.plane);
        for (int k = 0; k < 3; ++k) {
            EXPECT_DOUBLE_EQ(out[k], c.expect[k]) << "plane " << c.plane << " axis " << k;
            EXPECT_EQ(out2[k], out[k]);
        }
    }
}

// rotation holds a direction and its length, so (0, 1, 1) is a quarter turn. Modes 0, 1 and 2 turn
// about x, y and z around the centre. Modes 10 to 12 turn about the origin and then add the
// centre, so (0, 1, 0) in mode 10 becomes (0, 0, 1) + (3, 3, 3).
TEST(LineDataTest, RotateByMode) {
    struct Case {
        double p[3];
        double rotation[3];
        double centre[3];
        int mode;
        double expect[3];
    };
    const Case cases[] = {
        {{1, 0, 7}, {0, 1, 1}, {0, 0, 0}, 2, {0, 1, 7}},
        {{2, 1, 7}, {0, 2, 2}, {1, 1, 0}, 2, {1, 2, 7}},  // direction and its length
        {{9, 1, 2}, {0, 1, 1}, {0, 1, 1}, 0, {9, 0, 1}},  // about x: y toward z
        {{1, 5, 0}, {0, 1, 1}, {0, 0, 0}, 1, {0, 5, -1}},  // about y: z toward x
        {{0, 1, 0}, {0, 1, 1}, {3, 3, 3}, 10, {3, 3, 4}},
        {{0, 2, 1}, {0, 1, 1}, {3, 3, 3}, 11, {4, 5, 3}},
        {{1, 0, 2}, {0, 1, 1}, {3, 3, 3}, 12, {3, 4, 5}},
    };
    for (const Case& c : cases) {
        LineData d;
        d.SetP1(c.p);
        d.SetP2(c.p);
        double out[3], out2[3];
        d.RotateP1(out, c.rotation, c.centre, c.mode);
        d.RotateP2(out2, c.rotation, c.centre, c.mode);
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(out[k], c.expect[k], 1e-15) << "mode " << c.mode << " axis " << k;
            EXPECT_EQ(out2[k], out[k]);
        }
    }
    const LineData d = Make(1, 0, 7, 0, 0, 0);
    const double r[3] = {0, 1, 1}, centre[3] = {0, 0, 0};
    double out[3] = {-5, -5, -5};
    // An unknown mode writes nothing, and the output keeps its old values.
    d.RotateP1(out, r, centre, 5);
    ExpectPoint(out, -5, -5, -5);
}

// Code -1 means no end is below the plane, and 0 means no end is above it; touching zero counts on
// neither side. On a crossing, the end above the plane moves to the crossing and takes the blended
// colour. For d, z goes from 2 to -2, so t = 0.5 gives (2, 0, 0) and colour c1 becomes (0.5, 0,
// 0.5). For e, z goes from -1 to 2, so t = 1/3 gives y = 2 and green 0.9/3 = 0.3.
TEST(LineDataTest, ClipByPlaneKeepsNegativeSide) {
    const double plane[4] = {0, 0, 1, 0};  // plane value = z
    struct Case {
        double z1, z2;
        int code;
    };
    const Case unchanged[] = {{2, 3, -1}, {0, 3, -1}, {0, 0, -1}, {-1, -2, 0}, {0, -2, 0}, {-2, 0, 0}};
    for (const Case& c : unchanged) {
        LineData d = Make(1, 1, c.z1, 2, 2, c.z2);
        double out[3];
        EXPECT_EQ(d.ClipByPlane(out, plane), c.code) << c.z1 << " " << c.z2;
        // When nothing is clipped, out[0] and out[1] return the two plane values.
        EXPECT_EQ(out[0], c.z1);
        EXPECT_EQ(out[1], c.z2);
        ExpectPoint(d.p1, 1, 1, c.z1);
        ExpectPoint(d.p2, 2, 2, c.z2);
    }

    LineData d = Make(0, 0, 2, 4, 0, -2);
    d.SetColour1(1, 0, 0);
    d.SetColour2(0, 0, 1);
    double out[3];
    EXPECT_EQ(d.ClipByPlane(out, plane), 1);
    ExpectPoint(d.p1, 2, 0, 0);
    ExpectPoint(out, 2, 0, 0);
    ExpectPoint(d.p2, 4, 0, -2);
    EXPECT_FLOAT_EQ(d.c1[0], 0.5f);
    EXPECT_FLOAT_EQ(d.c1[2], 0.5f);
    EXPECT_EQ(d.c2[2], 1.0f);

    LineData e = Make(0, 0, -1, 0, 6, 2);
    e.SetColour1(0, 0, 0);
    e.SetColour2(0, 0.9f, 0);
    EXPECT_EQ(e.ClipByPlane(out, plane), 2);
    ExpectPoint(e.p2, 0, 2, 0);
    ExpectPoint(out, 0, 2, 0);
    ExpectPoint(e.p1, 0, 0, -1);
    EXPECT_FLOAT_EQ(e.c2[1], 0.3f);
}
