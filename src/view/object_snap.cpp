// The snap modes of lines, triangles, texts, arcs, stored groups and the grid.
#include "view/object_snap.h"

#include <cmath>

#include "model/arc.h"
#include "model/cad_text.h"
#include "model/group.h"
#include "model/group_store.h"
#include "model/line_refs.h"
#include "model/plane_axes.h"
#include "model/vertex_coords.h"
#include "view/screen_projection.h"

namespace {

// Full turn in radians; arc angle ranges are unwrapped by adding it once.
constexpr double kTwoPi = 6.28318530717958647692;

struct Point3 {
    double p[3];
};

Point3 Of(const Vertex& v) { return {{v.x, v.y, v.z}}; }

Point3 Mid(const Vertex& a, const Vertex& b) { return {{(a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2}}; }

// Squared screen distance from the cursor, in the frame of the screen projection.
class Measure {
public:
    // The cursor's y is counted from the top edge, while ProjectToScreen counts from the bottom,
    // so it is flipped here; with RectHeight 600 and y 100, cy is 500.
    Measure(int x, int y, const Viewport& vp, const double* m)
        : vp_(vp), m_(m), cx_(x), cy_(vp.RectHeight - y) {}
    // Squared pixel distance with no square root: callers only compare distances, and squaring
    // keeps their order.
    double operator()(const double p[3]) const {
        const ScreenPoint s = ProjectToScreen(m_, vp_, p);
        return (s.x - cx_) * (s.x - cx_) + (s.y - cy_) * (s.y - cy_);
    }
    double operator()(const Vertex& v) const { return (*this)(Of(v).p); }
    const Viewport& vp() const { return vp_; }
    const double* m() const { return m_; }
    double cx() const { return cx_; }
    double cy() const { return cy_; }

private:
    const Viewport& vp_;
    const double* m_;
    double cx_, cy_;
};

// Keeps in r whichever of the held point and p is nearer on screen, and a tie goes to p. A point
// with a non-finite coordinate is dropped. A point within 1e-10 of the held one on every axis
// changes nothing.
void Offer(SnapResult& r, const double p[3], const Measure& d) {
    if (!std::isfinite(p[0]) || !std::isfinite(p[1]) || !std::isfinite(p[2])) return;
    if (r.found) {
        if (std::fabs(r.x - p[0]) < 1e-10 && std::fabs(r.y - p[1]) < 1e-10 && std::fabs(r.z - p[2]) < 1e-10)
            return;
        const double held[3] = {r.x, r.y, r.z};
        if (d(held) < d(p)) return;
    }
    r.x = p[0];
    r.y = p[1];
    r.z = p[2];
    r.found = 1;
}

// The point of segment p-q whose projection is nearest the cursor; false when the segment
// projects to a single point, which has no direction to measure along.
bool NearestOnSegment(const Vertex& p, const Vertex& q, const Measure& d, double out[3]) {
    // dx and dy below are the change in screen pixels across the whole segment. They are the
    // linear part of the projection applied to the edge, scaled by half the viewport size as
    // ProjectToScreen scales.
    const double* m = d.m();
    const double ex = q.x - p.x, ey = q.y - p.y, ez = q.z - p.z;
    const ScreenPoint s1 = ProjectToScreen(m, d.vp(), p);
    const double dx = d.vp().RectWidth / 2.0 * (m[0] * ex + m[4] * ey + m[8] * ez);
    const double dy = d.vp().RectHeight / 2.0 * (m[1] * ex + m[5] * ey + m[9] * ez);
    const double len2 = dx * dx + dy * dy;
    // The negated test also rejects NaN.
    if (!(len2 > 0)) return false;
    // t is the cursor's projection onto the screen segment, clamped to its ends. With s1 at (100,
    // 50), (dx, dy) = (40, 0) and the cursor at (130, 60), t = 30·40/1600 = 0.75. The same t then
    // interpolates the model points, which holds because the projection is linear.
    double t = ((d.cx() - s1.x) * dx + (d.cy() - s1.y) * dy) / len2;
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    out[0] = p.x + t * ex;
    out[1] = p.y + t * ey;
    out[2] = p.z + t * ez;
    return true;
}

// The first crossing nearest on screen of the picked line with the group's other lines and arcs.
bool LineIntersection(Group& g, int index, int plane, const Measure& d, double out[3]) {
    const PlaneAxes ax = AxesOfPlane(plane);
    const Line& l = g.lines.Item(index);
    const LineRef ref(const_cast<Line*>(&l));
    bool found = false;
    double best = 0;
    // Keeps the first strictly nearest crossing; a later tie does not replace it.
    auto consider = [&](const double p[3]) {
        const double dist = d(p);
        if (found && !(dist < best)) return;
        found = true;
        best = dist;
        for (int i = 0; i < 3; ++i) out[i] = p[i];
    };
    auto along = [&](double t, double level, double p[3]) {
        const double a1[3] = {l.v1->x, l.v1->y, l.v1->z}, a2[3] = {l.v2->x, l.v2->y, l.v2->z};
        p[ax.u] = a1[ax.u] + t * (a2[ax.u] - a1[ax.u]);
        p[ax.v] = a1[ax.v] + t * (a2[ax.v] - a1[ax.v]);
        p[ax.w] = level;
    };
    for (int k = 0; k < g.lines.GetCount(); ++k) {
        if (k == index) continue;
        const Line& other = g.lines.Item(k);
        if (!other.v1 || !other.v2) continue;
        double ts[2];
        // A nonzero result skips the other line. On zero, ts[0] is the parameter along the picked
        // line and ts[1] along the other, and both must lie within their segments.
        if (ref.Intersect2D(ts, other, ax.w) != 0) continue;
        if (ts[0] < 0 || ts[0] > 1 || ts[1] < 0 || ts[1] > 1) continue;
        double p[3];
        along(ts[0], vertex_coords::Get(*l.v1, ax.w), p);
        consider(p);
    }
    for (int k = 0; k < g.arcs.GetCount(); ++k) {
        const Arc& arc = g.arcs.Item(k);
        if (!arc.centre || !arc.start || !arc.end) continue;
        double ts[2];
        if (arc.IntersectLine(ts, l, ax.w) != 0) continue;
        const double cu = vertex_coords::Get(*arc.centre, ax.u), cv = vertex_coords::Get(*arc.centre, ax.v);
        // A circle accepts every angle. For an arc, the end angle is lifted by a full turn when it
        // is below the start, so the range runs upward from a0: a0 = 5.5 and a1 = 0.5 become 5.5
        // to about 6.78.
        double a0 = 0, a1 = kTwoPi;
        if (!arc.IsCircle()) {
            a0 = arc.GetAngle(1);
            a1 = arc.GetAngle(2);
            if (a1 < a0) a1 += kTwoPi;
        }
        for (double t : ts) {
            // The parameter is compared at float precision, so a value just past 0 or 1 that
            // rounds onto the end still counts; NaN fails the test.
            const float tf = static_cast<float>(t);
            if (!(tf >= 0.0f && tf <= 1.0f)) continue;
            double p[3];
            along(t, vertex_coords::Get(*arc.centre, ax.w), p);
            double angle = std::atan2(p[ax.v] - cv, p[ax.u] - cu);
            // The crossing's angle is lifted into the range's turn before the end check. With a0 =
            // 5.5 and a1 ≈ 6.78, an angle of 0.2 becomes about 6.48 and is kept.
            if (angle < a0) angle += kTwoPi;
            if (angle > a1) continue;
            consider(p);
        }
    }
    return found;
}

// A line is usable only with an index in range and both vertex pointers set.
bool ValidLine(const Group& g, int index) {
    if (index < 0 || index >= g.lines.GetCount()) return false;
    const Line& l = g.lines.Item(index);
    return l.v1 && l.v2;
}

bool ValidTriangle(const Group& g, int index) {
    if (index < 0 || index >= g.triangles.GetCount()) return false;
    const Triangle& t = g.triangles.Item(index);
    return t.v[0] && t.v[1] && t.v[2];
}

}  // namespace

// Each enabled mode offers its candidate into result through Offer, so the element's points
// compete with whatever result already holds, such as a grid node. For lines the order is end,
// middle, intersection, nearest.
void SnapGroupElement(Group& g, int kind, int index, int x, int y, int snapFlags, SnapResult& result,
                      const Viewport& vp, const double m[16]) {
    const Measure d(x, y, vp, m);
    if (kind == PickLine && ValidLine(g, index)) {
        const Line& l = g.lines.Item(index);
        // The nearer endpoint; on equal distance v1 is chosen.
        if (snapFlags & SnapEnd) Offer(result, Of(d(*l.v2) < d(*l.v1) ? *l.v2 : *l.v1).p, d);
        if (snapFlags & SnapMiddle) Offer(result, Mid(*l.v1, *l.v2).p, d);
        double p[3];
        if ((snapFlags & SnapIntersection) && LineIntersection(g, index, vp.WorkingPlane, d, p)) Offer(result, p, d);
        if ((snapFlags & SnapNearest) && NearestOnSegment(*l.v1, *l.v2, d, p)) Offer(result, p, d);
    } else if (kind == PickTriangle && ValidTriangle(g, index)) {
        const Triangle& t = g.triangles.Item(index);
        const Vertex &c1 = *t.v[0], &c2 = *t.v[1], &c3 = *t.v[2];
        if (snapFlags & SnapEnd) {
            const double d1 = d(c1), d2 = d(c2), d3 = d(c3);
            // Nearest corner; a tie with c3 goes to c3, and a tie between c1 and c2 goes to c1.
            const Vertex& c = d1 <= d2 ? (d3 <= d1 ? c3 : c1) : (d3 <= d2 ? c3 : c2);
            Offer(result, Of(c).p, d);
        }
        if (snapFlags & SnapMiddle) {
            const Point3 m12 = Mid(c1, c2), m13 = Mid(c1, c3), m23 = Mid(c2, c3);
            const double e12 = d(m12.p), e13 = d(m13.p), e23 = d(m23.p);
            // The same choice among the three edge midpoints, with ties resolved the same way.
            const Point3& c = e12 <= e13 ? (e23 <= e12 ? m23 : m12) : (e23 <= e13 ? m23 : m13);
            Offer(result, c.p, d);
        }
        if (snapFlags & SnapNearest) {
            // Only the nearest of the three edge points is offered; edges whose projection is a
            // single point are skipped.
            bool have = false;
            double best[3], bestDist = 0;
            const Vertex* edges[3][2] = {{&c1, &c2}, {&c1, &c3}, {&c2, &c3}};
            for (const auto& e : edges) {
                double p[3];
                if (!NearestOnSegment(*e[0], *e[1], d, p)) continue;
                const double dist = d(p);
                if (have && !(dist < bestDist)) continue;
                have = true;
                bestDist = dist;
                for (int i = 0; i < 3; ++i) best[i] = p[i];
            }
            if (have) Offer(result, best, d);
        }
    } else if (kind == PickText && index >= 0 && index < g.texts.GetCount()) {
        const CadText& t = g.texts.Item(index);
        // Text snaps only to its insertion point, which the end and middle modes both offer.
        if (!t.insertion) return;
        if (snapFlags & SnapEnd) Offer(result, Of(*t.insertion).p, d);
        if (snapFlags & SnapMiddle) Offer(result, Of(*t.insertion).p, d);
    } else if (kind == PickArc && index >= 0 && index < g.arcs.GetCount()) {
        const Arc& arc = g.arcs.Item(index);
        if (!arc.centre || !arc.start || !arc.end) return;
        // The arc runs its own snap on a copy. The copy replaces result only when all its
        // coordinates are finite, and the local crossing accumulator is discarded afterwards.
        CrossingAccumulator crossings;
        SnapResult arcResult = result;
        arc.SnapPoint(x, y, snapFlags, arcResult, index, crossings, g.lines, g.arcs, vp, m);
        if (std::isfinite(arcResult.x) && std::isfinite(arcResult.y) && std::isfinite(arcResult.z)) result = arcResult;
    }
}

// Unlike the element snaps, this writes result outright, dropping any grid or element point
// already held.
void SnapStoredGroup(Group& g, int x, int y, SnapResult& result, const Viewport& vp, const double m[16]) {
    // A group with none of the low four draw-flag bits set gives no snap.
    if ((g.drawFlags & 15) == 0) return;
    const double* w = g.worldMatrix;
    double a[16];
    // a maps group-local coordinates to clip space, so the measure below works directly on the
    // group's own vertices.
    Mat4Multiply(m, w, a);
    const Measure d(x, y, vp, a);
    const double origin[3] = {0, 0, 0};
    // The group's origin is the first candidate; in world space it is the translation column
    // w[12..14].
    double best = d(origin);
    double bestPoint[3] = {w[12], w[13], w[14]};
    // Records a local vertex's distance and its world position under w, which is column-major with
    // the translation in elements 12 to 14.
    auto take = [&](const Vertex& v, double dist) {
        best = dist;
        bestPoint[0] = w[0] * v.x + w[4] * v.y + w[8] * v.z + w[12];
        bestPoint[1] = w[1] * v.x + w[5] * v.y + w[9] * v.z + w[13];
        bestPoint[2] = w[2] * v.x + w[6] * v.y + w[10] * v.z + w[14];
    };
    for (int i = 0; i < g.snapLines.GetCount(); ++i) {
        const Line* l = g.snapLines[i];
        if (!l || !l->v1 || !l->v2) continue;
        const double d1 = d(*l->v1), d2 = d(*l->v2);
        // Each snap line offers its nearer end (v1 on a tie), which is kept only when strictly
        // nearer than the best so far.
        if (d1 > d2) {
            if (d2 < best) take(*l->v2, d2);
        } else if (d1 < best) {
            take(*l->v1, d1);
        }
    }
    if (!std::isfinite(bestPoint[0]) || !std::isfinite(bestPoint[1]) || !std::isfinite(bestPoint[2])) return;
    result.x = bestPoint[0];
    result.y = bestPoint[1];
    result.z = bestPoint[2];
    result.found = 1;
}

SnapResult SnapCursor(const SnapScene& scene, const PickHit& pick, int x, int y, const Viewport& vp) {
    SnapResult result;
    double m[16];
    ViewProjection(vp, m);
    // The grid rounds the point on the working plane; with the plane edge-on there is none.
    if ((scene.snapFlags & SnapGrid) && scene.cursorOnPlane && vp.GridStep > 0) {
        // Each in-plane coordinate rounds to the nearest multiple of the step: 7.3 with step 2
        // gives round(3.65)·2 = 8. The off-plane coordinate comes from the grip base.
        const PlaneAxes ax = AxesOfPlane(vp.WorkingPlane);
        const double g = vp.GridStep;
        double p[3];
        p[ax.u] = std::round(scene.cursorPoint[ax.u] / g) * g;
        p[ax.v] = std::round(scene.cursorPoint[ax.v] / g) * g;
        p[ax.w] = scene.gripBase[ax.w];
        if (std::isfinite(p[0]) && std::isfinite(p[1]) && std::isfinite(p[2])) {
            result.x = p[0];
            result.y = p[1];
            result.z = p[2];
            result.found = 1;
        }
    }
    // With nothing picked, only the grid node, if any, is returned.
    if (pick.kind == PickNothing) return result;
    if (scene.current)
        SnapGroupElement(*scene.current, pick.kind, pick.index, x, y, scene.snapFlags, result, vp, m);
    // Stored groups snap only outside group edit, with the end mode on and an index within the
    // store.
    if (!scene.groupEdit && scene.store && pick.kind == PickGroup && (scene.snapFlags & SnapEnd) &&
        pick.index >= 0 && pick.index < scene.store->GetCount())
        SnapStoredGroup(*scene.store->Item(pick.index), x, y, result, vp, m);
    return result;
}
