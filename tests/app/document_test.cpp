// New, close and the recent files, with the save question asked before work is dropped.
#include <wx/aui/auibook.h>
#include <wx/filedlg.h>
#include <wx/ffile.h>

#include "document/frame_events.h"
#include "engine/cmd_engine.h"
#include "frame_fixture.h"
#include "model/group.h"
#include "model/group_store.h"
#include "model/line_data.h"
#include "panels/groupl.h"
#include "view/tutform_area.h"

namespace {

// What a drawing command does: one undo level, then a line in the current group.
void DrawLine(TuTForm* frame) {
    frame->GetEngine()->SaveUndo(0);
    LineData line;
    line.Set(0, 0, 0, 1, 0, 0);
    frame->GetDocument().CurrentGroup->AddLine(line);
}

}  // namespace

TEST_F(FrameTest, FreshFrameClosesWithoutAQuestion) {
    MakeFrame();
    EXPECT_TRUE(CloseFrame());
}

TEST_F(FrameTest, ChangedDrawingAsksBeforeClosing) {
    MakeFrame();
    DrawLine(Frame);
    wxString shown;
    {
        wxTEST_DIALOG(EXPECT_FALSE(CloseFrame()), ExpectMessage(wxID_CANCEL, &shown));
    }
    EXPECT_EQ(shown, "Do you want save your changes?");
    EXPECT_EQ(Frame->GetDocument().CurrentGroup->lines.GetCount(), 1);
    wxTEST_DIALOG(EXPECT_TRUE(CloseFrame()), wxExpectModal<wxMessageDialog>(wxNO));
}

// The ring wraps after ten levels; the change depth does not, so ten lines still count.
TEST_F(FrameTest, TenLevelsStillCountAsAChange) {
    MakeFrame();
    for (int i = 0; i < 10; ++i) DrawLine(Frame);
    EXPECT_EQ(Frame->GetEngine()->GetUndoIndex(), 10);
    wxTEST_DIALOG(EXPECT_FALSE(CloseFrame()), wxExpectModal<wxMessageDialog>(wxCANCEL));
}

// A command that waits, or ended having made nothing, leaves nothing to ask about.
TEST_F(FrameTest, ACommandThatMadeNothingIsNoChange) {
    MakeFrame();
    SendOwn(EVT_CMDLINE_TEXT, "circle");
    ASSERT_TRUE(Frame->GetEngine()->IsRunning());
    EXPECT_FALSE(Frame->GetEngine()->ModelChanged());
    SendOwn(EVT_CMDLINE_TEXT, "0,0,0");
    SendMenu(ID_CANCEL);
    EXPECT_TRUE(CloseFrame());
}

// Choosing Yes and then not saving must not drop the drawing.
TEST_F(FrameTest, YesWithoutASaveKeepsTheWindow) {
    MakeFrame();
    DrawLine(Frame);
    wxTEST_DIALOG(EXPECT_FALSE(CloseFrame()), wxExpectModal<wxMessageDialog>(wxYES),
                  wxExpectModal<wxFileDialog>(wxString(), wxID_CANCEL));
    // A chosen file that could not be written keeps it too.
    // (a folder stands where the file would go)
    const wxString target = wxFileName::GetTempDir() + "/marbolt-unsaved";
    wxFileName::Mkdir(target + ".zkv");
    wxString failure;
    wxTEST_DIALOG(EXPECT_FALSE(CloseFrame()), wxExpectModal<wxMessageDialog>(wxYES),
                  ExpectFile(target), ExpectMessage(wxID_OK, &failure));
    EXPECT_EQ(failure, "Create file failed " + target + ".zkv");
    EXPECT_EQ(Frame->GetStartFileName().GetFullPath(), target + ".zkv");
    wxFileName::Rmdir(target + ".zkv");
    // New with the same answers keeps the model as well.
    wxTEST_DIALOG(SendMenu(111), wxExpectModal<wxMessageDialog>(wxYES),
                  wxExpectModal<wxFileDialog>(wxString(), wxID_CANCEL));
    EXPECT_EQ(Frame->GetDocument().CurrentGroup->lines.GetCount(), 1);
}

TEST_F(FrameTest, NewEmptiesTheModelAndForgetsTheFile) {
    MakeFrame();
    DocumentState& d = Frame->GetDocument();
    // Give the frame a file name the way Save As does.
    const wxString target = wxFileName::GetTempDir() + "/marbolt-named.zkv";
    wxTEST_DIALOG(SendMenu(109), ExpectFile(target));
    ASSERT_EQ(Frame->GetStartFileName().GetFullPath(), target);
    ASSERT_TRUE(wxRemoveFile(target));

    DrawLine(Frame);
    Group* stored = d.Store->NewGroup();
    SendMenu(ID_RELOAD_GROUP_ROWS);
    SendMenu(ID_ADD_BLOCK_ROW, 3);
    d.SelectedLines = {0};
    d.SelectedGroups = {stored->index};
    d.TextureFiles.Add("wood.png");
    d.SnapFlags = 1;
    d.OrthoOn = 1;
    d.PrintWindow = {5, 6, 7, 99.5};
    d.PageCount = 4;
    d.InputMode = 4;
    d.ZoomFactor = 2.5f;
    wxTEST_DIALOG(SendMenu(111), wxExpectModal<wxMessageDialog>(wxNO));

    EXPECT_EQ(d.CurrentGroup->lines.GetCount(), 0);
    EXPECT_EQ(d.Store->GetCount(), 0);
    EXPECT_TRUE(d.SelectedLines.empty() && d.SelectedGroups.empty());
    EXPECT_TRUE(d.TextureFiles.empty());
    EXPECT_EQ(Frame->GetGroupListPage()->GetGroupList()->GetItemCount(), 0);
    EXPECT_EQ(Frame->GetGroupListPage()->GetSelectionList()->GetItemCount(), 0);
    EXPECT_EQ(d.SnapFlags, 22);
    EXPECT_EQ(d.OrthoOn, 0);
    EXPECT_EQ(d.InputMode, 5);
    EXPECT_EQ(d.PageCount, 1);
    EXPECT_EQ(d.PrintWindow.x0, 0);
    EXPECT_EQ(d.PrintWindow.x1, 10);
    EXPECT_EQ(d.PrintWindow.y1, 99.5);  // New keeps the window's top edge
    EXPECT_EQ(d.ZoomFactor, 2.5f);
    EXPECT_EQ(Frame->GetEngine()->GetUndoIndex(), 0);
    EXPECT_EQ(Frame->GetTitle(), "Marbolt CAD");
    // Save after New asks for a name instead of overwriting the old file.
    EXPECT_FALSE(Frame->GetStartFileName().IsOk());
    wxTEST_DIALOG(SendMenu(108), wxExpectModal<wxFileDialog>(wxString(), wxID_CANCEL));
    EXPECT_FALSE(wxFileName::FileExists(target));
    // Nothing changed since New: closing asks nothing.
    EXPECT_TRUE(CloseFrame());
}

TEST_F(FrameTest, NewLeavesGroupEditMode) {
    MakeFrame();
    DocumentState& d = Frame->GetDocument();
    Group* edited = d.Store->NewGroup();
    d.GroupEditFlag = 1;
    d.CurrentGroup = edited;
    SendMenu(ID_GROUP_EDIT_ON);
    EXPECT_EQ(Frame->GetView()->GetCurrentGroup(), edited);
    SendMenu(111);
    EXPECT_EQ(d.GroupEditFlag, 0);
    EXPECT_EQ(d.CurrentGroup, Frame->GetView()->GetMainDrawing());
    EXPECT_EQ(Frame->GetView()->GetCurrentGroup(), Frame->GetView()->GetMainDrawing());
    EXPECT_EQ(Frame->GetEngine()->CurrentDrawing(), Frame->GetView()->GetMainDrawing());
}

// The item opens the path it shows, even after the setting moved on.
TEST_F(FrameTest, RecentItemOpensThePathItShows) {
    const wxString missing = wxFileName::GetTempDir() + "/marbolt-vanished.zkv";
    const wxString other = wxFileName::GetTempDir() + "/marbolt-other.zkv";
    {
        wxFFile file(other, "wb");
        file.Write(wxString("not a model"));
    }
    UseSettings({("File1=" + missing).ToStdString()});
    MakeFrame();
    ASSERT_EQ(Frame->GetRecentPath(0), missing);
    wxConfigBase::Get()->Write("/MainWindow/File1", other);
    DrawLine(Frame);
    Frame->GetEngine()->ResetUndoIndex();
    wxString shown;
    wxTEST_DIALOG(SendMenu(115), ExpectMessage(wxID_OK, &shown));
    EXPECT_EQ(shown, "Error: Open failed");
    EXPECT_EQ(Frame->GetDocument().CurrentGroup->lines.GetCount(), 1);
    // The setting's own path is a different file, which would have given another answer.
    wxCommandEvent open(wxEVT_NULL, 0);
    open.SetString(other);
    wxTEST_DIALOG(Frame->OnOpen(open), ExpectMessage(wxID_OK, &shown));
    EXPECT_EQ(shown, "Error: It is not a Marbolt file");
    // A slot that was never set shows the Open dialog.
    wxTEST_DIALOG(SendMenu(117), wxExpectModal<wxFileDialog>(wxString(), wxID_CANCEL));
    wxRemoveFile(other);
}

TEST_F(FrameTest, StartArgumentThatIsNoModelLeavesAnEmptyFrame) {
    for (const wxString& arg : {wxFileName::GetTempDir(), wxString("/nonexistent/model.zkv")}) {
        SCOPED_TRACE(arg.ToStdString());
        wxString shown;
        {
            // The start file is opened once the view is shown.
            wxTEST_DIALOG({
                MakeFrame({arg, "second.zkv"});
                PumpUntil([&] { return !shown.empty(); });
            }, ExpectMessage(wxID_OK, &shown));
        }
        EXPECT_EQ(shown, "Error: Open failed");
        EXPECT_TRUE(Frame->IsShown());
        EXPECT_EQ(Frame->GetDocument().CurrentGroup->lines.GetCount(), 0);
        Frame->Destroy();
        Frame = nullptr;
        wxTheApp->ProcessPendingEvents();
    }
}
