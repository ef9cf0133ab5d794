// Regular polygons of lines, the unit icosphere and the box.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <tuple>

#include "kernel_fixture.h"

using namespace kernel_fixture;

namespace {

const float kRed[3] = {1, 0, 0};

// Builds a square with AddCircleSegments in each plane index and checks where its corners land;
// for plane 2, a start of (1, 0, 0) goes next to (0, 1, 0), a quarter turn counter-clockwise seen
// from +z.
TEST(PrimitivesTest, PolygonCornersInEachPlane) {
    struct Case {
        int plane;
        double start[3];
        double corners[3][3];  // corners 1 .. 3 of a square about the origin
    };
    const Case cases[] = {
        {2, {1, 0, 0}, {{0, 1, 0}, {-1, 0, 0}, {0, -1, 0}}},
        {0, {0, 1, 0}, {{0, 0, 1}, {0, -1, 0}, {0, 0, -1}}},
        {1, {0, 0, 1}, {{1, 0, 0}, {0, 0, -1}, {-1, 0, 0}}},
    };
    for (const Case& c : cases) {
        Group g;
        const double centre[3] = {0, 0, 0};
        g.AddCircleSegments(centre, c.start, kRed, 4, c.plane);
        // Four segments make four lines, the last one closing the square back onto the start.
        ASSERT_EQ(g.lines.GetCount(), 4) << "plane " << c.plane;
        for (int k = 0; k < 3; ++k) {
            const Vertex* v = g.lines[k].v2;
            EXPECT_NEAR(v->x, c.corners[k][0], 1e-15) << "plane " << c.plane << " corner " << k + 1;
            EXPECT_NEAR(v->y, c.corners[k][1], 1e-15) << "plane " << c.plane << " corner " << k + 1;
            EXPECT_NEAR(v->z, c.corners[k][2], 1e-15) << "plane " << c.plane << " corner " << k + 1;
            // Compares pointers: a line's end and the next line's start must be the same vertex
            // record, not two equal records.
            EXPECT_EQ(g.lines[k + 1].v1, g.lines[k].v2) << "joined";
        }
        // The closing line ends exactly on the start point's record.
        EXPECT_EQ(g.lines[3].v2, g.lines[0].v1);
        EXPECT_TRUE(At(g.lines[3].v2, c.start[0], c.start[1], c.start[2]));
        // The lines carry kRed, so the first line's colour record must read red 1 and green 0.
        EXPECT_EQ(g.lines[0].c1->r, 1.0f);
        EXPECT_EQ(g.lines[0].c1->g, 0.0f);
    }
}

// The centre sits at z 2 and the start at z 5, in plane 2: only the start's record keeps z 5; the
// corners made by turning take the centre's z, and the closing line ends back on the start's
// record.
TEST(PrimitivesTest, PolygonStartOffThePlaneKeepsItsOwnCoordinate) {
    Group g;
    const double centre[3] = {0, 0, 2}, start[3] = {1, 0, 5};
    g.AddCircleSegments(centre, start, kRed, 3, 2);
    ASSERT_EQ(g.lines.GetCount(), 3);
    EXPECT_EQ(g.lines[0].v1->z, 5.0);
    EXPECT_EQ(g.lines[1].v1->z, 2.0);
    EXPECT_EQ(g.lines[2].v1->z, 2.0);
    EXPECT_EQ(g.lines[2].v2->z, 5.0);
}

TEST(PrimitivesTest, PolygonRefusesBadCountOrPlane) {
    struct Case {
        int count, plane, lines;
    };
    // A count of zero or less, or a plane outside 0 to 2, adds nothing; a count of 1 adds one line
    // and one vertex.
    const Case cases[] = {{0, 2, 0}, {-3, 2, 0}, {4, 3, 0}, {4, -1, 0}, {1, 2, 1}};
    for (const Case& c : cases) {
        Group g;
        const double centre[3] = {0, 0, 0}, start[3] = {1, 0, 0};
        g.AddCircleSegments(centre, start, kRed, c.count, c.plane);
        EXPECT_EQ(g.lines.GetCount(), c.lines) << c.count << " segments, plane " << c.plane;
        EXPECT_EQ(g.iv.GetCount(), c.lines) << "a single segment runs from the start to itself";
    }
}

TEST(PrimitivesTest, SphereCounts) {
    struct Case {
        int detail, vertices, triangles;
    };
    // A detail of 1 or less gives the 12 vertices and 20 triangles of the base solid; each level
    // above quarters every triangle, so detail 2 has 80 triangles and 42 vertices, and detail 3
    // has 320 and 162.
    const Case cases[] = {{1, 12, 20}, {0, 12, 20}, {-5, 12, 20}, {2, 42, 80}, {3, 162, 320}};
    for (const Case& c : cases) {
        Group g;
        const float green[3] = {0, 1, 0};
        g.AddSphere(green, c.detail);
        EXPECT_EQ(g.iv.GetCount(), c.vertices) << "detail " << c.detail;
        EXPECT_EQ(g.triangles.GetCount(), c.triangles) << "detail " << c.detail;
        EXPECT_EQ(g.normals.GetCount(), c.vertices) << "detail " << c.detail;
        // One colour and three texture coordinates serve every triangle, while each vertex has its
        // own normal.
        EXPECT_EQ(g.colours.GetCount(), 1);
        EXPECT_EQ(g.texCoords.GetCount(), 3);
    }
}

TEST(PrimitivesTest, SphereVerticesNormalsAndCorners) {
    Group g;
    const float green[3] = {0, 1, 0};
    g.AddSphere(green, 3);
    // A vertex counts as a base vertex when every coordinate is 0, ±X or ±Z; exactly 12 must be
    // found.
    const double X = 0.5257311121191336, Z = 0.8506508083520399;
    int base = 0;
    for (const Vertex& v : g.iv) {
        const double r = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
        // The tolerance is loose because vertices other than the base ones are rounded to four
        // decimals, which moves them slightly off the unit sphere.
        EXPECT_NEAR(r, 1.0, 2e-4);
        bool isBase = true;
        for (double c : {v.x, v.y, v.z}) isBase = isBase && (c == 0 || std::fabs(c) == X || std::fabs(c) == Z);
        if (isBase) {
            ++base;
            continue;
        }
        // Every other vertex has at most four decimals.
        for (double c : {v.x, v.y, v.z}) EXPECT_NEAR(c * 10000, std::round(c * 10000), 1e-6) << c;
    }
    EXPECT_EQ(base, 12);
    for (const Triangle& t : g.triangles) {
        for (int k = 0; k < 3; ++k) {
            // Each normal is the vertex position cast to float, since on a unit sphere the
            // position is already the outward direction.
            EXPECT_EQ(t.n[k]->x, static_cast<float>(t.v[k]->x));
            EXPECT_EQ(t.n[k]->z, static_cast<float>(t.v[k]->z));
            EXPECT_EQ(t.c[k], &g.colours[0]);
        }
        EXPECT_TRUE(t.t[0]->u == 0 && t.t[0]->v == 0);
        EXPECT_TRUE(t.t[1]->u == 1 && t.t[1]->v == 0);
        EXPECT_TRUE(t.t[2]->u == 0 && t.t[2]->v == 1);
        // Counter-clockwise seen from outside: the face normal points away from the centre.
        const double ax = t.v[1]->x - t.v[0]->x, ay = t.v[1]->y - t.v[0]->y, az = t.v[1]->z - t.v[0]->z;
        const double bx = t.v[2]->x - t.v[0]->x, by = t.v[2]->y - t.v[0]->y, bz = t.v[2]->z - t.v[0]->z;
        const double nx = ay * bz - az * by, ny = az * bx - ax * bz, nz = ax * by - ay * bx;
        // The cross product of the two edges from corner 0, dotted with corner 0's position from
        // the origin, must be positive.
        EXPECT_GT(nx * t.v[0]->x + ny * t.v[0]->y + nz * t.v[0]->z, 0);
    }
    // The midpoint of A and B, (-0.30902, 0.50000000000000011, 0.80902) on the sphere, is rounded
    // toward plus infinity at the fourth decimal.
    EXPECT_NE(g.iv.Find(Vertex{-0.309, 0.5001, 0.8091}), nullptr);
}

// The group already holds one triangle and one line, so the sphere's 20 triangles are at indices 1
// to 20 and must use the sphere's own green colour.
TEST(PrimitivesTest, SphereInAGroupThatAlreadyHoldsRecords) {
    Group g;
    AddTri(g, {5, 5, 5}, {6, 5, 5}, {5, 6, 5});
    AddLine(g, {9, 9, 9}, {8, 8, 8}, 0, 0.2f, 0.2f, 0.2f);
    const float green[3] = {0, 1, 0};
    g.AddSphere(green, 1);
    ASSERT_EQ(g.triangles.GetCount(), 21);
    for (int i = 1; i < 21; ++i) {
        const Triangle& t = g.triangles[i];
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(t.c[k]->g, 1.0f);
            EXPECT_EQ(t.c[k]->r, 0.0f);
            EXPECT_EQ(t.n[k]->y, static_cast<float>(t.v[k]->y));
        }
        EXPECT_TRUE(t.t[2]->u == 0 && t.t[2]->v == 1);
    }
}

// A unit box from (1, 2, 3) to (2, 3, 4) whose 12 triangles share 8 vertices, 6 normals, 4 texture
// coordinates and 1 colour.
TEST(PrimitivesTest, BoxPoolsItsRecords) {
    Group g;
    const double corner[3] = {1, 2, 3};
    g.AddBox(corner, kRed, 1, 1, 1);
    EXPECT_EQ(g.triangles.GetCount(), 12);
    EXPECT_EQ(g.iv.GetCount(), 8);
    EXPECT_EQ(g.normals.GetCount(), 6);
    EXPECT_EQ(g.texCoords.GetCount(), 4);
    EXPECT_EQ(g.colours.GetCount(), 1);
    std::set<std::tuple<double, double, double>> corners;
    for (const Vertex& v : g.iv) corners.insert({v.x, v.y, v.z});
    EXPECT_EQ(corners.count({2, 3, 4}), 1u);
    EXPECT_EQ(corners.count({1, 2, 3}), 1u);
    // Each triangle's winding agrees with its normal, which points away from the box centre.
    for (const Triangle& t : g.triangles) {
        const double ax = t.v[1]->x - t.v[0]->x, ay = t.v[1]->y - t.v[0]->y, az = t.v[1]->z - t.v[0]->z;
        const double bx = t.v[2]->x - t.v[0]->x, by = t.v[2]->y - t.v[0]->y, bz = t.v[2]->z - t.v[0]->z;
        const double nx = ay * bz - az * by, ny = az * bx - ax * bz, nz = ax * by - ay * bx;
        EXPECT_GT(nx * t.n[0]->x + ny * t.n[0]->y + nz * t.n[0]->z, 0);
        // The box centre is (1.5, 2.5, 3.5); the vector from it to corner 0 must point the same
        // way as the normal.
        const double cx = t.v[0]->x - 1.5, cy = t.v[0]->y - 2.5, cz = t.v[0]->z - 3.5;
        EXPECT_GT(cx * t.n[0]->x + cy * t.n[0]->y + cz * t.n[0]->z, 0);
        // Corner 0 and corner 2 of each triangle must point to the same normal record.
        EXPECT_EQ(t.n[0], t.n[2]);
    }
}

}  // namespace
