// The points of an arc's tessellation, pinned against the formula arcs have always been drawn,
// printed, picked and exploded by: every arc of the table, in each plane, whole circle or open,
// after the kernels moved it, in a copy and after an undo level gave it back.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "model/arc.h"
#include "model/circle_segments.h"
#include "model/group.h"
#include "model/line_data.h"
#include "model/undo_snapshot.h"
#include "segments_scope.h"

namespace {

using P3 = std::array<double, 3>;


P3 Of(const Vertex& v) { return {v.x, v.y, v.z}; }

// The tessellation worked out here from the defining points alone: N + 1 points, the first the
// start, each next one the one before turned by the step about the centre in the plane, the last
// the end; a full circle sweeps 2π from its start.
std::vector<P3> Formula(const P3& c, const P3& s, const P3& e, bool circle, int plane, int segments) {
    const int u = plane == 0 ? 1 : plane == 1 ? 2 : 0;
    const int v = plane == 0 ? 2 : plane == 1 ? 0 : 1;
    const int w = plane == 0 ? 0 : plane == 1 ? 1 : 2;
    const double twoPi = 6.283185307179586476925286766559;
    double a0 = 0, a1 = twoPi;
    if (!circle) {
        a0 = std::atan2(s[v] - c[v], s[u] - c[u]);
        a1 = std::atan2(e[v] - c[v], e[u] - c[u]);
        if (a0 > a1) a1 += twoPi;
    }
    const int n = segments < 3 ? 3 : segments;
    const double step = (a1 - a0) / n, cs = std::cos(step), sn = std::sin(step);
    std::vector<P3> out(static_cast<size_t>(n) + 1);
    out[0] = s;
    for (int i = 1; i < n; ++i) {
        const P3& prev = out[static_cast<size_t>(i) - 1];
        const double du = prev[u] - c[u], dv = prev[v] - c[v];
        P3& p = out[static_cast<size_t>(i)];
        p[u] = c[u] + (cs * du - sn * dv);
        p[v] = cs * dv + sn * du + c[v];
        p[w] = c[w];
    }
    out[static_cast<size_t>(n)] = e;
    return out;
}

std::vector<P3> Formula(const Arc& arc) {
    return Formula(Of(*arc.centre), Of(*arc.start), Of(*arc.end), arc.IsCircle(), arc.plane, GetCircleSegments());
}

// The points the arc gives its users.
std::vector<P3> Yielded(const Arc& arc) {
    std::vector<P3> out;
    ArcPoints points = arc.Points();
    for (int i = 0; i < points.GetCount(); ++i) out.push_back(Of(points.Next()));
    return out;
}

// Bit for bit, point by point.
void ExpectFormula(const Arc& arc, const char* what) {
    const std::vector<P3> want = Formula(arc);
    const std::vector<P3> got = Yielded(arc);
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t i = 0; i < want.size(); ++i)
        for (int k = 0; k < 3; ++k) ASSERT_EQ(got[i][k], want[i][k]) << what << " point " << i << " axis " << k;
}

void ExpectEveryArcFollowsTheFormula(Group& g, const char* what) {
    ASSERT_GT(g.arcs.GetCount(), 0) << what;
    for (Arc& a : g.arcs) ExpectFormula(a, what);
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

TEST(ArcPoints, EveryKindOfArcFollowsTheFormula) {
    struct Case {
        const char* name;
        P3 centre, start, end;
        bool circle;
        int plane, segments;
    };
    const Case cases[] = {
        {"quarter, 4 segments", {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, false, 2, 4},
        {"across the seam", {0, 0, 0}, {-1, 0.1, 0}, {-1, -0.1, 0}, false, 2, 64},
        {"end before start", {2, 2, 0}, {2, 5, 0}, {5, 2, 0}, false, 2, 64},
        {"plane Y-Z", {4, 1, 2}, {4, 3, 2.5}, {4, -1, 1}, false, 0, 64},
        {"plane Z-X", {4, 1, 2}, {6, 1, 2.5}, {3, 1, 1}, false, 1, 64},
        {"circle X-Y", {1, 0, 5}, {1 + 2 * std::cos(0.3), 2 * std::sin(0.3), 5}, {}, true, 2, 64},
        {"circle Y-Z", {-7, 0, 0}, {-7, 0.3, -4}, {}, true, 0, 64},
        {"circle Z-X", {0, 9, 0}, {1e-3, 9, 2e-3}, {}, true, 1, 64},
        {"circle far out", {1e7, 1e7, 1e7}, {1e7 + 0.5, 1e7 - 0.25, 1e7}, {}, true, 2, 256},
        {"three segments", {0, 0, 0}, {3, 4, 0}, {-4, 3, 0}, false, 2, 3},
        {"too few raised to three", {0, 0, 0}, {3, 4, 0}, {-4, 3, 0}, false, 2, 2},
        {"many segments", {0, 0, 0}, {3, 4, 0}, {}, true, 2, 4096},
        {"ends off the centre's plane", {0, 0, 1}, {2, 0, 1.5}, {0, 2, 0.5}, false, 2, 8},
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
        ExpectFormula(arc, c.name);
        const std::vector<P3> got = Yielded(arc);
        EXPECT_EQ(got.size(), static_cast<size_t>(std::max(3, c.segments)) + 1) << c.name;
        EXPECT_EQ(got.front(), c.start) << c.name;
        EXPECT_EQ(got.back(), c.circle ? c.start : c.end) << c.name;
    }
}

TEST(ArcPoints, ArcWithoutItsVerticesHasNoPoints) {
    Arc arc;
    EXPECT_TRUE(Yielded(arc).empty());
}

TEST(ArcPoints, PointsFollowTheVerticesWhereverTheyMove) {
    SegmentsScope n(64);
    Group g;
    AddArcs(g);
    ExpectEveryArcFollowsTheFormula(g, "as added");
    const std::vector<std::vector<P3>> added = AllPoints(g);

    // Moving a vertex by hand, as the property page does, shows at once.
    g.arcs[1].start->x += 0.5;
    ExpectFormula(g.arcs[1], "start moved by hand");
    g.arcs[1].start->x -= 0.5;
    EXPECT_EQ(AllPoints(g), added);

    const double offset[3] = {1.5, -2, 0.25};
    g.MoveCopy(offset, nullptr, nullptr, nullptr, nullptr, 0, 0);
    ExpectEveryArcFollowsTheFormula(g, "moved");

    IndexArray none, all;
    for (int i = 0; i < g.arcs.GetCount(); ++i) all.push_back(i);
    g.MarkSelectedVertices(1, all, 7);
    const double turn[3] = {std::cos(0.5), std::sin(0.5), 1}, base[3] = {1, 2, 3};
    for (int axis = 0; axis < 3; ++axis) {
        g.RotateCopy(turn, base, 0.5 * 180 / M_PI, axis, none, none, none, all, 0, 1);
        ExpectEveryArcFollowsTheFormula(g, "rotated");
    }
    g.Scale(2.5, base, 7, nullptr, nullptr, nullptr, nullptr, 0, 1);
    ExpectEveryArcFollowsTheFormula(g, "scaled");
    const double mirror[3] = {1, 1, 2};
    g.MarkSelectedVertices(1, all, 7);
    g.Mirror(mirror, base, 2, none, none, none, all, 0);
    ExpectEveryArcFollowsTheFormula(g, "mirrored");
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
    ExpectEveryArcFollowsTheFormula(g, "restored");
}

TEST(ArcPoints, ExplodedLinesAreTheSegmentsOfThePoints) {
    SegmentsScope n(16);
    Group g;
    AddArcs(g);
    std::vector<P3> want;
    IndexArray list;
    for (int i = 0; i < g.arcs.GetCount(); ++i) {
        const std::vector<P3> pts = Formula(g.arcs[i]);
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
