// Explode, erase, flip, flip quad, switch and snap lines on the selection.
#include "edit_fixture.h"
#include "model/camera.h"
#include "model/circle_segments.h"

namespace {

class SelectionEditTest : public EditTest {
protected:
    // A stored group holding one ordinary line and one snap line.
    Group* GroupWithLines() {
        Group* g = Store.NewGroup();
        LineData data;
        data.Set(0, 0, 0, 1, 0, 0);
        g->AddLine(data);
        data.Set(0, 1, 0, 1, 1, 0);
        g->AddLine(data);
        g->SetSnapLines(1, {1});
        return g;
    }
    const Vertex* V(const Triangle& t, int k) const { return t.v[k]; }
};

TEST_F(SelectionEditTest, ExplodeMergesGroupsWithOrWithoutSnapLines) {
    // x keeps the group's snap line among the exploded lines, giving 2 lines; xs leaves it out,
    // giving 1.
    for (const char* word : {"x", "xs"}) {
        SCOPED_TRACE(word);
        Drawing.Clear();
        Store.Clear();
        Group* g = GroupWithLines();
        Camera* camera = Store.NewCamera();
        Pick(4, g->index, 0, 0);
        Pick(4, camera->index, 0, 0);
        Events.Log.clear();
        Engine->Execute(word);
        // Converted to std::string because == on two const char* compares pointers, not text.
        const bool keepsSnap = std::string(word) == "x";
        EXPECT_EQ(Events.History().front(), keepsSnap ? "---Explode---" : "---Explode without snap lines---");
        EXPECT_EQ(Drawing.lines.GetCount(), keepsSnap ? 2 : 1);
        // Only the group is dissolved; the camera selected with it is kept.
        ASSERT_EQ(Store.GetCount(), 1) << "the camera stays";
        EXPECT_EQ(Store.Item(0)->type, 1);
        EXPECT_EQ(Store.Item(0)->state, 1);
        EXPECT_TRUE(Document.SelectedGroups.empty());
        // Each explode reloads the group rows once and the block rows once.
        EXPECT_EQ(Events.CountMenu(ID_RELOAD_GROUP_ROWS), 1);
        EXPECT_EQ(Events.CountMenu(ID_RELOAD_BLOCK_ROWS), 1);
    }
}

// Drawn, grouped, moved, exploded: the line stays where the move put it.
TEST_F(SelectionEditTest, ExplodeOfAMovedGroupKeepsItsElementsWhereTheyAre) {
    // Draws the line (0,0)-(4,0); Enter then ends the line command.
    TypeAll({"line", "0,0", "4,0", ""});
    Pick(1, 0, 2, 0);
    Type("g");
    ASSERT_EQ(Store.GetCount(), 1);
    Pick(4, 0, 0, 0);
    TypeAll({"move", "@0,5"});
    EXPECT_EQ(Store.Item(0)->position[1], 5);
    // The move leaves the group selected.
    ASSERT_EQ(Document.SelectedGroups, IndexArray{0});
    Type("x");
    EXPECT_EQ(Store.GetCount(), 0);
    ASSERT_EQ(Drawing.lines.GetCount(), 1);
    // On explode, the group's move of (0,5) is applied to its line, which ends up at (0,5)-(4,5).
    ExpectLine(0, 0, 5, 0, 4, 5, 0);
}

// A group placed so that its elements lie beyond the numbers (a move refuses that, a file can
// hold it) stays a group, said so once.
TEST_F(SelectionEditTest, ExplodeKeepsAGroupItCannotPlace) {
    AddLine(5.556e299, 0, 0, 0);
    Pick(1, 0, 0, 0);
    Type("g");
    Pick(4, 0, 0, 0);
    // The move is refused, so the placement is set by hand below.
    TypeAll({"move", "@5.556e299,0"});
    EXPECT_EQ(Events.LastHistory(), "Data reject");
    Type("**Cancel**");
    Group* g = Store.Item(0);
    // The position is applied, the group is marked dirty and the world matrices are recomputed, in
    // that order, so the explode reads the new placement.
    g->position[0] = 5.556e299;
    g->ApplyPosition();
    g->dirty = 1;
    Store.UpdateWorldMatrices();
    Document.SelectedGroups = {0};
    Events.Log.clear();
    Type("x");
    // The explode is echoed and refused once. The group keeps its line, nothing reaches the
    // drawing, the selection is cleared and the command ends.
    EXPECT_EQ(Events.History(), (std::vector<wxString>{"---Explode---", "Data reject"}));
    ASSERT_EQ(Store.GetCount(), 1);
    EXPECT_EQ(Store.Item(0)->state, 1);
    EXPECT_EQ(Store.Item(0)->lines.GetCount(), 1);
    EXPECT_EQ(Drawing.lines.GetCount(), 0);
    EXPECT_TRUE(Document.SelectedGroups.empty());
    EXPECT_FALSE(Engine->IsRunning());
}

TEST_F(SelectionEditTest, ExplodeTurnsCirclesIntoSegmentsAndIsRefusedInGroupEdit) {
    // A circle explodes into GetCircleSegments() straight lines and is deselected.
    const int circle = AddCircle(0, 0, 5);
    PickArc(circle, 5, 0);
    Engine->Execute("x");
    EXPECT_EQ(Drawing.arcs.GetCount(), 0);
    EXPECT_EQ(Drawing.lines.GetCount(), GetCircleSegments());
    EXPECT_TRUE(Document.SelectedArcs.empty());

    Group* g = GroupWithLines();
    Pick(4, g->index, 0, 0);
    // With group edit on, x is refused and the group stays stored.
    Document.GroupEditFlag = 1;
    Events.Log.clear();
    Engine->Execute("x");
    EXPECT_EQ(Events.History(), (std::vector<wxString>{"x", "This command is not available in Group Edit Mode"}));
    EXPECT_EQ(Store.GetCount(), 1);
}

TEST_F(SelectionEditTest, EraseAtOnceOrAfterPicking) {
    Group* parent = GroupWithLines();
    Group* child = Store.NewGroup();
    Store.Link(parent, child);
    const int line = AddLine(0, 0, 1, 0);
    Pick(4, parent->index, 0, 0);
    // Erasing the parent keeps its linked child, which becomes a root with no parent.
    Engine->Execute("erase");
    ASSERT_EQ(Store.GetCount(), 1);
    EXPECT_EQ(Store.FirstRoot(), child);
    EXPECT_EQ(child->parent, nullptr);
    EXPECT_EQ(Events.CountMenu(ID_RELOAD_GROUP_ROWS), 1);
    EXPECT_FALSE(Engine->IsRunning());

    // Bare: picks, then Enter deletes; cancel deletes nothing.
    Engine->Execute("e");
    EXPECT_EQ(Events.Prompt(), "Select objects:");
    PickLine(line, 0.5, 0);
    Engine->Execute("**Cancel**");
    EXPECT_EQ(Drawing.lines.GetCount(), 1);
    Engine->ClearSelection();
    Engine->Execute("e");
    PickLine(line, 0.5, 0);
    Engine->Execute("");
    EXPECT_EQ(Drawing.lines.GetCount(), 0);
    EXPECT_TRUE(Document.SelectedLines.empty());
    // One undo level each for the group erase and the confirmed line erase.
    EXPECT_EQ(Engine->GetUndoCount(), 2) << "the cancelled erase left no level";
}

TEST_F(SelectionEditTest, FlipTwiceAndSwitchThriceRestore) {
    const int line = AddLine(0, 0, 5, 1);
    const double a[3] = {0, 0, 0}, b[3] = {1, 0, 0}, c[3] = {0, 1, 0};
    const int t = AddTriangle(a, b, c);
    const int arc = AddArc(0, 0, 2, 0, kPi / 2);
    PickLine(line, 1, 0);
    Pick(2, t, 0.2, 0.2);
    PickArc(arc, 2, 0);
    const Triangle before = Drawing.triangles[t];
    const Vertex* start = Drawing.arcs[arc].start;

    // Flip reverses the line so that v1 is at x = 5, puts the triangle's old third corner second
    // and negates its normal, and turns the quarter arc from 0–90 into 90–360 degrees.
    Engine->Execute("flip");
    EXPECT_EQ(Drawing.lines[line].v1->x, 5);
    EXPECT_EQ(Drawing.triangles[t].v[1], before.v[2]);
    EXPECT_EQ(Drawing.triangles[t].n[0]->z, -before.n[0]->z);
    ExpectArcDegrees(arc, 90, 360);
    // A second flip restores each element, and the arc gets back its original start vertex
    // pointer.
    Engine->Execute("flip");
    EXPECT_EQ(Drawing.lines[line].v1->x, 0);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(Drawing.triangles[t].v[k], before.v[k]);
    EXPECT_EQ(Drawing.triangles[t].n[0]->z, before.n[0]->z);
    EXPECT_EQ(Drawing.arcs[arc].start, start);
    EXPECT_EQ(Document.SelectedLines, IndexArray{line}) << "the selection is kept";

    // Switch rotates the triangle's corners so the old second corner comes first, and three
    // switches make a full cycle. The line and the arc change as they do under flip.
    Engine->Execute("switch");
    EXPECT_EQ(Drawing.triangles[t].v[0], before.v[1]);
    EXPECT_EQ(Drawing.lines[line].v1->x, 5);
    ExpectArcDegrees(arc, 90, 360);
    Engine->Execute("switch");
    Engine->Execute("switch");
    for (int k = 0; k < 3; ++k) EXPECT_EQ(Drawing.triangles[t].v[k], before.v[k]);

    Engine->ClearSelection();
    Events.Log.clear();
    // Flip needs a selection made before the command.
    Engine->Execute("flip");
    EXPECT_EQ(Events.History(), (std::vector<wxString>{"flip", "Select items before enter this command"}));
}

TEST_F(SelectionEditTest, FlipQuadTradesTheSharedEdge) {
    const double A[3] = {0, 0, 0}, B[3] = {1, 0, 0}, C[3] = {0, 1, 0}, D[3] = {1, 1, 0};
    auto at = [this](const Vertex* v, const double p[3]) { return v->x == p[0] && v->y == p[1] && v->z == p[2]; };
    auto expectCorners = [&](int i, const double* p, const double* q, const double* r) {
        const Triangle& t = Drawing.triangles[i];
        EXPECT_TRUE(at(t.v[0], p) && at(t.v[1], q) && at(t.v[2], r)) << "triangle " << i;
    };
    struct Case {
        const char* name;
        const double* first[3];
        const double* second[3];
        const double* result[2][3];
    };
    // With A(0,0), B(1,0), C(0,1) and D(1,1), the shared edge B–C becomes A–D in the first case,
    // and A–B becomes C–D in the second. Each triangle keeps its index.
    const Case cases[] = {
        {"edge run both ways", {A, B, C}, {C, B, D}, {{A, B, D}, {C, A, D}}},
        {"edge run the same way", {A, B, C}, {A, B, D}, {{A, D, C}, {C, B, D}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Drawing.Clear();
        Engine->ClearSelection();
        const int s = AddTriangle(c.first[0], c.first[1], c.first[2]);
        const int r = AddTriangle(c.second[0], c.second[1], c.second[2]);
        Pick(2, s, 0, 0);
        Pick(2, r, 0, 0);
        Engine->Execute("flipq");
        expectCorners(s, c.result[0][0], c.result[0][1], c.result[0][2]);
        expectCorners(r, c.result[1][0], c.result[1][1], c.result[1][2]);
    }
    // The same three vertices in both.
    Drawing.Clear();
    Engine->ClearSelection();
    // Sharing all three vertices is not the two that the quad flip needs, so it refuses and leaves
    // the first triangle as it was.
    Pick(2, AddTriangle(A, B, C), 0, 0);
    Pick(2, AddTriangle(B, C, A), 0, 0);
    Engine->Execute("flipq");
    EXPECT_EQ(Events.LastHistory(), "The triangles must share two vertexs");
    expectCorners(0, A, B, C);
    Engine->ClearSelection();
    // A single selected triangle is refused as well.
    Pick(2, 0, 0, 0);
    Engine->Execute("flipq");
    EXPECT_EQ(Events.LastHistory(), "You have to select two triangles to enter this command");
}

TEST_F(SelectionEditTest, SnapLinesAreEnteredOnce) {
    const int line = AddLine(0, 0, 1, 0);
    PickLine(line, 0.5, 0);
    Engine->Execute("snapl");
    // A second snapl on the same line adds no second entry.
    Engine->Execute("snapl");
    EXPECT_EQ(Drawing.snapLines.GetCount(), 1);
    EXPECT_NE(Drawing.lineAttrs[line].snap, 0);
    EXPECT_EQ(Events.History().back(), "--Snap line--");
}

TEST_F(SelectionEditTest, EntriesOutsideTheTablesAreIgnored) {
    const int line = AddLine(0, 0, 1, 0);
    // Indices 7 and -1 lie outside the line table and are skipped. Triangles 3 and 4 do not exist,
    // so flipq finds no pair.
    Document.SelectedLines = {line, 7, -1};
    Document.SelectedTriangles = {3, 4};
    Engine->Execute("flip");
    EXPECT_EQ(Drawing.lines[line].v1->x, 1);
    Engine->Execute("switch");
    Engine->Execute("flipq");
    EXPECT_EQ(Events.LastHistory(), "You have to select two triangles to enter this command");
    // A group index that does not exist explodes nothing, and the selection is still cleared.
    Document.SelectedGroups = {9};
    Engine->Execute("x");
    EXPECT_EQ(Store.GetCount(), 0);
    EXPECT_TRUE(Document.SelectedGroups.empty());
}

}  // namespace
