// Geometry and GL emission of the rectangle, polygon and box construction previews.
#include "view/construction_previews.h"

#include <cmath>

#include <GL/gl.h>

#include "model/plane_axes.h"
#include "model/point_ops.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

using point_ops::Copy;

Segment3 MakeSegment(const double a[3], const double b[3]) {
    Segment3 s;
    Copy(a, s.p);
    Copy(b, s.q);
    return s;
}

void EmitSegments(const std::vector<Segment3>& segments) {
    for (const Segment3& s : segments) {
        glVertex3dv(s.p);
        glVertex3dv(s.q);
    }
}

}  // namespace

// The far corner q takes k's two in-plane coordinates and keeps r's normal coordinate, and k1 and
// k2 each take only one of them. With the plane's axes x and y, r=(0,0,5) and k=(2,3,9) give
// q=(2,3,5), k1=(2,0,5) and k2=(0,3,5).
std::vector<Segment3> RectPreviewSegments(const double r[3], const double k[3], int plane) {
    const PlaneAxes ax = AxesOfPlane(plane);
    double q[3], k1[3], k2[3];
    Copy(r, q);
    q[ax.u] = k[ax.u];
    q[ax.v] = k[ax.v];
    Copy(r, k1);
    k1[ax.u] = k[ax.u];
    Copy(r, k2);
    k2[ax.v] = k[ax.v];
    return {MakeSegment(r, k1), MakeSegment(k1, q), MakeSegment(r, k2), MakeSegment(k2, q)};
}

// Each vertex is the previous one rotated about r by 2π/N in the plane, so the last segment ends
// back at p up to rounding. For N=4 and p one unit along u from r, the vertices go +u, +v, −u, −v,
// +u.
std::vector<Segment3> PolygonPreviewSegments(int segments, const double r[3], const double p[3], int plane) {
    std::vector<Segment3> out;
    if (segments < 1) return out;
    const PlaneAxes ax = AxesOfPlane(plane);
    const double step = 2 * kPi / segments;
    const double c = std::cos(step), s = std::sin(step);
    double a[3];
    Copy(p, a);
    // Moving p onto the plane through r keeps every vertex at r's normal coordinate.
    a[ax.w] = r[ax.w];
    out.reserve(static_cast<size_t>(segments));
    for (int i = 0; i < segments; ++i) {
        double b[3];
        const double du = a[ax.u] - r[ax.u], dv = a[ax.v] - r[ax.v];
        // This is a counter-clockwise rotation in (u, v) about r, using the cosine and sine
        // computed once before the loop.
        b[ax.u] = du * c - dv * s + r[ax.u];
        b[ax.v] = dv * c + du * s + r[ax.v];
        b[ax.w] = r[ax.w];
        out.push_back(MakeSegment(a, b));
        Copy(b, a);
    }
    return out;
}

// Taking the low corner and the absolute size lets negative sizes grow the box backwards. For
// example, r=2 and s=−3 on an axis give low=−1 and extent 3, so the same face table fits every
// sign.
std::vector<BoxTriangle> BoxPreviewTriangles(const double r[3], const double s[3]) {
    double low[3], ext[3];
    for (int k = 0; k < 3; ++k) {
        low[k] = s[k] < 0 ? r[k] + s[k] : r[k];
        ext[k] = std::fabs(s[k]);
    }
    struct Face {
        double normal[3];
        int corners[3][3];
    };
    // Corners as unit offsets from the low corner; each triangle counter-clockwise from outside.
    static const Face faces[12] = {
        {{0, 0, -1}, {{0, 1, 0}, {1, 1, 0}, {1, 0, 0}}},
        {{0, 0, 1}, {{0, 0, 1}, {1, 0, 1}, {1, 1, 1}}},
        {{0, 0, 1}, {{0, 0, 1}, {1, 1, 1}, {0, 1, 1}}},
        {{0, 0, -1}, {{0, 1, 0}, {1, 0, 0}, {0, 0, 0}}},
        {{0, 1, 0}, {{1, 1, 1}, {1, 1, 0}, {0, 1, 0}}},
        {{0, 1, 0}, {{0, 1, 0}, {0, 1, 1}, {1, 1, 1}}},
        {{1, 0, 0}, {{1, 0, 0}, {1, 1, 0}, {1, 1, 1}}},
        {{1, 0, 0}, {{1, 0, 0}, {1, 1, 1}, {1, 0, 1}}},
        {{0, -1, 0}, {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}},
        {{0, -1, 0}, {{1, 0, 0}, {1, 0, 1}, {0, 0, 1}}},
        {{-1, 0, 0}, {{0, 1, 0}, {0, 0, 0}, {0, 0, 1}}},
        {{-1, 0, 0}, {{0, 1, 0}, {0, 0, 1}, {0, 1, 1}}},
    };
    // There are two triangles per face, each scaled from the unit table by the extent.
    std::vector<BoxTriangle> out(12);
    for (int f = 0; f < 12; ++f) {
        Copy(faces[f].normal, out[f].normal);
        for (int c = 0; c < 3; ++c)
            for (int k = 0; k < 3; ++k) out[f].corner[c][k] = low[k] + faces[f].corners[c][k] * ext[k];
    }
    return out;
}

void DrawRectPreview(const double r[3], const double k[3], int plane, const float colour[3]) {
    glColor3fv(colour);
    EmitSegments(RectPreviewSegments(r, k, plane));
}

void DrawCirclePreview(int segments, const double r[3], const double p[3], int plane, const float colour[3]) {
    glColor3fv(colour);
    EmitSegments(PolygonPreviewSegments(segments, r, p, plane));
}

// Each triangle's normal is set before its three corners, so lighting sees flat faces.
void DrawBoxPreview(const double r[3], const double s[3], const float colour[3]) {
    glColor3fv(colour);
    for (const BoxTriangle& t : BoxPreviewTriangles(r, s)) {
        glNormal3dv(t.normal);
        for (const auto& c : t.corner) glVertex3dv(c);
    }
}
