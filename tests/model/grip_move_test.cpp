// Grip marks and the move kernel: in place (shared records follow), copies, and breaking away.
#include <gtest/gtest.h>

#include "model/group.h"
#include "test_font.h"
#include "transform_fixture.h"

using namespace transform_fixture;

namespace {

// Tests for grip marking and MoveCopy, which moves listed elements by a vector; the tests pass
// lines in its first list, texts in its third and arcs in its fourth. Type 0 moves in place, so
// records shared with unlisted elements follow. Type 1 adds moved copies, type 2 gives the moved
// ends new records so unlisted elements keep theirs, and any other type does nothing. Moved
// records that land on a still record merge with it, and null lists move the whole group; kNone is
// the empty list for kinds that are not moved.
const IndexArray kNone;

// Two lines joined at (1, 0, 0); the first is listed and its ends marked, as the grip-move
// command does.
struct JoinedLines {
    Group g;
    IndexArray first{0};
    JoinedLines() {
        // The trailing 1 makes this a snap line: the copy case finds it already in snapLines, with
        // its copy second.
        AddLine(g, {0, 0, 0}, {1, 0, 0}, 1);
        AddLine(g, {1, 0, 0}, {2, 0, 0});
        g.MarkSelectedVertices(1, first, 1);
    }
    void Move(int type) {
        const double up[3] = {0, 1, 0};
        g.MoveCopy(up, &first, &kNone, &kNone, &kNone, type, 0);
    }
};

TEST(GripMove, TheThreeFormsOnJoinedLines) {
    {
        SCOPED_TRACE("in place: the shared end drags the other line along");
        JoinedLines j;
        j.Move(0);
        ASSERT_EQ(j.g.lines.GetCount(), 2);
        EXPECT_TRUE(At(j.g.lines[0].v1, {0, 1, 0}));
        EXPECT_TRUE(At(j.g.lines[0].v2, {1, 1, 0}));
        EXPECT_EQ(j.g.lines[1].v1, j.g.lines[0].v2);
        EXPECT_TRUE(At(j.g.lines[1].v2, {2, 0, 0}));
        EXPECT_EQ(j.g.iv.GetCount(), 3);
        EXPECT_TRUE(MarksClear(j.g));
        EXPECT_TRUE(AllReferencesPooled(j.g));
    }
    {
        SCOPED_TRACE("copy: a third line, both listed lines unchanged");
        JoinedLines j;
        // The copy takes new records at the moved positions, with the source's colours, state and
        // snap flag, and is appended to snapLines after the original.
        j.Move(1);
        ASSERT_EQ(j.g.lines.GetCount(), 3);
        EXPECT_TRUE(At(j.g.lines[0].v2, {1, 0, 0}));
        EXPECT_TRUE(At(j.g.lines[1].v1, {1, 0, 0}));
        const Line& copy = j.g.lines[2];
        EXPECT_TRUE(At(copy.v1, {0, 1, 0}));
        EXPECT_TRUE(At(copy.v2, {1, 1, 0}));
        EXPECT_EQ(copy.c1->r, 1.0f);
        EXPECT_EQ(copy.c2->b, 1.0f);
        // The copy of a snap line is a snap line, listed once.
        EXPECT_EQ(j.g.lineAttrs[2].snap, 1);
        EXPECT_EQ(j.g.lineAttrs[2].state, 1);
        EXPECT_EQ(j.g.snapLines.Index(&copy), 1);
        EXPECT_EQ(j.g.snapLines.GetCount(), 2);
    }
    {
        SCOPED_TRACE("break: the other line keeps its end");
        JoinedLines j;
        j.Move(2);
        ASSERT_EQ(j.g.lines.GetCount(), 2);
        EXPECT_TRUE(At(j.g.lines[0].v1, {0, 1, 0}));
        EXPECT_TRUE(At(j.g.lines[0].v2, {1, 1, 0}));
        EXPECT_TRUE(At(j.g.lines[1].v1, {1, 0, 0}));
        EXPECT_NE(j.g.lines[1].v1, j.g.lines[0].v2);
        // (0, 0, 0) is used by nothing any more and is purged.
        EXPECT_EQ(j.g.iv.GetCount(), 4);
        EXPECT_EQ(Find(j.g, {0, 0, 0}), nullptr);
    }
    {
        SCOPED_TRACE("any other type changes nothing");
        JoinedLines j;
        j.Move(3);
        EXPECT_EQ(j.g.lines.GetCount(), 2);
        EXPECT_TRUE(At(j.g.lines[0].v1, {0, 0, 0}));
    }
}

TEST(GripMove, AMovedEndLandingOnAStillVertexMergesWithIt) {
    Group g;
    AddLine(g, {0, 0, 0}, {1, 0, 0});
    AddLine(g, {5, 5, 0}, {6, 5, 0});
    const float n[3] = {0, 0, 1};
    AddTriangle(g, {6, 5, 0}, {7, 5, 0}, {6, 6, 0}, n);
    IndexArray first{0};
    g.MarkSelectedVertices(1, first, 1);
    const double v[3] = {5, 5, 0};
    g.MoveCopy(v, &first, &kNone, &kNone, &kNone, 0, 0);
    EXPECT_EQ(g.lines[0].v1, g.lines[1].v1);
    EXPECT_EQ(g.lines[0].v2, g.lines[1].v2);
    EXPECT_EQ(g.lines[0].v2, g.triangles[0].v[0]);
    EXPECT_EQ(g.iv.GetCount(), 4);
    EXPECT_TRUE(AllReferencesPooled(g));
    EXPECT_TRUE(PoolHasNoEqualPair(g));
}

TEST(GripMove, AStripMovedOntoItselfMergesEveryStep) {
    // A chain of 200 unit lines, all listed but one so that it is not the whole group, moved by
    // exactly one step along itself: every moved record lands on the old place of the next.
    Group g;
    const int n = 200;
    for (int i = 0; i < n; ++i) AddLine(g, {double(i), 0, 0}, {double(i + 1), 0, 0});
    IndexArray listed;
    for (int i = 0; i < n - 1; ++i) listed.push_back(i);
    g.MarkSelectedVertices(1, listed, 1);
    const double step[3] = {1, 0, 0};
    // Before the move the pool holds records at x = 0 to 200. Afterwards x = 0 is gone and each of
    // x = 1 to 200 is a single record, hence n records.
    g.MoveCopy(step, &listed, &kNone, &kNone, &kNone, 0, 0);
    for (int i = 0; i < n - 1; ++i) {
        ASSERT_TRUE(At(g.lines[i].v1, {double(i + 1), 0, 0})) << i;
        ASSERT_TRUE(At(g.lines[i].v2, {double(i + 2), 0, 0})) << i;
    }
    // The unlisted last line shared the moved record at its start, which followed the chain
    // onto the still record at its end: both its ends are now that one record.
    EXPECT_EQ(g.lines[n - 2].v2, g.lines[n - 1].v1);
    EXPECT_EQ(g.lines[n - 1].v1, g.lines[n - 1].v2);
    EXPECT_EQ(g.iv.GetCount(), n);
    EXPECT_TRUE(AllReferencesPooled(g));
    EXPECT_TRUE(PoolHasNoEqualPair(g));
    EXPECT_TRUE(MarksClear(g));
}

// Unreferenced records move too and nothing is purged. The 2 line ends, the circle's centre and
// start, and (9, 9, 9) make 5 records, the last now at (10, 11, 12). Listing every element gives
// the same result as passing no lists.
TEST(GripMove, WholeGroupTranslatesEveryRecordAndPurgesNothing) {
    for (bool listed : {false, true}) {
        SCOPED_TRACE(listed ? "every element listed" : "no lists");
        Group g;
        AddLine(g, {0, 0, 0}, {1, 0, 0});
        Arc* circle = AddCircle(g, {3, 0, 0}, {4, 0, 0}, 2);
        g.AddVertex(9, 9, 9);  // referenced by nothing
        const double v[3] = {1, 2, 3};
        IndexArray one{0};
        if (listed)
            g.MoveCopy(v, &one, &kNone, &kNone, &one, 0, 0);
        else
            g.MoveCopy(v, nullptr, nullptr, nullptr, nullptr, 0, 0);
        EXPECT_EQ(g.iv.GetCount(), 5);
        EXPECT_NE(Find(g, {10, 11, 12}), nullptr);
        EXPECT_TRUE(At(g.lines[0].v2, {2, 2, 3}));
        EXPECT_TRUE(At(circle->centre, {4, 2, 3}));
        EXPECT_TRUE(circle->IsCircle());
        EXPECT_TRUE(At(&circle->Points().Next(), {5, 2, 3}));  // the drawn circle follows
        EXPECT_TRUE(AllReferencesPooled(g));
    }
}

TEST(GripMove, ACircleCentredOnAMovedEndStays) {
    Group g;
    AddLine(g, {0, 0, 0}, {2, 0, 0});
    Arc* circle = AddCircle(g, {2, 0, 0}, {3, 0, 0}, 2);
    IndexArray line{0};
    g.MarkSelectedVertices(1, line, 1);
    const double v[3] = {0, 1, 0};
    // The circle is not listed, so its centre keeps its place even though it lies where the moved
    // line end was. The line end goes to (2, 1, 0) and the circle remains a circle.
    g.MoveCopy(v, &line, &kNone, &kNone, &kNone, 0, 0);
    EXPECT_TRUE(At(g.lines[0].v2, {2, 1, 0}));
    EXPECT_TRUE(At(circle->centre, {2, 0, 0}));
    EXPECT_TRUE(At(circle->start, {3, 0, 0}));
    EXPECT_TRUE(circle->IsCircle());
    EXPECT_TRUE(AllReferencesPooled(g));
}

TEST(GripMove, ArcsFollowTheirMarkedEnds) {
    {
        SCOPED_TRACE("a line drawn to the start: the arc keeps its sweep through the moved start");
        Group g;
        Arc* arc = AddArc(g, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 2);
        AddLine(g, {1, 0, 0}, {1, -1, 0});
        IndexArray line{0};
        g.MarkSelectedVertices(1, line, 1);
        const double v[3] = {1, 0, 0};
        // The arc is unlisted, but its start is the same record as the line's first end. So the
        // start moves to (2, 0, 0), the end stays, and the centre is placed at (0.5, -0.5, 0),
        // equally far from both: 1.5² + 0.5² = 0.5² + 1.5² = 2.5.
        g.MoveCopy(v, &line, &kNone, &kNone, &kNone, 0, 1);
        EXPECT_TRUE(At(arc->start, {2, 0, 0}));
        EXPECT_TRUE(At(arc->end, {0, 1, 0}));
        EXPECT_TRUE(Near(arc->centre, {0.5, -0.5, 0}));
        EXPECT_EQ(arc->start, g.lines[0].v1);
        EXPECT_TRUE(AllReferencesPooled(g));
    }
    {
        SCOPED_TRACE("a listed arc moves whole");
        Group g;
        Arc* arc = AddArc(g, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 2);
        IndexArray one{0};
        g.MarkSelectedVertices(1, one, 7);
        AddLine(g, {7, 7, 7}, {8, 8, 8});  // keeps the call from being a whole-group move
        const double v[3] = {5, 0, 0};
        // The arc goes in the fourth list and its three records move in place. The pool stays at
        // the arc's three records plus the line's two.
        g.MoveCopy(v, &kNone, &kNone, &kNone, &one, 0, 0);
        EXPECT_TRUE(At(arc->centre, {5, 0, 0}));
        EXPECT_TRUE(At(arc->start, {6, 0, 0}));
        EXPECT_TRUE(At(arc->end, {5, 1, 0}));
        EXPECT_EQ(g.iv.GetCount(), 5);
    }
}

TEST(GripMove, CopiesAndBreaksOfCirclesAndTexts) {
    FontTestScope font;
    InstallTestFont();
    // Type 1 leaves the original circle and text at index 0 and appends the moved copies at index
    // 1. Type 2 moves the single circle and text, so the moved ones sit at index 0. Either way the
    // block ids and the text's laid-out corners travel with them.
    for (int type : {1, 2}) {
        SCOPED_TRACE(type);
        Group g;
        const double c[3] = {0, 0, 0}, s[3] = {1, 0, 0};
        const float colour[3] = {1, 1, 1};
        const uint8_t blocks[4] = {7, 0, 0, 0};
        // Start and end are the same point, which makes a full circle.
        g.AddArc(c, s, s, 2, colour, blocks);
        const double at[3] = {0, 0, 0};
        g.AddText("A", at, 1, 0, 2, 0, 2, colour, blocks, "stdtext");
        IndexArray one{0};
        const double v[3] = {0, 0, 4};
        g.MoveCopy(v, &kNone, &kNone, &one, &one, type, 0);
        const int last = type == 1 ? 1 : 0;
        ASSERT_EQ(g.arcs.GetCount(), last + 1);
        const Arc& moved = g.arcs[last];
        EXPECT_TRUE(moved.IsCircle());
        EXPECT_TRUE(At(moved.start, {1, 0, 4}));
        EXPECT_TRUE(At(moved.centre, {0, 0, 4}));
        EXPECT_EQ(g.arcAttrs[last].blockIds[0], 7);
        const CadText& text = g.texts[last];
        EXPECT_TRUE(At(text.insertion, {0, 0, 4}));
        EXPECT_EQ(text.Corners()[0].z, 4);
        EXPECT_EQ(g.textAttrs[last].blockIds[0], 7);
        if (type == 1) {
            EXPECT_TRUE(At(g.arcs[0].centre, {0, 0, 0}));
            EXPECT_TRUE(At(g.texts[0].insertion, {0, 0, 0}));
        }
        EXPECT_TRUE(AllReferencesPooled(g));
    }
}

TEST(GripMove, MarksAtAPointFindTheSharedRecord) {
    Group g;
    AddLine(g, {0, 0, 0}, {1, 0, 0});
    AddLine(g, {1, 0, 0}, {1, 1, 0});
    const float n[3] = {0, 0, 1};
    AddTriangle(g, {5, 5, 0}, {6, 5, 0}, {5, 6, 0}, n);
    AddArc(g, {3, 3, 0}, {4, 3, 0}, {3, 4, 0}, 2);
    const IndexArray lines{0, 1}, tris{0}, arcs{0};
    struct Case {
        const char* name;
        double p[3];
        Pt marked;
    };
    const Case cases[] = {
        {"a shared line end", {1, 0, 0}, {1, 0, 0}},
        {"a triangle corner", {6, 5, 0}, {6, 5, 0}},
        {"an arc end", {3, 4, 0}, {3, 4, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Marks are reset before each case, so only those set by MarkVerticesAt are counted. The
        // end shared by both lines is a single record and is counted once.
        g.MarkAllVertices(0);
        g.MarkVerticesAt(1, c.p, lines, tris, kNone, arcs);
        int count = 0;
        for (const Vertex& v : g.iv)
            if (v.grip) {
                ++count;
                EXPECT_TRUE(At(&v, c.marked));
            }
        EXPECT_EQ(count, 1);
    }
    // The arc's centre is never compared.
    g.MarkAllVertices(0);
    const double centre[3] = {3, 3, 0};
    g.MarkVerticesAt(1, centre, lines, tris, kNone, arcs);
    EXPECT_EQ(Find(g, {3, 3, 0})->grip, 0);
}

}  // namespace
