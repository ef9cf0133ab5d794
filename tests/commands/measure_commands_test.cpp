// Area and distance: the history lines they write, the plane of the viewport under the mouse and
// the outlines that have no area.
#include "command_fixture.h"

namespace {

// Adds the edges of the unit square in order. Left open, it lacks the edge from (0,1) back to
// (0,0).
void AddSquare(Group& g, bool closed) {
    const double p[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < (closed ? 4 : 3); ++i) {
        LineData d;
        d.Set(p[i][0], p[i][1], 0, p[(i + 1) % 4][0], p[(i + 1) % 4][1], 0);
        g.AddLine(d);
    }
}

// Adds two triangles that together cover the unit square, with a total area of 1.
void AddCoveringTriangles(Group& g) {
    TriangleData t;
    t.SetVertex1(0, 0, 0), t.SetVertex2(1, 0, 0), t.SetVertex3(1, 1, 0);
    g.AddTriangle(t);
    t.SetVertex1(0, 0, 0), t.SetVertex2(1, 1, 0), t.SetVertex3(0, 1, 0);
    g.AddTriangle(t);
}

}  // namespace

TEST_F(CommandTest, AreaOfAGroupInThePlaneUnderTheMouse) {
    struct Case {
        bool lines, closed, triangles;
        uint8_t plane;
        std::vector<wxString> lastLines;
    };
    // With plane 2 the square measures an area of 1 and a perimeter of 4. With plane 1 the same
    // lines give an area of 0 and a perimeter of 2, while the triangle area stays 1. Without lines
    // only the triangle area follows the header, and the open outline reports an error.
    const Case cases[] = {
        {true, true, true, 2, {"Area = 1.000000 , Perimeter = 4.000000 ,Triangles area = 1.000000"}},
        {true, true, true, 1, {"Area = 0.000000 , Perimeter = 2.000000 ,Triangles area = 1.000000"}},
        {false, false, true, 2, {"--Area--", "Triangles area = 1.000000"}},
        {true, false, false, 2, {"Error, in polygon formation, check if It is closed", "Triangles area = 0.000000"}},
    };
    for (const Case& c : cases) {
        Store.Clear();
        Group* g = Store.NewGroup();
        if (c.lines) AddSquare(*g, c.closed);
        if (c.triangles) AddCoveringTriangles(*g);
        Views[0].WorkingPlane = c.plane;
        Document.SelectedGroups = {0};
        Events.Log.clear();
        Type("area");
        const auto h = Events.History();
        ASSERT_GE(h.size(), c.lastLines.size());
        // Only the last history lines are compared, as many as the case lists.
        EXPECT_EQ(std::vector<wxString>(h.end() - static_cast<long>(c.lastLines.size()), h.end()), c.lastLines);
        EXPECT_FALSE(Engine->IsRunning());
    }
}

TEST_F(CommandTest, AreaAsksForAGroupAndIgnoresADeselectingClick) {
    // With two groups selected, area drops the selection and asks for one group. The picked group
    // 1 is empty, so its triangle area is 0.
    Group* g = Store.NewGroup();
    AddSquare(*g, true);
    Store.NewGroup();
    Document.SelectedGroups = {0, 1};
    Type("area");
    EXPECT_TRUE(Document.SelectedGroups.empty());
    EXPECT_EQ(Events.Prompt(), "Select Group with polygon:");
    PickGroup(1);
    EXPECT_EQ(Events.LastHistory(), "Triangles area = 0.000000");
    Document.SelectedGroups.clear();
    Type("area");
    Pick(4, 1, 0);  // a click that deselected
    EXPECT_TRUE(Engine->IsRunning());
    // Pick(1, 0) then writes the no-group line second to last and ends the command.
    Pick(1, 0);
    EXPECT_EQ(Events.History().end()[-2], "No Group Selected");
    EXPECT_FALSE(Engine->IsRunning());
}

TEST_F(CommandTest, DistanceBetweenTwoPointsTakesNoLevel) {
    // Only the lone 3 draws Data reject. The points 0,0,0 and 3,4,0 are 3 and 4 apart in x and y,
    // so the distance is 5, and no level is taken.
    const int depth = Engine->GetUndoIndex();
    TypeAll({"dist", "0,0,0", "u", "0,0,0", "3"});
    EXPECT_EQ(Events.LastHistory(), "Data reject");
    Type("3,4,0");
    const auto h = Events.History();
    EXPECT_EQ(h.end()[-2], "Distance= 5.000000");
    EXPECT_EQ(h.end()[-1], "dx= 3.000000, dy= 4.000000, dz= 0.000000");
    EXPECT_EQ(Engine->GetUndoIndex(), depth);
    EXPECT_FALSE(Engine->IsRunning());
}
