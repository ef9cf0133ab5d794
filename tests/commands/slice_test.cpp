// The slice command: lines and triangles cut by the plane of three points, the far side removed.
#include "edit_fixture.h"

namespace {

class SliceTest : public EditTest {
protected:
    // Selects the lines and triangles, then slices with the three typed points.
    void Slice(std::initializer_list<int> lines, std::initializer_list<int> triangles,
               std::initializer_list<const char*> points) {
        // Lines are picked before triangles, and everything before the command starts, because
        // slice reads the selection that already exists.
        for (int l : lines) PickLine(l, 0, 0);
        for (int t : triangles) Pick(2, t, 0, 0);
        Engine->Execute("slice");
        for (const char* p : points) Type(p);
    }
    // Twice the signed area in the X-Y plane of triangle i.
    double Winding(int i) const {
        const Triangle& t = Drawing.triangles.Item(i);
        // A positive value means counter-clockwise seen from +z: for (-1,-1), (1,-1), (0,1) it is
        // 2·2 - 1·0 = 4.
        return (t.v[1]->x - t.v[0]->x) * (t.v[2]->y - t.v[0]->y) - (t.v[2]->x - t.v[0]->x) * (t.v[1]->y - t.v[0]->y);
    }
};

TEST_F(SliceTest, LinesKeepTheNearSideOfThePlane) {
    struct Case {
        const char* name;
        std::initializer_list<const char*> points;
        double kept[4];
    };
    // The points (0,0,0), (0,1,0), (0,0,1) make the plane x = 0 and remove x >= 0, keeping
    // (-1,0)-(0,0). Swapping the last two reverses the plane's facing and keeps (0,0)-(1,0).
    const Case cases[] = {
        {"x >= 0 removed", {"0,0,0", "0,1,0", "0,0,1"}, {-1, 0, 0, 0}},
        {"the other order keeps the other side", {"0,0,0", "0,0,1", "0,1,0"}, {0, 0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Drawing.Clear();
        const int line = AddLine(-1, 0, 1, 0);
        Slice({line}, {}, c.points);
        ASSERT_EQ(Drawing.lines.GetCount(), 1);
        ExpectNear(0, c.kept[0], c.kept[1], c.kept[2], c.kept[3], 0);
        EXPECT_EQ(LineState(0), 1);
        EXPECT_FALSE(Engine->IsRunning());
        EXPECT_TRUE(Document.SelectedLines.empty());
    }
}

TEST_F(SliceTest, TrianglesBecomeTheirNearPartWithTheirFacing) {
    struct Case {
        const char* name;
        const char* at;  // a point of the plane x = const
        int triangles;
    };
    // The typed points are (c,0,0), (c,1,0) and (c,0,1), giving the plane x = c with x > c
    // removed. At 0.5 only corner (1,-1) goes, and the four-sided rest becomes two triangles. At
    // -0.5 only (-1,-1) stays, giving one triangle. At 0.9999995 the corner is only 5e-7 across,
    // so the triangle stays whole.
    const Case cases[] = {
        {"one corner removed", "0.5,0,0", 2},
        {"two corners removed", "-0.5,0,0", 1},
        {"a corner within 1e-6 across", "0.9999995,0,0", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Drawing.Clear();
        const double a[3] = {-1, -1, 0}, b[3] = {1, -1, 0}, d[3] = {0, 1, 0};
        const int t = AddTriangle(a, b, d);
        Slice({}, {t}, {c.at, "@0,1,0", "@0,-1,1"});
        ASSERT_EQ(Drawing.triangles.GetCount(), c.triangles);
        for (int i = 0; i < c.triangles; ++i) {
            // Each piece keeps the original counter-clockwise winding and lies no more than 2e-6
            // past the plane.
            EXPECT_GT(Winding(i), 0) << "triangle " << i;
            for (int k = 0; k < 3; ++k) EXPECT_LE(Drawing.triangles[i].v[k]->x, std::atof(c.at) + 2e-6);
        }
    }
    // The unchanged triangle is still the original.
    EXPECT_EQ(Drawing.triangles[0].v[1]->x, 1);
}

TEST_F(SliceTest, ElementsInAnObliquePlaneAreRemovedWithoutNewVertices) {
    const int edge = AddLine(10, 0, 0, 0, 10, 0);
    const int leaving = AddLine(10, 0, 0, 10, 10, 10);
    const int kept = AddLine(0, 0, 0, 1, 1, 1);
    const double a[3] = {10, 0, 0}, b[3] = {0, 10, 0}, c[3] = {0, 0, 10};
    const int face = AddTriangle(a, b, c);
    // The plane x+y+z = 10 holds the edge and the face, so both go. The leaving line touches the
    // plane at (10,0,0) and runs to the far side, so it goes too. The line (0,0,0)-(1,1,1) lies on
    // the kept side.
    Slice({edge, leaving, kept}, {face}, {"10,0,0", "0,10,0", "0,0,10"});
    ASSERT_EQ(Drawing.lines.GetCount(), 1);
    ExpectLine(0, 0, 0, 0, 1, 1, 1);
    EXPECT_EQ(Drawing.triangles.GetCount(), 0);
    // Only the kept line's two vertices remain: no cut vertex was made, and the removed elements'
    // vertices are gone too.
    EXPECT_EQ(Drawing.iv.GetCount(), 2);
}

TEST_F(SliceTest, ArcsAndGroupsSelectedAlongStay) {
    const int line = AddLine(-1, 0, 1, 0);
    const int arc = AddCircle(5, 5, 1);
    const double at[3] = {3, 3, 0};
    Drawing.AddText("A", at, 1, 0, 2, 0, 1, White, nullptr, "stdtext");
    Group* group = Store.NewGroup();
    Pick(6, 0, 3, 3);
    PickArc(arc, 6, 5);
    Pick(4, group->index, 0, 0);
    // Arcs, texts and groups are not sliced: they stay, with state 1, but are deselected.
    Slice({line}, {}, {"0,0,0", "0,1,0", "0,0,1"});
    EXPECT_EQ(Drawing.arcs.GetCount(), 1);
    EXPECT_EQ(Drawing.texts.GetCount(), 1);
    EXPECT_EQ(Store.GetCount(), 1);
    EXPECT_EQ(Drawing.arcAttrs[arc].state, 1);
    EXPECT_EQ(Drawing.textAttrs[0].state, 1);
    EXPECT_EQ(group->state, 1);
    EXPECT_TRUE(Document.SelectedArcs.empty() && Document.SelectedTexts.empty() && Document.SelectedGroups.empty());
}

TEST_F(SliceTest, PointsStepBackAndCancel) {
    const int line = AddLine(-1, 0, 1, 0);
    Slice({line}, {}, {"0,0,0", "0,1,0"});
    EXPECT_EQ(Events.Prompt(), "Select slice plane, Next point:");
    EXPECT_EQ(Document.RubberBand.SecondShown, 1);
    // Each u steps back one point and hides the rubber band that point drew.
    Type("u");
    EXPECT_EQ(Events.Prompt(), "Select slice plane, pickpoint 2 or [Undo]:");
    EXPECT_EQ(Document.RubberBand.SecondShown, 0);
    EXPECT_EQ(Document.RubberBand.y, 0);
    Type("U");
    EXPECT_EQ(Events.Prompt(), "Select slice plane, pickpoint 1:");
    EXPECT_EQ(Document.RubberBand.Shown, 0);
    // A bare number is not a point here and is refused, and the right button is no command at this
    // prompt.
    Type("7");
    EXPECT_EQ(Events.LastHistory(), "Data reject");
    Engine->Execute("MouseRButton");
    EXPECT_EQ(Events.LastHistory(), "**Secondary Command not found**");
    Engine->Execute("**Cancel**");
    EXPECT_EQ(Engine->GetUndoCount(), 0) << "cancel gives the level back";
    ExpectNear(0, -1, 0, 1, 0, 0);

    // Three points in a row make no plane: the model is unchanged and no level stays.
    PickLine(line, 0, 0);
    TypeAll({"slice", "0,0,0", "1,0,0", "2,0,0"});
    EXPECT_EQ(Events.LastHistory(), "Error");
    EXPECT_EQ(Engine->GetUndoCount(), 0);
    ExpectNear(0, -1, 0, 1, 0, 0);

    Engine->ClearSelection();
    Events.Log.clear();
    // With nothing selected, the command only echoes its title and asks for a selection.
    Engine->Execute("slice");
    EXPECT_EQ(Events.History(), (std::vector<wxString>{"--Slice--", "Select lines, triangles to slice before the Slice command"}));
}

// Enter cancels like Esc, each echoed as it came: Enter as an empty line.
TEST_F(SliceTest, EnterAndEscEchoTheirInput) {
    const int line = AddLine(-1, 0, 1, 0);
    for (const char* cancel : {"", "**Cancel**"}) {
        SCOPED_TRACE(cancel);
        Slice({line}, {}, {"0,0,0"});
        Events.Log.clear();
        Engine->Execute(cancel);
        EXPECT_EQ(Events.History(), (std::vector<wxString>{cancel}));
        EXPECT_FALSE(Engine->IsRunning());
        EXPECT_EQ(Engine->GetUndoCount(), 0);
    }
    ExpectNear(0, -1, 0, 1, 0, 0);
}

// A point that overflows once the typed vector is added keeps the step; the slice then goes on.
TEST_F(SliceTest, PointsThatOverflowAreRefused) {
    const int line = AddLine(-1, 0, 1, 0);
    // The second point (0,5.556e299,0) is accepted on its own; adding the same y again overflows,
    // and so does the polar form at 90 degrees.
    Slice({line}, {}, {"0,0,0", "0,5.556e299,0"});
    for (const char* overflow : {"@0,5.556e299,0", "@5.556e299<90"}) {
        Events.Log.clear();
        Type(overflow);
        EXPECT_EQ(Events.LastHistory(), "Data reject") << overflow;
        // Each refusal keeps the step reached after two points.
        EXPECT_EQ(Engine->GetStep(), 3);
    }
    // u drops the huge second point. The new points give the plane x = 0 from the first line case,
    // which keeps (-1,0)-(0,0).
    TypeAll({"u", "0,1,0", "0,0,1"});
    ASSERT_EQ(Drawing.lines.GetCount(), 1);
    ExpectNear(0, -1, 0, 0, 0);
}

}  // namespace
