// The triangle value record: corner operations, face normal and plane, and cutting by a plane.
#include <gtest/gtest.h>

#include <cmath>

#include "model/triangle_data.h"

namespace {

// A triangle whose plane values under z = 0 are the three given values.
TriangleData WithPlaneValues(double s1, double s2, double s3) {
    // Only z varies, so against kZPlane each corner's plane value is its z: (0, 0, s1), (1, 0, s2)
    // and (0, 1, s3).
    TriangleData t;
    t.SetVertex1(0, 0, s1);
    t.SetVertex2(1, 0, s2);
    t.SetVertex3(0, 1, s3);
    return t;
}

// Planes are (a, b, c, d) with value a*x + b*y + c*z + d, so this is z = 0 and a point's value is
// its z.
const double kZPlane[4] = {0, 0, 1, 0};

// Signed area of the triangle's projection on the XY plane (positive counter-clockwise).
double SignedAreaXY(const TriangleData& t) {
    // Half the 2D cross product of edges 1-2 and 1-3; for (0, 0), (4, 0), (0, 4) it is 0.5 * (4*4
    // - 0*0) = 8.
    return 0.5 * ((t.p2[0] - t.p1[0]) * (t.p3[1] - t.p1[1]) - (t.p3[0] - t.p1[0]) * (t.p2[1] - t.p1[1]));
}

}  // namespace

TEST(TriangleDataTest, NewRecordDefaults) {
    const TriangleData t;
    EXPECT_EQ(t.state, 1);
    EXPECT_EQ(t.texture, 0);
    for (const float* c : {t.c1, t.c2, t.c3})
        for (int k = 0; k < 3; ++k) EXPECT_EQ(c[k], 1.0f);
}

TEST(TriangleDataTest, CornerSettersAndComparisons) {
    TriangleData t;
    const double p[3] = {1, 2, 3};
    const float n[3] = {0, 0, 1};
    const float uv[2] = {0.25f, 0.75f};
    t.SetVertex2(p);
    t.SetNormal3(n);
    t.SetTexCoord1(uv);
    t.SetColour2(0.5f, 0.25f, 0);
    t.SetTexture(4);
    EXPECT_TRUE(t.VertexEquals2(p));
    EXPECT_FALSE(t.VertexEquals1(p));
    const double off[3] = {1, 2, 3 + 1e-12};
    EXPECT_FALSE(t.VertexEquals2(off));
    EXPECT_TRUE(t.NormalEquals3(0, 0, 1));
    EXPECT_FALSE(t.NormalEquals3(0, 0, -1));
    EXPECT_TRUE(t.TexCoordEquals1(0.25f, 0.75f));
    EXPECT_FALSE(t.TexCoordEquals2(0.25f, 0.75f));
    EXPECT_EQ(t.c2[1], 0.25f);
    EXPECT_EQ(t.texture, 4);

    double out[3];
    t.VertexPlus2(out, p);
    EXPECT_EQ(out[2], 6);
    const double base[3] = {0, 0, 0};
    t.ScaleVertex2(out, base, 3, 4);
    EXPECT_EQ(out[0], 1);
    EXPECT_EQ(out[2], 9);
    const double plane[4] = {1, 0, 0, -4};
    double dist;
    // Corner 2 (1, 2, 3) against x - 4 = 0: 1*1 - 4 = -3.
    t.VertexPlaneDistance2(dist, plane);
    EXPECT_EQ(dist, -3);
}

TEST(TriangleDataTest, NormalRotationAndMirror) {
    TriangleData t;
    t.SetNormal1(1, 0, 0);
    t.SetNormal2(0, 1, 0);
    t.SetNormal3(0, 0, 1);
    const double quarter[3] = {0, 2, 2};
    float out[3] = {9, 9, 9};
    t.RotateNormal1(out, quarter, 2);  // about z: x toward y
    EXPECT_NEAR(out[0], 0, 1e-7);
    EXPECT_NEAR(out[1], 1, 1e-7);
    t.RotateNormal2(out, quarter, 0);  // about x: y toward z
    EXPECT_NEAR(out[1], 0, 1e-7);
    EXPECT_NEAR(out[2], 1, 1e-7);
    t.RotateNormal3(out, quarter, 1);  // about y: z toward x
    EXPECT_NEAR(out[0], 1, 1e-7);
    EXPECT_NEAR(out[2], 0, 1e-7);
    float kept[3] = {9, 9, 9};
    // An axis of 12 is none of 0, 1 and 2, and the output keeps its 9s.
    t.RotateNormal3(kept, quarter, 12);
    EXPECT_EQ(kept[0], 9);

    // Across the line y = x in the XY plane; e3 is ignored for normals.
    const float diagonal[4] = {1, 1, 100, 2};
    t.MirrorNormal1(out, diagonal, 2);
    EXPECT_FLOAT_EQ(out[0], 0);
    EXPECT_FLOAT_EQ(out[1], 1);
    EXPECT_FLOAT_EQ(out[2], 0);
    t.MirrorNormal3(out, diagonal, 2);
    EXPECT_FLOAT_EQ(out[2], 1);
    // Plane 0 mirrors (y, z) and keeps x.
    const float alongY[4] = {1, 0, 0, 1};
    t.SetNormal2(0.5f, 0.6f, 0.8f);
    // (0.5, 0.6, 0.8) comes back as (0.5, 0.6, -0.8): against this line only z changes sign.
    t.MirrorNormal2(out, alongY, 0);
    EXPECT_FLOAT_EQ(out[0], 0.5f);
    EXPECT_FLOAT_EQ(out[1], 0.6f);
    EXPECT_FLOAT_EQ(out[2], -0.8f);

    double p[3];
    const double r[3] = {0, 1, 1}, c[3] = {0, 0, 0};
    t.SetVertex3(1, 0, 5);
    // Corner 3 at (1, 0, 5), turned about the origin in plane 2, lands on (0, 1, 5); z, outside
    // the plane, stays 5.
    t.RotateVertex3(p, r, c, 2);
    EXPECT_NEAR(p[0], 0, 1e-15);
    EXPECT_NEAR(p[1], 1, 1e-15);
    EXPECT_EQ(p[2], 5);
    const double line[4] = {1, 0, 0, 1};
    t.MirrorVertex3(p, line, c, 2);
    EXPECT_EQ(p[0], 1);
    EXPECT_EQ(p[1], 0);
    EXPECT_EQ(p[2], 5);
}

TEST(TriangleDataTest, FlatNormalAndPlane) {
    TriangleData t;
    t.SetVertex1(0, 0, 5);
    t.SetVertex2(2, 0, 5);
    t.SetVertex3(0, 3, 5);
    // Edges (2, 0, 0) and (0, 3, 0) cross to (0, 0, 6), which normalises to (0, 0, 1) and is
    // written to all three corners.
    t.ComputeFlatNormal();
    for (const float* n : {t.normal1, t.normal2, t.normal3}) {
        EXPECT_EQ(n[0], 0);
        EXPECT_EQ(n[1], 0);
        EXPECT_EQ(n[2], 1);
    }
    double plane[4];
    // A result of 1 comes with the plane z - 5 = 0, so c = 1 and d = -5.
    EXPECT_EQ(t.GetPlane(plane), 1);
    EXPECT_DOUBLE_EQ(plane[2], 1);
    EXPECT_DOUBLE_EQ(plane[3], -5);

    TriangleData line;
    line.SetVertex1(0, 0, 0);
    line.SetVertex2(1, 1, 1);
    line.SetVertex3(3, 3, 3);
    line.SetNormal1(9, 9, 9);
    // The corners lie on one line, so the edge cross product is zero: the preset 9s are replaced
    // (x and z read 0) and GetPlane returns 0.
    line.ComputeFlatNormal();
    EXPECT_EQ(line.normal1[0], 0);
    EXPECT_EQ(line.normal1[2], 0);
    EXPECT_EQ(line.GetPlane(plane), 0);
}

// Edges of 1e20 overflow a float's products; the normal is still the face's.
TEST(TriangleDataTest, FlatNormalOfHugeEdges) {
    // Edges (s, 0, 0) and (0, 0, s) cross to (0, -s*s, 0); s*s is past the double range for 1e200
    // and 1e308, yet the normal must come out exactly (0, -1, 0).
    for (const double size : {1e20, 1e200, 1e308}) {
        TriangleData t;
        t.SetVertex1(0, 0, 0);
        t.SetVertex2(size, 0, 0);
        t.SetVertex3(0, 0, size);
        t.ComputeFlatNormal();
        EXPECT_EQ(t.normal1[0], 0) << size;
        EXPECT_EQ(t.normal1[1], -1) << size;
        EXPECT_EQ(t.normal1[2], 0) << size;
    }
}

TEST(TriangleDataTest, ClipCodes) {
    struct Case {
        double s1, s2, s3;
        int code;
    };
    // One negative corner k gives k, two give their numbers as digits (corners 1 and 3 give 13),
    // none gives -1 even when all are zero, all three give 0; 1e-7 does not count as positive.
    const Case cases[] = {
        {-1, 1, 1, 1},  {1, -1, 1, 2},    {1, 1, -1, 3},  {1, 1, 1, -1},  {0, 0, 0, -1},
        {-1, 1e-7, -1, 0},  // the lone positive corner is within the tolerance
        {-1, 0.5, -1, 13}, {2, -1, -1, 23}, {-1, -1, 2, 12},
        {0, 5, -1, 3},  // a single negative corner comes first
        {-1, -2, -3, 0},
    };
    for (const Case& c : cases) {
        TriangleData t = WithPlaneValues(c.s1, c.s2, c.s3);
        TriangleData source;
        double values[3];
        EXPECT_EQ(t.ClipByPlane(values, kZPlane, source), c.code) << c.s1 << " " << c.s2 << " " << c.s3;
        EXPECT_EQ(values[0], c.s1);
        EXPECT_EQ(values[1], c.s2);
        EXPECT_EQ(values[2], c.s3);
        // Codes 0 and -1 cut nothing and must leave the corners where they were.
        if (c.code <= 0) {
            const TriangleData before = WithPlaneValues(c.s1, c.s2, c.s3);
            for (int k = 0; k < 3; ++k) {
                EXPECT_EQ(t.p1[k], before.p1[k]);
                EXPECT_EQ(t.p2[k], before.p2[k]);
                EXPECT_EQ(t.p3[k], before.p3[k]);
            }
        }
    }
}

TEST(TriangleDataTest, SingleCornerCutInterpolatesEverything) {
    TriangleData t = WithPlaneValues(-1, 1, 1);
    t.SetColour1(0, 0, 0);
    t.SetColour2(1, 0, 0);
    t.SetColour3(0, 3, 0);  // colours are not clamped
    t.SetNormal1(1, 0, 0);
    t.SetNormal2(0, 1, 0);
    t.SetNormal3(0, 0, 1);
    t.SetTexCoord1(0, 0);
    t.SetTexCoord2(1, 0);
    t.SetTexCoord3(0, 1);
    TriangleData source;
    double values[3];
    // Corner 1 alone is negative and stays; corners 2 and 3 move to the crossings halfway along
    // edges 1-2 and 1-3 (values -1 and 1), giving (0.5, 0, 0) and (0, 0.5, 0).
    ASSERT_EQ(t.ClipByPlane(values, kZPlane, source), 1);
    EXPECT_EQ(t.p1[2], -1);
    EXPECT_DOUBLE_EQ(t.p2[0], 0.5);
    EXPECT_DOUBLE_EQ(t.p2[2], 0);
    EXPECT_DOUBLE_EQ(t.p3[1], 0.5);
    EXPECT_DOUBLE_EQ(t.p3[2], 0);
    // Colours take the same midpoints: (0 + 1) / 2 = 0.5 on edge 1-2 and (0 + 3) / 2 = 1.5 on edge
    // 1-3.
    EXPECT_FLOAT_EQ(t.c2[0], 0.5f);
    EXPECT_FLOAT_EQ(t.c3[1], 1.5f);
    EXPECT_FLOAT_EQ(t.uv2[0], 0.5f);
    EXPECT_FLOAT_EQ(t.uv3[1], 0.5f);
    // Normals (1, 0, 0) and (0, 1, 0) average to (0.5, 0.5, 0) of length sqrt(0.5); renormalised,
    // each part is sqrt(0.5).
    const float h = static_cast<float>(std::sqrt(0.5));
    EXPECT_FLOAT_EQ(t.normal2[0], h);
    EXPECT_FLOAT_EQ(t.normal2[1], h);
    EXPECT_FLOAT_EQ(t.normal3[0], h);
    EXPECT_FLOAT_EQ(t.normal3[2], h);
}

TEST(TriangleDataTest, OppositeCornerNormalsGiveTheFaceNormal) {
    // Corners 1 and 2 carry opposite normals; the cut lands half way between them.
    TriangleData t;
    t.SetVertex1(0, 0, 0);
    t.SetVertex2(2, 0, 0);
    t.SetVertex3(0, 2, 0);
    t.SetNormal1(1, 0, 0);
    t.SetNormal2(-1, 0, 0);
    t.SetNormal3(1, 0, 0);
    const double plane[4] = {1, 0, 0, -1};  // x = 1
    TriangleData source;
    double values[3];
    // Against x = 1 the corners give -1, 1, -1, so corners 1 and 3 are negative: code 13.
    ASSERT_EQ(t.ClipByPlane(values, plane, source), 13);
    for (const float* n : {t.normal1, t.normal2, t.normal3})
        for (int k = 0; k < 3; ++k) EXPECT_TRUE(std::isfinite(n[k]));
    EXPECT_DOUBLE_EQ(t.p2[0], 1);
    EXPECT_DOUBLE_EQ(t.p2[1], 1);
    // Halfway between (-1, 0, 0) and (1, 0, 0) lies the zero vector, which has no direction; the
    // normal taken is the face's (0, 0, 1), from edges (2, 0, 0) and (0, 2, 0).
    EXPECT_EQ(t.normal2[0], 0);
    EXPECT_EQ(t.normal2[2], 1);
    // Corner 2 is now the crossing on edge 2-3; the piece holds the crossing on edge 1-2.
    TriangleData piece;
    piece.BuildClipPiece(values, plane, source, t, 13);
    // Edge 1-2 runs from (0, 0) to (2, 0), so it crosses x = 1 at (1, 0); the normals there cancel
    // too and again give (0, 0, 1).
    EXPECT_DOUBLE_EQ(piece.p2[0], 1);
    EXPECT_DOUBLE_EQ(piece.p2[1], 0);
    EXPECT_EQ(piece.normal2[0], 0);
    EXPECT_EQ(piece.normal2[1], 0);
    EXPECT_EQ(piece.normal2[2], 1);
}

TEST(TriangleDataTest, QuadrilateralCutsCoverTheNegativeSideAndKeepWinding) {
    // Triangle of area 8 cut by x = 1: 3.5 lies on the negative side (x < 1).
    struct Case {
        double a[2], b[2], c[2];
        int code;
    };
    // Corner values are x - 1, so the two corners at x = 0 are the negative ones and name the
    // code, whatever the order or winding.
    const Case cases[] = {
        {{0, 0}, {4, 0}, {0, 4}, 13},
        {{4, 0}, {0, 4}, {0, 0}, 23},
        {{0, 4}, {0, 0}, {4, 0}, 12},
        {{0, 0}, {0, 4}, {4, 0}, 12},  // clockwise
    };
    const double plane[4] = {1, 0, 0, -1};
    for (const Case& c : cases) {
        TriangleData t;
        t.SetVertex1(c.a[0], c.a[1], 0);
        t.SetVertex2(c.b[0], c.b[1], 0);
        t.SetVertex3(c.c[0], c.c[1], 0);
        t.SetTexture(3);
        t.ComputeFlatNormal();
        // The whole triangle's signed area, 8 or -8 for the clockwise case, against which both
        // parts' winding is checked.
        const double before = SignedAreaXY(t);
        TriangleData source;
        double values[3];
        ASSERT_EQ(t.ClipByPlane(values, plane, source), c.code);
        TriangleData piece;
        // Set before the build, so the check below shows the piece keeps this state rather than
        // taking t's.
        piece.state = 2;
        piece.BuildClipPiece(values, plane, source, t, c.code);
        const double a1 = SignedAreaXY(t), a2 = SignedAreaXY(piece);
        EXPECT_GT(a1 * before, 0) << c.code;
        EXPECT_GT(a2 * before, 0) << c.code;
        // The part of the triangle with x < 1 is the strip under y = 4 - x from 0 to 1: 4 - 0.5 =
        // 3.5.
        EXPECT_NEAR(std::fabs(a1 + a2), 3.5, 1e-12) << c.code;
        for (const TriangleData* r : {&t, &piece})
            for (const double* p : {r->p1, r->p2, r->p3}) EXPECT_LE(p[0], 1 + 1e-12);
        EXPECT_EQ(piece.texture, 3);
        EXPECT_EQ(piece.state, 2);
        EXPECT_EQ(piece.normal1[2], t.normal2[2]);
    }
}

TEST(TriangleDataTest, ClipPieceForOtherCodesOnlyTakesTheTexture) {
    TriangleData clipped = WithPlaneValues(-1, 1, 1);
    clipped.SetTexture(7);
    TriangleData source, piece;
    piece.SetVertex1(9, 9, 9);
    const double values[3] = {-1, 1, 1};
    // Code 1 leaves a single triangle, so no second piece is built: only the texture is copied and
    // corner 1 keeps its 9.
    piece.BuildClipPiece(values, kZPlane, source, clipped, 1);
    EXPECT_EQ(piece.texture, 7);
    EXPECT_EQ(piece.p1[0], 9);
}
