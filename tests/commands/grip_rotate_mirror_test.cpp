// Grip rotate and mirror through the engine: typed angles, references, copies and cancel.
#include <cmath>

#include "command_fixture.h"

namespace {

// Each test starts from the one selected line with the grip base at its first end, so a turn about
// the base leaves (0,0,0) in place and only P moves.
class GripRotateTest : public CommandTest {
protected:
    // A selected line from the base (0,0,0) to P (1,0,0).
    void SetUp() override {
        MakeLine(0, 0, 0, 1, 0, 0);
        Grip(0, 0, 0);
    }
    // Reads the second vertex through the line each time, so it sees whatever vertex the line
    // points at after a command or an undo.
    const Vertex* P() const { return Drawing.lines[0].v2; }
};

TEST_F(GripRotateTest, TypedAnglesAndReferences) {
    struct Case {
        std::vector<const char*> inputs;
        double x, y, tolerance;
    };
    // These are the cosine and sine of 60 degrees. The third case turns from a reference of 30 to
    // 90 degrees, 60 in all, so P at (1,0) ends at (0.5, 0.866). The last case takes its reference
    // from (1,1) to (1,2), which is 90 degrees. Its new angle runs from the base to (0,1), also
    // 90, so P stays at (1,0).
    const double c60 = 0.5, s60 = std::sqrt(3.0) / 2;
    const Case cases[] = {
        {{"90"}, 0, 1, 0},
        {{"-90"}, 0, -1, 1e-15},
        {{"r", "30", "90"}, c60, s60, 1e-6},
        {{"r", "1,1", "1,2", "0,1"}, 1, 0, 1e-15},
    };
    // Every case selects the line and grips the base again, and its closing undo puts P back at
    // (1,0) for the next case.
    for (const Case& c : cases) {
        Document.SelectedLines = {0};
        Grip(0, 0, 0);
        Type("rotate");
        for (const char* input : c.inputs) Type(input);
        EXPECT_FALSE(Engine->IsRunning()) << c.inputs.back();
        ExpectVertex(P(), c.x, c.y, 0, c.tolerance);
        Type("u");
    }
}

// A reference of 1e41 is refused and the command stays at step 3. Then 45 is taken and the engine
// moves to step 1. Clicking the base itself gives no angle, so the engine keeps running and P does
// not move.
TEST_F(GripRotateTest, RejectsHugeReferenceAndIgnoresTheBase) {
    TypeAll({"rotate", "r"});
    EXPECT_EQ(Events.Prompt(), "Rotate (Reference):");
    // The log is cleared so that the last history line can only come from the huge value.
    Events.Log.clear();
    Type("1e41");
    EXPECT_EQ(Events.LastHistory(), "Data reject");
    EXPECT_EQ(Engine->GetStep(), 3);
    Type("45");
    EXPECT_EQ(Engine->GetStep(), 1);
    // A typed reference angle leaves the band hidden.
    EXPECT_EQ(Document.RubberBand.Shown, 0);
    EXPECT_EQ(Document.PreviewKind, 4);
    Click(0, 0, 0);
    EXPECT_TRUE(Engine->IsRunning());
    ExpectVertex(P(), 1, 0, 0);
}

TEST_F(GripRotateTest, TextInThePlaneTurnsWithIt) {
    const float white[3] = {1, 1, 1};
    const double at[3] = {1, 0, 0};
    // The text turns with the line about the base: its angle goes from 10 to 100 and its insertion
    // from (1,0,0) to (0,1,0).
    Drawing.AddText("A", at, 1, 0, 2, 10.0, 1.0, white, nullptr, "stdtext");
    Document.SelectedTexts = {0};
    TypeAll({"rotate", "90"});
    EXPECT_NEAR(Drawing.texts[0].angle, 100.0, 1e-9);
    ExpectVertex(Drawing.texts[0].insertion, 0, 1, 0);
}

TEST_F(GripRotateTest, CopiesKeepTheSource) {
    // In copy mode each angle adds a turned copy, first at 90 and then at 180, and the source
    // keeps P at (1,0,0).
    TypeAll({"rotate", "c", "90", "180"});
    EXPECT_TRUE(Engine->IsRunning());
    ASSERT_EQ(Drawing.lines.GetCount(), 3);
    ExpectVertex(Drawing.lines[1].v2, 0, 1, 0);
    ExpectVertex(Drawing.lines[2].v2, -1, 0, 0);
    ExpectVertex(P(), 1, 0, 0);
    Type("MouseRButton");
    EXPECT_EQ(Events.LastHistory(), "**Cancel**");
    // One undo removes both copies, so the copies made in one run share a single level.
    Type("u");
    EXPECT_EQ(Drawing.lines.GetCount(), 1);
}

TEST_F(GripRotateTest, MirrorAddsASetPerLineUntilCancelled) {
    Grip(0, 1, 0);
    // Gripping (0,1,0) makes that point the base. Each angle names a mirror line through it and
    // adds a mirrored copy. At 0 degrees, (0,0)-(1,0) becomes (0,2)-(1,2). At 90 degrees, (1,0)
    // goes to (-1,0).
    TypeAll({"mirror", "0", "90"});
    EXPECT_EQ(Document.PreviewKind, 10);
    ASSERT_EQ(Drawing.lines.GetCount(), 3);
    // Across y = 1, then across x = 0.
    ExpectVertex(Drawing.lines[1].v1, 0, 2, 0);
    ExpectVertex(Drawing.lines[1].v2, 1, 2, 0);
    ExpectVertex(Drawing.lines[2].v2, -1, 0, 0);
    Type("**Cancel**");
    EXPECT_EQ(Events.LastHistory(), "**Cancel**");
    EXPECT_FALSE(Engine->IsRunning());
    // A single undo takes away both mirrored copies.
    Type("u");
    EXPECT_EQ(Drawing.lines.GetCount(), 1);
}

}  // namespace
