// Groups and selection blocks made through the real frame: the group and block lists follow the
// engine's notifications and the view follows group edit mode.
#include "document/frame_events.h"
#include "engine/cmd_engine.h"
#include "frame_fixture.h"
#include "model/group.h"
#include "model/group_store.h"
#include "model/line_data.h"
#include "panels/groupl.h"

TEST_F(FrameTest, GroupEditAndBlocksReachTheListsAndTheView) {
    MakeFrame();
    DocumentState& d = Frame->GetDocument();
    auto type = [&](const char* text) { SendOwn(EVT_CMDLINE_TEXT, text); };
    // Fills SelectedLines with every index of the current group's lines and marks them in the
    // group's state list, so the next typed command acts on all of them.
    auto selectAllLines = [&]() {
        d.SelectedLines.clear();
        for (int i = 0; i < d.CurrentGroup->lines.GetCount(); ++i) d.SelectedLines.push_back(i);
        d.CurrentGroup->SetStateList(2, d.SelectedLines, 1);
    };
    // Two lines give the group command something to gather.
    for (int i = 0; i < 2; ++i) {
        LineData line;
        line.Set(i, 0, 0, i, 1, 0);
        d.CurrentGroup->AddLine(line);
    }
    selectAllLines();
    type("g");
    GroupList* groups = Frame->GetGroupListPage()->GetGroupList();
    ASSERT_EQ(groups->GetItemCount(), 1);
    EXPECT_EQ(groups->GetItemData(0), 300u);
    // Grouping moves the selected lines out of the current group, so it ends up empty.
    EXPECT_EQ(d.CurrentGroup->lines.GetCount(), 0);

    // Selects the one group row so that gedit enters that group.
    d.SelectedGroups.assign(1, 0);
    type("gedit");
    Group* edited = d.Store->Item(0);
    EXPECT_EQ(d.GroupEditFlag, 1);
    EXPECT_EQ(Frame->GetView()->GetCurrentGroup(), edited);
    EXPECT_EQ(Frame->GetEngine()->CurrentDrawing(), edited);

    // The edited group is now current, so this selects its two lines.
    selectAllLines();
    type("block");
    SelectionList* blocks = Frame->GetGroupListPage()->GetSelectionList();
    ASSERT_EQ(blocks->GetItemCount(), 1);
    EXPECT_EQ(blocks->GetItemData(0), 1u);
    EXPECT_EQ(edited->lineAttrs[0].blockIds[0], 1);

    // rmblock waits for a block number, sent as its own line.
    type("rmblock");
    type("1");
    EXPECT_EQ(blocks->GetItemCount(), 0);
    EXPECT_EQ(edited->lineAttrs[0].blockIds[0], 0);

    // A second gedit leaves the mode: the view returns to the main drawing and the group keeps its
    // lines.
    type("gedit");
    EXPECT_EQ(d.GroupEditFlag, 0);
    EXPECT_EQ(Frame->GetView()->GetCurrentGroup(), Frame->GetView()->GetMainDrawing());
    EXPECT_EQ(d.CurrentGroup, Frame->GetView()->GetMainDrawing());
    EXPECT_EQ(edited->lines.GetCount(), 2);
}
