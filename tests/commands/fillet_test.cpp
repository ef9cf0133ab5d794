// The fillet command: corners, tangent arcs, the kept sides and the refusals.
#include "edit_fixture.h"

namespace {

class FilletTest : public EditTest {
protected:
    void Radius(const char* value) { TypeAll({"fillet", "r", value}); }
};

TEST_F(FilletTest, RadiusZeroMakesACornerOnThePickedSides) {
    const int a = AddLine(1, 0, 5, 0), b = AddLine(0, 1, 0, 5);
    Engine->Execute("f");
    EXPECT_EQ(Events.Prompt(), "Select Lines[Radius<0.000000>]:");
    PickLine(a, 4, 0);
    PickLine(b, 0, 4);
    ExpectNear(a, 0, 0, 5, 0);
    ExpectNear(b, 0, 0, 0, 5);
    EXPECT_EQ(Drawing.arcs.GetCount(), 0);
    EXPECT_TRUE(Document.SelectedLines.empty());
    EXPECT_TRUE(Engine->IsRunning()) << "ready for the next pair";

    // Lines at level 10 picked on the working plane at level 0: the side is read in the plane.
    Drawing.Clear();
    const int c = AddLine(0, 0, 10, 10, 0, 10), d = AddLine(4, -5, 10, 4, 5, 10);
    PickLine(c, 3, 0);
    PickLine(d, 4, 3);
    ExpectLine(c, 0, 0, 10, 4, 0, 10);
    ExpectLine(d, 4, 0, 10, 4, 5, 10);
}

TEST_F(FilletTest, QuarterCircleOfTheRadiusInEitherOrder) {
    struct Case {
        const char* name;
        bool reversed;
    };
    for (const Case& c : {Case{"first then second", false}, Case{"second then first", true}}) {
        SCOPED_TRACE(c.name);
        Drawing.Clear();
        const int a = AddLine(0, 0, 10, 0), b = AddLine(0, 0, 0, 10);
        Radius("1");
        EXPECT_EQ(Events.Prompt(), "Select Lines[Radius<1.000000>]:");
        if (c.reversed) {
            PickLine(b, 0, 5);
            PickLine(a, 5, 0);
        } else {
            PickLine(a, 5, 0);
            PickLine(b, 0, 5);
        }
        ExpectNear(a, 1, 0, 10, 0);
        ExpectNear(b, 0, 1, 0, 10);
        ASSERT_EQ(Drawing.arcs.GetCount(), 1);
        const Arc& arc = Drawing.arcs[0];
        EXPECT_NEAR(arc.centre->x, 1, 1e-12);
        EXPECT_NEAR(arc.centre->y, 1, 1e-12);
        EXPECT_NEAR(arc.GetRadius(), 1, 1e-12);
        EXPECT_NEAR(arc.GetAngle(2) - arc.GetAngle(1), kPi / 2, 1e-12);
        EXPECT_FLOAT_EQ(arc.colour->b, 1.0f) << "the current colour";
        Engine->Execute("**Cancel**");
    }
}

TEST_F(FilletTest, OtherPicksFilletTheOtherCorner) {
    const int a = AddLine(-10, 0, 10, 0), b = AddLine(0, -10, 0, 10);
    Radius("1");
    PickLine(a, -5, 0);
    PickLine(b, 0, -5);
    ExpectNear(a, -10, 0, -1, 0);
    ExpectNear(b, 0, -10, 0, -1);
    ASSERT_EQ(Drawing.arcs.GetCount(), 1);
    EXPECT_NEAR(Drawing.arcs[0].centre->x, -1, 1e-12);
    EXPECT_NEAR(Drawing.arcs[0].centre->y, -1, 1e-12);
}

TEST_F(FilletTest, RefusalsLeaveTheLinesAlone) {
    // A pick on the crossing itself keeps an end there: no side to fillet along.
    const int a = AddLine(0, 0, 10, 0), b = AddLine(0, 0, 0, 10);
    Radius("1");
    PickLine(a, 0, 0);
    PickLine(b, 0, 5);
    EXPECT_EQ(Events.LastHistory(), "Radius is too big, error");
    ExpectNear(a, 0, 0, 10, 0);
    EXPECT_EQ(Drawing.arcs.GetCount(), 0);
    EXPECT_FALSE(Engine->IsRunning());

    // A line and its own offset copy are parallel though their determinant is a rounding step.
    Drawing.Clear();
    Engine->ClearSelection();
    const double x1 = 0.1, y1 = 0.2, x2 = 7.3, y2 = 3.9;
    const double du = x2 - x1, dv = y2 - y1, length = std::hypot(du, dv);
    const double nu = 2 * dv / length, nv = -2 * du / length;
    const int c = AddLine(x1, y1, x2, y2), d = AddLine(x1 + nu, y1 + nv, x2 + nu, y2 + nv);
    Engine->Execute("fillet");
    PickLine(c, 3, 1);
    PickLine(d, 3, 1);
    EXPECT_EQ(Events.LastHistory(), "Lines don't intersect");
    ExpectNear(c, x1, y1, x2, y2, 0);
    EXPECT_EQ(Drawing.lines.GetCount(), 2);

    // Lines at different levels.
    Drawing.Clear();
    Engine->ClearSelection();
    const int e = AddLine(0, 0, 0, 10, 0, 0), f = AddLine(0, 0, 1, 0, 10, 1);
    Engine->Execute("fillet");
    PickLine(e, 5, 0);
    PickLine(f, 0, 5);
    EXPECT_EQ(Events.LastHistory(), "Lines must be in the same Plane");
}

TEST_F(FilletTest, OtherPicksAndTheRadiusPrompt) {
    const double p[3] = {20, 0, 0}, q[3] = {21, 0, 0}, r[3] = {20, 1, 0};
    const int triangle = AddTriangle(p, q, r);
    const int a = AddLine(1, 0, 5, 0), b = AddLine(0, 1, 0, 5);
    Pick(2, triangle, 20.2, 0.2);
    Engine->Execute("fillet");
    // Taking a preselected triangle off the selection does not count as a line of the pair.
    Pick(2, triangle, 20.2, 0.2);
    Events.Log.clear();
    Engine->Execute("");
    EXPECT_EQ(Events.History(), (std::vector<wxString>{"", "**Secondary Command not found**"}));
    PickLine(a, 4, 0);
    PickLine(b, 0, 4);
    ExpectNear(a, 0, 0, 5, 0);

    Type("R");
    EXPECT_EQ(Events.LastHistory(), "Radius");
    EXPECT_EQ(Events.Prompt(), "Enter Radius <0.000000>:");
    EXPECT_EQ(Document.InputMode, 4);
    Type("-2");
    EXPECT_EQ(Engine->FilletRadius, 2);
    EXPECT_EQ(Events.Prompt(), "Select Lines[Radius<2.000000>]:");
    EXPECT_EQ(Document.InputMode, 5);
    // Two points give their distance; Enter keeps the radius.
    TypeAll({"r", "0,0,0", "3,4,0"});
    EXPECT_EQ(Engine->FilletRadius, 5);
    TypeAll({"r", ""});
    EXPECT_EQ(Engine->FilletRadius, 5);
    EXPECT_EQ(Engine->GetStep(), 1);

    // Another kind added to the selection ends the command.
    Pick(2, triangle, 20.2, 0.2);
    EXPECT_EQ(Events.LastHistory(), "**Cancel**");
    EXPECT_FALSE(Engine->IsRunning());
}

// A radius whose circle could not be measured (its square overflows) is refused at its prompt and
// the remembered one stays; a large one that fits shows in the prompts in a short form.
TEST_F(FilletTest, RadiusThatOverflowsIsRefusedAtItsPrompt) {
    Radius("2.5");
    EXPECT_EQ(Events.Prompt(), "Select Lines[Radius<2.500000>]:");
    Type("r");
    for (const char* overflow : {"1e308", "-2e154", "@1e200,0"}) {
        SCOPED_TRACE(overflow);
        Events.Log.clear();
        if (overflow[0] == '@') Type("0,0");
        Type(overflow);
        EXPECT_EQ(Events.LastHistory(), "Data reject");
        EXPECT_EQ(Engine->FilletRadius, 2.5);
        EXPECT_EQ(Engine->GetStep(), 2);
    }
    Type("1e154");
    EXPECT_EQ(Engine->FilletRadius, 1e154);
    EXPECT_EQ(Events.Prompt(), "Select Lines[Radius<1e+154>]:");
    Type("r");
    EXPECT_EQ(Events.Prompt(), "Enter Radius <1e+154>:");
    Type("10");
    EXPECT_EQ(Events.Prompt(), "Select Lines[Radius<10.000000>]:");
}

}  // namespace
