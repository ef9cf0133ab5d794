// Grip move through the engine: move, break, copies, a new base point, ortho distances, the print
// page and selected groups.
#include "command_fixture.h"
#include "model/font_file.h"

namespace {

class GripMoveTest : public CommandTest {
protected:
    // A selected (0,0,0)-(1,0,0) and an unselected B (1,0,0)-(1,1,0) sharing its end; grip at A's end.
    void SetUp() override {
        MakeLine(0, 0, 0, 1, 0, 0);
        MakeLine(1, 0, 0, 1, 1, 0, false);
        Grip(1, 0, 0);
    }
};

TEST_F(GripMoveTest, MoveStretchesTheNeighbourBreakLeavesIt) {
    Engine->Execute("move");
    EXPECT_EQ(Events.History(), (std::vector<wxString>{"--Grip-Move--"}));
    EXPECT_EQ(Events.Prompt(), "Move [Basepoint/breaK/Copy]:");
    EXPECT_EQ(Document.PreviewKind, 1);
    EXPECT_EQ(Document.OrthoFromGripBase, 1);
    EXPECT_EQ(Document.InputMode, 4);
    Click(3, 0, 0);
    ExpectLine(0, 2, 0, 0, 3, 0, 0);
    ExpectLine(1, 3, 0, 0, 1, 1, 0);
    // A finished move sends exactly one properties refresh.
    EXPECT_EQ(Events.CountMenu(ID_SHOW_PROPERTIES), 1);
    EXPECT_EQ(Events.Prompt(), "Command:");
    EXPECT_FALSE(Engine->IsRunning());
    EXPECT_EQ(Document.OrthoFromGripBase, 0);

    Type("u");
    ExpectLine(0, 0, 0, 0, 1, 0, 0);
    // The selection and grip are set again before the break run.
    Document.SelectedLines = {0};
    Grip(1, 0, 0);
    TypeAll({"move", "k"});
    EXPECT_EQ(Events.LastHistory(), "break");
    Click(3, 0, 0);
    ExpectLine(0, 2, 0, 0, 3, 0, 0);
    ExpectLine(1, 1, 0, 0, 1, 1, 0);
}

// In copy mode the original stays in place. Each click adds a moved copy, and Enter ends the run
// with a Cancel echo.
TEST_F(GripMoveTest, CopiesUntilCancelledAndOneUndoRemovesThem) {
    TypeAll({"move", "c"});
    EXPECT_EQ(Document.PreviewKind, 2);
    Click(3, 0, 0);
    // From the grip (1,0,0), this click's offset is (0,2,0), which gives the copy (0,2,0)-(1,2,0)
    // checked below.
    Click(1, 2, 0);
    EXPECT_TRUE(Engine->IsRunning());
    Type("");
    EXPECT_EQ(Events.LastHistory(), "**Cancel**");
    ASSERT_EQ(Drawing.lines.GetCount(), 4);
    ExpectLine(2, 2, 0, 0, 3, 0, 0);
    ExpectLine(3, 0, 2, 0, 1, 2, 0);
    ExpectLine(0, 0, 0, 0, 1, 0, 0);
    Type("u");
    // A single undo removes both copies together.
    EXPECT_EQ(Drawing.lines.GetCount(), 2);
}

TEST_F(GripMoveTest, NewBasePointKeepsTheMode) {
    TypeAll({"move", "k", "b"});
    EXPECT_EQ(Events.Prompt(), "Move (set base point):");
    EXPECT_EQ(Document.PreviewKind, 0);
    EXPECT_EQ(Document.OrthoFromGripBase, 0);
    // The base-point step takes no options.
    Events.Log.clear();
    Type("c");
    EXPECT_EQ(Events.History(), (std::vector<wxString>{"c", "**Secondary Command not found**"}));
    Type("5");
    EXPECT_EQ(Events.LastHistory(), "Data reject");
    // Relative to the grip (1,0,0), this sets the base to (2,0,0). The mode chosen earlier, break,
    // is kept.
    Type("@1,0,0");
    EXPECT_EQ(Document.GripBasePoint.x, 2);
    EXPECT_EQ(Document.PreviewKind, 3);
    EXPECT_EQ(Events.Prompt(), "Move [Basepoint/breaK/Copy]:");
    Click(4, 0, 0);
    ExpectLine(0, 2, 0, 0, 3, 0, 0);
    ExpectLine(1, 1, 0, 0, 1, 1, 0);
}

// With ortho on, a lone number is a distance measured from the grip along the axis the cursor is
// nearer to. For example, a cursor at grip plus (3,-5) gives (0,-2,0), and grip plus (0,0) gives
// +y.
TEST_F(GripMoveTest, OrthoDistanceAlongTheNearerAxis) {
    struct Case {
        double cursor[2];
        double d[3];
    };
    const Case cases[] = {
        {{3, -5}, {0, -2, 0}}, {{4, 4}, {0, 2, 0}}, {{-5, 1}, {-2, 0, 0}}, {{0, 0}, {0, 2, 0}}};
    for (const Case& c : cases) {
        Document.SelectedLines = {0};
        Grip(1, 0, 0);
        Document.OrthoOn = 0;
        Type("move");
        Document.CursorPoint = {1 + c.cursor[0], c.cursor[1], 0, 0};
        Events.Log.clear();
        // With ortho off, the same lone number is refused.
        Type("2");
        EXPECT_EQ(Events.LastHistory(), "Data reject");
        Document.OrthoOn = 1;
        Type("2");
        ExpectLine(0, c.d[0], c.d[1], c.d[2], 1 + c.d[0], c.d[1], c.d[2]);
        Type("u");
    }
}

TEST_F(GripMoveTest, PrintPageAndGroupsMoveToo) {
    Document.PrintPageShown = 2;
    Document.PrintWindow = {0, 0, 10, 10};
    Group* g = Store.NewGroup();
    Document.SelectedGroups = {0};
    Type("move");
    // While the move runs, the selected group is marked 1. When it ends, the mark goes back to 0.
    EXPECT_EQ(g->wholeGroupTransform, 1);
    // The offset (1,2,5) shifts the print window (x0 goes from 0 to 1, y1 from 10 to 12) and the
    // group's position. The page flag changes from 2 to 1.
    Type("@1,2,5");
    EXPECT_EQ(Document.PrintWindow.x0, 1);
    EXPECT_EQ(Document.PrintWindow.y1, 12);
    EXPECT_EQ(Document.PrintPageShown, 1);
    EXPECT_EQ(g->position[0], 1);
    EXPECT_EQ(g->position[2], 5);
    EXPECT_EQ(g->wholeGroupTransform, 0);

    // Copy mode leaves the page and adds one group per point.
    Document.PrintPageShown = 2;
    Grip(0, 0, 0);
    // With the grip at the origin, two copies are added at offsets 1 and 2 from the group's x of
    // 1, so the last copy sits at 3. The page window does not move.
    TypeAll({"move", "c", "@1,0,0", "@2,0,0"});
    EXPECT_EQ(Document.PrintWindow.x0, 1);
    EXPECT_EQ(Store.GetCount(), 3);
    EXPECT_EQ(Store.Item(2)->position[0], 3);
    // While copies are being made, the original group is marked 2. Cancelling clears the marks on
    // every group.
    EXPECT_EQ(g->wholeGroupTransform, 2);
    Type("**Cancel**");
    for (int i = 0; i < Store.GetCount(); ++i) EXPECT_EQ(Store.Item(i)->wholeGroupTransform, 0) << i;
}

TEST_F(GripMoveTest, DisplacementThatOverflowsIsRejected) {
    MakeLine(8.333e299, 0, 0, 8.889e299, 0, 0);
    // The selection is saved here and restored before the in-range move is tried.
    const IndexArray selected = Document.SelectedLines;
    const int depth = Engine->GetUndoIndex();
    Type("move");
    Events.Log.clear();
    Type("@5.556e299,0,0");
    EXPECT_EQ(Events.LastHistory(), "Data reject");
    ExpectLine(0, 0, 0, 0, 1, 0, 0);
    ExpectLine(2, 8.333e299, 0, 0, 8.889e299, 0, 0);
    EXPECT_FALSE(Engine->IsRunning());
    // The refusal ends the command and leaves no undo level behind.
    EXPECT_EQ(Engine->GetUndoIndex(), depth);
    Document.SelectedLines = selected;
    TypeAll({"move", "@1,0,0"});
    ExpectLine(0, 1, 0, 0, 2, 0, 0);
}

// What moves with the selection must stay finite too: the print page's window, and a text whose
// point stays in range while its box and strokes would not.
TEST_F(GripMoveTest, PageAndTextThatWouldOverflowAreRejected) {
    // A font loader is installed so that the text below has a box and strokes to measure.
    InstallFontFileLoader();
    Document.PrintPageShown = 2;
    Document.PrintWindow = {8.333e299, 0, 8.889e299, 10};
    TypeAll({"move", "@5.556e299,0,0"});
    EXPECT_EQ(Events.LastHistory(), "Data reject");
    // The page window is refused, so it keeps its original x0.
    EXPECT_EQ(Document.PrintWindow.x0, 8.333e299);
    ExpectLine(0, 0, 0, 0, 1, 0, 0);
    Esc();

    // The page is hidden so that only the text decides whether this move is accepted.
    Document.PrintPageShown = 0;
    Document.SelectedLines.clear();
    const double point[3] = {5.556e299, 0, 0};
    const float white[3] = {1, 1, 1};
    Drawing.AddText("Hello", point, 1, 0, 2, 0.0, 5.556e297, white, nullptr, "stdtext");
    Document.SelectedTexts = {0};
    Grip(0, 0, 0);
    TypeAll({"move", "@3.889e299,0,0"});
    EXPECT_EQ(Events.LastHistory(), "Data reject");
    // The text's insertion point stays where it was after the refusal.
    EXPECT_EQ(Drawing.texts.Item(0).insertion->x, 5.556e299);
    // After the small offset is typed, no command is running, and the text's width is still a
    // finite number.
    Type("@1,0,0");
    EXPECT_FALSE(Engine->IsRunning());
    EXPECT_TRUE(std::isfinite(Drawing.texts.Item(0).width));
}

}  // namespace
