// The origin-offset command: stored coordinates move against the new origin, groups through
// their placements, and the inputs that change nothing.
#include "command_fixture.h"

TEST_F(CommandTest, OriginOffsetMovesEverythingAgainstThePickedPoint) {
    AddLine(10, 5, 0, 11, 5, 0);
    Group* g = Store.NewGroup();
    const double at[3] = {2, 0, 0};
    g->SetPosition(at);
    Store.UpdateWorldMatrices();
    Type("oriset");
    EXPECT_EQ(Events.Prompt(), "<Current offset 0.000000,0.000000,0.000000> pickpoint:");
    // The picked point becomes the origin: the line (10,5,0)-(11,5,0) moves to (0,0,0)-(1,0,0),
    // and the group placed at (2,0,0) moves to (-8,-5,0).
    Click(10, 5, 0);
    EXPECT_FALSE(Engine->IsRunning());
    EXPECT_EQ(Document.OriginOffset[0], 10);
    EXPECT_EQ(Document.OriginOffset[1], 5);
    ExpectLine(0, 0, 0, 0, 1, 0, 0);
    EXPECT_DOUBLE_EQ(g->position[0], -8);
    EXPECT_DOUBLE_EQ(g->position[1], -5);
    EXPECT_EQ(g->wholeGroupTransform, 0);

    // A relative offset of zero leaves the origin and the coordinates unchanged.
    TypeAll({"oriset", "@0,0,0"});
    EXPECT_FALSE(Engine->IsRunning());
    EXPECT_EQ(Document.OriginOffset[0], 10);
    ExpectLine(0, 0, 0, 0, 1, 0, 0);

    // A lone number is not a point and an infinite coordinate is refused, so the command stays at
    // its prompt until Enter cancels it.
    TypeAll({"oriset", "7"});
    EXPECT_EQ(Events.LastHistory(), "Data reject");
    Click(HUGE_VAL, 0, 0);
    EXPECT_EQ(Events.LastHistory(), "Data reject");
    EXPECT_EQ(Document.OriginOffset[0], 10);
    Type("");
    EXPECT_EQ(Events.LastHistory(), "**Cancel**");
    EXPECT_FALSE(Engine->IsRunning());
}
