// The four matrix helpers of the group tree, snapping and previews.
#include "model/matrix.h"

#include <algorithm>

void Mat4Multiply(const double a[16], const double b[16], double out[16]) {
    // Every matrix here is affine, so the last row is skipped on both sides.
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
            out[4 * c + r] = a[r] * b[4 * c] + a[4 + r] * b[4 * c + 1] + a[8 + r] * b[4 * c + 2];
    out[3] = out[7] = out[11] = 0;
    for (int r = 0; r < 3; ++r)
        out[12 + r] = a[r] * b[12] + a[4 + r] * b[13] + a[8 + r] * b[14] + a[12 + r];
    out[15] = 1;
}

double* Mat4Rotation(double dx, double dy, double length, int axis, double out[16]) {
    if (axis < 0 || axis > 2) return out;
    const double c = dx / length;
    const double s = dy / length;
    std::fill(out, out + 16, 0.0);
    out[15] = 1;
    switch (axis) {
    case 0:
        out[0] = 1;
        out[5] = c;
        out[6] = s;
        out[9] = -s;
        out[10] = c;
        break;
    case 1:
        out[5] = 1;
        out[0] = c;
        out[2] = -s;
        out[8] = s;
        out[10] = c;
        break;
    default:
        out[10] = 1;
        out[0] = c;
        out[1] = s;
        out[4] = -s;
        out[5] = c;
        break;
    }
    return out;
}

void Mat4RigidInverse(const double a[16], double out[16]) {
    // Built aside first, so that out may be a itself.
    double r[16];
    for (int c = 0; c < 3; ++c)
        for (int row = 0; row < 3; ++row) r[4 * c + row] = a[4 * row + c];
    r[3] = r[7] = r[11] = 0;
    const double t0 = a[12], t1 = a[13], t2 = a[14];
    for (int i = 0; i < 3; ++i) r[12 + i] = -(t0 * a[4 * i] + t1 * a[4 * i + 1] + t2 * a[4 * i + 2]);
    r[15] = 1;
    std::copy(r, r + 16, out);
}

double* Mat4Identity(double m[16]) {
    std::fill(m, m + 16, 0.0);
    m[0] = m[5] = m[10] = m[15] = 1;
    return m;
}
