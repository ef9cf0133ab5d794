// The group and selection-block lists of the side notebook, driven through their row events in
// the real frame.
#include <wx/listctrl.h>

#include "../app/frame_fixture.h"
#include "document/frame_events.h"
#include "engine/cmd_engine.h"
#include "list_events.h"
#include "model/group.h"
#include "model/group_store.h"
#include "model/line_data.h"
#include "panels/groupl.h"

namespace {

// Each test runs in a freshly made real frame.
class GroupListsTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        MakeFrame();
    }

    DocumentState& Doc() { return Frame->GetDocument(); }
    GroupList* Groups() { return Frame->GetGroupListPage()->GetGroupList(); }
    SelectionList* Blocks() { return Frame->GetGroupListPage()->GetSelectionList(); }

    // Adds a line from (x, 0, 0) to (x + 1, 0, 0). The given block ids are then written into the
    // new line's block slots, first slot first, so {2, 1} puts the line in blocks 2 and 1.
    static void AddLine(Group& group, double x, std::initializer_list<uint8_t> blockIds) {
        LineData line;
        line.Set(x, 0, 0, x + 1, 0, 0);
        group.AddLine(line);
        LineAttr& attr = group.lineAttrs[group.lineAttrs.GetCount() - 1];
        int slot = 0;
        for (uint8_t id : blockIds) attr.blockIds[slot++] = id;
    }

    // Reads each row's item data, which holds a group id in the group list and a block id in the
    // block list.
    static std::vector<int> RowIds(wxListCtrl* list) {
        std::vector<int> ids;
        for (long row = 0; row < list->GetItemCount(); ++row) ids.push_back(static_cast<int>(list->GetItemData(row)));
        return ids;
    }

    // Changing a row's selected state raises the list's own selection events, which is how these
    // tests drive the rows.
    static void Select(wxListCtrl* list, long row, bool on) {
        list->SetItemState(row, on ? wxLIST_STATE_SELECTED : 0, wxLIST_STATE_SELECTED);
    }
};

}  // namespace

TEST_F(GroupListsTest, GroupRowSelectsRenamesAndDeselectsItsGroup) {
    Group* first = Doc().Store->NewGroup();
    Group* second = Doc().Store->NewGroup();
    first->name = "First";
    second->name = "Second";
    SendMenu(ID_RELOAD_GROUP_ROWS);
    // Rows follow the store's order and carry the group ids.
    ASSERT_EQ(RowIds(Groups()), (std::vector<int>{first->id, second->id}));

    Select(Groups(), 1, true);
    EXPECT_EQ(Doc().SelectedGroups, IndexArray{second->index});
    // A selected group has state 2 and an unselected one state 1. The pick record marks a group
    // with kind 4.
    EXPECT_EQ(second->state, 2);
    EXPECT_EQ(first->state, 1);
    EXPECT_EQ(Doc().SelData.kind, 4);
    EXPECT_EQ(Doc().SelData.index, second->index);
    EXPECT_EQ(Doc().SelData.selected, 1);

    EndLabelEdit(Groups(), 1, "Hinge");
    EXPECT_EQ(second->name, "Hinge");
    EXPECT_EQ(first->name, "First");

    Select(Groups(), 1, false);
    EXPECT_TRUE(Doc().SelectedGroups.empty());
    EXPECT_EQ(second->state, 1);
}

// A pick made in the view already selected the group: the row follows without a second entry.
TEST_F(GroupListsTest, PickFromTheViewDoesNotSelectTwice) {
    Group* group = Doc().Store->NewGroup();
    SendMenu(ID_RELOAD_GROUP_ROWS);
    Doc().SelectedGroups = {group->index};
    group->state = 2;
    SelData pick;
    pick.kind = 4;
    pick.index = group->index;
    pick.selected = 1;
    Frame->GetGroupListPage()->SyncGroupPick(&pick);
    EXPECT_NE(Groups()->GetItemState(0, wxLIST_STATE_SELECTED), 0);
    EXPECT_EQ(Doc().SelectedGroups, IndexArray{group->index});
}

// The three lines belong to blocks {1}, {2, 1} and {4}. The block rows come out in the order 1, 2,
// 4, and only block 2 has a name.
TEST_F(GroupListsTest, BlockRowSelectsItsElementsAndDropsAnEmptyBlock) {
    Group& drawing = *Doc().CurrentGroup;
    AddLine(drawing, 0, {1});
    AddLine(drawing, 2, {2, 1});
    AddLine(drawing, 4, {4});
    drawing.SetBlockName(2, "Frame");
    SendMenu(ID_CLEAR_BLOCK_ROWS);
    SendMenu(ID_RELOAD_BLOCK_ROWS);
    ASSERT_EQ(RowIds(Blocks()), (std::vector<int>{1, 2, 4}));
    EXPECT_EQ(Blocks()->GetItemText(1), "Frame");

    Select(Blocks(), 0, true);
    EXPECT_EQ(Doc().SelectedLines, (IndexArray{0, 1}));
    EXPECT_EQ(drawing.lineAttrs[0].state, 2);
    EXPECT_EQ(drawing.lineAttrs[2].state, 1);
    EXPECT_EQ(Doc().SelData.kind, 5);
    EXPECT_EQ(Doc().SelData.index, 1);
    // Block 2's only line is already selected: nothing is added twice.
    Select(Blocks(), 1, true);
    EXPECT_EQ(Doc().SelectedLines, (IndexArray{0, 1}));
    EXPECT_EQ(Doc().SelData.index, 2);

    EndLabelEdit(Blocks(), 1, "Sash");
    EXPECT_EQ(drawing.BlockName(2), "Sash");

    drawing.lineAttrs[2].blockIds[0] = 0;  // block 4 has lost its last element
    // Selecting the row of a block with no elements left removes that row and leaves the selection
    // as it was.
    Select(Blocks(), 2, true);
    EXPECT_EQ(RowIds(Blocks()), (std::vector<int>{1, 2}));
    EXPECT_EQ(Doc().SelectedLines, (IndexArray{0, 1}));
}

// Undo frees the group whose blocks the list shows; a row event afterwards must not reach it.
TEST_F(GroupListsTest, RowsOfAFreedGroupAreDropped) {
    enum Action { SelectRow, RenameRow };
    for (Action action : {SelectRow, RenameRow}) {
        SCOPED_TRACE(action == SelectRow ? "select" : "rename");
        CmdEngine& engine = *Frame->GetEngine();
        // The undo point is saved before the group exists, so undoing frees the group again and
        // ends the group edit.
        engine.SaveUndo(0);
        Group* edited = Doc().Store->NewGroup();
        AddLine(*edited, 0, {3});
        // Entering the group edit makes the block list show the edited group's blocks, here block
        // 3 only.
        engine.EnterGroupEdit(edited);
        ASSERT_EQ(Blocks()->GetGroup(), edited);
        ASSERT_EQ(RowIds(Blocks()), std::vector<int>{3});

        engine.CmdUndo();
        ASSERT_EQ(Doc().Store->GetCount(), 0);
        ASSERT_EQ(Doc().GroupEditFlag, 0);
        // The undo reloads the rows for the restored drawing, which holds no block.
        EXPECT_TRUE(RowIds(Blocks()).empty());
        EXPECT_EQ(Blocks()->GetGroup(), Doc().CurrentGroup);

        // Rows still loaded for the freed group, as if a change had freed it without a reload.
        Blocks()->SetGroup(edited);
        // The list now points at a freed group. Whichever event comes next must drop the rows, go
        // back to the current group, rename nothing there and select no lines.
        Blocks()->AppendRow(wxString(), 3);
        if (action == SelectRow)
            Select(Blocks(), 0, true);
        else
            EndLabelEdit(Blocks(), 0, "Gone");
        EXPECT_EQ(Blocks()->GetItemCount(), 0);
        EXPECT_EQ(Blocks()->GetGroup(), Doc().CurrentGroup);
        EXPECT_TRUE(Doc().CurrentGroup->BlockName(3).empty());
        EXPECT_TRUE(Doc().SelectedLines.empty());
    }
}

// Clearing the rows always resets the list to the current group, even when it was showing a group
// from the store.
TEST_F(GroupListsTest, ClearingTheBlockRowsFollowsTheCurrentGroup) {
    Group* stored = Doc().Store->NewGroup();
    Blocks()->SetGroup(stored);
    SendMenu(ID_CLEAR_BLOCK_ROWS);
    EXPECT_EQ(Blocks()->GetGroup(), Doc().CurrentGroup);
}
