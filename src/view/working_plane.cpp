// Unprojection of the orthographic view onto the plane through a level along the normal axis.
#include "view/working_plane.h"

#include <cmath>

#include "model/plane_axes.h"
#include "view/screen_projection.h"

PlanePoint PointOnWorkingPlane(const Viewport& vp, double cx, double cy, double level) {
    PlanePoint out;
    if (vp.RectWidth <= 0 || vp.RectHeight <= 0) return out;
    const PlaneAxes ax = AxesOfPlane(vp.WorkingPlane);
    const int a = ax.u, b = ax.v, n = ax.w;
    double m[16];
    ViewProjection(vp, m);
    const double ndcx = 2.0 * cx / vp.RectWidth - 1;
    const double ndcy = 2.0 * (vp.RectHeight - cy) / vp.RectHeight - 1;
    const double q = ndcx - m[4 * n] * level - m[12];
    const double r = ndcy - m[4 * n + 1] * level - m[13];
    const double e1 = m[4 * a], e2 = m[4 * b + 1], e3 = m[4 * b], e4 = m[4 * a + 1];
    const double det = e1 * e2 - e3 * e4;
    // A rotation that should leave the plane edge-on leaves a residue like 1e-19 instead of 0;
    // dividing by it would throw the point to 1e16.
    const double scale = e1 * e1 + e2 * e2 + e3 * e3 + e4 * e4;
    if (!(std::fabs(det) > 1e-9 * scale)) return out;
    out.p[a] = (e2 * q - e3 * r) / det;
    out.p[b] = (e1 * r - e4 * q) / det;
    out.p[n] = level;
    out.valid = std::isfinite(out.p[0]) && std::isfinite(out.p[1]) && std::isfinite(out.p[2]);
    return out;
}

void ClampOrtho(double p[3], const double ref[3], int a, int b) {
    const double da = p[a] - ref[a], db = p[b] - ref[b];
    if (da * da > db * db)
        p[b] = ref[b];
    else
        p[a] = ref[a];
}
