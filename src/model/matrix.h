// 4 x 4 matrices of doubles, column-major (element 4c + r is row r of column c), translation in
// elements 12 to 14: the form the graphics library takes directly. Points multiply from the right.
#pragma once

// out = a x b for affine matrices: the last row of both is taken as 0, 0, 0, 1 and not read.
// out must be a third matrix, distinct from a and b.
void Mat4Multiply(const double a[16], const double b[16], double out[16]);

// The rotation about axis 0 (x), 1 (y) or 2 (z) whose cosine is dx / length and sine dy / length.
// Any other axis leaves out untouched. Returns out.
double* Mat4Rotation(double dx, double dy, double length, int axis, double out[16]);

// The inverse of a rotation-and-translation matrix: the rotation transposed, the translation
// turned back. Exact only when the rotation part is orthonormal. out may be a itself.
void Mat4RigidInverse(const double a[16], double out[16]);

// Sets m to the identity and returns it.
double* Mat4Identity(double m[16]);
