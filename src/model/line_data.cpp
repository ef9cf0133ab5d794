// Geometry of the line value record: setters, distances, crossings, scale, mirror, rotation and
// clipping. Every operation but Reverse and ClipByPlane writes only to its out-argument.
#include "model/line_data.h"

#include <cmath>
#include <utility>

#include "model/plane_axes.h"
#include "model/point_ops.h"

// Overwrites colours, snap and state as well as the points, so any colour meant for the line must
// be set after this call.
void LineData::Set(double x1, double y1, double z1, double x2, double y2, double z2) {
    SetP1(x1, y1, z1);
    SetP2(x2, y2, z2);
    SetColour1(1.0f, 1.0f, 1.0f);
    SetColour2(1.0f, 1.0f, 1.0f);
    snap = 0;
    state = 1;
}

void LineData::SetP1(double x, double y, double z) {
    p1[0] = x;
    p1[1] = y;
    p1[2] = z;
}
void LineData::SetP1(const double p[3]) { SetP1(p[0], p[1], p[2]); }
void LineData::SetP2(double x, double y, double z) {
    p2[0] = x;
    p2[1] = y;
    p2[2] = z;
}
void LineData::SetP2(const double p[3]) { SetP2(p[0], p[1], p[2]); }
void LineData::SetColour1(float r, float g, float b) {
    c1[0] = r;
    c1[1] = g;
    c1[2] = b;
}
void LineData::SetColour1(const float c[3]) { SetColour1(c[0], c[1], c[2]); }
void LineData::SetColour2(float r, float g, float b) {
    c2[0] = r;
    c2[1] = g;
    c2[2] = b;
}
void LineData::SetColour2(const float c[3]) { SetColour2(c[0], c[1], c[2]); }

// One of the two operations that change the record itself rather than an out-argument.
void LineData::Reverse() {
    for (int i = 0; i < 3; ++i) {
        std::swap(p1[i], p2[i]);
        std::swap(c1[i], c2[i]);
    }
}

void LineData::EndDistance(double& out, int which, const double point[3]) const {
    const double* p = which == 2 ? p2 : p1;
    const double dx = p[0] - point[0], dy = p[1] - point[1], dz = p[2] - point[2];
    out = std::sqrt(dx * dx + dy * dy + dz * dz);
}

void LineData::P1Plus(double out[3], const double offset[3]) const { point_ops::Plus(p1, offset, out); }
void LineData::P2Plus(double out[3], const double offset[3]) const { point_ops::Plus(p2, offset, out); }
bool LineData::P1Equals(const double point[3]) const { return point_ops::Equals(p1, point); }
bool LineData::P2Equals(const double point[3]) const { return point_ops::Equals(p2, point); }
void LineData::P1PlaneDistance(double& out, const double plane[4]) const { out = point_ops::PlaneValue(p1, plane); }
void LineData::P2PlaneDistance(double& out, const double plane[4]) const { out = point_ops::PlaneValue(p2, plane); }

// Solves a + t·(b − a) = c + s·(d − c) in the (u, v) coordinates by Cramer's rule. Neither
// parameter is clamped, so a crossing beyond either segment's ends still returns 0. Example:
// a=(0,0), b=(2,0), c=(1,−1), d=(1,1) give det −4, t 0.5 and s 0.5.
int LineData::Intersect2D(double out[2], const LineData& other, int axis) const {
    const PlaneAxes ax = AxesOfPlane(axis);
    const int u = ax.u, v = ax.v, w = ax.w;
    const double* a = p1;
    const double* b = p2;
    const double* c = other.p1;
    const double* d = other.p2;
    // The shared coordinate must match exactly on all four ends; no tolerance is applied.
    if (a[w] != b[w] || a[w] != c[w] || a[w] != d[w]) return -1;
    const double cdU = c[u] - d[u], cdV = c[v] - d[v];
    const double abU = b[u] - a[u], abV = b[v] - a[v];
    const double caU = c[u] - a[u], caV = c[v] - a[v];
    const double det = cdV * abU - cdU * abV;
    // A zero determinant covers parallel and collinear lines, and also a segment of zero length.
    if (det == 0) return -1;
    out[0] = (caU * cdV - cdU * caV) / det;
    out[1] = (caV * abU - caU * abV) / det;
    return 0;
}

void LineData::ScaleP1(double out[3], const double base[3], double factor, int mask) const {
    point_ops::Scale(p1, base, factor, mask, out);
}
void LineData::ScaleP2(double out[3], const double base[3], double factor, int mask) const {
    point_ops::Scale(p2, base, factor, mask, out);
}
void LineData::MirrorP1(double out[3], const double line[4], const double base[3], int plane) const {
    point_ops::Mirror(p1, line, base, plane, out);
}
void LineData::MirrorP2(double out[3], const double line[4], const double base[3], int plane) const {
    point_ops::Mirror(p2, line, base, plane, out);
}
void LineData::RotateP1(double out[3], const double rotation[3], const double centre[3], int mode) const {
    point_ops::Rotate(p1, rotation, centre, mode, out);
}
void LineData::RotateP2(double out[3], const double rotation[3], const double centre[3], int mode) const {
    point_ops::Rotate(p2, rotation, centre, mode, out);
}

// Both plane values go to out[0..1] first, so a caller sees them even when the result is -1 or 0.
int LineData::ClipByPlane(double out[3], const double plane[4]) {
    const double s1 = point_ops::PlaneValue(p1, plane);
    const double s2 = point_ops::PlaneValue(p2, plane);
    out[0] = s1;
    out[1] = s2;
    if (s1 >= 0 && s2 >= 0) return -1;
    const bool firstOut = s1 > 0 && s2 < 0;
    const bool secondOut = s1 < 0 && s2 > 0;
    // Only a strict sign change moves an end. For example, values −1 and 0, or both negative,
    // return 0 with the line unchanged.
    if (!firstOut && !secondOut) return 0;
    // The constant term of the plane cancels, so this equals s1 − s2. It cannot be zero, because
    // the signs strictly differ here.
    const double denom = (p1[0] - p2[0]) * plane[0] + (p1[1] - p2[1]) * plane[1] + (p1[2] - p2[2]) * plane[2];
    // This is the fraction from p1 toward p2 at which the plane value reaches zero. For example,
    // s1 = 3 and s2 = −1 give f = 0.75.
    const double f = s1 / denom;
    double p[3];
    float c[3];
    for (int i = 0; i < 3; ++i) {
        p[i] = p1[i] + f * (p2[i] - p1[i]);
        // The colour is blended with the same fraction, so the new end keeps the gradient it had
        // along the segment.
        c[i] = static_cast<float>(c1[i] + f * (c2[i] - c1[i]));
    }
    if (firstOut) {
        SetP1(p);
        SetColour1(c);
    } else {
        SetP2(p);
        SetColour2(c);
    }
    // This replaces the two plane values stored above with the moved end's position.
    for (int i = 0; i < 3; ++i) out[i] = p[i];
    return firstOut ? 1 : 2;
}
