// The matrix helpers: affine products, axis rotations and the rigid inverse.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "model/matrix.h"

namespace {

// p' = M p for a column-major affine matrix.
void Apply(const double m[16], const double p[3], double out[3]) {
    for (int r = 0; r < 3; ++r) out[r] = m[r] * p[0] + m[4 + r] * p[1] + m[8 + r] * p[2] + m[12 + r];
}

void ExpectIdentity(const double m[16], double tolerance) {
    double id[16];
    Mat4Identity(id);
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(m[i], id[i], tolerance) << "element " << i;
}

}  // namespace

TEST(MatrixTest, IdentityTimesMatrixKeepsUpperRowsAndMendsLastRow) {
    double id[16], m[16], out[16];
    Mat4Identity(id);
    for (int i = 0; i < 16; ++i) m[i] = i + 1;  // last row 4, 8, 12, 16: not affine
    Mat4Multiply(id, m, out);
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 3; ++r) EXPECT_EQ(out[4 * c + r], m[4 * c + r]);
    EXPECT_EQ(out[3], 0);
    EXPECT_EQ(out[7], 0);
    EXPECT_EQ(out[11], 0);
    EXPECT_EQ(out[15], 1);
}

TEST(MatrixTest, ProductAppliesRightOperandFirst) {
    double turn[16], move[16], out[16];
    Mat4Rotation(0, 1, 1, 2, turn);  // 90° about z
    Mat4Identity(move);
    move[12] = 1, move[13] = 2, move[14] = 3;
    Mat4Multiply(move, turn, out);
    const double p[3] = {1, 0, 0};
    double q[3];
    Apply(out, p, q);
    EXPECT_DOUBLE_EQ(q[0], 1);
    EXPECT_DOUBLE_EQ(q[1], 3);
    EXPECT_DOUBLE_EQ(q[2], 3);
    Mat4Multiply(turn, move, out);  // moved first, then turned
    Apply(out, p, q);
    EXPECT_DOUBLE_EQ(q[0], -2);
    EXPECT_DOUBLE_EQ(q[1], 2);
    EXPECT_DOUBLE_EQ(q[2], 3);
}

TEST(MatrixTest, RotationsAreRightHanded) {
    struct Case {
        int axis;
        double from[3];
        double to[3];
    };
    // A quarter turn given as the direction (0, 2) with length 2.
    const Case cases[] = {
        {0, {0, 1, 0}, {0, 0, 1}},  // about x: y toward z
        {1, {0, 0, 1}, {1, 0, 0}},  // about y: z toward x
        {2, {1, 0, 0}, {0, 1, 0}},  // about z: x toward y
    };
    for (const Case& c : cases) {
        double m[16];
        Mat4Rotation(0, 2, 2, c.axis, m);
        double q[3];
        Apply(m, c.from, q);
        for (int k = 0; k < 3; ++k) EXPECT_DOUBLE_EQ(q[k], c.to[k]) << "axis " << c.axis;
        EXPECT_EQ(m[15], 1);
        EXPECT_EQ(m[12], 0);
        Mat4Rotation(1, 0, 1, c.axis, m);
        ExpectIdentity(m, 0);
    }
}

TEST(MatrixTest, RotationAboutUnknownAxisLeavesOutputUntouched) {
    for (int axis : {3, -1}) {
        double m[16];
        for (double& v : m) v = 7;
        EXPECT_EQ(Mat4Rotation(0, 1, 1, axis, m), m);
        for (double v : m) EXPECT_EQ(v, 7);
    }
}

TEST(MatrixTest, RigidInverseUndoesRotationAndTranslation) {
    const double a = 30 * M_PI / 180;
    double rz[16], rx[16], ry[16], t[16], tmp[16], tmp2[16], m[16], inv[16], prod[16];
    Mat4Rotation(std::cos(a), std::sin(a), 1, 2, rz);
    Mat4Identity(t);
    t[12] = 1, t[13] = 2, t[14] = 3;
    Mat4Multiply(t, rz, m);
    Mat4RigidInverse(m, inv);
    Mat4Multiply(inv, m, prod);
    ExpectIdentity(prod, 1e-12);
    Mat4Multiply(m, inv, prod);
    ExpectIdentity(prod, 1e-12);

    // A general turn about all three axes with its translation.
    Mat4Rotation(3, 4, 5, 0, rx);
    Mat4Rotation(-1, 2, std::sqrt(5.0), 1, ry);
    Mat4Multiply(ry, rx, tmp);
    Mat4Multiply(rz, tmp, tmp2);
    Mat4Multiply(t, tmp2, m);
    Mat4RigidInverse(m, inv);
    Mat4Multiply(inv, m, prod);
    ExpectIdentity(prod, 1e-12);
    const double p[3] = {-4, 5.5, 2};
    double q[3], back[3];
    Apply(m, p, q);
    Apply(inv, q, back);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(back[k], p[k], 1e-12);

    // In place gives the same result.
    double inPlace[16];
    std::copy(m, m + 16, inPlace);
    Mat4RigidInverse(inPlace, inPlace);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(inPlace[i], inv[i]) << i;
}
