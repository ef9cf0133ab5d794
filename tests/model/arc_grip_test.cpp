// Arc grip edits: the centre through both ends for a kept sweep, and what a move, scale or
// rotation of grip-marked records asks of the arc.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "model/arc.h"

namespace {

const double kPi = std::acos(-1.0);

// An arc on its own records, which a test moves by hand as a kernel would have.
struct GripArc {
    // The arc holds pointers into these member records, so a GripArc must stay where it was built:
    // a copy's arc would still point at the original's vertices.
    Vertex centre, start, end;
    Colour colour;
    Arc arc;

    // A null end makes the end pointer share the start record, the form a full circle takes.
    // UpdateAngles runs last, once the centre, both ends and the plane are set, so the start and
    // end angles are already derived when a test reads them.
    GripArc(const double c[3], const double s[3], const double e[3], int plane = 2) {
        Place(centre, c);
        Place(start, s);
        arc.centre = &centre;
        arc.start = &start;
        if (e) {
            Place(end, e);
            arc.end = &end;
        } else {
            arc.end = &start;
        }
        arc.colour = &colour;
        arc.plane = plane;
        arc.UpdateAngles();
    }
    static void Place(Vertex& v, const double p[3]) {
        v.x = p[0];
        v.y = p[1];
        v.z = p[2];
    }
};

// Compares each coordinate on its own within tol, which defaults to 1e-12.
void ExpectPoint(const double got[3], double x, double y, double z, double tol = 1e-12) {
    EXPECT_NEAR(got[0], x, tol);
    EXPECT_NEAR(got[1], y, tol);
    EXPECT_NEAR(got[2], z, tol);
}

// Each case gives the sweep to keep and the expected result bits: 1 when a centre is found, with 2
// or 4 added when the start or the end had to be brought onto the centre's plane. For the first
// case, start (2, 0) and end (0, 1) are both √2.5 from (0.5, -0.5), and the turn between them
// about it is π/2.
TEST(ArcGrip, CentreThroughTheMovedEndKeepsTheSweep) {
    struct Case {
        const char* name;
        double start[3], end[3];  // the arc's ends after the grip moved one of them
        double sweep;
        int bits;
        double centre[3];
    };
    const Case cases[] = {
        {"start moved out", {2, 0, 0}, {0, 1, 0}, kPi / 2, 1, {0.5, -0.5, 0}},
        {"end moved round", {1, 0, 0}, {-1, 0, 0}, kPi / 2, 1, {0, -1, 0}},
        // Rounding makes L about -2.4e-9 here; it stands for 0, so the arc still passes
        // through the moved start.
        {"semicircle of radius 1000", {1000.1, 0.2, 0}, {-1000, 0, 0}, kPi, 1, {0.05, 0.1, 0}},
        {"start off the centre's plane", {2, 0, 1}, {0, 1, 0}, kPi / 2, 3, {0.5, -0.5, 0}},
        {"end off the centre's plane", {2, 0, 0}, {0, 1, -1}, kPi / 2, 5, {0.5, -0.5, 0}},
    };
    // The start and end outputs must lie at z = 0, the centre's plane, even when the input end was
    // off it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double origin[3] = {0, 0, 0};
        GripArc a(origin, c.start, c.end);
        double centre[3], start[3], end[3];
        ASSERT_EQ(a.arc.ComputeGripPoints(c.sweep, centre, start, end), c.bits);
        ExpectPoint(centre, c.centre[0], c.centre[1], c.centre[2], 1e-9);
        ExpectPoint(start, c.start[0], c.start[1], 0);
        ExpectPoint(end, c.end[0], c.end[1], 0);
        const double r1 = std::hypot(start[0] - centre[0], start[1] - centre[1]);
        const double r2 = std::hypot(end[0] - centre[0], end[1] - centre[1]);
        // The tolerance grows with the radius, so the radius-1000 case is held to a relative
        // bound.
        EXPECT_NEAR(r1, r2, 1e-9 * (1 + r1));
    }
}

// With both ends on the +x ray, the two angles are equal and the sweep is exactly 0, so no centre
// can be found. A grip move of the start then gives no result either.
TEST(ArcGrip, ASweepOfZeroHasNoCentre) {
    // Both ends in one direction from the centre, as a damaged file may give.
    const double c[3] = {0, 0, 0}, s[3] = {1, 0, 0}, e[3] = {2, 0, 0};
    GripArc a(c, s, e);
    EXPECT_EQ(a.arc.endAngle - a.arc.startAngle, 0);
    double centre[3], start[3], end[3];
    EXPECT_EQ(a.arc.ComputeGripPoints(a.arc.endAngle - a.arc.startAngle, centre, start, end), 0);
    a.start.grip = 1;
    const double offset[3] = {0, 1, 0};
    EXPECT_EQ(a.arc.GripMove(offset, centre, start, end), 0);
}

TEST(ArcGrip, RandomSweepsGiveACentreEquidistantFromBothEnds) {
    // A fixed seed makes every run draw the same 3000 arcs per plane, so a failing index can be
    // replayed.
    std::mt19937 rng(7);
    // Sweeps stay 0.01 clear of 0 and 2π, where no centre exists or the fit degenerates.
    std::uniform_real_distribution<double> sweep(0.01, 2 * kPi - 0.01), pos(-100, 100);
    for (int plane = 0; plane < 3; ++plane) {
        const PlaneAxes ax = AxesOfPlane(plane);
        for (int i = 0; i < 3000; ++i) {
            const double theta = sweep(rng);
            double c[3] = {pos(rng), pos(rng), pos(rng)}, s[3], e[3];
            for (int k = 0; k < 3; ++k) s[k] = pos(rng), e[k] = pos(rng);
            // Both ends are set to the centre's w, so flattening is never needed and the result
            // must be exactly 1.
            s[ax.w] = e[ax.w] = c[ax.w];
            GripArc a(c, s, e, plane);
            double centre[3], start[3], end[3];
            ASSERT_EQ(a.arc.ComputeGripPoints(theta, centre, start, end), 1);
            const double su = s[ax.u] - centre[ax.u], sv = s[ax.v] - centre[ax.v];
            const double eu = e[ax.u] - centre[ax.u], ev = e[ax.v] - centre[ax.v];
            const double r1 = std::hypot(su, sv), r2 = std::hypot(eu, ev);
            ASSERT_NEAR(r1, r2, 1e-8 * (1 + r1)) << plane << " " << i;
            // Counter-clockwise from the start to the end about the new centre.
            double swept = std::atan2(ev, eu) - std::atan2(sv, su);
            // The atan2 difference lies in (-2π, 2π). Adding 2π to a negative value gives the
            // counter-clockwise turn in [0, 2π): for example, -π/2 becomes 3π/2.
            if (swept < 0) swept += 2 * kPi;
            ASSERT_NEAR(swept, theta, 1e-7) << plane << " " << i;
            // Exact equality: the new centre keeps the old centre's coordinate off the plane.
            ASSERT_EQ(centre[ax.w], c[ax.w]);
        }
    }
}

// The result is 0 when nothing, only the centre, or all three records are marked, since the arc
// then needs no change. With both ends marked, the centre is carried by the offset. With one end
// marked, a new centre is fitted.
TEST(ArcGrip, MoveFollowsTheMarkedRecords) {
    const double offset[3] = {5, 0, 0};
    struct Case {
        const char* name;
        bool centre, start, end;  // grip marks, after the kernel moved the marked records
        int bits;
    };
    const Case cases[] = {
        {"nothing marked", false, false, false, 0},
        {"only the centre", true, false, false, 0},
        {"both ends: the centre is carried along", false, true, true, 1},
        {"all three: already moved", true, true, true, 0},
        {"one end: a new centre", false, true, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double centre[3] = {0, 0, 0}, s[3] = {1, 0, 0}, e[3] = {0, 1, 0};
        GripArc a(centre, s, e);
        a.centre.grip = c.centre;
        a.start.grip = c.start;
        a.end.grip = c.end;
        // The test moves the marked ends by the offset itself. A marked centre is left in place,
        // as the expected results assume.
        if (c.start) a.start.x += 5;
        if (c.end) a.end.x += 5;
        double outC[3] = {9, 9, 9}, outS[3], outE[3];
        ASSERT_EQ(a.arc.GripMove(offset, outC, outS, outE), c.bits);
        if (c.bits == 1 && c.end) {
            ExpectPoint(outC, 5, 0, 0);
        }
        if (c.bits == 1 && !c.end) {
            // The start moved to (6, 0): the quarter sweep still runs from it to (0, 1).
            const double r1 = std::hypot(6 - outC[0], outC[1]), r2 = std::hypot(outC[0], 1 - outC[1]);
            EXPECT_NEAR(r1, r2, 1e-12);
        }
    }
}

TEST(ArcGrip, EndsAreBroughtBackOntoTheCentresPlane) {
    // A full circle whose point was moved off the centre's plane.
    const double c[3] = {0, 0, 0}, s[3] = {1, 0, 1};
    GripArc circle(c, s, nullptr);
    circle.start.grip = 1;
    double outC[3], outS[3], outE[3];
    const double up[3] = {0, 0, 1};
    // The start was lifted to z = 1. The result 2 alone brings it back to (1, 0, 0) with no new
    // centre.
    ASSERT_EQ(circle.arc.GripMove(up, outC, outS, outE), 2);
    ExpectPoint(outS, 1, 0, 0);

    // Both ends moved but one of them off the carried centre's plane.
    const double s2[3] = {6, 0, 0}, e2[3] = {5, 1, 3};
    GripArc arc(c, s2, e2);
    arc.start.grip = arc.end.grip = 1;
    const double offset[3] = {5, 0, 0};
    // Both ends are marked, so the centre is carried to (5, 0, 0). Only the end at z = 3 is off
    // that plane, giving 1 | 4.
    ASSERT_EQ(arc.arc.GripMove(offset, outC, outS, outE), 1 | 4);
    ExpectPoint(outC, 5, 0, 0);
    ExpectPoint(outE, 5, 1, 0);
}

// The mask bits stand for x = 1, y = 2 and z = 4. The arc follows the scale only when the mask
// covers both in-plane axes of its plane. Mask 15 carries the extra bit 8 and gives 0.
TEST(ArcGrip, ScaleIsFollowedOnlyOnFittingAxes) {
    const double base[3] = {0, 0, 0};
    struct Case {
        const char* name;
        int plane, mask;
        int bits;
    };
    const Case cases[] = {
        {"x only on an X-Y arc", 2, 1, 0},
        {"the sphere's 15", 2, 15, 0},
        {"x and y on an X-Y arc", 2, 3, 1},
        {"all axes on an X-Y arc: the ends go to the scaled centre's z", 2, 7, 1 | 2 | 4},
        {"y and z on a Y-Z arc", 0, 6, 1},
        {"z and x on a Z-X arc", 1, 5, 1},
        {"x and y on a Y-Z arc", 0, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PlaneAxes ax = AxesOfPlane(c.plane);
        // The start is moved one unit along u and the end one unit along v, giving a quarter arc
        // of radius 1 about (1, 1, 1).
        double centre[3] = {1, 1, 1}, s[3] = {1, 1, 1}, e[3] = {1, 1, 1};
        s[ax.u] += 1;
        e[ax.v] += 1;
        GripArc a(centre, s, e, c.plane);
        a.start.grip = a.end.grip = 1;
        double outC[3], outS[3], outE[3];
        ASSERT_EQ(a.arc.GripScale(2, base, c.mask, outC, outS, outE), c.bits);
        if (c.bits & 1) {
            for (int k = 0; k < 3; ++k) {
                // Only masked axes are scaled about the base. For mask 3 the centre (1, 1, 1) goes
                // to (2, 2, 1).
                const double expected = (c.mask & (1 << k)) ? base[k] + 2 * (centre[k] - base[k]) : centre[k];
                EXPECT_EQ(outC[k], expected);
            }
        }
        if (c.bits & 2) {
            // With z in the mask, the centre's z doubles to 2, and the ends are set to that same
            // z.
            EXPECT_EQ(outS[ax.w], outC[ax.w]);
        }
        if (c.bits & 4) {
            EXPECT_EQ(outE[ax.w], outC[ax.w]);
        }
    }
}

TEST(ArcGrip, RotationAboutItsOwnAxisCarriesTheCentre) {
    // The ends already hold their turned places; only the centre still sits at its old (1, 0, 0).
    const double c[3] = {1, 0, 0}, s[3] = {0, 1, 0}, e[3] = {-1, 0, 0};  // already turned
    const double quarter[3] = {0, 1, 1}, origin[3] = {0, 0, 0};
    double outC[3], outS[3], outE[3];
    GripArc a(c, s, e);
    a.start.grip = a.end.grip = 1;
    // Axes 0 and 1 are not this arc's axis, so nothing is asked of it. Only axis 2 carries the
    // centre.
    EXPECT_EQ(a.arc.GripRotate(quarter, origin, 0, outC, outS, outE), 0);
    EXPECT_EQ(a.arc.GripRotate(quarter, origin, 1, outC, outS, outE), 0);
    ASSERT_EQ(a.arc.GripRotate(quarter, origin, 2, outC, outS, outE), 1);
    ExpectPoint(outC, 0, 1, 0);
    // A direction with its length turns the same way.
    const double direction[3] = {0, 3, 3};
    // Tripling the first two entries leaves the centre at (0, 1, 0), so only their direction sets
    // the turn.
    ASSERT_EQ(a.arc.GripRotate(direction, origin, 2, outC, outS, outE), 1);
    ExpectPoint(outC, 0, 1, 0);
}

}  // namespace
