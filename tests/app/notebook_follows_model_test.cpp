// The side notebook shows what the model holds once the model is replaced or restored: no property
// page of an element that is gone, and list rows for exactly the groups and blocks there are.
#include <wx/aui/auibook.h>

#include <utility>
#include <vector>

#include "document/frame_events.h"
#include "frame_fixture.h"
#include "model/group.h"
#include "model/group_store.h"
#include "panels/groupl.h"
#include "panels/line_panel.h"

namespace {
using Rows = std::vector<std::pair<int, wxString>>;
}

class NotebookFollowsModelTest : public ScratchDirFrameTest {
protected:
    NotebookFollowsModelTest() : ScratchDirFrameTest("marbolt-notebook-") {}

    wxAuiNotebook* Book() { return Frame->GetNotebook(); }
    Group& Drawing() { return *Frame->GetDocument().CurrentGroup; }

    // Lines added straight to the drawing, with no undo level, so that New and Open ask nothing.
    void AddLines(int count, double x) {
        for (int i = 0; i < count; ++i) {
            LineData line;
            line.Set(x, i, 0, x + 1, i, 0);
            Drawing().AddLine(line);
        }
    }

    void SelectAllLines() {
        DocumentState& d = Frame->GetDocument();
        d.SelectedLines.clear();
        for (int i = 0; i < Drawing().lines.GetCount(); ++i) d.SelectedLines.push_back(i);
        Drawing().SetStateList(2, d.SelectedLines, 1);
    }

    // The first line selected and its page in front, as after a click on the line and its tab.
    void ShowFirstLinePage() {
        DocumentState& d = Frame->GetDocument();
        d.SelectedLines.assign(1, 0);
        Drawing().SetStateList(2, d.SelectedLines, 1);
        SendMenu(ID_SHOW_PROPERTIES);
        ASSERT_EQ(Book()->GetPageCount(), 2u);
        ASSERT_EQ(Book()->GetPage(1), Frame->GetLinePage());
        Book()->SetSelection(1);
    }

    void ExpectListPageAlone() {
        EXPECT_EQ(Book()->GetPageCount(), 1u);
        EXPECT_EQ(Book()->GetSelection(), 0);
        EXPECT_EQ(Book()->GetPageIndex(Frame->GetLinePage()), wxNOT_FOUND);
        EXPECT_FALSE(Frame->GetLinePage()->IsShownOnScreen());
    }

    static Rows RowsOf(wxListCtrl* list) {
        Rows rows;
        for (long row = 0; row < list->GetItemCount(); ++row)
            rows.emplace_back(static_cast<int>(list->GetItemData(row)), list->GetItemText(row));
        return rows;
    }

    Rows BlockRows() { return RowsOf(Frame->GetGroupListPage()->GetSelectionList()); }

    // The blocks the current group holds, with their names.
    Rows ModelBlocks() {
        Rows blocks;
        for (int id = 1; id <= 255; ++id)
            if (Drawing().FindBlock(id)) blocks.emplace_back(id, Drawing().BlockName(id));
        return blocks;
    }

    Rows GroupRows() { return RowsOf(Frame->GetGroupListPage()->GetGroupList()); }

    Rows ModelGroups() {
        Rows groups;
        const GroupStore& store = *Frame->GetDocument().Store;
        for (int i = 0; i < store.GetCount(); ++i) groups.emplace_back(store.Item(i)->GetId(), store.Item(i)->GetName());
        return groups;
    }

    void OpenPath(const wxString& path) {
        wxCommandEvent open(wxEVT_NULL, 0);
        open.SetString(path);
        Frame->OnOpen(open);
    }

    void Type(const char* text) { SendOwn(EVT_CMDLINE_TEXT, text); }
};

TEST_F(NotebookFollowsModelTest, NewAndOpenLeaveNoPageOfTheFormerSelection) {
    MakeFrame();
    // A model with a named block and a group, saved to open again below.
    AddLines(2, 0);
    Drawing().lineAttrs[0].blockIds[0] = 4;
    Drawing().SetBlockName(4, "door");
    Frame->GetDocument().Store->NewGroup()->SetName("wheel");
    const wxString saved = PathOf("blocks.zkv");
    wxTEST_DIALOG(SendMenu(109), ExpectFile(saved));
    ASSERT_TRUE(wxFileExists(saved));

    struct Case {
        const char* name;
        wxString path;  // empty: File > New
        Rows blocks;
        int lines;
    };
    const Case cases[] = {
        {"new", wxString(), {}, 0},
        {"open zkv 5.0", saved, {{4, "door"}}, 2},
        {"open zkv 4.0", MARBOLT_FIXTURE_DIR "/older_text.zkv", {}, -1},
        {"open dxf", MARBOLT_FIXTURE_DIR "/entities_only.dxf", {}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Whatever the last case left, a line of another place selected with its page in front.
        AddLines(1, 500);
        Frame->GetEngine()->ResetUndoIndex();
        ShowFirstLinePage();
        if (c.path.empty())
            SendMenu(111);
        else
            OpenPath(c.path);
        EXPECT_EQ(Frame->GetTitle(), c.path.empty() ? wxString("Marbolt CAD") : "Marbolt CAD--" + c.path);
        if (c.lines >= 0) {
            EXPECT_EQ(Drawing().lines.GetCount(), c.lines);
        }
        ExpectListPageAlone();
        EXPECT_EQ(BlockRows(), c.blocks);
        EXPECT_EQ(BlockRows(), ModelBlocks());
        EXPECT_EQ(GroupRows(), ModelGroups());
    }
}

TEST_F(NotebookFollowsModelTest, UndoOfABlockCommandShowsTheRestoredBlocks) {
    MakeFrame();
    AddLines(2, 0);
    Drawing().lineAttrs[0].blockIds[0] = 1;
    Drawing().SetBlockName(1, "door");
    SendMenu(ID_RELOAD_BLOCK_ROWS);
    const Rows before{{1, "door"}};
    ASSERT_EQ(BlockRows(), before);

    struct Case {
        std::vector<const char*> input;
        std::vector<int> after;
    };
    const Case cases[] = {
        {{"block"}, {1, 2}},
        {{"jblock", "7"}, {1, 7}},
        {{"rmblock", "1"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input.front());
        SelectAllLines();
        for (const char* text : c.input) Type(text);
        std::vector<int> ids;
        for (const auto& row : BlockRows()) ids.push_back(row.first);
        EXPECT_EQ(ids, c.after);
        EXPECT_EQ(BlockRows(), ModelBlocks());

        Type("u");
        EXPECT_EQ(ModelBlocks(), before);
        EXPECT_EQ(BlockRows(), before);
    }
}

// Export reloads the block rows; a reload lists each block once.
TEST_F(NotebookFollowsModelTest, ExportKeepsOneRowPerBlock) {
    MakeFrame();
    AddLines(1, 0);
    Drawing().lineAttrs[0].blockIds[0] = 3;
    SendMenu(ID_RELOAD_BLOCK_ROWS);
    wxTEST_DIALOG(SendMenu(106), ExpectFile(PathOf("out.dxf")));
    ASSERT_TRUE(wxFileExists(PathOf("out.dxf")));
    EXPECT_EQ(BlockRows(), (Rows{{3, ""}}));
}
