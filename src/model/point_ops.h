// Point arithmetic shared by the line and triangle value records and the drawing commands.
#pragma once

#include <cmath>

namespace point_ops {

inline bool IsFinite(const double p[3]) {
    return std::isfinite(p[0]) && std::isfinite(p[1]) && std::isfinite(p[2]);
}

inline void Copy(const double from[3], double to[3]) {
    for (int i = 0; i < 3; ++i) to[i] = from[i];
}

inline void Plus(const double p[3], const double offset[3], double out[3]) {
    for (int i = 0; i < 3; ++i) out[i] = p[i] + offset[i];
}

inline bool Equals(const double a[3], const double b[3]) {
    return a[0] == b[0] && a[1] == b[1] && a[2] == b[2];
}

inline double PlaneValue(const double p[3], const double plane[4]) {
    return plane[0] * p[0] + plane[1] * p[1] + plane[2] * p[2] + plane[3];
}

// For each axis in mask (1 x, 2 y, 4 z) base + factor·(p − base), for the others base + (p − base).
void Scale(const double p[3], const double base[3], double factor, int mask, double out[3]);
// base + p reflected across the direction (e1, e2) of the work plane, normal-axis part kept.
void Mirror(const double p[3], const double line[4], const double base[3], int plane, double out[3]);
// Rotation (cos, sin, divisor) about X, Y, Z through centre (modes 0-2) or of a point already
// relative to it (10-12); other modes leave out untouched.
void Rotate(const double p[3], const double rotation[3], const double centre[3], int mode, double out[3]);
// The unit normal of a face with finite corners, (0, 0, 0) when it has no area. Each edge is
// scaled before the products, so no square overflows; corners so far apart that their
// difference overflows are scaled first.
void FaceNormal(const double a[3], const double b[3], const double c[3], double n[3]);
// The unit normal of a face in single precision, as a triangle keeps it: the products in float as
// triangles always were shaded, and FaceNormal where they over- or underflow, so that only a face
// without area gets (0, 0, 0) and no face a number that is not finite. The one flat normal of
// the triangle command, revolve, Normals Triangle and every face that TriangleData shades flat.
void FlatNormal(const double a[3], const double b[3], const double c[3], float n[3]);

}  // namespace point_ops
