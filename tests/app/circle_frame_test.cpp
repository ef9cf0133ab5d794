// The circle command through the real frame: typed on the command line, ended by a blank, and
// picked from the Draw menu, it adds a circle the view can draw.
#include "document/frame_events.h"
#include "engine/cmd_engine.h"
#include "engine/history_panel.h"
#include "frame_fixture.h"
#include "model/arc.h"
#include "model/group.h"

namespace {

class CircleFrameTest : public FrameTest {
protected:
    void Type(std::initializer_list<const char*> texts) {
        for (const char* t : texts) SendOwn(EVT_CMDLINE_TEXT, t);
    }
    Group& Drawing() { return *Frame->GetDocument().CurrentGroup; }
    wxString Prompt() const { return Frame->GetHistoryPanel()->GetPromptText(); }

    // The check shared by all three routes. There must be one full circle centred at x 0 that
    // starts at (5, 0), which is radius 5 from the typed centre 0,0. The engine must be idle and
    // back at the Command prompt.
    void ExpectCircleOfRadius5() {
        ASSERT_EQ(Drawing().arcs.GetCount(), 1);
        const Arc& arc = Drawing().arcs.Item(0);
        EXPECT_TRUE(arc.IsCircle());
        EXPECT_EQ(arc.centre->x, 0);
        EXPECT_EQ(arc.start->x, 5);
        EXPECT_EQ(arc.start->y, 0);
        EXPECT_EQ(Prompt(), "Command:");
        EXPECT_FALSE(Frame->GetEngine()->IsRunning());
    }
};

}  // namespace

TEST_F(CircleFrameTest, TypedCircleAddsTheArc) {
    MakePaintedFrame();
    Type({"circle"});
    EXPECT_EQ(Prompt(), "Specify center point for circle or [3P/2P]:");
    // The document's input mode reads 4 while the centre is being asked for.
    EXPECT_EQ(Frame->GetDocument().InputMode, 4);
    Type({"0,0", "5"});
    ExpectCircleOfRadius5();
    // The history keeps the command word and each typed entry on its own line.
    EXPECT_TRUE(Frame->GetHistoryPanel()->GetHistoryText().EndsWith("\ncircle\n0,0\n5"))
        << Frame->GetHistoryPanel()->GetHistoryText();
    // The painted frame must be able to draw the model that now holds the arc.
    EXPECT_TRUE(Frame->GetView()->RenderWithoutSwap());
    // One undo takes it away again.
    Type({"u"});
    EXPECT_EQ(Drawing().arcs.GetCount(), 0);
}

TEST_F(CircleFrameTest, BlankAfterTheWordStartsTheCircle) {
    MakeFrame();
    EditCmd* line = Frame->GetHistoryPanel()->GetEditCmd();
    // A trailing blank in the edit control sends the word at once, as Enter would, and empties the
    // line.
    line->SetValue("circle ");
    EXPECT_TRUE(Frame->GetEngine()->IsRunning());
    EXPECT_EQ(Prompt(), "Specify center point for circle or [3P/2P]:");
    EXPECT_EQ(line->GetValue(), "");
    // The same trailing blank also sends a point and a distance.
    line->SetValue("0,0 ");
    line->SetValue("5 ");
    ExpectCircleOfRadius5();
}

TEST_F(CircleFrameTest, DrawMenuCircleRunsTheCommand) {
    MakeFrame();
    // This menu id starts the same circle command, with the same prompt.
    SendMenu(135);
    EXPECT_TRUE(Frame->GetEngine()->IsRunning());
    EXPECT_EQ(Prompt(), "Specify center point for circle or [3P/2P]:");
    Type({"0,0", "5"});
    ExpectCircleOfRadius5();
}
