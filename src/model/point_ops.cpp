// Point arithmetic shared by the line and triangle value records.
#include "model/point_ops.h"

#include <algorithm>
#include <limits>

#include "model/plane_axes.h"

namespace point_ops {

namespace {

// Multiplies by the power of two that brings the largest magnitude into [0.5, 1): exact, so the
// direction is kept to the last bit.
void ScaleToUnit(double* values, int count) {
    double largest = 0;
    for (int k = 0; k < count; ++k) largest = std::max(largest, std::fabs(values[k]));
    if (largest == 0) return;
    int exponent = 0;
    std::frexp(largest, &exponent);
    for (int k = 0; k < count; ++k) values[k] = std::ldexp(values[k], -exponent);
}

}  // namespace

void FaceNormal(const double a[3], const double b[3], const double c[3], double n[3]) {
    double u[3], v[3];
    for (int k = 0; k < 3; ++k) {
        u[k] = b[k] - a[k];
        v[k] = c[k] - a[k];
    }
    if (!IsFinite(u) || !IsFinite(v)) {
        double corners[9] = {a[0], a[1], a[2], b[0], b[1], b[2], c[0], c[1], c[2]};
        ScaleToUnit(corners, 9);
        for (int k = 0; k < 3; ++k) {
            u[k] = corners[3 + k] - corners[k];
            v[k] = corners[6 + k] - corners[k];
        }
    }
    ScaleToUnit(u, 3);
    ScaleToUnit(v, 3);
    n[0] = u[1] * v[2] - u[2] * v[1];
    n[1] = u[2] * v[0] - u[0] * v[2];
    n[2] = u[0] * v[1] - u[1] * v[0];
    // A thin face's product can be tiny enough that its squares vanish.
    ScaleToUnit(n, 3);
    const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    for (int k = 0; k < 3; ++k) n[k] = length > 0 ? n[k] / length : 0.0;
}

void FlatNormal(const double a[3], const double b[3], const double c[3], float n[3]) {
    const double e1[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    const double e2[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
    n[0] = static_cast<float>(e1[1] * e2[2] - e1[2] * e2[1]);
    n[1] = static_cast<float>(e1[2] * e2[0] - e1[0] * e2[2]);
    n[2] = static_cast<float>(e1[0] * e2[1] - e1[1] * e2[0]);
    const float squares = n[0] * n[0] + n[1] * n[1] + n[2] * n[2];
    // The squares are judged, not their root: below the normal floats they have lost their digits
    // (edges near 1e-11) although the products have not, and past the float range they have no
    // value (edges of 1e10; huge ones give no products at all).
    if (std::isfinite(squares) && squares >= std::numeric_limits<float>::min()) {
        const float len = std::sqrt(squares);
        for (int k = 0; k < 3; ++k) n[k] /= len;
        return;
    }
    double unit[3];
    FaceNormal(a, b, c, unit);
    for (int k = 0; k < 3; ++k) n[k] = static_cast<float>(unit[k]);
}

void Scale(const double p[3], const double base[3], double factor, int mask, double out[3]) {
    for (int i = 0; i < 3; ++i) {
        const double d = p[i] - base[i];
        out[i] = (mask & (1 << i)) ? base[i] + factor * d : base[i] + d;
    }
}

void Mirror(const double p[3], const double line[4], const double base[3], int plane, double out[3]) {
    const PlaneAxes ax = AxesOfPlane(plane);
    const int a1 = ax.u, a2 = ax.v, a3 = ax.w;
    const double e1 = line[0], e2 = line[1], e3 = line[2], e4 = line[3];
    const double t = (p[a1] * e1 + p[a2] * e2 + p[a3] * e3) / e4;
    const double r1 = 2 * t * e1 + base[a1] - p[a1];
    const double r2 = 2 * t * e2 + base[a2] - p[a2];
    const double r3 = base[a3] + p[a3];
    out[a1] = r1;
    out[a2] = r2;
    out[a3] = r3;
}

void Rotate(const double p[3], const double rotation[3], const double centre[3], int mode, double out[3]) {
    const double cs = rotation[0], sn = rotation[1], k = rotation[2];
    const double* c = centre;
    double d[3] = {p[0], p[1], p[2]};
    if (mode >= 0 && mode <= 2)
        for (int i = 0; i < 3; ++i) d[i] = p[i] - c[i];
    double r[3];
    switch (mode) {
    case 0:
        r[0] = p[0];
        r[1] = (d[1] * cs - d[2] * sn) / k + c[1];
        r[2] = (d[2] * cs + d[1] * sn) / k + c[2];
        break;
    case 1:
        r[0] = c[0] + (d[0] * cs + d[2] * sn) / k;
        r[1] = p[1];
        r[2] = (d[2] * cs - d[0] * sn) / k + c[2];
        break;
    case 2:
        r[0] = c[0] + (d[0] * cs - d[1] * sn) / k;
        r[1] = (d[1] * cs + d[0] * sn) / k + c[1];
        r[2] = p[2];
        break;
    case 10:
        r[0] = p[0] + c[0];
        r[1] = (p[1] * cs - p[2] * sn) / k + c[1];
        r[2] = (p[2] * cs + p[1] * sn) / k + c[2];
        break;
    case 11:
        r[0] = c[0] + (p[0] * cs + p[2] * sn) / k;
        r[1] = p[1] + c[1];
        r[2] = (p[2] * cs - p[0] * sn) / k + c[2];
        break;
    case 12:
        r[0] = c[0] + (p[0] * cs - p[1] * sn) / k;
        r[1] = (p[1] * cs + p[0] * sn) / k + c[1];
        r[2] = p[2] + c[2];
        break;
    default:
        return;
    }
    for (int i = 0; i < 3; ++i) out[i] = r[i];
}

}  // namespace point_ops
