// The offset command: parallel lines and concentric arcs on the side of a point.
#include "edit_fixture.h"

namespace {

using OffsetTest = EditTest;

TEST_F(OffsetTest, LineCopyOnTheSideOfThePoint) {
    const float red[3] = {1, 0, 0}, blue[3] = {0, 0, 1};
    const int line = AddLine(0, 0, 0, 10, 0, 0, red, blue);
    Drawing.SetSnapLines(1, {line});
    PickLine(line, 5, 0);
    Engine->Execute("o");
    EXPECT_EQ(Events.History().back(), "offset");
    EXPECT_EQ(Events.Prompt(), "Select offset distance <1.000000>:");
    TypeAll({"2", "5,5"});
    ASSERT_EQ(Drawing.lines.GetCount(), 2);
    ExpectNear(1, 0, 2, 10, 2);
    const Line& copy = Drawing.lines[1];
    EXPECT_EQ(copy.c1->r, 1.0f);
    EXPECT_EQ(copy.c2->b, 1.0f);
    EXPECT_NE(Drawing.lineAttrs[1].snap, 0);
    EXPECT_EQ(Events.Prompt(), "Select Item:");
    EXPECT_TRUE(Document.SelectedLines.empty());

    // The next item; a side point on the line itself takes the right-hand side.
    PickLine(line, 5, 0);
    EXPECT_EQ(Events.Prompt(), "Select side:");
    Type("5,0");
    ExpectNear(2, 0, -2, 10, -2);
    // A number where the side is asked for.
    PickLine(line, 5, 0);
    Type("3");
    EXPECT_EQ(Events.LastHistory(), "data format not valid");
    Engine->Execute("**Cancel**");
    EXPECT_EQ(Engine->OffsetDistance, 2) << "kept for the next run";
}

TEST_F(OffsetTest, CircleGrowsOrShrinksByTheDistance) {
    struct Case {
        const char* distance;
        const char* side;
        double radius;  // 0: refused
    };
    const Case cases[] = {
        {"2", "10,0", 7}, {"2", "1,0", 3}, {"-2", "10,0", 3}, {"6", "1,0", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.distance) + " towards " + c.side);
        Drawing.Clear();
        const int circle = AddCircle(0, 0, 5);
        PickArc(circle, 5, 0);
        TypeAll({"offset", c.distance, c.side});
        if (c.radius == 0) {
            EXPECT_EQ(Events.LastHistory(), "Object not valid");
            EXPECT_EQ(Drawing.arcs.GetCount(), 1);
            EXPECT_EQ(Engine->GetStep(), 3);
        } else {
            ASSERT_EQ(Drawing.arcs.GetCount(), 2);
            EXPECT_TRUE(Drawing.arcs[1].IsCircle());
            EXPECT_NEAR(Drawing.arcs[1].GetRadius(), c.radius, 1e-12);
        }
        Engine->Execute("**Cancel**");
        Engine->ClearSelection();
    }
    // An arc keeps its sweep.
    Drawing.Clear();
    const int arc = AddArc(0, 0, 5, 0, kPi / 2);
    PickArc(arc, 5, 0);
    TypeAll({"offset", "1", "10,10"});
    ASSERT_EQ(Drawing.arcs.GetCount(), 2);
    ExpectArcDegrees(1, 0, 90);
    EXPECT_NEAR(Drawing.arcs[1].GetRadius(), 6, 1e-12);
}

TEST_F(OffsetTest, ItemsWithoutAnOffsetAreRefused) {
    const int dot = AddLine(3, 3, 3, 3);
    PickLine(dot, 3, 3);
    TypeAll({"offset", "1", "5,5"});
    EXPECT_EQ(Events.LastHistory(), "Object not valid");
    EXPECT_EQ(Drawing.lines.GetCount(), 1);
}

// A distance that cannot be measured (its square overflows) is refused at its prompt and the
// remembered one stays; so is a copy whose radius would overflow. A large distance that fits
// shows in the prompt in a short form.
TEST_F(OffsetTest, DistanceThatOverflowsIsRefusedAtItsPrompt) {
    const int line = AddLine(8.333e299, 8.333e299, 8.889e299, 8.889e299);
    PickLine(line, 5, 0);
    TypeAll({"offset", "5.556e299"});
    EXPECT_EQ(Events.LastHistory(), "Data reject");
    EXPECT_EQ(Engine->OffsetDistance, 1);
    EXPECT_EQ(Engine->GetStep(), 2);
    TypeAll({"0,0", "@1e200,0"});
    EXPECT_EQ(Events.LastHistory(), "Data reject");
    EXPECT_EQ(Engine->OffsetDistance, 1);
    EXPECT_EQ(Engine->GetStep(), 2);
    Type("1e154");
    EXPECT_EQ(Engine->OffsetDistance, 1e154);
    Type("5,5");
    EXPECT_EQ(Drawing.lines.GetCount(), 2);
    Engine->Execute("**Cancel**");
    Engine->ClearSelection();

    // Outward from a circle near the radius limit the copy's radius would pass it.
    const int circle = AddCircle(0, 0, 9e149);
    PickArc(circle, 9e149, 0);
    Engine->Execute("offset");
    EXPECT_EQ(Events.Prompt(), "Select offset distance <1e+154>:");
    Type("");
    Events.Log.clear();
    Type("3e150,0");
    EXPECT_EQ(Events.History(), (std::vector<wxString>{"3e150,0", "Data reject"}));
    EXPECT_EQ(Drawing.arcs.GetCount(), 1);
    EXPECT_EQ(Engine->GetStep(), 3);
}

// A pick where the side is asked for is not a side.
TEST_F(OffsetTest, PickAtTheSideStepIsNotFound) {
    const int a = AddLine(0, 0, 10, 0), b = AddLine(0, 5, 10, 5);
    PickLine(a, 5, 0);
    TypeAll({"offset", "2"});
    Events.Log.clear();
    PickLine(b, 5, 5);
    EXPECT_EQ(Events.History(), (std::vector<wxString>{"setSelData", "**Secondary Command not found**"}));
    EXPECT_EQ(Engine->GetStep(), 3);
    Type("5,-5");
    ASSERT_EQ(Drawing.lines.GetCount(), 3);
    ExpectNear(2, 0, -2, 10, -2);
}

TEST_F(OffsetTest, TwoPointDistanceIsMeasuredInTheViewPlane) {
    Views[0].WorkingPlane = 1;  // a Front view: its plane holds x and z
    const int line = AddLine(0, 0, 0, 10, 0, 0);
    Engine->Execute("offset");
    EXPECT_EQ(Events.Prompt(), "Select Item:");
    PickLine(line, 5, 0);
    TypeAll({"0,0,0", "0,0,5"});
    EXPECT_EQ(Engine->OffsetDistance, 5);
    EXPECT_EQ(Events.Prompt(), "Select side:");
    // Another kind picked at the later item prompt ends it.
    Type("5,0,5");
    ASSERT_EQ(Drawing.lines.GetCount(), 2);
    ExpectLine(1, 0, 0, 5, 10, 0, 5);
    const double a[3] = {20, 0, 0}, b[3] = {21, 0, 0}, c[3] = {20, 0, 1};
    Pick(2, AddTriangle(a, b, c), 20.2, 0, 0.2);
    const auto history = Events.History();
    ASSERT_GE(history.size(), 2u);
    EXPECT_EQ(history[history.size() - 2], "No lines or circle/arc selected");
    EXPECT_FALSE(Engine->IsRunning());
}

}  // namespace
