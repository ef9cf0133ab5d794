// Arcs on screen and on paper: the polyline of the tessellation as the vertices stand, and the
// previews of the grip edits.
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
void EmitSegments(ArcPoints points) {
    points.ForEachSegment([](const Vertex& a, const Vertex& b) {
        glVertex3d(a.x, a.y, a.z);
        glVertex3d(b.x, b.y, b.z);
    });
}

// The segments with both of their points transformed.
void EmitSegments(const Arc& arc, const PreviewTransform& t) {
    ArcPoints pts = arc.Points();
    const int n = pts.GetCount();
    double prev[3] = {0, 0, 0};
    for (int i = 0; i < n; ++i) {
        const Vertex& v = pts.Next();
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
void DrawFollowedEdit(const Arc& arc, const PreviewTransform& t) {
    const bool s = arc.start->grip != 0, e = arc.end->grip != 0;
    double p[3];
    if (arc.IsCircle() && !arc.centre->grip) {
        Transformed(*arc.start, t, p);
        arc.DrawCircle(p);
        return;
    }
    if (s && e) {
        EmitColour(arc.colour);
        EmitSegments(arc, t);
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

void Arc::Draw() const { EmitSegments(Points()); }

void Arc::DrawColoured() const {
    EmitColour(colour);
    Draw();
}

void Arc::DrawCircle(const double p[3]) const {
    if (!centre) return;
    const int n = std::max(3, GetCircleSegments());
    const double c[3] = {centre->x, centre->y, centre->z};
    EmitColour(colour);
    EmitSegments(ArcPoints(c, p, p, 2 * M_PI / n, n, AxesOfPlane(plane)));
}

void Arc::DrawFromPoints(const double newStart[3], const double newEnd[3]) const {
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

    // As many segments as the arc itself is drawn with.
    const int n = CircleSegmentsInUse();
    EmitColour(colour);
    EmitSegments(ArcPoints(nc, newStart, newEnd, sweep / n, n, ax));
}

void Arc::DrawMovePreview(const double offset[3]) const {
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
        EmitSegments(*this, t);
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

void Arc::DrawScalePreview(double factor, const double base[3], int mask) const {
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

void Arc::DrawRotatePreview(const double rotation[3], const double rotationCentre[3], int axis) const {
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

void Arc::DrawMirrorPreview(const double mirror[3], const double base[3], int workPlane) const {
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
    EmitSegments(*this, t);
}

void Arc::Print(const SegmentSink& drawLine, const double view[16], const double scale[2],
                const double offset[2]) const {
    auto toPage = [&](const Vertex& p, int& x, int& y) {
        x = PageCoordinate((view[0] * p.x + view[4] * p.y + view[8] * p.z + view[12] - offset[0]) * scale[0]);
        y = PageCoordinate((view[1] * p.x + view[5] * p.y + view[9] * p.z + view[13] - offset[1]) * scale[1]);
    };
    ForEachSegment([&](const Vertex& a, const Vertex& b) {
        int x1, y1, x2, y2;
        toPage(a, x1, y1);
        toPage(b, x2, y2);
        drawLine(x1, y1, x2, y2);
    });
}

void Arc::Print(wxDC& dc, const double view[16], const double scale[2], const double offset[2]) const {
    Print([&dc](int x1, int y1, int x2, int y2) { dc.DrawLine(x1, y1, x2, y2); }, view, scale, offset);
}
