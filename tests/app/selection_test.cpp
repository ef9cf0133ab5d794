// Which property page the notebook shows for the selection, and the list notifications.
#include <wx/aui/auibook.h>

#include "document/frame_events.h"
#include "engine/history_panel.h"
#include "frame_fixture.h"
#include "model/camera.h"
#include "model/group.h"
#include "model/group_store.h"
#include "panels/arc_panel.h"
#include "panels/camera_panel.h"
#include "panels/gr_panel.h"
#include "panels/groupl.h"
#include "panels/line_panel.h"

// Fixture for notebook tests: each Select call replaces the document's whole selection and asks
// the frame to show properties for it.
class SelectionTest : public FrameTest {
protected:
    // Every list is assigned, so a kind left out is emptied rather than kept from the previous
    // call; ID_SHOW_PROPERTIES then rebuilds the notebook from these four lists.
    void Select(std::initializer_list<int> lines, std::initializer_list<int> triangles = {},
                std::initializer_list<int> arcs = {}, std::initializer_list<int> groups = {}) {
        DocumentState& d = Frame->GetDocument();
        d.SelectedLines = lines;
        d.SelectedTriangles = triangles;
        d.SelectedArcs = arcs;
        d.SelectedGroups = groups;
        SendMenu(ID_SHOW_PROPERTIES);
    }

    // Page 0 stays the group page throughout these tests; a kind's property page, when one is
    // shown, sits at index 1.
    wxAuiNotebook* Book() { return Frame->GetNotebook(); }
};

// A selection of one kind adds that kind's page at index 1 with the count in its caption, while
// the selected tab stays where it was.
TEST_F(SelectionTest, OneKindAddsItsPageBehindTheGroupPage) {
    MakeFrame();
    Select({0});
    ASSERT_EQ(Book()->GetPageCount(), 2u);
    EXPECT_EQ(Book()->GetPage(1), Frame->GetLinePage());
    EXPECT_EQ(Book()->GetPageText(1), "1 Line(s)");
    EXPECT_EQ(Book()->GetSelection(), 0);

    // Only the count changed: the same page, a new caption.
    Book()->SetSelection(1);
    // Same kind with a new count: the tab chosen by the user stays chosen and only the caption is
    // renamed, e.g. "1 Line(s)" becomes "2 Line(s)".
    Select({0, 3});
    ASSERT_EQ(Book()->GetPageCount(), 2u);
    EXPECT_EQ(Book()->GetPage(1), Frame->GetLinePage());
    EXPECT_EQ(Book()->GetPageText(1), "2 Line(s)");
    EXPECT_EQ(Book()->GetSelection(), 1);

    // Another kind: the old page goes, the new one waits behind its tab.
    Select({}, {}, {4});
    ASSERT_EQ(Book()->GetPageCount(), 2u);
    EXPECT_EQ(Book()->GetPage(1), Frame->GetArcPage());
    EXPECT_EQ(Book()->GetPageText(1), "1 Circle(s)/Arc(s)");
    EXPECT_EQ(Book()->GetSelection(), 0);
    // After the page swap, keyboard focus goes back to the history panel's command field.
    EXPECT_EQ(wxWindow::FindFocus(), Frame->GetHistoryPanel()->GetEditCmd());
}

TEST_F(SelectionTest, MixedOrEmptySelectionShowsOnlyTheGroupPage) {
    MakeFrame();
    Select({0});
    // Lines together with triangles are two kinds, so no kind page is shown and page 1 is removed.
    Select({0}, {1});
    EXPECT_EQ(Book()->GetPageCount(), 1u);
    EXPECT_EQ(Book()->GetSelection(), 0);
    Select({0});
    Select({});
    EXPECT_EQ(Book()->GetPageCount(), 1u);
    // Removing the page keeps it for the next selection.
    EXPECT_FALSE(Frame->GetLinePage()->IsBeingDeleted());
}

// The first entry in SelectedGroups picks the page, and the caption counts every selected group
// under that kind, camera or not.
TEST_F(SelectionTest, FirstSelectedGroupDecidesBetweenCameraAndGroup) {
    MakeFrame();
    GroupStore* store = Frame->GetDocument().Store;
    const int camera = store->NewCamera()->index;
    const int group = store->NewGroup()->index;
    Select({}, {}, {}, {camera, group});
    EXPECT_EQ(Book()->GetPage(1), Frame->GetCameraPage());
    EXPECT_EQ(Book()->GetPageText(1), "2 Camera(s)");
    Select({}, {}, {}, {group, camera});
    EXPECT_EQ(Book()->GetPage(1), Frame->GetGroupPage());
    EXPECT_EQ(Book()->GetPageText(1), "2 Group(s)");
}

TEST_F(SelectionTest, ListNotificationsKeepTheRowsInStep) {
    MakeFrame();
    GroupStore* store = Frame->GetDocument().Store;
    Group* second = store->NewGroup();
    Group* first = store->NewGroup();
    // The ids are set against creation order, yet row 0 holds id 300, so a row's place follows the
    // ids and not creation order.
    store->SetGroupId(*first, 300);
    store->SetGroupId(*second, 305);
    second->SetName("wheel");
    // Row text is the group's name in column 0 and its id in column 1; the item data is the id.
    SendMenu(ID_RELOAD_GROUP_ROWS);
    GroupList* groups = Frame->GetGroupListPage()->GetGroupList();
    ASSERT_EQ(groups->GetItemCount(), 2);
    EXPECT_EQ(groups->GetItemData(0), 300u);
    EXPECT_EQ(groups->GetItemText(1), "wheel");
    EXPECT_EQ(groups->GetItemText(1, 1), "305");

    SelectionList* blocks = Frame->GetGroupListPage()->GetSelectionList();
    // The second argument is a block id; 2 lands in row 0 even though it is added after 9, and
    // removal finds the row by that id.
    SendMenu(ID_ADD_BLOCK_ROW, 9);
    SendMenu(ID_ADD_BLOCK_ROW, 2);
    ASSERT_EQ(blocks->GetItemCount(), 2);
    EXPECT_EQ(blocks->GetItemData(0), 2u);
    SendMenu(ID_REMOVE_BLOCK_ROW, 2);
    ASSERT_EQ(blocks->GetItemCount(), 1);
    EXPECT_EQ(blocks->GetItemData(0), 9u);
    SendMenu(ID_CLEAR_BLOCK_ROWS);
    EXPECT_EQ(blocks->GetItemCount(), 0);

    // The row is selected on the control itself, so the deselect notification alone has to clear
    // it.
    groups->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    SendMenu(ID_DESELECT_GROUP_ROWS);
    EXPECT_EQ(groups->GetSelectedItemCount(), 0);
}
