// Reading DXF entities in their object coordinate system: arcs, circles, texts and 2D polylines
// placed by their extrusion and elevation, in files written as an R12 and an R2000 writer write
// them. What they should come to is worked out here from the reference's arbitrary axis rule.
#include <cmath>
#include <cstdio>
#include <vector>

#include "../model/test_font.h"
#include "dxf_fixture.h"
#include "model/cad_text.h"
#include "model/circle_segments.h"
#include "model/group_store.h"
#include "model/model_range.h"
#include "model/placement_range.h"

namespace {

using P = std::array<double, 3>;

P Cross(const P& a, const P& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

P Unit(const P& a) {
    const double l = std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
    return {a[0] / l, a[1] / l, a[2] / l};
}

double Dot(const P& a, const P& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

P Minus(const P& a, const P& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }

// The reference's arbitrary axis rule: Ax is Wy x N when N lies within 1/64 of the Z axis in both
// x and y, else Wz x N; Ay is N x Ax.
struct Ocs {
    P ax, ay, az;
    explicit Ocs(const P& n) {
        az = Unit(n);
        const P wy{0, 1, 0}, wz{0, 0, 1};
        ax = Unit(std::fabs(az[0]) < 1.0 / 64 && std::fabs(az[1]) < 1.0 / 64 ? Cross(wy, az) : Cross(wz, az));
        ay = Unit(Cross(az, ax));
    }
    P World(const P& o) const {
        P w;
        for (int k = 0; k < 3; ++k) w[k] = ax[k] * o[0] + ay[k] * o[1] + az[k] * o[2];
        return w;
    }
    // The point at an angle in degrees on a circle of the OCS X-Y plane.
    P OnCircle(const P& centre, double r, double degrees) const {
        const double a = degrees * M_PI / 180;
        return World({centre[0] + r * std::cos(a), centre[1] + r * std::sin(a), centre[2]});
    }
    // The direction of an angle in degrees in the OCS X-Y plane.
    P Along(double degrees) const {
        const double a = degrees * M_PI / 180;
        return World({std::cos(a), std::sin(a), 0});
    }
};

const P kTilted{0.0207, 0.324, 0.9458};

void ExpectAt(const Vertex* v, const P& p, const char* what) {
    ASSERT_NE(v, nullptr) << what;
    EXPECT_NEAR(v->x, p[0], 1e-9) << what;
    EXPECT_NEAR(v->y, p[1], 1e-9) << what;
    EXPECT_NEAR(v->z, p[2], 1e-9) << what;
}

void ExpectNear(const P& a, const P& b, const char* what, double tolerance = 1e-9) {
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(a[k], b[k], tolerance) << what << " axis " << k;
}

P At(const Vertex* v) { return {v->x, v->y, v->z}; }

// The model arc's point halfway along from its start to its end.
P Halfway(const Arc& a) {
    double out[3];
    a.PointAtAngle(out, (a.GetAngle(1) + a.GetAngle(2)) / 2);
    return {out[0], out[1], out[2]};
}

class DxfExtrusion : public ::testing::TestWithParam<P> {
protected:
    void SetUp() override { InstallTestFont(); }

    // The fixture read under the test's origin offset.
    void Read(const char* name) {
        const P& o = GetParam();
        const double offset[3] = {o[0], o[1], o[2]};
        DxfContent content;
        DxfRefusal refusal;
        ASSERT_TRUE(DxfFile::Parse(DxfFixture(name), offset, content, refusal)) << refusal.reason;
        DxfFile::Build(content, group);
    }
    // A world point as the model holds it: less the offset.
    P Held(const P& world) const { return Minus(world, GetParam()); }

    // An arc that lands in an axis plane, against its OCS centre, radius and angles.
    void ExpectArc(const Arc& a, const Ocs& ocs, const P& centre, double r, double from, double to, int plane,
                   bool reversed) {
        EXPECT_EQ(a.plane, plane);
        ExpectAt(a.centre, Held(ocs.World(centre)), "centre");
        const P start = Held(ocs.OnCircle(centre, r, from)), end = Held(ocs.OnCircle(centre, r, to));
        ExpectAt(a.start, reversed ? end : start, "start");
        ExpectAt(a.end, reversed ? start : end, "end");
        // The arc runs over the side the file means, not the rest of its circle.
        ExpectNear(Halfway(a), Held(ocs.OnCircle(centre, r, (from + to) / 2)), "halfway");
    }

    // lines[first..] are the segments of an arc of the tilted OCS: a chain on its circle from
    // its start to its end, as many as the view draws.
    void ExpectSegments(int first, const Ocs& ocs, const P& centre, double r, double from, double to) {
        const int n = CircleSegmentsInUse();
        ASSERT_GE(group.lines.GetCount(), first + n);
        ExpectAt(group.lines[first].v1, Held(ocs.OnCircle(centre, r, from)), "first point");
        ExpectAt(group.lines[first + n - 1].v2, Held(ocs.OnCircle(centre, r, to)), "last point");
        const P c = Held(ocs.World(centre));
        for (int i = first; i < first + n; ++i) {
            if (i > first) ExpectNear(At(group.lines[i].v1), At(group.lines[i - 1].v2), "chained");
            for (const Vertex* v : {group.lines[i].v1, group.lines[i].v2}) {
                const P d = Minus(At(v), c);
                EXPECT_NEAR(std::sqrt(Dot(d, d)), r, 1e-9) << "segment " << i;
                EXPECT_NEAR(Dot(d, ocs.az), 0, 1e-9) << "segment " << i;
            }
        }
    }

    // A text seen at its world point, running along baseline with up as its up direction.
    void ExpectText(const CadText& t, int plane, const P& point, const P& baseline, const P& up) {
        EXPECT_EQ(t.plane, plane) << t.text;
        ExpectAt(t.insertion, Held(point), "insertion");
        const TextFrame f = t.Frame();
        ExpectNear({f.u[0], f.u[1], f.u[2]}, baseline, "baseline");
        ExpectNear({f.v[0], f.v[1], f.v[2]}, up, "up");
    }

    Group group;
    FontTestScope font_;
};

TEST_P(DxfExtrusion, R12FileWithoutSubclassMarkers) {
    Read("ocs_r12.dxf");
    const Ocs below({0, 0, -1}), east({1, 0, 0}), south({0, -1, 0}), tilted(kTilted), world({0, 0, 1});
    const int n = CircleSegmentsInUse();

    // The mirrored arc comes in as the same arc the other way round; the tilted one as segments.
    ASSERT_EQ(group.arcs.GetCount(), 2);
    ExpectArc(group.arcs[0], below, {-10, 5, 2}, 3, 30, 120, 2, true);
    EXPECT_FALSE(group.arcs[0].IsCircle());
    const Arc& circle = group.arcs[1];
    EXPECT_TRUE(circle.IsCircle());
    EXPECT_EQ(circle.plane, 0);
    ExpectAt(circle.centre, Held(east.World({2, 3, 4})), "circle centre");
    EXPECT_NEAR(circle.GetRadius(), 1.5, 1e-12);

    ASSERT_EQ(group.texts.GetCount(), 1);
    ExpectText(group.texts[0], 1, south.World({1, 2, 3}), south.Along(30), south.Along(120));

    // Square at 7.5 (4), tilted polyline (2), tilted arc (n), the LINE, the 3D polyline (1).
    ASSERT_EQ(group.lines.GetCount(), 4 + 2 + n + 1 + 1);
    const double square[4][2] = {{0, 0}, {4, 0}, {4, 3}, {0, 3}};
    for (int i = 0; i < 4; ++i) {
        ExpectAt(group.lines[i].v1, Held(world.World({square[i][0], square[i][1], 7.5})), "square");
        ExpectAt(group.lines[i].v2, Held(world.World({square[(i + 1) % 4][0], square[(i + 1) % 4][1], 7.5})),
                 "square");
    }
    ExpectAt(group.lines[4].v1, Held(tilted.World({100, 50, 12})), "tilted polyline");
    ExpectAt(group.lines[4].v2, Held(tilted.World({130, 50, 12})), "tilted polyline");
    ExpectAt(group.lines[5].v2, Held(tilted.World({130, 80, 12})), "tilted polyline");
    ExpectSegments(6, tilted, {20, 10, 5}, 4, 0, 90);
    ExpectAt(group.lines[6 + n].v1, Held({1, 2, 3}), "LINE");
    ExpectAt(group.lines[6 + n].v2, Held({4, 5, 6}), "LINE");
    ExpectAt(group.lines[7 + n].v1, Held({0, 0, 1}), "3D polyline");
    ExpectAt(group.lines[7 + n].v2, Held({1, 1, 2}), "3D polyline");
}

TEST_P(DxfExtrusion, R2000FileWithLightweightPolylines) {
    Read("ocs_r2000.dxf");
    const Ocs below({0, 0, -1}), east({1, 0, 0}), south({0, -1, 0}), tilted(kTilted), world({0, 0, 1});
    const int n = CircleSegmentsInUse();

    // Contour (2), mirrored outline (4), tilted outline (2), tilted circle (n).
    ASSERT_EQ(group.lines.GetCount(), 2 + 4 + 2 + n);
    ExpectAt(group.lines[0].v1, Held(world.World({0, 0, 7})), "contour");
    ExpectAt(group.lines[1].v2, Held(world.World({20, 1, 7})), "contour");
    const double outline[4][2] = {{1, 1}, {5, 1}, {5, 4}, {1, 4}};
    for (int i = 0; i < 4; ++i)
        ExpectAt(group.lines[2 + i].v1, Held(below.World({outline[i][0], outline[i][1], 2})), "mirrored outline");
    ExpectAt(group.lines[5].v2, Held(below.World({1, 1, 2})), "mirrored outline closes");
    ExpectAt(group.lines[6].v1, Held(tilted.World({100, 50, 12})), "tilted outline");
    ExpectAt(group.lines[7].v2, Held(tilted.World({130, 80, 12})), "tilted outline");
    ExpectSegments(8, tilted, {20, 10, 5}, 4, 0, 360);

    ASSERT_EQ(group.arcs.GetCount(), 2);
    ExpectArc(group.arcs[0], below, {-10, 5, 2}, 3, 30, 120, 2, true);
    const Arc& wall = group.arcs[1];
    EXPECT_TRUE(wall.IsCircle());
    EXPECT_EQ(wall.plane, 1);
    ExpectAt(wall.centre, Held(south.World({1, 2, 3})), "circle on a wall");
    EXPECT_NEAR(wall.GetRadius(), 2, 1e-12);
    EXPECT_EQ(wall.colour->b, 1.0f);

    ASSERT_EQ(group.texts.GetCount(), 5);
    ExpectText(group.texts[0], 0, east.World({2, 3, 4}), east.Along(45), east.Along(135));
    // Seen from above, the text below runs right to left: it is the model's mirrored text.
    ExpectText(group.texts[1], 2, below.World({8, 9, 1}), below.Along(0), below.Along(90));
    EXPECT_EQ(group.texts[1].flip, 1);
    // A text in no axis plane lands in the nearest, at its point.
    const CadText& tilt = group.texts[2];
    EXPECT_EQ(tilt.plane, 2);
    ExpectAt(tilt.insertion, Held(tilted.World({5, 6, 7})), "tilted text");
    EXPECT_EQ(tilt.flip, 0);
    // Its baseline, laid in that plane, keeps near the direction it had.
    const TextFrame f = tilt.Frame();
    EXPECT_GT(Dot({f.u[0], f.u[1], f.u[2]}, tilted.Along(20)), 0.94);
    // The MTEXTs: world points; one turned up the wall by its direction, one by its rotation.
    ExpectText(group.texts[3], 1, {3, -4, 5}, {0, 0, 1}, south.Along(180));
    ExpectText(group.texts[4], 0, {6, 7, 8}, east.Along(30), east.Along(120));
}

INSTANTIATE_TEST_SUITE_P(Offsets, DxfExtrusion, ::testing::Values(P{0, 0, 0}, P{250, -40, 3.5}));

// The range check judges the entity where it is placed, not its object coordinates: a circle
// in range in its OCS whose placed points are not is refused.
TEST(DxfExtrusionRange, PlacedPointsAreJudged) {
    // Turned 45 degrees about x, OCS y and z both at 0.8 of the range sum to 1.13 of it in z.
    const double edge = kModelRange * 0.8;
    char text[512];
    std::snprintf(text, sizeof text,
                  "0\nSECTION\n2\nENTITIES\n0\nCIRCLE\n10\n0\n20\n%.17g\n30\n%.17g\n40\n1\n210\n0\n220\n1\n"
                  "230\n1\n0\nENDSEC\n0\nEOF\n",
                  edge, edge);
    const double zero[3] = {0, 0, 0};
    DxfContent content;
    DxfRefusal refusal;
    ASSERT_TRUE(DxfFile::Parse(DxfBytes(text), zero, content, refusal));
    Group group;
    DxfFile::Build(content, group);
    GroupStore store;
    EXPECT_EQ(ModelRangeFault(&group, store, nullptr, nullptr, zero), RangeFault::kPoint);
}

}  // namespace
