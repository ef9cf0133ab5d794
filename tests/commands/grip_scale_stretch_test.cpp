// Grip scale and stretch through the engine: axes, measured factors, references, copies, the
// ways scale ends and what each leaves in the undo ring; the stretch of a shared end.
#include "command_fixture.h"
#include "model/font_file.h"

namespace {

class GripScaleTest : public CommandTest {
protected:
    // A selected line (1,1,0)-(2,3,0), base at the origin, active half-height 10 (R = 5).
    void SetUp() override {
        MakeLine(1, 1, 0, 2, 3, 0);
        Grip(0, 0, 0);
    }
};

// Only x is scaled about the base at the origin. With a factor of 2, (1,1) goes to (2,1) and (2,3)
// goes to (4,3), and y is kept.
TEST_F(GripScaleTest, AxisOptionScalesOneAxis) {
    TypeAll({"scale", "x"});
    EXPECT_EQ(Events.LastHistory(), "Scale in X");
    EXPECT_EQ(Events.Prompt(), "Scale [Basepoint/Copy/Reference/X/Y/Z/XY/XZ/YZ/All](X):");
    EXPECT_EQ(Document.PreviewParam, 1);
    Type("2");
    ExpectLine(0, 2, 1, 0, 4, 3, 0);
    EXPECT_FALSE(Engine->IsRunning());
}

TEST_F(GripScaleTest, MeasuredFactors) {
    // Traced: a point 10 from the base over R = 5 gives 2, and a reference of 4 with a new length
    // of 8 gives 2. The relative point @3,4,0 is 5 from the base and 10,0 is 10 from it. The
    // points (1,1) and (1,4) are 3 apart, and (0,6) is 6 from the base.
    struct Case {
        std::vector<const char*> inputs;
    };
    // Each gives the factor 2.
    const Case cases[] = {
        {{"10,0"}},
        {{"r", "4", "8,0"}},
        {{"r", "@3,4,0", "10,0"}},
        {{"r", "1,1", "1,4", "0,6"}},
    };
    for (const Case& c : cases) {
        Document.SelectedLines = {0};
        Grip(0, 0, 0);
        Type("scale");
        // The preview's first value is R, the length that a picked distance is measured against.
        EXPECT_EQ(Document.PreviewValues[0], 5);
        for (const char* input : c.inputs) Type(input);
        EXPECT_FALSE(Engine->IsRunning()) << c.inputs.front();
        ExpectLine(0, 2, 2, 0, 4, 6, 0);
        Type("u");
    }
}

// When nothing was done, Esc gives back the level the command opened and clears the selection.
// Once a copy exists, the level stays and the selection is kept, and one undo removes the copy.
TEST_F(GripScaleTest, EscapeGivesTheLevelBackOnlyWhenNothingWasCopied) {
    Document.SelectedLines = {0};
    Type("scale");
    const int changes = Engine->GetUndoIndex();
    Type("**Cancel**");
    EXPECT_EQ(Engine->GetUndoIndex(), changes - 1);
    EXPECT_TRUE(Document.SelectedLines.empty());

    Document.SelectedLines = {0};
    TypeAll({"scale", "c", "10,0"});
    ASSERT_EQ(Drawing.lines.GetCount(), 2);
    const int withCopy = Engine->GetUndoIndex();
    Type("**Cancel**");
    EXPECT_EQ(Events.LastHistory(), "**Cancel**");
    EXPECT_EQ(Engine->GetUndoIndex(), withCopy);
    EXPECT_EQ(Document.SelectedLines, IndexArray{0});
    Type("u");
    EXPECT_EQ(Drawing.lines.GetCount(), 1);
}

TEST_F(GripScaleTest, RightButtonEndsQuietlyKeepingTheCopy) {
    TypeAll({"scale", "c", "10,0"});
    Events.Log.clear();
    // The right button ends scale without writing a history line. The copy at index 1 holds the
    // scaled line, and one undo removes it.
    Type("MouseRButton");
    EXPECT_TRUE(Events.History().empty());
    EXPECT_FALSE(Engine->IsRunning());
    ASSERT_EQ(Drawing.lines.GetCount(), 2);
    ExpectLine(1, 2, 2, 0, 4, 6, 0);
    Type("u");
    EXPECT_EQ(Drawing.lines.GetCount(), 1);
}

TEST_F(GripScaleTest, FactorThatOverflowsIsRejected) {
    // Scaled by 5.556e291, the second line at x = 1e10 would reach 5.556e301. The whole run is
    // refused with no level left behind, and the first line is unchanged too.
    MakeLine(1e10, 0, 0, 1e10, 1, 0);
    const int depth = Engine->GetUndoIndex();
    Type("scale");
    Type("5.556e291");
    EXPECT_EQ(Events.LastHistory(), "Data reject");
    EXPECT_FALSE(Engine->IsRunning());
    EXPECT_EQ(Engine->GetUndoIndex(), depth);
    ExpectLine(0, 1, 1, 0, 2, 3, 0);
}

// The factor keeps the text's point finite but not its height, hence its strokes.
TEST_F(GripScaleTest, TextWhoseHeightWouldOverflowIsRejected) {
    // A height of 5.556e291 times 1e10 is 5.556e301, which is refused. Times 1e5 it is 5.556e296,
    // which passes and leaves the width finite.
    InstallFontFileLoader();
    const double origin[3] = {0, 0, 0};
    const float white[3] = {1, 1, 1};
    Drawing.AddText("Hi", origin, 1, 0, 2, 0.0, 5.556e291, white, nullptr, "stdtext");
    Document.SelectedTexts = {0};
    Type("scale");
    Type("1e10");
    EXPECT_EQ(Events.LastHistory(), "Data reject");
    EXPECT_FALSE(Engine->IsRunning());
    EXPECT_EQ(Drawing.texts.Item(0).height, 5.556e291);
    // The text is selected again before the second run.
    Document.SelectedTexts = {0};
    TypeAll({"scale", "1e5"});
    EXPECT_FALSE(Engine->IsRunning());
    EXPECT_DOUBLE_EQ(Drawing.texts.Item(0).height, 5.556e296);
    EXPECT_TRUE(std::isfinite(Drawing.texts.Item(0).width));
}

TEST_F(GripScaleTest, StretchMovesOnlyTheSelectedEnds) {
    Document.SelectedLines.clear();
    MakeLine(0, 0, 0, 5, 0, 0);
    MakeLine(0, 0, 0, 0, 5, 0);
    MakeLine(0, 0, 0, -5, 0, 0, false);
    Grip(0, 0, 0);
    Type("stretch");
    EXPECT_EQ(Events.Prompt(), "Stretch:");
    EXPECT_EQ(Document.PreviewKind, 8);
    Click(1, 1, 0);
    ExpectLine(1, 1, 1, 0, 5, 0, 0);
    ExpectLine(2, 1, 1, 0, 0, 5, 0);
    ExpectLine(3, 0, 0, 0, -5, 0, 0);
    EXPECT_EQ(Document.GripBasePoint.GripBaseSet, 0);
    EXPECT_FALSE(Engine->IsRunning());
}

}  // namespace
