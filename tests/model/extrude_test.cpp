// Extruding triangles and lines along a vector: boundary edges, walls, the moved top, the line
// copies that replace the old lines in the selection, and the reversed base copy.
#include <gtest/gtest.h>

#include "kernel_fixture.h"

using namespace kernel_fixture;

namespace {

// Tests for the extrusion kernel. ComputeBoundaryEdges writes into each listed triangle's index a
// three-bit mask of its edges not shared with another listed triangle. ClearEdgesOnLines drops
// drawn-edge bits where lines lie. ExtrudeSides moves the listed triangles and lines by a vector
// and builds walls along their boundary, and AddFlippedCopy adds a reversed copy of each listed
// triangle. Every test extrudes by kUp, which lifts by 2 along z, so old and moved corners differ
// only in z.
const double kUp[3] = {0, 0, 2};

TEST(ExtrudeTest, BoundaryEdgesOfListedTriangles) {
    Group g;
    AddTri(g, {0, 0, 0}, {1, 0, 0}, {0, 1, 0});
    AddTri(g, {1, 0, 0}, {1, 1, 0}, {0, 1, 0});
    AddTri(g, {5, 0, 0}, {6, 0, 0}, {5, 1, 0});
    // Only triangle 0 is listed, so its neighbour does not count. The bits map to edges as the
    // shared-edge cases below show: 1 is edge 0-1, 2 is edge 1-2, 4 is edge 2-0, and 7 means all
    // three are boundary.
    g.ComputeBoundaryEdges({0});
    EXPECT_EQ(g.triangles[0].index, 7) << "alone: every edge";
    g.ComputeBoundaryEdges({0, 1, 2});
    EXPECT_EQ(g.triangles[0].index, 1 | 4) << "edge 1-2 is shared";
    EXPECT_EQ(g.triangles[1].index, 1 | 2) << "edge 2-0 is shared";
    EXPECT_EQ(g.triangles[2].index, 7);
}

// Sharing is judged by vertex record. The second triangle gets fresh records at the coordinates of
// the first's corners, so no edge counts as shared and both masks stay 7.
TEST(ExtrudeTest, EqualCoordinatesInOtherRecordsDoNotJoin) {
    Group g;
    AddTri(g, {0, 0, 0}, {1, 0, 0}, {0, 1, 0});
    Triangle* t = g.AddEmptyTriangle();
    const double a[3] = {1, 0, 0}, b[3] = {0, 1, 0}, c[3] = {1, 1, 0};
    t->v[0] = g.AddVertexTagged(a, 0);
    t->v[1] = g.AddVertexTagged(b, 0);
    t->v[2] = g.AddVertexTagged(c, 0);
    g.ComputeBoundaryEdges({0, 1});
    EXPECT_EQ(g.triangles[0].index, 7);
    EXPECT_EQ(g.triangles[1].index, 7);
}

TEST(ExtrudeTest, DrawnEdgeBitsClearedUnderLines) {
    Group g;
    AddTri(g, {0, 0, 0}, {1, 0, 0}, {0, 1, 0});
    // The line on edge 0-1 clears 0x10 and 0x80, and the line on edge 2-0 clears 0x40. The bits 2
    // and 0x20 stay; 0x20 is on edge 1-2, which no line covers. The first line runs against the
    // triangle's corner order and still matches.
    g.triangleAttrs[0].state = 2 | 0x10 | 0x20 | 0x40 | 0x80;
    AddLine(g, {1, 0, 0}, {0, 0, 0});  // edge 0-1, reversed
    AddLine(g, {0, 1, 0}, {0, 0, 0});  // edge 2-0
    g.ClearEdgesOnLines({}, {0});
    EXPECT_EQ(g.triangleAttrs[0].state, 2 | 0x10 | 0x20 | 0x40 | 0x80) << "no lines: unchanged";
    g.ClearEdgesOnLines({0}, {0});
    EXPECT_EQ(g.triangleAttrs[0].state, 2 | 0x20 | 0x40);
    g.ClearEdgesOnLines({1}, {0});
    EXPECT_EQ(g.triangleAttrs[0].state, 2 | 0x20);
}

TEST(ExtrudeTest, SingleTriangleBecomesAPrism) {
    Group g;
    AddTri(g, {0, 0, 0}, {1, 0, 0}, {0, 1, 0});
    g.triangleAttrs[0].state = 2;
    IndexArray lines, tris{0};
    // Each of the three boundary edges gets two wall triangles. The source record is reused as the
    // top, which is why triangle 0 is checked at z = 2 and the pool holds 3 old plus 3 moved
    // corners.
    g.ExtrudeSides(kUp, lines, tris, 0);
    ASSERT_EQ(g.triangles.GetCount(), 7) << "the top and six walls";
    const Triangle& top = g.triangles[0];
    EXPECT_TRUE(At(top.v[0], 0, 0, 2) && At(top.v[1], 1, 0, 2) && At(top.v[2], 0, 1, 2));
    EXPECT_EQ(g.triangleAttrs[0].state, 2);
    EXPECT_EQ(g.iv.GetCount(), 6) << "the old corners survive only through the walls";
    for (int i = 1; i < 7; ++i) {
        const Triangle& w = g.triangles[i];
        EXPECT_EQ(w.n[0]->z, 0.0f) << "walls stand upright";
        EXPECT_NEAR(Length(*w.n[0]), 1.0, 1e-6);
        EXPECT_EQ(w.n[0], w.n[1]);
        EXPECT_EQ(g.triangleAttrs[i].state, 1);
        // A triangle wall repeats the source corners' texture coordinates at both heights.
        for (int k = 0; k < 3; ++k) {
            const Vertex* v = w.v[k];
            const float wantU = (v->x == 1) ? 1.0f : 0.0f;
            const float wantV = (v->y == 1) ? 1.0f : 0.0f;
            EXPECT_EQ(w.t[k]->u, wantU);
            EXPECT_EQ(w.t[k]->v, wantV);
        }
    }
    // Walls face outward: the wall on the edge y = 0 has the normal (0, -1, 0).
    bool found = false;
    for (int i = 1; i < 7; ++i)
        if (g.triangles[i].v[0]->y == 0 && g.triangles[i].v[1]->y == 0 && g.triangles[i].v[2]->y == 0) {
            found = true;
            EXPECT_EQ(g.triangles[i].n[0]->y, -1.0f);
        }
    EXPECT_TRUE(found);
    // Only the moved corners are left grip-marked (1); the base corners are 0.
    for (const Vertex& v : g.iv) EXPECT_EQ(v.grip, v.z == 2 ? 1 : 0);
}

TEST(ExtrudeTest, TwoTrianglesWallOnlyTheirOutline) {
    Group g;
    AddTri(g, {0, 0, 0}, {1, 0, 0}, {0, 1, 0});
    AddTri(g, {1, 0, 0}, {1, 1, 0}, {0, 1, 0});
    IndexArray lines, tris{0, 1};
    g.ExtrudeSides(kUp, lines, tris, 0);
    // The shared diagonal is interior, so only the four outline edges get walls: two tops plus 4 ×
    // 2 walls.
    EXPECT_EQ(g.triangles.GetCount(), 2 + 8);
    EXPECT_EQ(g.triangles[0].v[1], g.triangles[1].v[0]) << "the moved tops still share records";
}

TEST(ExtrudeTest, SingleLineSweepsAQuad) {
    Group g;
    AddLine(g, {0, 0, 0}, {1, 0, 0}, 1, 1, 0, 0);
    g.lineAttrs[0].state = 2;
    IndexArray lines{0}, tris;
    // ExtrudeSides appends a moved copy of each listed line and writes the copy's index into the
    // list in place of the old one. The old line drops to state 1, while the copy takes its state
    // 2 and its snap value, which adds a second snapLines entry.
    g.ExtrudeSides(kUp, lines, tris, 0);
    ASSERT_EQ(g.lines.GetCount(), 2);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], 1) << "the new line replaces the old in the list";
    EXPECT_EQ(g.lineAttrs[0].state, 1);
    EXPECT_EQ(g.lineAttrs[1].state, 2);
    EXPECT_EQ(g.lineAttrs[1].snap, 1) << "the copy keeps the snap value";
    EXPECT_EQ(g.snapLines.GetCount(), 2);
    const Line& oldLine = g.lines[0];
    const Line& newLine = g.lines[1];
    EXPECT_TRUE(At(newLine.v1, 0, 0, 2) && At(newLine.v2, 1, 0, 2));
    ASSERT_EQ(g.triangles.GetCount(), 2);
    // The wall joins the old and new lines through their very records, and its texture
    // coordinates span the unit square: u 1 at the first end, v 1 at the new position.
    for (const Triangle& t : g.triangles) {
        EXPECT_EQ(t.texture, 0);
        for (int k = 0; k < 3; ++k) {
            const Vertex* v = t.v[k];
            EXPECT_TRUE(v == oldLine.v1 || v == oldLine.v2 || v == newLine.v1 || v == newLine.v2);
            EXPECT_EQ(t.t[k]->u, v->x == 0 ? 1.0f : 0.0f);
            EXPECT_EQ(t.t[k]->v, v->z == 2 ? 1.0f : 0.0f);
            EXPECT_EQ(t.c[k]->r, 1.0f);
        }
    }
    // With counter 0 the first wall triangle runs B, B', A, where B is the old line's second end
    // and B' is its moved copy.
    EXPECT_EQ(g.triangles[0].v[0], oldLine.v2) << "even diagonal starts at B";
    EXPECT_EQ(g.triangles[0].v[1], newLine.v2) << "then B'";
}

TEST(ExtrudeTest, CounterParityChoosesTheDiagonal) {
    struct Case {
        int counter;
        bool firstEven;
    };
    for (const Case& c : {Case{0, true}, Case{1, false}}) {
        Group g;
        AddLine(g, {0, 0, 0}, {1, 0, 0});
        AddLine(g, {5, 0, 0}, {6, 0, 0});
        IndexArray lines{0, 1}, tris;
        g.ExtrudeSides(kUp, lines, tris, c.counter);
        ASSERT_EQ(g.triangles.GetCount(), 4);
        // Even: (B, B', A); odd: (B, A', A). The second corner tells them apart.
        EXPECT_EQ(g.triangles[0].v[1]->x == 1, c.firstEven) << "counter " << c.counter;
        EXPECT_EQ(g.triangles[2].v[1]->x == 6, !c.firstEven) << "counter " << c.counter;
    }
}

TEST(ExtrudeTest, FlippedBaseCopy) {
    Group g;
    TriangleData d;
    d.SetVertex1(0, 0, 0); d.SetVertex2(1, 0, 0); d.SetVertex3(0, 1, 0);
    d.SetColour1(1, 0, 0); d.SetColour2(0, 1, 0); d.SetColour3(0, 0, 1);
    d.SetNormal1(0, 0, 1); d.SetNormal2(0, 0.6f, 0.8f); d.SetNormal3(0.6f, 0, 0.8f);
    d.SetTexCoord1(0, 0); d.SetTexCoord2(1, 0); d.SetTexCoord3(0, 1);
    d.texture = 3;
    g.AddTriangle(d);
    // The copy reuses the source's vertex, colour and texture-coordinate records in corner order
    // 0, 2, 1, which reverses the winding. It gets new normals that are the negated source
    // normals, keeps the texture and takes state 1.
    g.AddFlippedCopy(kUp, {0});
    ASSERT_EQ(g.triangles.GetCount(), 2);
    const Triangle& src = g.triangles[0];
    const Triangle& copy = g.triangles[1];
    const int order[3] = {0, 2, 1};
    for (int k = 0; k < 3; ++k) {
        const int from = order[k];
        EXPECT_EQ(copy.v[k], src.v[from]);
        EXPECT_EQ(copy.c[k], src.c[from]);
        EXPECT_EQ(copy.t[k], src.t[from]);
        EXPECT_EQ(copy.n[k]->x, -src.n[from]->x);
        EXPECT_EQ(copy.n[k]->y, -src.n[from]->y);
        EXPECT_EQ(copy.n[k]->z, -src.n[from]->z);
    }
    EXPECT_EQ(copy.texture, 3);
    EXPECT_EQ(g.triangleAttrs[1].state, 1);
}

}  // namespace
