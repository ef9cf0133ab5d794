// The points of an arc's tessellation checked as geometry: as many segments as are in use, from
// the start to the end in the arc's turning direction, every point between them on the circle
// and in the arc's plane. Every arc of the table, in each plane, whole circle or open, after the
// kernels moved it, in a copy, after an undo level gave it back and once exploded into lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <vector>

#include "model/arc.h"
#include "model/circle_segments.h"
#include "model/group.h"
#include "model/line_data.h"
#include "model/plane_axes.h"
#include "model/undo_snapshot.h"
#include "segments_scope.h"

namespace {

using P3 = std::array<double, 3>;

constexpr double kTwoPi = 2 * M_PI;

P3 Of(const Vertex& v) { return {v.x, v.y, v.z}; }

// The points the arc gives its users.
std::vector<P3> Yielded(const Arc& arc) {
    std::vector<P3> out;
    ArcPoints points = arc.Points();
    for (int i = 0; i < points.GetCount(); ++i) out.push_back(Of(points.Next()));
    return out;
}

// The turn from a to b about the centre, seen in the plane's (u, v): positive counter-clockwise.
double Turn(const P3& c, const P3& a, const P3& b, const PlaneAxes& ax) {
    const double au = a[ax.u] - c[ax.u], av = a[ax.v] - c[ax.v];
    const double bu = b[ax.u] - c[ax.u], bv = b[ax.v] - c[ax.v];
    return std::atan2(au * bv - av * bu, au * bu + av * bv);
}

// The tessellation of the arc as geometry, for the sweep the arc is meant to have: the count in
// use plus one points, the first the start and the last the end (a circle closes on its start),
// the points between on the start's circle in the centre's plane, each one turned on from the
// one before by an equal share of the sweep. Rounding grows with the distance from the origin
// and with the number of steps, and so does the tolerance.
void ExpectTessellation(const Arc& arc, double sweep, const char* what) {
    SCOPED_TRACE(what);
    const std::vector<P3> pts = Yielded(arc);
    const int n = CircleSegmentsInUse();
    ASSERT_EQ(pts.size(), static_cast<size_t>(n) + 1);
    EXPECT_EQ(pts.front(), Of(*arc.start));
    EXPECT_EQ(pts.back(), Of(*arc.end));

    const PlaneAxes ax = AxesOfPlane(arc.plane);
    const P3 c = Of(*arc.centre);
    const double r = arc.GetRadius();
    ASSERT_GT(r, 0);
    const double scale = std::max({r, std::fabs(c[0]), std::fabs(c[1]), std::fabs(c[2])});
    const double tol = 8 * DBL_EPSILON * scale * n;
    for (int i = 1; i < n; ++i) {
        const P3& p = pts[static_cast<size_t>(i)];
        EXPECT_NEAR(std::hypot(p[ax.u] - c[ax.u], p[ax.v] - c[ax.v]), r, tol) << "point " << i;
        EXPECT_NEAR(p[ax.w], c[ax.w], tol) << "point " << i;
    }
    double total = 0;
    for (int i = 1; i <= n; ++i) {
        const double turn = Turn(c, pts[static_cast<size_t>(i) - 1], pts[static_cast<size_t>(i)], ax);
        EXPECT_NEAR(turn, sweep / n, tol / r) << "segment " << i;
        total += turn;
    }
    EXPECT_NEAR(total, sweep, n * tol / r);
}

// The sweep the arc's own angles give: 2π for a circle.
double SweepOf(const Arc& arc) { return arc.IsCircle() ? kTwoPi : arc.GetAngle(2) - arc.GetAngle(1); }

void ExpectEveryArcTessellated(Group& g, const char* what) {
    ASSERT_GT(g.arcs.GetCount(), 0) << what;
    for (Arc& a : g.arcs) ExpectTessellation(a, SweepOf(a), what);
}

const float kWhite[3] = {1, 1, 1};

// Circles and arcs in each plane, some crossing the ±π seam, away from the origin.
void AddArcs(Group& g) {
    for (int plane = 0; plane < 3; ++plane) {
        const double c[3] = {3, -2, 7}, s[3] = {5.5, 1.25, 7.5}, e[3] = {1, 1.5, 6};
        g.AddArc(c, s, s, plane, kWhite, nullptr);
        g.AddArc(c, s, e, plane, kWhite, nullptr);
        g.AddArc(c, e, s, plane, kWhite, nullptr);
    }
    const double c[3] = {1e6, -1e6, 0}, s[3] = {1e6 - 3, -1e6 + 0.5, 0}, e[3] = {1e6 - 3, -1e6 - 0.5, 0};
    g.AddArc(c, s, e, 2, kWhite, nullptr);
}

// A copy of the group's arcs (by value) after a step, for the comparison with what follows.
std::vector<std::vector<P3>> AllPoints(Group& g) {
    std::vector<std::vector<P3>> out;
    for (Arc& a : g.arcs) out.push_back(Yielded(a));
    return out;
}

}  // namespace

TEST(ArcPoints, EveryKindOfArcIsTessellatedAlongItsSweep) {
    struct Case {
        const char* name;
        P3 centre, start, end;
        bool circle;
        int plane, segments;
        double sweep;  // counter-clockwise in the plane's (u, v)
    };
    const Case cases[] = {
        {"quarter, 4 segments", {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, false, 2, 4, M_PI / 2},
        {"across the seam", {0, 0, 0}, {-1, 0.1, 0}, {-1, -0.1, 0}, false, 2, 64, 2 * std::atan(0.1)},
        {"end before start", {2, 2, 0}, {2, 5, 0}, {5, 2, 0}, false, 2, 64, 1.5 * M_PI},
        // (u, v) is (y, z): from (2, 0.5) to (-2, -1) about the centre.
        {"plane Y-Z", {4, 1, 2}, {4, 3, 2.5}, {4, -1, 1}, false, 0, 64,
         std::atan2(-1, -2) + kTwoPi - std::atan2(0.5, 2)},
        // (u, v) is (z, x): from (0.5, 2) to (-1, -1).
        {"plane Z-X", {4, 1, 2}, {6, 1, 2.5}, {3, 1, 1}, false, 1, 64,
         std::atan2(-1, -1) + kTwoPi - std::atan2(2, 0.5)},
        {"circle X-Y", {1, 0, 5}, {1 + 2 * std::cos(0.3), 2 * std::sin(0.3), 5}, {}, true, 2, 64, kTwoPi},
        {"circle Y-Z", {-7, 0, 0}, {-7, 0.3, -4}, {}, true, 0, 64, kTwoPi},
        {"circle Z-X", {0, 9, 0}, {1e-3, 9, 2e-3}, {}, true, 1, 64, kTwoPi},
        {"circle far out", {1e7, 1e7, 1e7}, {1e7 + 0.5, 1e7 - 0.25, 1e7}, {}, true, 2, 256, kTwoPi},
        {"three segments", {0, 0, 0}, {3, 4, 0}, {-4, 3, 0}, false, 2, 3, M_PI / 2},
        {"too few raised to three", {0, 0, 0}, {3, 4, 0}, {-4, 3, 0}, false, 2, 2, M_PI / 2},
        {"many segments", {0, 0, 0}, {3, 4, 0}, {}, true, 2, 4096, kTwoPi},
        {"ends off the centre's plane", {0, 0, 1}, {2, 0, 1.5}, {0, 2, 0.5}, false, 2, 8, M_PI / 2},
    };
    for (const Case& c : cases) {
        SegmentsScope n(c.segments);
        Vertex centre, start, end;
        centre.x = c.centre[0], centre.y = c.centre[1], centre.z = c.centre[2];
        start.x = c.start[0], start.y = c.start[1], start.z = c.start[2];
        end.x = c.end[0], end.y = c.end[1], end.z = c.end[2];
        Arc arc;
        arc.SetCentre(centre);
        arc.SetStart(start);
        arc.SetEnd(c.circle ? start : end);
        arc.SetPlane(c.plane);
        EXPECT_EQ(CircleSegmentsInUse(), std::max(3, c.segments)) << c.name;
        ExpectTessellation(arc, c.sweep, c.name);
    }
}

TEST(ArcPoints, ArcWithoutItsVerticesHasNoPoints) {
    Arc arc;
    EXPECT_TRUE(Yielded(arc).empty());
    int segments = 0;
    arc.ForEachSegment([&](const Vertex&, const Vertex&) { ++segments; });
    EXPECT_EQ(segments, 0);
}

TEST(ArcPoints, SegmentsJoinThePointsInOrder) {
    SegmentsScope n(16);
    Group g;
    AddArcs(g);
    for (Arc& a : g.arcs) {
        const std::vector<P3> pts = Yielded(a);
        std::vector<P3> joined;
        a.ForEachSegment([&](const Vertex& p, const Vertex& q) {
            if (joined.empty()) joined.push_back(Of(p));
            EXPECT_EQ(Of(p), joined.back());
            joined.push_back(Of(q));
        });
        EXPECT_EQ(joined, pts);
    }
}

TEST(ArcPoints, PointsFollowTheVerticesWhereverTheyMove) {
    SegmentsScope n(64);
    Group g;
    AddArcs(g);
    ExpectEveryArcTessellated(g, "as added");
    const std::vector<std::vector<P3>> added = AllPoints(g);

    // Moving a vertex by hand, as the property page does, shows at once.
    g.arcs[1].start->x += 0.5;
    ExpectTessellation(g.arcs[1], SweepOf(g.arcs[1]), "start moved by hand");
    EXPECT_NE(AllPoints(g), added);
    g.arcs[1].start->x -= 0.5;
    EXPECT_EQ(AllPoints(g), added);

    const double offset[3] = {1.5, -2, 0.25};
    g.MoveCopy(offset, nullptr, nullptr, nullptr, nullptr, 0, 0);
    ExpectEveryArcTessellated(g, "moved");

    IndexArray none, all;
    for (int i = 0; i < g.arcs.GetCount(); ++i) all.push_back(i);
    g.MarkSelectedVertices(1, all, 7);
    const double turn[3] = {std::cos(0.5), std::sin(0.5), 1}, base[3] = {1, 2, 3};
    for (int axis = 0; axis < 3; ++axis) {
        g.RotateCopy(turn, base, 0.5 * 180 / M_PI, axis, none, none, none, all, 0, 1);
        ExpectEveryArcTessellated(g, "rotated");
    }
    g.Scale(2.5, base, 7, nullptr, nullptr, nullptr, nullptr, 0, 1);
    ExpectEveryArcTessellated(g, "scaled");
    const double mirror[3] = {1, 1, 2};
    g.MarkSelectedVertices(1, all, 7);
    g.Mirror(mirror, base, 2, none, none, none, all, 0);
    ExpectEveryArcTessellated(g, "mirrored");
}

TEST(ArcPoints, CopiesAndUndoLevelsGiveTheSamePoints) {
    SegmentsScope n(64);
    Group g;
    AddArcs(g);
    const std::vector<std::vector<P3>> original = AllPoints(g);

    auto copy = Group::CopyOf(g);
    EXPECT_EQ(AllPoints(*copy), original);
    {
        ArcArray arcs;
        arcs = g.arcs;
        std::vector<std::vector<P3>> copied;
        for (Arc& a : arcs) copied.push_back(Yielded(a));
        EXPECT_EQ(copied, original);
    }

    SnapshotGroup level(g);
    g.Clear();
    level.Restore(g);
    EXPECT_EQ(AllPoints(g), original);
    ExpectEveryArcTessellated(g, "restored");
}

TEST(ArcPoints, ExplodedLinesAreTheSegmentsOfThePoints) {
    SegmentsScope n(16);
    Group g;
    AddArcs(g);
    std::vector<P3> want;
    IndexArray list;
    for (int i = 0; i < g.arcs.GetCount(); ++i) {
        const std::vector<P3> pts = Yielded(g.arcs[i]);
        for (size_t k = 0; k + 1 < pts.size(); ++k) {
            want.push_back(pts[k]);
            want.push_back(pts[k + 1]);
        }
        g.arcAttrs[static_cast<size_t>(i)].state = 2;
        list.push_back(i);
    }
    Arc::ExplodeToLines(g, list);
    EXPECT_EQ(g.arcs.GetCount(), 0);
    std::vector<P3> got;
    for (const Line& l : g.lines) {
        got.push_back(Of(*l.v1));
        got.push_back(Of(*l.v2));
    }
    EXPECT_EQ(got, want);
}
