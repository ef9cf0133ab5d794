// The extend command: which boundary crossing a picked line's end moves to, and when none counts.
#include "edit_fixture.h"

namespace {

class ExtendTest : public EditTest {
protected:
    // Boundaries selected before the command, then the line picked at (x, y).
    void Extend(std::initializer_list<int> lines, std::initializer_list<int> arcs, int line, double x, double y) {
        for (int b : lines) PickLine(b, 0, 0);
        for (int a : arcs) PickArc(a, 0, 0);
        Engine->Execute("extend");
        EXPECT_EQ(Events.Prompt(), "Select object to extend:");
        PickLine(line, x, y);
    }
};

TEST_F(ExtendTest, NearestQualifyingCrossingWins) {
    // A boundary's own segment beats a nearer crossing on another boundary's extension.
    const int line = AddLine(0, 0, 3, 0);
    const int segment = AddLine(8, -1, 8, 1);
    const int extension = AddLine(5, 1, 5, 3);
    Extend({segment, extension}, {}, line, 2.5, 0);
    ExpectNear(line, 0, 0, 8, 0);
    EXPECT_EQ(LineState(line), 1);
    EXPECT_EQ(Document.SelectedLines, (IndexArray{segment, extension}));

    // A circle crossed twice beyond the end: the nearer crossing.
    Engine->Execute("**Cancel**");
    Drawing.Clear();
    Engine->ClearSelection();
    AddLine(0, 0, 3, 0);
    AddCircle(15, 0, 3);
    Extend({}, {0}, 0, 2.5, 0);
    ExpectNear(0, 0, 0, 12, 0);

    // An arc whose nearer crossing lies off it: the farther one.
    Engine->Execute("**Cancel**");
    Drawing.Clear();
    Engine->ClearSelection();
    AddLine(0, 0, 3, 0);
    AddArc(15, 0, 3, -kPi / 2, kPi / 2);
    Extend({}, {0}, 0, 2.5, 0);
    ExpectNear(0, 0, 0, 18, 0);
}

TEST_F(ExtendTest, PickAtTheMiddleSearchesCirclesBeyondEnd2Only) {
    const int line = AddLine(0, 0, 10, 0);
    const int wall = AddLine(12, -1, 12, 1);
    AddCircle(15, 0, 2);
    AddCircle(-5, 0, 2);
    Extend({wall}, {0, 1}, line, 5, 0);
    ExpectNear(line, 0, 0, 13, 0);
}

TEST_F(ExtendTest, NoGrowthIsRefused) {
    // The boundary is the line's own offset copy: the directions differ by a rounding step.
    const double x1 = 0.1, y1 = 0.2, x2 = 7.3, y2 = 3.9;
    const double du = x2 - x1, dv = y2 - y1, length = std::hypot(du, dv);
    const double nu = 2 * dv / length, nv = -2 * du / length;
    const double eu = (x2 + nu) - (x1 + nu), ev = (y2 + nv) - (y1 + nv);
    ASSERT_NE(du * ev - dv * eu, 0.0) << "the copy must be a rounding step off parallel";
    // A boundary through the end, exactly and as the nearest snap puts it.
    const double sx = 8.364614512743888, sy = 4.349599546626822;
    struct Case {
        const char* name;
        double line[4];
        double boundary[4];
    };
    const Case cases[] = {
        {"offset copy", {x1, y1, x2, y2}, {x1 + nu, y1 + nv, x2 + nu, y2 + nv}},
        {"through the end", {0, 0, 10, 0}, {10, -5, 10, 5}},
        {"snapped onto the boundary", {sx, sy - 5, sx, sy}, {0, 0, 10, 5.2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Drawing.Clear();
        Engine->ClearSelection();
        const int line = AddLine(c.line[0], c.line[1], c.line[2], c.line[3]);
        const int boundary = AddLine(c.boundary[0], c.boundary[1], c.boundary[2], c.boundary[3]);
        Events.Log.clear();
        // Picked near end 2.
        Extend({boundary}, {}, line, c.line[0] + 0.9 * (c.line[2] - c.line[0]),
               c.line[1] + 0.9 * (c.line[3] - c.line[1]));
        EXPECT_EQ(Events.LastHistory(), "Can't extend");
        ExpectNear(line, c.line[0], c.line[1], c.line[2], c.line[3], 0);
        EXPECT_EQ(LineState(line), 1);
        EXPECT_EQ(Document.SelectedLines, IndexArray{boundary});
        EXPECT_TRUE(Engine->IsRunning());
        Engine->Execute("**Cancel**");
    }
}

TEST_F(ExtendTest, BoundariesPickedInTheCommandAndItsRefusals) {
    const int line = AddLine(0, 0, 3, 0);
    const int wall = AddLine(8, -1, 8, 1);
    Engine->Execute("ex");
    EXPECT_EQ(Events.Prompt(), "Select Boundary edge(s):");
    Engine->Execute("");
    EXPECT_EQ(Events.Prompt(), "Select object to extend:");
    // An adding pick with no boundary besides itself.
    PickLine(wall, 8, 0);
    auto lastTwo = [this] {
        const auto h = Events.History();
        return h.size() < 2 ? std::vector<wxString>{} : std::vector<wxString>{h[h.size() - 2], h.back()};
    };
    EXPECT_EQ(lastTwo(), (std::vector<wxString>{"No Boundary selected", "**Cancel**"}));
    EXPECT_FALSE(Engine->IsRunning());

    Engine->Execute("ex");
    EXPECT_EQ(Events.Prompt(), "Select object to extend:");
    Events.Log.clear();
    Engine->Execute("");
    EXPECT_EQ(Events.History(), (std::vector<wxString>{"", "**Secondary Command not found**"}));
    PickLine(line, 2.5, 0);
    ExpectNear(line, 0, 0, 8, 0);
    // With boundaries enough, a pick of another kind.
    Engine->Execute("**Cancel**");
    PickLine(AddLine(9, -1, 9, 1), 9, 0);
    Engine->Execute("ex");
    const double a[3] = {20, 0, 0}, b[3] = {21, 0, 0}, c[3] = {20, 1, 0};
    const int triangle = AddTriangle(a, b, c);
    Pick(2, triangle, 20.2, 0.2);
    EXPECT_EQ(lastTwo(), (std::vector<wxString>{"No lines selected", "**Cancel**"}));
    EXPECT_FALSE(Engine->IsRunning());
}

}  // namespace
