// A group's defaults, clearing, and the placement <-> local matrix synchronisation.
#include <gtest/gtest.h>

#include <cmath>

#include "model/group.h"
#include "model/line_data.h"
#include "model/matrix.h"
#include "model/triangle_data.h"

namespace {

// kDeg turns degrees into radians for the rotation fields.
const double kDeg = M_PI / 180.0;

// One snap line, one triangle with a normal and one outline vertex put something into every table
// that Clear is checked against, and into the region scratch.
void FillSomething(Group& g) {
    LineData l;
    l.Set(0, 0, 0, 1, 2, 3);
    l.snap = 1;
    g.AddLine(l);
    TriangleData t;
    t.SetVertex1(0, 0, 0);
    t.SetVertex2(1, 0, 0);
    t.SetVertex3(0, 1, 0);
    t.SetNormal1(0, 0, 1);
    g.AddTriangle(t);
    const double p[3] = {5, 5, 5};
    g.AddOutlineVertex(p);
}

}  // namespace

TEST(GroupLifeTest, DefaultsOfBothTypes) {
    for (int type : {0, 1}) {
        Group g(type);
        EXPECT_EQ(g.type, type);
        // Only type 1 starts with the name "Camera"; type 0 starts unnamed.
        EXPECT_EQ(g.GetName(), type == 1 ? wxString("Camera") : wxString());
        EXPECT_EQ(g.drawFlags, 15);
        EXPECT_EQ(g.state, 1);
        EXPECT_EQ(g.GetId(), 0);
        EXPECT_EQ(g.alpha, 1.0f);
        EXPECT_EQ(g.dirty, 0);
        EXPECT_EQ(g.parent, nullptr);
        for (int i = 0; i < 16; ++i) {
            // i % 5 == 0 picks 0, 5, 10 and 15, the diagonal of a 4x4 matrix, so both matrices
            // must start as the identity.
            const double id = (i % 5 == 0) ? 1.0 : 0.0;
            EXPECT_EQ(g.localMatrix[i], id);
            EXPECT_EQ(g.worldMatrix[i], id);
        }
        EXPECT_EQ(g.position[0], 0.0);
        EXPECT_EQ(g.iv.GetCount(), 0);
    }
}

TEST(GroupLifeTest, ClearEmptiesTablesButKeepsPlacement) {
    Group g(0);
    FillSomething(g);
    g.SetId(301);
    g.SetName("walls");
    g.SetBlockName(7, "doors");
    g.state = 2;
    g.drawFlags = 3;
    g.rotation[1] = 0.5;
    g.AnglesToMatrix();
    g.position[0] = 4;
    g.ApplyPosition();
    g.alpha = 0.5f;
    Group other;
    g.parent = &other;
    double local[16];
    std::copy(g.localMatrix, g.localMatrix + 16, local);

    g.Clear();
    EXPECT_EQ(g.iv.GetCount(), 0);
    EXPECT_EQ(g.colours.GetCount(), 0);
    EXPECT_EQ(g.normals.GetCount(), 0);
    EXPECT_EQ(g.texCoords.GetCount(), 0);
    EXPECT_EQ(g.lines.GetCount(), 0);
    EXPECT_EQ(g.lineAttrs.GetCount(), 0);
    EXPECT_EQ(g.triangles.GetCount(), 0);
    EXPECT_EQ(g.triangleAttrs.GetCount(), 0);
    EXPECT_EQ(g.snapLines.GetCount(), 0);
    EXPECT_EQ(g.RegionVertices().GetCount(), 1);  // the region kernel's scratch stays
    EXPECT_EQ(g.GetId(), 0);
    EXPECT_EQ(g.GetName(), "");
    EXPECT_EQ(g.BlockName(7), "");
    EXPECT_EQ(g.state, 1);
    EXPECT_EQ(g.drawFlags, 15);
    EXPECT_EQ(g.parent, nullptr);
    // Clear zeroes euler but keeps rotation, position, alpha and the local matrix.
    EXPECT_EQ(g.euler[1], 0.0);
    EXPECT_EQ(g.rotation[1], 0.5);
    EXPECT_EQ(g.position[0], 4.0);
    EXPECT_EQ(g.alpha, 0.5f);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(g.localMatrix[i], local[i]);
}

TEST(GroupLifeTest, PositionFollowsTheTranslation) {
    Group g;
    g.position[0] = 1;
    g.position[1] = -2;
    g.position[2] = 3.5;
    g.ApplyPosition();
    EXPECT_EQ(g.localMatrix[12], 1.0);
    EXPECT_EQ(g.localMatrix[13], -2.0);
    EXPECT_EQ(g.localMatrix[14], 3.5);
    g.SavePosition();
    EXPECT_EQ(g.position[1], -2.0);
    // SavePosition reads position from the matrix's translation entries: setting entry 13 to 8
    // moves position[1] from -2 to 8.
    g.localMatrix[13] = 8;
    g.SavePosition();
    EXPECT_EQ(g.position[1], 8.0);
}

TEST(GroupLifeTest, AnglesToMatrixIsRxRyRzAndLeavesTranslation) {
    Group g;
    g.localMatrix[12] = 9;
    g.localMatrix[3] = 0;
    g.rotation[0] = 30 * kDeg;
    g.rotation[1] = 10 * kDeg;
    g.rotation[2] = 20 * kDeg;
    g.AnglesToMatrix();
    double rx[16], ry[16], rz[16], xy[16], xyz[16];
    // The expected matrix is built independently as Rx·Ry·Rz from the matrix helpers.
    Mat4Rotation(std::cos(g.rotation[0]), std::sin(g.rotation[0]), 1, 0, Mat4Identity(rx));
    Mat4Rotation(std::cos(g.rotation[1]), std::sin(g.rotation[1]), 1, 1, Mat4Identity(ry));
    Mat4Rotation(std::cos(g.rotation[2]), std::sin(g.rotation[2]), 1, 2, Mat4Identity(rz));
    Mat4Multiply(rx, ry, xy);
    Mat4Multiply(xy, rz, xyz);
    // Only the nine rotation entries are compared; entry 12 must stay 9, because AnglesToMatrix
    // leaves the translation alone.
    for (int i : {0, 1, 2, 4, 5, 6, 8, 9, 10}) EXPECT_NEAR(g.localMatrix[i], xyz[i], 1e-15) << i;
    EXPECT_EQ(g.localMatrix[12], 9.0);
    EXPECT_EQ(g.euler[2], g.rotation[2]);
}

// Angles -> matrix -> angles -> matrix: the rebuilt matrix equals the first. Near y = ±90° the
// x and z angles are not unique, so the matrices are compared, and away from it the angles too.
TEST(GroupLifeTest, MatrixAnglesRoundTrip) {
    struct Case {
        double a, b, c;
        bool anglesBack;
    };
    // The cases with false sit at y = ±90° or within 0.0006° of it, where only the matrix can be
    // compared. {0,-90,0} still expects its zeros back.
    const Case cases[] = {
        {30, 10, 20, true},   {17, 90, 11, false},   {17, -90, 11, false}, {0, -90, 0, true},
        {57, -89.9994, 29, false}, {-170, 45, 179, true}, {0, 0, 0, true},  {120, 89.9994, -60, false},
    };
    for (const Case& k : cases) {
        Group g;
        g.rotation[0] = k.a * kDeg;
        g.rotation[1] = k.b * kDeg;
        g.rotation[2] = k.c * kDeg;
        g.AnglesToMatrix();
        double first[16];
        std::copy(g.localMatrix, g.localMatrix + 16, first);
        g.MatrixToAngles();
        if (k.anglesBack) {
            EXPECT_NEAR(g.rotation[0], k.a * kDeg, 1e-7) << k.a << "," << k.b << "," << k.c;
            EXPECT_NEAR(g.rotation[1], k.b * kDeg, 1e-7) << k.a << "," << k.b << "," << k.c;
            EXPECT_NEAR(g.rotation[2], k.c * kDeg, 1e-7) << k.a << "," << k.b << "," << k.c;
        }
        g.AnglesToMatrix();
        for (int i = 0; i < 16; ++i)
            EXPECT_NEAR(g.localMatrix[i], first[i], 1e-7) << k.a << "," << k.b << "," << k.c << " @" << i;
    }
}

// Two y rotations whose product carries m[8] past 1 by rounding must not give NaN.
TEST(GroupLifeTest, MatrixToAnglesSurvivesRoundingPastOne) {
    // 8° + 82° makes a 90° turn about y, so m[8] should be exactly 1. A rounded product just above
    // 1 would give NaN if it were fed unclamped to an arcsine.
    double a[16], b[16];
    Mat4Rotation(std::cos(8 * kDeg), std::sin(8 * kDeg), 1, 1, Mat4Identity(a));
    Mat4Rotation(std::cos(82 * kDeg), std::sin(82 * kDeg), 1, 1, Mat4Identity(b));
    Group g;
    Mat4Multiply(a, b, g.localMatrix);
    double first[16];
    std::copy(g.localMatrix, g.localMatrix + 16, first);
    g.MatrixToAngles();
    for (double r : g.rotation) EXPECT_FALSE(std::isnan(r));
    g.AnglesToMatrix();
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(g.localMatrix[i], first[i], 1e-7) << i;
}

// m[8] is exactly 1, so y comes back as π/2 and z is fixed at 0. x then comes from atan2(m[1],
// -m[2]) = atan2(sin 40°, cos 40°), which is 40°.
TEST(GroupLifeTest, ExactQuarterTurnAboutY) {
    Group g;
    double* m = g.localMatrix;
    // Rx(a)·Ry(90°) with a = 40°: column 0 is (0, sin a, -cos a).
    const double a = 40 * kDeg;
    m[0] = 0; m[1] = std::sin(a); m[2] = -std::cos(a);
    m[4] = 0; m[5] = std::cos(a); m[6] = std::sin(a);
    m[8] = 1; m[9] = 0; m[10] = 0;
    g.MatrixToAngles();
    EXPECT_DOUBLE_EQ(g.rotation[1], M_PI / 2);
    EXPECT_EQ(g.rotation[2], 0.0);
    EXPECT_DOUBLE_EQ(g.rotation[0], std::atan2(m[1], -m[2]));
    EXPECT_NEAR(g.rotation[0], a, 1e-15);
}
