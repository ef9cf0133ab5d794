// Arc intersections with lines and other arcs, the sweep test, and the object-snap candidates
// of a picked arc.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "model/arc_intersect.h"
#include "model/group.h"
#include "transform_fixture.h"
#include "model/viewport.h"

using transform_fixture::AddArc;
using transform_fixture::AddCircle;
using transform_fixture::AddLine;
using transform_fixture::Pt;

namespace {

const double kPi = std::acos(-1.0);

double OffCircle(double u, double v, double cu, double cv, double r) {
    return std::fabs(std::hypot(u - cu, v - cv) - r);
}

TEST(ArcIntersect, LineCrossingsAndMisses) {
    struct Case {
        const char* name;
        Pt a, b;
        int axis;
        int result;
        double t0, t1;  // expected parameters when result is 0
    };
    // Circle of radius 2 about the origin in the X-Y plane.
    const Case cases[] = {
        {"through the centre", {-3, 0, 0}, {3, 0, 0}, 2, 0, 5.0 / 6, 1.0 / 6},
        {"one end off the plane", {-3, 0, 0}, {3, 0, 0.0001}, 2, -1, 0, 0},
        {"both ends off the centre's plane", {-3, 0, 1}, {3, 0, 1}, 2, -1, 0, 0},
        {"axis is not the arc's plane", {-3, 0, 0}, {3, 0, 0}, 1, -1, 0, 0},
        {"tangent at distance r", {-3, 2, 0}, {3, 2, 0}, 2, 0, 0.5, 0.5},
        {"just outside", {-3, 2.001, 0}, {3, 2.001, 0}, 2, -1, 0, 0},
        {"ends coincide", {1, 0, 0}, {1, 0, 0}, 2, -1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Group g;
        AddCircle(g, {0, 0, 0}, {2, 0, 0}, 2);
        AddLine(g, c.a, c.b);
        double out[2] = {99, 99};
        ASSERT_EQ(g.arcs[0].IntersectLine(out, g.lines[0], c.axis), c.result);
        if (c.result == 0) {
            EXPECT_NEAR(out[0], c.t0, 1e-12);
            EXPECT_NEAR(out[1], c.t1, 1e-12);
        }
    }
}

TEST(ArcIntersect, LineCrossingsInTheOtherPlanes) {
    // The same crossing in plane 0 (u = y, v = z) and plane 1 (u = z, v = x): both points lie on
    // the circle.
    for (int plane : {0, 1}) {
        SCOPED_TRACE(plane);
        Group g;
        const PlaneAxes ax = AxesOfPlane(plane);
        double c[3] = {7, 7, 7}, s[3] = {7, 7, 7}, a[3] = {7, 7, 7}, b[3] = {7, 7, 7};
        s[ax.u] += 3;
        a[ax.u] -= 1, a[ax.v] -= 5;
        b[ax.u] += 1, b[ax.v] += 5;
        AddCircle(g, {c[0], c[1], c[2]}, {s[0], s[1], s[2]}, plane);
        AddLine(g, {a[0], a[1], a[2]}, {b[0], b[1], b[2]});
        double out[2];
        ASSERT_EQ(g.arcs[0].IntersectLine(out, g.lines[0], plane), 0);
        for (double t : out) {
            const double u = a[ax.u] + t * (b[ax.u] - a[ax.u]);
            const double v = a[ax.v] + t * (b[ax.v] - a[ax.v]);
            EXPECT_LT(OffCircle(u, v, 7, 7, 3), 1e-12);
        }
    }
}

TEST(ArcIntersect, CircleCrossingsLieOnBothCircles) {
    struct Case {
        const char* name;
        Pt c1;
        double r1;
        Pt c2;
        double r2;
        double first[2];  // the expected first point (u, v)
        double second[2];
    };
    const double h = std::sqrt(0.75), q = std::sqrt(0.5);
    const Case cases[] = {
        {"unit circles one apart", {0, 0, 0}, 1, {1, 0, 0}, 1, {0.5, -h}, {0.5, h}},
        // The crossings are mirror images about the diagonal: pairing by the first circle alone
        // would give (q, -q) and (-q, q), which lie on it but not on the second circle.
        {"crossings mirrored about a diagonal", {0, 0, 0}, 1, {2, -2, 0}, 3, {q, q}, {-q, -q}},
        {"tangent from outside", {0, 0, 0}, 1, {2, 0, 0}, 1, {1, 0}, {1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Group g;
        AddCircle(g, c.c1, {c.c1.x + c.r1, c.c1.y, 0}, 2);
        AddCircle(g, c.c2, {c.c2.x + c.r2, c.c2.y, 0}, 2);
        double out[4];
        ASSERT_EQ(g.arcs[0].IntersectArc(out, g.arcs[1]), 0);
        for (int k = 0; k < 2; ++k) {
            EXPECT_LT(OffCircle(out[2 * k], out[2 * k + 1], c.c1.x, c.c1.y, c.r1), 1e-9);
            EXPECT_LT(OffCircle(out[2 * k], out[2 * k + 1], c.c2.x, c.c2.y, c.r2), 1e-9);
        }
        EXPECT_NEAR(out[0], c.first[0], 1e-9);
        EXPECT_NEAR(out[1], c.first[1], 1e-9);
        EXPECT_NEAR(out[2], c.second[0], 1e-9);
        EXPECT_NEAR(out[3], c.second[1], 1e-9);
    }
}

TEST(ArcIntersect, CirclesThatDoNotCross) {
    struct Case {
        const char* name;
        Pt c2, s2;
        int plane2;
    };
    const Case cases[] = {
        {"different planes", {0.5, 0, 0}, {0.5, 1, 0}, 0},
        {"concentric", {0, 0, 0}, {2, 0, 0}, 2},
        {"the same circle", {0, 0, 0}, {1, 0, 0}, 2},
        {"apart", {5, 0, 0}, {6, 0, 0}, 2},
        {"one inside the other", {0.1, 0, 0}, {0.3, 0, 0}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Group g;
        AddCircle(g, {0, 0, 0}, {1, 0, 0}, 2);
        AddCircle(g, c.c2, c.s2, c.plane2);
        double out[4];
        EXPECT_EQ(g.arcs[0].IntersectArc(out, g.arcs[1]), -1);
    }
}

TEST(ArcIntersect, RandomCrossingCirclesPairTheirPoints) {
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> pos(-50, 50), rad(0.5, 40), frac(0.05, 0.95);
    for (int i = 0; i < 2000; ++i) {
        const double f = pos(rng), a = pos(rng), r1 = rad(rng), r2 = rad(rng);
        // A centre distance strictly between |r1 - r2| and r1 + r2, so the circles cross twice.
        const double lo = std::fabs(r1 - r2), hi = r1 + r2;
        const double dist = lo + frac(rng) * (hi - lo);
        const double dir = pos(rng);
        const double g = f + dist * std::cos(dir), b = a + dist * std::sin(dir);
        Group grp;
        AddCircle(grp, {f, a, 0}, {f + r1, a, 0}, 2);
        AddCircle(grp, {g, b, 0}, {g + r2, b, 0}, 2);
        double out[4];
        ASSERT_EQ(grp.arcs[0].IntersectArc(out, grp.arcs[1]), 0) << i;
        const double tol = 1e-7 * (1 + std::max(r1, r2));
        for (int k = 0; k < 2; ++k) {
            ASSERT_LT(OffCircle(out[2 * k], out[2 * k + 1], f, a, r1), tol) << i;
            ASSERT_LT(OffCircle(out[2 * k], out[2 * k + 1], g, b, r2), tol) << i;
        }
    }
}

TEST(ArcIntersect, ContainsAngleIncludesBothEnds) {
    struct Case {
        const char* name;
        double startAt, endAt, probe;
        bool inside;
    };
    const Case cases[] = {
        {"quarter: its end", 0, kPi / 2, kPi / 2, true},
        {"quarter: its start", 0, kPi / 2, 0, true},
        {"quarter: beyond the end", 0, kPi / 2, kPi, false},
        {"through pi: pi", 3 * kPi / 4, -3 * kPi / 4, kPi, true},
        {"through pi: -0.9 pi", 3 * kPi / 4, -3 * kPi / 4, -0.9 * kPi, true},
        {"through pi: 0", 3 * kPi / 4, -3 * kPi / 4, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Group g;
        Arc* arc = AddArc(g, {1, 1, 0}, {1 + 2 * std::cos(c.startAt), 1 + 2 * std::sin(c.startAt), 0},
                          {1 + 2 * std::cos(c.endAt), 1 + 2 * std::sin(c.endAt), 0}, 2);
        const double p[3] = {1 + 5 * std::cos(c.probe), 1 + 5 * std::sin(c.probe), 3};
        EXPECT_EQ(arc->ContainsAngle(p), c.inside);
        EXPECT_LE(arc->startAngle, arc->endAngle);
    }
    // A full circle has a sweep of 0 here: only the start's direction is inside.
    Group g;
    Arc* circle = AddCircle(g, {0, 0, 0}, {0, 1, 0}, 2);
    const double onStart[3] = {0, 4, 0}, elsewhere[3] = {4, 0, 0};
    EXPECT_TRUE(circle->ContainsAngle(onStart));
    EXPECT_FALSE(circle->ContainsAngle(elsewhere));
}

// A 200 x 200 pixel viewport showing x and y from -10 to 10: screen x = 10x + 100, screen y
// (from the bottom) = 10y + 100; a cursor at (mx, my) from the top is at model (x, y) when
// mx = 10x + 100 and my = 100 - 10y.
class SnapTest : public ::testing::Test {
protected:
    Viewport viewport;
    double m[16] = {0.1, 0, 0, 0, 0, 0.1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    Group g;
    SnapResult result;
    CrossingAccumulator crossings;

    void SetUp() override {
        viewport.RectWidth = 200;
        viewport.RectHeight = 200;
    }
    void Snap(int arc, double x, double y, int flags) {
        g.arcs[arc].SnapPoint(static_cast<int>(std::lround(10 * x + 100)), static_cast<int>(std::lround(100 - 10 * y)),
                              flags, result, arc, crossings, g.lines, g.arcs, viewport, m);
    }
};

TEST_F(SnapTest, EndAndCentreCandidates) {
    struct Case {
        const char* name;
        double cx, cy;
        int flags;
        Pt expected;
    };
    // The quarter arc about the origin from (2, 0) to (0, 2).
    const Case cases[] = {
        {"nearer end", 0.5, 1.5, 2, {0, 2, 0}},
        {"start on a tie", 1, 1, 2, {2, 0, 0}},
        {"centre alone", 1.5, 1.5, 32, {0, 0, 0}},
        {"halfway between end and centre: the later candidate wins", 1, 0, 2 | 32, {0, 0, 0}},
        {"end nearer than centre", 1.5, 0, 2 | 32, {2, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Group grp;
        AddArc(grp, {0, 0, 0}, {2, 0, 0}, {0, 2, 0}, 2);
        SnapResult r;
        CrossingAccumulator acc;
        grp.arcs[0].SnapPoint(static_cast<int>(std::lround(10 * c.cx + 100)),
                              static_cast<int>(std::lround(100 - 10 * c.cy)), c.flags, r, 0, acc, grp.lines,
                              grp.arcs, viewport, m);
        ASSERT_EQ(r.found, 1);
        EXPECT_EQ(r.x, c.expected.x);
        EXPECT_EQ(r.y, c.expected.y);
        EXPECT_EQ(r.z, c.expected.z);
    }
}

TEST_F(SnapTest, AnEarlierNearerPointIsKept) {
    AddArc(g, {0, 0, 0}, {2, 0, 0}, {0, 2, 0}, 2);
    result.x = 1.9;
    result.y = 1.9;
    result.found = 1;
    Snap(0, 2, 2, 2 | 32 | 8);
    EXPECT_EQ(result.x, 1.9);
    EXPECT_EQ(result.y, 1.9);
}

TEST_F(SnapTest, CrossingWithALineCountsTheParameterAsAFloat) {
    // The line x = 1 runs up to just past the arc at (1, sqrt 3): its parameter there is 1 + 1e-8,
    // which is 1 as a float; at 1 + 1e-6 the crossing lies off the line.
    const double yCross = std::sqrt(3.0);
    for (double over : {1e-8, 1e-6}) {
        SCOPED_TRACE(over);
        Group grp;
        AddArc(grp, {0, 0, 0}, {2, 0, 0}, {0, 2, 0}, 2);
        const double yEnd = (yCross + 1) / (1 + over) - 1;
        AddLine(grp, {1, -1, 0}, {1, yEnd, 0});
        SnapResult r;
        CrossingAccumulator acc;
        grp.arcs[0].SnapPoint(110, 100 - 17, 16, r, 0, acc, grp.lines, grp.arcs, viewport, m);
        if (over < 1e-7) {
            ASSERT_EQ(r.found, 1);
            EXPECT_NEAR(r.x, 1, 1e-12);
            EXPECT_NEAR(r.y, yCross, 1e-7);
            EXPECT_EQ(acc.found, 1);
        } else {
            EXPECT_EQ(r.found, 0);
        }
    }
}

TEST_F(SnapTest, CrossingWithAnotherArcWithinBothSweeps) {
    // Two unit circles about (0, 0) and (1, 0) cross at (0.5, +-0.866); the cursor is near the
    // upper one. The arc's own entry is skipped, so alone it offers nothing.
    AddCircle(g, {0, 0, 0}, {1, 0, 0}, 2);
    Snap(0, 0.5, 0.9, 16);
    EXPECT_EQ(result.found, 0);
    AddCircle(g, {1, 0, 0}, {2, 0, 0}, 2);
    Snap(0, 0.5, 0.9, 16);
    ASSERT_EQ(result.found, 1);
    EXPECT_NEAR(result.x, 0.5, 1e-12);
    EXPECT_NEAR(result.y, std::sqrt(0.75), 1e-12);

    // A quarter arc of the second circle that stops short of the crossing offers nothing.
    Group grp;
    AddCircle(grp, {0, 0, 0}, {1, 0, 0}, 2);
    AddArc(grp, {1, 0, 0}, {2, 0, 0}, {1, 1, 0}, 2);
    SnapResult r;
    CrossingAccumulator acc;
    grp.arcs[0].SnapPoint(105, 91, 16, r, 0, acc, grp.lines, grp.arcs, viewport, m);
    EXPECT_EQ(r.found, 0);
}

TEST_F(SnapTest, NearestPointAndItsFallBackToAnEnd) {
    struct Case {
        const char* name;
        bool circle;
        double cx, cy;
        Pt expected;
    };
    const double d = std::sqrt(2.0);
    const Case cases[] = {
        {"on the sweep", false, 3, 3, {d, d, 0}},
        {"opposite quadrant: nearer end", false, -1, -1.5, {2, 0, 0}},
        {"opposite quadrant, other side", false, -1.5, -1, {0, 2, 0}},
        {"a circle never falls back", true, -3, -3, {-d, -d, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Group grp;
        if (c.circle)
            AddCircle(grp, {0, 0, 0}, {2, 0, 0}, 2);
        else
            AddArc(grp, {0, 0, 0}, {2, 0, 0}, {0, 2, 0}, 2);
        SnapResult r;
        CrossingAccumulator acc;
        grp.arcs[0].SnapPoint(static_cast<int>(std::lround(10 * c.cx + 100)),
                              static_cast<int>(std::lround(100 - 10 * c.cy)), 8, r, 0, acc, grp.lines,
                              grp.arcs, viewport, m);
        ASSERT_EQ(r.found, 1);
        EXPECT_NEAR(r.x, c.expected.x, 1e-12);
        EXPECT_NEAR(r.y, c.expected.y, 1e-12);
        EXPECT_EQ(r.z, 0);
    }
}

TEST_F(SnapTest, AnArcSeenEdgeOnHasNoNearestPoint) {
    // An arc in the Y-Z plane, viewed down z: its plane projects onto a line.
    AddArc(g, {0, 0, 0}, {0, 2, 0}, {0, 0, 2}, 0);
    Snap(0, 0, 1, 8);
    EXPECT_EQ(result.found, 0);
    Snap(0, 0, 1, 8 | 32);
    EXPECT_EQ(result.found, 1);
}

}  // namespace
