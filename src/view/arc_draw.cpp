// Arcs on screen and on paper: the polyline of the tessellation, rebuilt first when a defining
// vertex moved since it was built.
#include <algorithm>
#include <cmath>

#include <wx/dc.h>

#include "model/arc.h"
#include "model/cad_text.h"
#include "model/circle_segments.h"
#include "view/gl_headers.h"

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

void EmitColour(const Colour* c) {
    if (c) glColor3f(c->r, c->g, c->b);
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
