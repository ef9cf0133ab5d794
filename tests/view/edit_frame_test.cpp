// The editing commands through the real main window: a trim made by menu, clicks and the right
// button, undone in one step, and the menu items that start the other editing commands.
#include <cmath>

#include "frame_view_fixture.h"
#include "document/document_state.h"
#include "document/frame_events.h"
#include "engine/cmd_engine.h"
#include "engine/history_panel.h"
#include "model/group.h"
#include "model/line_data.h"

namespace {

// Each test builds the frame through Start and returns at once if that failed, so later steps
// never touch a missing view.
class EditFrame : public FrameViewTest {
protected:
    void Start() { View = MakePaintedFrame(); }

    // The pointer moves there before the button goes down, as in Click, because hover state
    // decides what the press hits; no button-up is sent.
    void RightClick(const wxPoint& p) {
        Send(wxEVT_MOTION, p, false);
        Send(wxEVT_RIGHT_DOWN, p, false);
    }
    void Type(const char* text) { SendOwn(EVT_CMDLINE_TEXT, text); }
    wxString Prompt() const { return Frame->GetHistoryPanel()->GetPromptText(); }
    wxString History() const { return Frame->GetHistoryPanel()->GetHistoryText(); }

};

TEST_F(EditFrame, TrimByMenuClicksAndRightButtonUndoneAtOnce) {
    Start();
    if (HasFatalFailure()) return;
    DocumentState& doc = Frame->GetDocument();
    Group& g = *doc.CurrentGroup;
    LineData data;
    data.Set(-8, 0, 0, 8, 0, 0);
    g.AddLine(data);
    data.Set(0, -5, 0, 0, 5, 0);
    g.AddLine(data);
    ASSERT_TRUE(View->IsSingleViewport());

    SendMenu(148);
    EXPECT_EQ(Prompt(), "Select cutting edge(s):");
    // The click at (0, 3) lies only on the vertical line, which becomes the cutting edge; the
    // right click then ends the edge choice.
    Click(PixelOf(0, 3));
    EXPECT_EQ(doc.SelectedLines, IndexArray{1});
    RightClick(PixelOf(3, 3));
    EXPECT_EQ(Prompt(), "Select objects to trim:");
    Click(PixelOf(4, 0));
    const Line& trimmed = g.lines.Item(0);
    EXPECT_EQ(trimmed.v1->x, -8);
    // The crossing is computed, so the end is compared within a tolerance rather than exactly.
    EXPECT_NEAR(trimmed.v2->x, 0, 1e-12);
    EXPECT_EQ(g.lines.GetCount(), 2);
    RightClick(PixelOf(3, 3));
    EXPECT_EQ(Prompt(), "Command:");

    // A single undo brings both ends back, so the whole trim counts as one step.
    Type("u");
    const Line& restored = doc.CurrentGroup->lines.Item(0);
    EXPECT_EQ(restored.v1->x, -8);
    EXPECT_EQ(restored.v2->x, 8);
}

TEST_F(EditFrame, MenuItemsStartTheEditingCommands) {
    Start();
    if (HasFatalFailure()) return;
    struct Case {
        int id;
        const char* shown;  // the prompt it waits at, or its last history line
    };
    const Case cases[] = {
        {145, "Select objects:"},
        {147, "---Explode---"},
        {149, "Select Lines[Radius<0.000000>]:"},
        {150, "Select Item:"},
        {151, "Select Boundary edge(s):"},
        {152, "Select lines, triangles to slice before the Slice command"},
        {153, "--Switch--"},
        {154, "Select items before enter this command"},
        {155, "You have to select two triangles to enter this command"},
        {156, "--Snap line--"},
        {168, "pickpoint 1:"},
        {169, "Select circle/arc or [Point]"},
    };
    CmdEngine* engine = Frame->GetEngine();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Erase by its key is heard only on the command line.
        Frame->GetHistoryPanel()->FocusCommand();
        SendMenu(c.id);
        EXPECT_TRUE(Prompt() == c.shown || History().AfterLast('\n') == c.shown) << Prompt() << " / " << History();
        // Cancelling each command leaves the engine idle, so the next case starts from the plain
        // command prompt.
        Type("**Cancel**");
        EXPECT_FALSE(engine->IsRunning());
    }
}

}  // namespace
