// Deleting elements, purging records nothing uses, and renumbering.
#include <gtest/gtest.h>

#include "model/group.h"
#include "model/line_data.h"
#include "model/triangle_data.h"
#include "test_font.h"

namespace {

void AddLine(Group& g, double x1, double y1, double x2, double y2, int snap = 0, float red = 1) {
    LineData d;
    d.Set(x1, y1, 0, x2, y2, 0);
    d.SetColour1(red, 1, 1);
    d.SetColour2(red, 1, 1);
    d.snap = snap;
    g.AddLine(d);
}

void AddTriangle(Group& g, double x, float nz, float u) {
    TriangleData t;
    t.SetVertex1(x, 0, 0);
    t.SetVertex2(x + 1, 0, 0);
    t.SetVertex3(x, 1, 0);
    t.SetNormal1(0, 0, nz);
    t.SetNormal2(0, 0, nz);
    t.SetNormal3(0, 0, nz);
    t.SetTexCoord1(u, 0);
    t.SetTexCoord2(u, 1);
    t.SetTexCoord3(u, 2);
    g.AddTriangle(t);
}

}  // namespace

TEST(GroupPurgeTest, DeletedLineKeepsASharedEnd) {
    Group g;
    AddLine(g, 0, 0, 1, 0);
    AddLine(g, 1, 0, 2, 0, 0, 0.5f);
    ASSERT_EQ(g.iv.GetCount(), 3);
    Vertex* shared = g.lines[0].v2;
    // The second argument is the purge flag: with 1 the deleted line's records that nothing else
    // uses are removed, so the far end (2,0) goes and the shared end (1,0) stays.
    g.DeleteLine(1, 1);
    EXPECT_EQ(g.lines.GetCount(), 1);
    EXPECT_EQ(g.lineAttrs.GetCount(), 1);
    ASSERT_EQ(g.iv.GetCount(), 2);
    // The shared end is now second of the two, after (0,0), so the pool stays in coordinate order
    // after the purge.
    EXPECT_EQ(g.iv.Index(shared), 1);
    // The first line's colour (1,1,1) survives; only the (0.5,1,1) colour belonged to the deleted
    // line alone.
    EXPECT_EQ(g.colours.GetCount(), 1);  // the half-red colour went with the line
    // Purging works through marks on the records and leaves every mark back at zero when it is
    // done.
    for (const Vertex& v : g.iv) EXPECT_EQ(v.mark, 0);
}

// Each pass builds the same group: one triangle, one arc and one text, plus one unused record in
// every pool. It then deletes one of the three elements with purging on.
TEST(GroupPurgeTest, WhichPoolsEachDeletePurges) {
    FontTestScope scope;
    InstallTestFont();
    const float white[3] = {1, 1, 1};
    const double c[3] = {10, 0, 0}, s[3] = {11, 0, 0};
    for (int kind = 0; kind < 3; ++kind) {
        Group g;
        AddTriangle(g, 0, 1, 0);
        g.AddArc(c, s, s, 2, white, nullptr);
        g.AddText("A", s, 1, 0, 2, 0, 1, white, nullptr, "stdtext");
        g.AddNormal(9, 9, 9);  // orphans of every pool
        g.AddTexCoord(9, 9);
        g.AddColour(0.25f, 0, 0);
        g.AddVertex(-5, -5, -5);
        switch (kind) {
        case 0: g.DeleteArc(0, 1); break;
        case 1: g.DeleteText(0, 1); break;
        case 2: g.DeleteTriangle(0, 1); break;
        }
        const bool triangle = kind == 2;
        // Both normals are the triangle's shared (0,0,1) and the unused (9,9,9). The unused one is
        // purged, so only a triangle delete empties the pool; the same holds for the three uvs
        // plus the unused uv.
        EXPECT_EQ(g.normals.GetCount(), triangle ? 0 : 2) << kind;
        EXPECT_EQ(g.texCoords.GetCount(), triangle ? 0 : 4) << kind;
        // One colour record is left each time, whichever element went; the unused (0.25,0,0) is
        // always removed.
        EXPECT_EQ(g.colours.GetCount(), 1) << kind;
        // Left: the corners (3), the arc's centre and start (2; the start is also the text's
        // insertion) minus what the deleted element alone used; the orphan is gone.
        const int vertices[3] = {4, 5, 2};
        // Traced: deleting the arc frees only its centre (3 corners + start = 4). Deleting the
        // text frees nothing, because its insertion point is the arc's start (5). Deleting the
        // triangle frees its corners (2).
        EXPECT_EQ(g.iv.GetCount(), vertices[kind]) << kind;
        EXPECT_EQ(g.iv.Find(Vertex{-5, -5, -5}), nullptr);
    }
}

// DeleteSelected removes the elements whose state is 2 and ignores which positions the lists name.
// It then clears every list it was given and purges.
TEST(GroupPurgeTest, DeleteSelectedGoesByStateAndEmptiesLists) {
    FontTestScope scope;
    InstallTestFont();
    Group g;
    for (int i = 0; i < 4; ++i) AddLine(g, i, 0, i, 1, i == 1 ? 1 : 0);
    for (int i = 0; i < 3; ++i) AddTriangle(g, 10 * i, static_cast<float>(i), static_cast<float>(i));
    const float white[3] = {1, 1, 1};
    const double p[3] = {50, 0, 0}, q[3] = {51, 0, 0};
    g.AddArc(p, q, q, 2, white, nullptr);
    g.AddArc(q, p, p, 2, white, nullptr);
    g.AddText("A", p, 1, 0, 2, 0, 1, white, nullptr, "stdtext");
    g.lineAttrs[1].state = 2;  // the snap line, not listed
    g.lineAttrs[3].state = 2;
    g.triangleAttrs[0].state = 2;
    g.arcAttrs[1].state = 2;
    // Every listed position is in state 1, so none of them is deleted.
    IndexArray selLines{0, 2}, selTris{1}, selTexts{0}, selArcs{0};  // listed but in state 1

    g.DeleteSelected(&selLines, &selTris, &selTexts, &selArcs);
    EXPECT_TRUE(selLines.empty());
    EXPECT_TRUE(selTris.empty());
    EXPECT_TRUE(selTexts.empty());
    EXPECT_TRUE(selArcs.empty());
    ASSERT_EQ(g.lines.GetCount(), 2);
    EXPECT_EQ(g.lines[0].v1->x, 0.0);
    EXPECT_EQ(g.lines[1].v1->x, 2.0);
    EXPECT_EQ(g.lineAttrs.GetCount(), 2);
    EXPECT_EQ(g.snapLines.GetCount(), 0);
    ASSERT_EQ(g.triangles.GetCount(), 2);
    EXPECT_EQ(g.triangles[0].v[0]->x, 10.0);
    EXPECT_EQ(g.triangleAttrs.GetCount(), 2);
    EXPECT_EQ(g.texts.GetCount(), 1);
    ASSERT_EQ(g.arcs.GetCount(), 1);
    EXPECT_EQ(g.arcs[0].centre->x, 50.0);
    EXPECT_EQ(g.arcAttrs.GetCount(), 1);
    // Purged afterwards: the first triangle's normal (z 0) and uvs are gone.
    EXPECT_EQ(g.normals.GetCount(), 2);
    EXPECT_EQ(g.texCoords.GetCount(), 6);
    // Lines x=0 and x=2 (4), triangles at 10 and 20 (6), arc centre and start (2).
    EXPECT_EQ(g.iv.GetCount(), 12);
    // Null lists are allowed.
    g.DeleteSelected(nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(g.lines.GetCount(), 2);
}

// Snap lines are kept as Line pointers in snapLines, and they must follow deletions.
TEST(GroupPurgeTest, DeletedSnapLineLeavesTheSnapList) {
    Group g;
    AddLine(g, 0, 0, 1, 0, 1);
    AddLine(g, 0, 1, 1, 1, 1);
    AddLine(g, 0, 2, 1, 2, 0);
    ASSERT_EQ(g.snapLines.GetCount(), 2);
    Line* second = g.lines.Ptr(1);
    g.DeleteLine(0, 0);
    ASSERT_EQ(g.snapLines.GetCount(), 1);
    EXPECT_EQ(g.snapLines[0], second);
    EXPECT_EQ(g.iv.GetCount(), 6);  // no purge asked for
    // After the first delete, position 1 holds the y=2 line, which has snap 0.
    g.DeleteLine(1, 0);             // an ordinary line
    EXPECT_EQ(g.snapLines.GetCount(), 1);
}

// For every kind, a position below zero, one past the end, or far past it leaves the group
// unchanged. This also holds when the kind's table is empty, as for arcs and texts here.
TEST(GroupPurgeTest, DeletesOutsideTheTableDoNothing) {
    Group g;
    AddLine(g, 0, 0, 1, 0);
    AddTriangle(g, 0, 1, 0);
    for (int pos : {-1, 1, 5}) {
        g.DeleteLine(pos, 1);
        g.DeleteTriangle(pos, 1);
        g.DeleteArc(pos, 1);
        g.DeleteText(pos, 1);
    }
    EXPECT_EQ(g.lines.GetCount(), 1);
    EXPECT_EQ(g.triangles.GetCount(), 1);
    EXPECT_EQ(g.iv.GetCount(), 3);
}

TEST(GroupPurgeTest, TexCoordPurgeRenumbersColourPurgeDoesNot) {
    Group g;
    // The default nz 1 normal is shared by both triangles, so only the uvs differ between them.
    AddTriangle(g, 0, 1, 0);  // uvs (0,0) (0,1) (0,2)
    AddTriangle(g, 5, 1, 3);  // uvs (3,0) (3,1) (3,2)
    AddLine(g, 0, 9, 1, 9, 0, 0.1f);
    AddLine(g, 0, 8, 1, 8, 0, 0.2f);
    // The three colours are the triangles' shared colour plus the two line colours, red 0.1 and
    // 0.2.
    ASSERT_EQ(g.colours.GetCount(), 3);
    // No purge here, so the explicit PurgeTexCoords below does the removal.
    g.DeleteTriangle(0, 0);
    g.PurgeTexCoords();
    ASSERT_EQ(g.texCoords.GetCount(), 3);
    for (int i = 0; i < 3; ++i) {
        // The texture-coordinate purge renumbers what remains: (3,0) (3,1) (3,2) now carry indices
        // 0, 1 and 2.
        EXPECT_EQ(g.texCoords[i].index, i);
        EXPECT_EQ(g.texCoords[i].u, 3.0f);
    }
    g.DeleteLine(0, 0);
    g.PurgeColours();
    ASSERT_EQ(g.colours.GetCount(), 2);
    EXPECT_EQ(g.colours[1].r, 0.2f);
    // The colour purge removes red 0.1 but leaves the 0.2 record's index at 2.
    EXPECT_EQ(g.colours[1].index, 2);  // stale until a renumbering
    // The purged colour is no longer found; adding it again appends.
    EXPECT_EQ(g.AddColour(0.1f, 1, 1)->index, 2);
    EXPECT_EQ(g.colours.GetCount(), 3);
}

// With no elements, every pooled record is unused, so a purge removes all of them except a record
// whose mark is already set.
TEST(GroupPurgeTest, PurgeOfAGroupWithoutElementsFreesEverything) {
    Group g;
    g.AddVertex(1, 2, 3);
    g.AddNormal(0, 1, 0);
    g.AddColour(1, 0, 0);
    g.AddTexCoord(1, 1);
    Vertex* pinned = g.AddVertex(4, 4, 4);
    pinned->mark = 1;  // a mark left set by a caller keeps its record this once
    g.Purge();
    EXPECT_EQ(g.iv.GetCount(), 1);
    // The purge clears the mark it spared, so the next purge removes that vertex.
    EXPECT_EQ(pinned->mark, 0);
    EXPECT_EQ(g.normals.GetCount(), 0);
    EXPECT_EQ(g.colours.GetCount(), 0);
    EXPECT_EQ(g.texCoords.GetCount(), 0);
    g.Purge();
    EXPECT_EQ(g.iv.GetCount(), 0);
}

TEST(GroupPurgeTest, RenumberWritesOnlyTheKindsAsked) {
    Group g;
    AddLine(g, 0, 0, 1, 0);
    AddLine(g, 0, 1, 1, 1);
    AddTriangle(g, 0, 1, 0);
    AddTriangle(g, 3, 1, 0);
    for (Line& l : g.lines) l.index = -7;
    for (Triangle& t : g.triangles) t.index = -7;
    for (Vertex& v : g.iv) v.index = -7;
    for (Normal& n : g.normals) n.index = -7;
    // This mask writes line and triangle indices and leaves vertices and normals at -7.
    g.Renumber(0x30 | 0x100);
    EXPECT_EQ(g.lines[1].index, 1);
    EXPECT_EQ(g.triangles[1].index, 1);
    EXPECT_EQ(g.triangles[0].index, 0);
    for (const Vertex& v : g.iv) EXPECT_EQ(v.index, -7);
    for (const Normal& n : g.normals) EXPECT_EQ(n.index, -7);
    // This mask writes vertex and normal indices in pool order, 0 to count-1.
    g.Renumber(1 | 4);
    for (int i = 0; i < g.iv.GetCount(); ++i) EXPECT_EQ(g.iv[i].index, i);
    EXPECT_EQ(g.normals[0].index, 0);
}
