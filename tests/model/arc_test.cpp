// Arc geometry: angles, radius, placing and moving the defining vertices, and the tessellation
// as the vertices stand.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <memory>
#include <vector>

#include "model/arc.h"
#include "model/circle_segments.h"
#include "segments_scope.h"

namespace {

// Vertices of a test arc, owned here as the group's pool would own them.
struct ArcFixture {
    // The arc keeps pointers to these records rather than copies, so the tests move a vertex here
    // and see the arc follow; the fixture must outlive every use of its arc.
    Vertex centre, start, end;
    Colour colour;
    Arc arc;

    // A null end makes a full circle: the arc's end is then the start record itself, not a second
    // record at the same place.
    ArcFixture(const double c[3], const double s[3], const double e[3], int plane = 2) {
        Place(centre, c);
        Place(start, s);
        arc.SetCentre(centre);
        arc.SetStart(start);
        if (e) {
            Place(end, e);
            arc.SetEnd(end);
        } else {
            // Sharing one record is what IsCircle reports, and it is why Translate and ChangePlane
            // must move that record only once.
            arc.SetEnd(start);
        }
        arc.SetColour(colour);
        arc.SetPlane(plane);
    }
    static void Place(Vertex& v, const double p[3]) {
        v.x = p[0];
        v.y = p[1];
        v.z = p[2];
    }
};


const double kOrigin[3] = {0, 0, 0};

// Angle in the X-Y plane, in (-π, π]; it is only meaningful for arcs on plane 2 centred at the
// origin.
double AngleOf(const Vertex& p) { return std::atan2(p.y, p.x); }

// Reads exactly GetCount points from one ArcPoints, so the vector holds every tessellated point
// from start to end.
std::vector<Vertex> PointsOf(const Arc& arc) {
    std::vector<Vertex> out;
    ArcPoints points = arc.Points();
    for (int i = 0; i < points.GetCount(); ++i) out.push_back(points.Next());
    return out;
}

}  // namespace

TEST(ArcTest, NewArcDefaults) {
    const Arc arc;
    EXPECT_EQ(arc.plane, 2);
    EXPECT_EQ(arc.index, 0);
    EXPECT_EQ(arc.centre, nullptr);
    EXPECT_EQ(arc.Points().GetCount(), 0);
}

// The setter lowers only counts above 4096, to 4096; small and negative counts pass through it
// unchanged.
TEST(ArcTest, CircleSegmentsSetterClampsOnlyHugeValues) {
    const int saved = GetCircleSegments();
    struct Case {
        int given, stored;
    };
    for (const Case& c : {Case{32, 32}, Case{1000, 1000}, Case{4096, 4096}, Case{4097, 4096}, Case{INT_MAX, 4096},
                          Case{2, 2}, Case{-7, -7}}) {
        SetCircleSegments(c.given);
        EXPECT_EQ(GetCircleSegments(), c.stored) << c.given;
    }
    // Restores the count read on entry, so later tests do not inherit the last case's value.
    SetCircleSegments(saved);
}

// A quarter turn over 4 segments steps π/8, giving 5 points; the two ends are exactly the
// vertices, the inner points are on the unit circle within rounding.
TEST(ArcTest, QuarterArcWithFourSegments) {
    SegmentsScope n(4);
    const double s[3] = {1, 0, 0}, e[3] = {0, 1, 0};
    ArcFixture f(kOrigin, s, e);
    const std::vector<Vertex> pts = PointsOf(f.arc);
    ASSERT_EQ(pts.size(), 5u);
    for (int i = 1; i < 4; ++i) {
        EXPECT_NEAR(AngleOf(pts[i]), i * M_PI / 8, 1e-12) << i;
        EXPECT_NEAR(std::hypot(pts[i].x, pts[i].y), 1, 1e-12);
        EXPECT_EQ(pts[i].z, 0);
    }
    EXPECT_EQ(pts[0].x, 1);
    EXPECT_EQ(pts[0].y, 0);
    EXPECT_EQ(pts[4].x, 0);
    EXPECT_EQ(pts[4].y, 1);
    EXPECT_EQ(pts[4].z, 0);
}

// The start is at π/2 and the end at 0; because the sweep runs counter-clockwise, the end angle is
// reported as 2π, a sweep of 3π/2.
TEST(ArcTest, SweepRunsCounterClockwiseFromStartToEnd) {
    SegmentsScope n(6);
    const double s[3] = {0, 1, 0}, e[3] = {1, 0, 0};
    ArcFixture f(kOrigin, s, e);
    EXPECT_DOUBLE_EQ(f.arc.GetAngle(1), M_PI / 2);
    EXPECT_DOUBLE_EQ(f.arc.GetAngle(2), 2 * M_PI);
    // UpdateAngles stores the same values GetAngle(1) and GetAngle(2) return.
    f.arc.UpdateAngles();
    EXPECT_DOUBLE_EQ(f.arc.startAngle, M_PI / 2);
    EXPECT_DOUBLE_EQ(f.arc.endAngle, 2 * M_PI);
    // 3π/2 over 6 segments steps π/4, so the third point lies at π, that is (-1, 0).
    const std::vector<Vertex> pts = PointsOf(f.arc);
    ASSERT_EQ(pts.size(), 7u);
    EXPECT_NEAR(pts[2].x, -1, 1e-12);  // step π/4 from π/2
    EXPECT_NEAR(pts[2].y, 0, 1e-12);
}

// The start lies at angle 0.3 and radius 2 around (1, 0, 5); with 4 segments each step is π/2, so
// the second point is at 0.3 + π/2.
TEST(ArcTest, FullCircleStartsAtItsStartPoint) {
    SegmentsScope n(4);
    const double s[3] = {std::cos(0.3) * 2 + 1, std::sin(0.3) * 2, 5};
    const double c[3] = {1, 0, 5};
    ArcFixture f(c, s, nullptr);
    ASSERT_TRUE(f.arc.IsCircle());
    const std::vector<Vertex> pts = PointsOf(f.arc);
    ASSERT_EQ(pts.size(), 5u);
    // The first and last points of a circle are the same exact coordinates, both taken from the
    // one start record.
    EXPECT_EQ(pts[0].x, pts[4].x);
    EXPECT_EQ(pts[0].y, pts[4].y);
    EXPECT_NEAR(pts[1].x, 1 + 2 * std::cos(0.3 + M_PI / 2), 1e-12);
    EXPECT_NEAR(pts[1].y, 2 * std::sin(0.3 + M_PI / 2), 1e-12);
    EXPECT_EQ(pts[2].z, 5);
}

// Any count below three, including zero and negatives, yields a three-segment quarter arc: 4
// points.
TEST(ArcTest, TooFewSegmentsAreRaisedToThree) {
    for (int given : {2, 1, 0, -5}) {
        SegmentsScope n(given);
        const double s[3] = {1, 0, 0}, e[3] = {0, 1, 0};
        ArcFixture f(kOrigin, s, e);
        EXPECT_EQ(PointsOf(f.arc).size(), 4u) << given;
        EXPECT_EQ(GetCircleSegments(), 3) << given;
    }
}

TEST(ArcTest, TessellationStaysOnTheCentrePlane) {
    SegmentsScope n(8);
    // Plane 1 (Z-X): u = z, v = x, normal y.
    const double c[3] = {1, 7, 1}, s[3] = {1, 7, 3}, e[3] = {3, 7, 1};
    // Offsets from the centre: the start has z 2 (angle 0) and the end has x 2 (angle π/2); 8
    // segments step π/16, so point 4 at π/4 has x = 1 + 2·sin(π/4) = 1 + √2.
    ArcFixture f(c, s, e, 1);
    EXPECT_DOUBLE_EQ(f.arc.GetRadius(), 2);
    const std::vector<Vertex> pts = PointsOf(f.arc);
    for (const Vertex& p : pts) {
        // The normal axis y is never changed by tessellation, so every point keeps the centre's 7
        // exactly.
        EXPECT_EQ(p.y, 7);
        EXPECT_NEAR(std::hypot(p.x - 1, p.z - 1), 2, 1e-12);
    }
    EXPECT_NEAR(pts[4].x, 1 + std::sqrt(2.0), 1e-12);
}

// Plane 0 measures only y and z: offsets 3 and 4 give radius 5, and the x offset of 2 is ignored.
TEST(ArcTest, RadiusUsesThePlaneAxesOnly) {
    const double c[3] = {5, 0, 0}, s[3] = {7, 3, 4};
    ArcFixture f(c, s, nullptr, 0);
    EXPECT_DOUBLE_EQ(f.arc.GetRadius(), 5);
    EXPECT_DOUBLE_EQ(f.arc.GetRadius2(), 25);
    // An unknown plane code counts as X-Y.
    f.arc.SetPlane(7);
    // Under the X-Y rule the offsets are x 2 and y 3.
    EXPECT_DOUBLE_EQ(f.arc.GetRadius2(), 4 + 9);
}

// In X-Y the start's offset (3, 4) gives radius 5; angle π lands at 1 − 5 = −4 on x, with z taken
// from the centre rather than the start.
TEST(ArcTest, PointAtAngleAndFlatten) {
    const double c[3] = {1, 2, 3}, s[3] = {4, 6, 9}, e[3] = {1, 7, -1};
    ArcFixture f(c, s, e);
    double p[3];
    f.arc.PointAtAngle(p, M_PI);
    EXPECT_DOUBLE_EQ(p[0], -4);
    EXPECT_NEAR(p[1], 2, 1e-15);
    EXPECT_EQ(p[2], 3);
    // Flattening sets the start and end z to the centre's z and leaves their in-plane coordinates
    // alone.
    f.arc.FlattenToPlane();
    EXPECT_EQ(f.start.z, 3);
    EXPECT_EQ(f.end.z, 3);
    EXPECT_EQ(f.start.x, 4);
}

// On plane 2 the start's in-plane offsets are (3, 4); on plane 0 the same pair goes to y and z,
// giving (1, 5, 7); the end's (0, 5) gives z 3 + 5 = 8.
TEST(ArcTest, ChangePlaneCarriesOffsetsToTheNewAxes) {
    const double c[3] = {1, 2, 3}, s[3] = {4, 6, 3}, e[3] = {1, 2 + 5, 3};
    ArcFixture f(c, s, e);
    f.arc.ChangePlane(0);
    EXPECT_EQ(f.arc.GetPlane(), 0);
    EXPECT_EQ(f.start.x, 1);
    EXPECT_EQ(f.start.y, 5);
    EXPECT_EQ(f.start.z, 7);
    EXPECT_EQ(f.end.x, 1);
    EXPECT_EQ(f.end.y, 2);
    EXPECT_EQ(f.end.z, 8);

    // A full circle's one record moves once and keeps its radius.
    ArcFixture circle(c, s, nullptr);
    // Plane 1 puts the first offset 3 on z and the second 4 on x; y stays 2, so the shared record
    // was moved once and the radius stays 5.
    circle.arc.ChangePlane(1);
    EXPECT_DOUBLE_EQ(circle.arc.GetRadius(), 5);
    EXPECT_EQ(circle.start.y, 2);
}

TEST(ArcTest, TranslateMovesASharedEndOnce) {
    const double c[3] = {0, 0, 0}, s[3] = {2, 0, 0};
    ArcFixture circle(c, s, nullptr);
    const double d[3] = {1, 2, 3};
    // The circle's start and end are one record, so its x goes 2 → 3, not 4.
    circle.arc.Translate(d);
    EXPECT_EQ(circle.centre.x, 1);
    EXPECT_EQ(circle.start.x, 3);
    EXPECT_EQ(circle.start.z, 3);

    const double e[3] = {0, 2, 0};
    ArcFixture open(c, s, e);
    // An open arc's start and end are separate records, each shifted once by d.
    open.arc.Translate(d);
    EXPECT_EQ(open.end.y, 4);
    EXPECT_EQ(open.start.y, 2);
}

TEST(ArcTest, SetByAngles) {
    const double c[3] = {1, 1, 4}, s[3] = {2, 1, 9}, e[3] = {1, 2, 4};
    {
        ArcFixture f(c, s, e);
        // Radius 2 at π/2 puts the start at (1, 3); its z 9 is replaced by the centre's 4; the end
        // at π sits at (−1, 1).
        f.arc.SetByAngles(2, M_PI / 2, M_PI);
        EXPECT_NEAR(f.start.x, 1, 1e-15);
        EXPECT_DOUBLE_EQ(f.start.y, 3);
        EXPECT_EQ(f.start.z, 4);
        EXPECT_DOUBLE_EQ(f.end.x, -1);
        EXPECT_NEAR(f.end.y, 1, 1e-15);
    }
    {
        // A start angle alone: the end gets the start's coordinates but stays its own record.
        ArcFixture f(c, s, e);
        // Radius 3 at angle 0 gives (4, 1, 4) for the start.
        f.arc.SetByAngles(3, 0.0, std::nullopt);
        EXPECT_EQ(f.start.x, 4);
        EXPECT_EQ(f.start.z, 4);
        EXPECT_EQ(f.end.x, 4);
        EXPECT_EQ(f.end.y, f.start.y);
        EXPECT_FALSE(f.arc.IsCircle());
    }
    {
        // No angle: the start keeps its direction at the new radius.
        const double s2[3] = {1, 3, 4};
        ArcFixture f(c, s2, e);
        // Both start and end point along +y from the centre, so at radius 5 both reach y 1 + 5 =
        // 6.
        f.arc.SetByAngles(5, std::nullopt, std::nullopt);
        EXPECT_NEAR(f.start.x, 1, 1e-14);
        EXPECT_DOUBLE_EQ(f.start.y, 6);
        EXPECT_DOUBLE_EQ(f.end.y, 6);
    }
}

// Points are derived anew each time, so new vertex positions and a new segment count show without
// any update call.
TEST(ArcTest, PointsFollowTheVerticesAndTheCountAtOnce) {
    SegmentsScope n(4);
    const double s[3] = {1, 0, 0}, e[3] = {0, 1, 0};
    ArcFixture f(kOrigin, s, e);
    EXPECT_EQ(PointsOf(f.arc).size(), 5u);

    // The sweep is now π over 8 segments, a step of π/8, so point 4 lies at π/2.
    SetCircleSegments(8);
    f.end.x = -1;
    f.end.y = 0;
    const std::vector<Vertex> pts = PointsOf(f.arc);
    ASSERT_EQ(pts.size(), 9u);
    EXPECT_NEAR(AngleOf(pts[4]), M_PI / 2, 1e-12);
    EXPECT_EQ(pts[8].x, -1);
    EXPECT_EQ(pts[8].y, 0);
}

TEST(ArcTest, ArrayCopySharesTheRecords) {
    SegmentsScope n(4);
    const double s[3] = {1, 0, 0}, e[3] = {0, 1, 0};
    ArcFixture f(kOrigin, s, e);
    // Held on the heap so the copy outlives the source array's scope.
    auto copy = std::make_unique<ArcArray>();
    {
        ArcArray source;
        source.Add(f.arc);
        *copy = source;
    }
    // After the source is gone, the copied arc still points at the fixture's records: copying an
    // ArcArray carries the pointers, not the vertices.
    const Arc& a = (*copy)[0];
    EXPECT_EQ(a.centre, &f.centre);
    EXPECT_EQ(a.end, &f.end);
    const std::vector<Vertex> pts = PointsOf(a);
    ASSERT_EQ(pts.size(), 5u);
    EXPECT_EQ(pts[4].y, 1);
}
