// Arcs on screen and on paper: the polyline of the tessellation, rebuilt first when a defining
// vertex moved since it was built, and the previews of the grip edits drawn into it.
#include <algorithm>
#include <cmath>

#include <wx/dc.h>

#include "model/arc.h"
#include "model/cad_text.h"
#include "model/circle_segments.h"
#include "model/vertex_coords.h"
#include "view/gl_headers.h"
#include "view/transform_preview.h"

namespace {
void EmitSegments(const VertexArray& pts) {
    const int n = pts.GetCount();
    for (int i = 1; i < n; ++i) {
        const Vertex& a = pts.Item(i - 1);
        const Vertex& b = pts.Item(i);
        glVertex3d(a.x, a.y, a.z);
        glVertex3d(b.x, b.y, b.z);
    }
}

// The segments with both of their points transformed.
void EmitSegments(const VertexArray& pts, const PreviewTransform& t) {
    const int n = pts.GetCount();
    double prev[3] = {0, 0, 0};
    for (int i = 0; i < n; ++i) {
        const Vertex& v = pts.Item(i);
        const double p[3] = {v.x, v.y, v.z};
        double q[3];
        t.Point(p, q);
        if (i > 0) {
            glVertex3dv(prev);
            glVertex3dv(q);
        }
        for (int k = 0; k < 3; ++k) prev[k] = q[k];
    }
}

void EmitColour(const Colour* c) {
    if (c) glColor3f(c->r, c->g, c->b);
}

void Transformed(const Vertex& v, const PreviewTransform& t, double out[3]) {
    const double p[3] = {v.x, v.y, v.z};
    t.Point(p, out);
}

bool HasVertices(const Arc& arc) { return arc.centre && arc.start && arc.end; }

// The in-plane axes of an arc's plane as a scale axis mask (1 x, 2 y, 4 z).
int InPlaneMask(int plane) {
    const PlaneAxes ax = AxesOfPlane(plane);
    return (1 << ax.u) | (1 << ax.v);
}

// The cases the scale and rotate previews share once the edit is known to be followed: a
// circle about its fixed centre through the moved point, the whole arc transformed, or the arc
// through one moved end shown beside the unedited one.
void DrawFollowedEdit(Arc& arc, const PreviewTransform& t) {
    const bool s = arc.start->grip != 0, e = arc.end->grip != 0;
    double p[3];
    if (arc.IsCircle() && !arc.centre->grip) {
        Transformed(*arc.start, t, p);
        arc.DrawCircle(p);
        return;
    }
    if (s && e) {
        EmitColour(arc.colour);
        EmitSegments(arc.Points(), t);
        return;
    }
    double fixed[3];
    if (s) {
        Transformed(*arc.start, t, p);
        vertex_coords::ToArray(*arc.end, fixed);
        arc.DrawFromPoints(p, fixed);
    } else {
        Transformed(*arc.end, t, p);
        vertex_coords::ToArray(*arc.start, fixed);
        arc.DrawFromPoints(fixed, p);
    }
    arc.DrawColoured();
}
}  // namespace

void Arc::Draw() { EmitSegments(Points()); }

void Arc::DrawColoured() {
    EmitColour(colour);
    Draw();
}

void Arc::DrawCircle(const double p[3]) {
    if (!centre) return;
    const int n = std::max(3, GetCircleSegments());
    while (points.GetCount() < n + 1) points.Add(Vertex{});
    while (points.GetCount() > n + 1) points.RemoveAt(points.GetCount() - 1);
    const PlaneAxes ax = AxesOfPlane(plane);
    const double c[3] = {centre->x, centre->y, centre->z};
    double du = p[ax.u] - c[ax.u], dv = p[ax.v] - c[ax.v];
    const double step = 2 * M_PI / n, cs = std::cos(step), sn = std::sin(step);
    for (int i = 0; i <= n; ++i) {
        double q[3];
        if (i == 0 || i == n) {
            q[0] = p[0], q[1] = p[1], q[2] = p[2];
        } else {
            const double nu = du * cs - dv * sn, nv = du * sn + dv * cs;
            du = nu, dv = nv;
            q[ax.u] = c[ax.u] + du, q[ax.v] = c[ax.v] + dv, q[ax.w] = c[ax.w];
        }
        Vertex& v = points.Item(i);
        v.x = q[0], v.y = q[1], v.z = q[2];
    }
    for (int k = 0; k < 3; ++k) cachedCentre[k] = c[k], cachedStart[k] = p[k], cachedEnd[k] = p[k];
    EmitColour(colour);
    EmitSegments(points);
}

void Arc::DrawFromPoints(const double newStart[3], const double newEnd[3]) {
    if (!HasVertices(*this)) return;
    const PlaneAxes ax = AxesOfPlane(plane);
    // Ends in one place lie on every circle: there is no centre to draw about.
    if (newStart[ax.u] == newEnd[ax.u] && newStart[ax.v] == newEnd[ax.v]) return;
    const double sweep = GetAngle(2) - GetAngle(1);
    // The centre is found exactly as the grip edit will find it, on an arc whose ends are the
    // new points, so that the preview shows the edit's result.
    Vertex c = *centre, s, e;
    vertex_coords::FromArray(s, newStart);
    vertex_coords::FromArray(e, newEnd);
    Arc probe;
    probe.plane = plane;
    probe.centre = &c;
    probe.start = &s;
    probe.end = &e;
    double nc[3], ns[3], ne[3];
    if (probe.ComputeGripPoints(sweep, nc, ns, ne) == 0) return;
    if (!std::isfinite(nc[0]) || !std::isfinite(nc[1]) || !std::isfinite(nc[2])) return;

    if (points.GetCount() < 2) Update();
    // The step follows the table's own length: a segment count changed since it was built
    // would otherwise leave a jump before the last point.
    const int n = points.GetCount() - 1;
    const double step = sweep / n, cs = std::cos(step), sn = std::sin(step);
    double du = newStart[ax.u] - nc[ax.u], dv = newStart[ax.v] - nc[ax.v];
    vertex_coords::FromArray(points.Item(0), newStart);
    for (int i = 1; i < n; ++i) {
        const double nu = cs * du - sn * dv, nv = cs * dv + sn * du;
        du = nu, dv = nv;
        Vertex& v = points.Item(i);
        vertex_coords::Set(v, ax.u, nc[ax.u] + du);
        vertex_coords::Set(v, ax.v, nc[ax.v] + dv);
        vertex_coords::Set(v, ax.w, nc[ax.w]);
    }
    vertex_coords::FromArray(points.Item(n), newEnd);
    EmitColour(colour);
    EmitSegments(points);
    for (int k = 0; k < 3; ++k) cachedCentre[k] = nc[k], cachedStart[k] = newStart[k], cachedEnd[k] = newEnd[k];
}

void Arc::DrawMovePreview(const double offset[3]) {
    if (!HasVertices(*this)) return;
    const bool s = start->grip != 0, e = end->grip != 0;
    double p[3], fixed[3];
    if (s && e) {
        if (IsCircle() && !centre->grip) {
            for (int k = 0; k < 3; ++k) p[k] = vertex_coords::Get(*start, k) + offset[k];
            DrawCircle(p);
            return;
        }
        PreviewTransform t;
        for (int k = 0; k < 3; ++k) t.vector[k] = offset[k];
        EmitColour(colour);
        EmitSegments(Points(), t);
        vertex_coords::ToArray(*centre, cachedCentre);
        vertex_coords::ToArray(*centre, cachedStart);
        vertex_coords::ToArray(*centre, cachedEnd);
        return;
    }
    if (s) {
        for (int k = 0; k < 3; ++k) p[k] = vertex_coords::Get(*start, k) + offset[k];
        vertex_coords::ToArray(*end, fixed);
        DrawFromPoints(p, fixed);
    } else if (e) {
        for (int k = 0; k < 3; ++k) p[k] = vertex_coords::Get(*end, k) + offset[k];
        vertex_coords::ToArray(*start, fixed);
        DrawFromPoints(fixed, p);
    } else {
        DrawColoured();
    }
}

void Arc::DrawScalePreview(double factor, const double base[3], int mask) {
    if (!HasVertices(*this)) return;
    // Only a scale that keeps the circle round in its plane is followed, as in the edit.
    const bool follows = (start->grip || end->grip) && (mask == 7 || mask == InPlaneMask(plane));
    if (!follows) {
        DrawColoured();
        return;
    }
    PreviewTransform t;
    t.kind = PreviewTransform::Scale;
    t.factor = factor;
    t.axisMask = mask;
    for (int k = 0; k < 3; ++k) t.centre[k] = base[k];
    DrawFollowedEdit(*this, t);
}

void Arc::DrawRotatePreview(const double rotation[3], const double rotationCentre[3], int axis) {
    if (!HasVertices(*this)) return;
    if (!(start->grip || end->grip) || axis != plane) {
        DrawColoured();
        return;
    }
    if (rotation[2] == 0) return;  // no angle to turn by
    PreviewTransform t;
    t.kind = PreviewTransform::Rotate;
    t.plane = plane;
    for (int k = 0; k < 3; ++k) t.reference[k] = rotation[k], t.centre[k] = rotationCentre[k];
    DrawFollowedEdit(*this, t);
}

void Arc::DrawMirrorPreview(const double mirror[3], const double base[3], int workPlane) {
    if (!HasVertices(*this)) return;
    const bool s = start->grip != 0, e = end->grip != 0;
    if (workPlane != plane || (!s && !e)) {
        DrawColoured();
        return;
    }
    // With one end marked the mirror has no arc to show.
    if (s != e || mirror[2] == 0) return;
    PreviewTransform t;
    t.kind = PreviewTransform::Mirror;
    t.plane = plane;
    for (int k = 0; k < 3; ++k) t.reference[k] = mirror[k], t.centre[k] = base[k];
    EmitColour(colour);
    EmitSegments(Points(), t);
}

void Arc::Print(const SegmentSink& drawLine, const double view[16], const double scale[2],
                const double offset[2]) {
    // An arc edited while it was not drawn still holds its old polyline.
    const VertexArray& pts = Points();
    auto toPage = [&](const Vertex& p, int& x, int& y) {
        x = PageCoordinate((view[0] * p.x + view[4] * p.y + view[8] * p.z + view[12] - offset[0]) * scale[0]);
        y = PageCoordinate((view[1] * p.x + view[5] * p.y + view[9] * p.z + view[13] - offset[1]) * scale[1]);
    };
    for (int i = 1; i < pts.GetCount(); ++i) {
        int x1, y1, x2, y2;
        toPage(pts.Item(i - 1), x1, y1);
        toPage(pts.Item(i), x2, y2);
        drawLine(x1, y1, x2, y2);
    }
}

void Arc::Print(wxDC& dc, const double view[16], const double scale[2], const double offset[2]) {
    Print([&dc](int x1, int y1, int x2, int y2) { dc.DrawLine(x1, y1, x2, y2); }, view, scale, offset);
}
