// The frame's routing: its own event types, the command router and the view's popup commands.
#include <functional>
#include <wx/button.h>
#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include <wx/utils.h>

#include "document/frame_events.h"
#include "engine/cmd_engine.h"
#include "engine/history_panel.h"
#include "frame_fixture.h"
#include "model/group.h"
#include "model/group_store.h"
#include "panels/groupl.h"
#include "panels/line_panel.h"
#include "view/tutform_area.h"

namespace {

// The history lines after the leading empty one.
wxArrayString HistoryLines(TuTForm* frame) {
    // Splitting on newlines with '\0' as the escape character turns off escape handling, so each
    // line is taken exactly as written; the history text starts with a newline, which leaves an
    // empty first element.
    wxArrayString lines = wxSplit(frame->GetHistoryPanel()->GetHistoryText(), '\n', '\0');
    if (!lines.empty() && lines[0].empty()) lines.RemoveAt(0);
    return lines;
}

}  // namespace

// Menu id 180 toggles the print page. The prompt staying at "Command:" shows that the engine
// started no command, and the history gets one line for each toggle.
TEST_F(FrameTest, PrintPageToggleStartsNoCommand) {
    MakeFrame();
    SendMenu(180);
    EXPECT_EQ(Frame->GetDocument().PrintPageShown, 1);
    SendMenu(180);
    EXPECT_EQ(Frame->GetDocument().PrintPageShown, 0);
    EXPECT_EQ(HistoryLines(Frame), wxSplit("Show Print Page\nHide Print Page", '\n', '\0'));
    EXPECT_EQ(Frame->GetHistoryPanel()->GetPromptText(), "Command:");
}

TEST_F(FrameTest, SelectionDataInputs) {
    MakeFrame();
    // Only the exact pseudo-inputs are special; another spelling is a word like any other.
    SendOwn(EVT_SELECTION_DATA, "setcmddata");
    // A wrong spelling of a pseudo-input is echoed like any typed word and then reported as an
    // unknown command.
    EXPECT_EQ(HistoryLines(Frame), wxSplit("setcmddata\nCommand not found", '\n', '\0'));
    // The history is cleared between cases so that each expectation sees only the lines its own
    // input produced.
    Frame->GetHistoryPanel()->ClearHistory();
    // The exact pseudo-input leaves no echo in the history, only the not-found line.
    SendOwn(EVT_SELECTION_DATA, "setCmdData");
    EXPECT_EQ(HistoryLines(Frame), wxSplit("Command not found", '\n', '\0'));
    Frame->GetHistoryPanel()->ClearHistory();

    // A group picked in the view shows in the group list before the engine sees it.
    DocumentState& d = Frame->GetDocument();
    // The new group only appears in the list after its rows are reloaded, so the later check can
    // find one row to select.
    Group* group = d.Store->NewGroup();
    SendMenu(ID_RELOAD_GROUP_ROWS);
    d.SelectedGroups.push_back(group->index);
    d.SelData = SelData{0, 0, 0, 4, group->index, 1};
    // The group is in SelectedGroups and SelData names it, so setSelData should select that row
    // while writing nothing to the history.
    SendOwn(EVT_SELECTION_DATA, "setSelData");
    GroupList* list = Frame->GetGroupListPage()->GetGroupList();
    ASSERT_EQ(list->GetItemCount(), 1);
    EXPECT_TRUE(list->GetItemState(0, wxLIST_STATE_SELECTED));
    EXPECT_EQ(Frame->GetHistoryPanel()->GetHistoryText(), "");
}

TEST_F(FrameTest, RenameGroup) {
    MakeFrame();
    GroupStore* store = Frame->GetDocument().Store;
    Group* group = store->NewGroup();
    group->SetName("old");
    // An unknown id renames nothing, yet the command line gets the focus back.
    Frame->GetView()->SetFocus();
    SendMenu(ID_RENAME_GROUP, group->GetId() + 1, "new");
    EXPECT_EQ(group->GetName(), "old");
    EXPECT_EQ(wxWindow::FindFocus(), Frame->GetHistoryPanel()->GetEditCmd());
    SendMenu(ID_RENAME_GROUP, group->GetId(), "new");
    EXPECT_EQ(group->GetName(), "new");
}

TEST_F(FrameTest, SnapKeywordMovesMenuAndTool) {
    MakeFrame();
    DocumentState& d = Frame->GetDocument();
    // The engine toggles the bit, then tells the frame which bit it was.
    d.SnapFlags ^= 1 << 1;
    SendOwn(EVT_SNAP_TOGGLE, wxString(), 1);
    // The start flags are 22 (bits 1, 2 and 4). Clearing bit 1 gives 22 ^ 2 = 20, and the frame
    // then unchecks snap menu item 1 and tool 203 to match.
    EXPECT_EQ(d.SnapFlags, 20);
    EXPECT_FALSE(Frame->GetSnapMenuItem(1)->IsChecked());
    EXPECT_FALSE(Frame->GetSnapToolBar()->GetToolState(203));
}

TEST_F(FrameTest, SnapIdsSetMenuAndToolFromTheFlag) {
    MakeFrame();
    DocumentState& d = Frame->GetDocument();
    // F9 through the accelerator table: the check mark is not touched by the toolkit.
    SendMenu(211);
    // Id 211 toggles bit 0, so 22 becomes 23, then becomes 22 again on the second send; menu item
    // 0 and tool 204 follow the flag.
    EXPECT_EQ(d.SnapFlags, 23);
    EXPECT_TRUE(Frame->GetSnapMenuItem(0)->IsChecked());
    EXPECT_TRUE(Frame->GetSnapToolBar()->GetToolState(204));
    SendMenu(211);
    EXPECT_EQ(d.SnapFlags, 22);
    EXPECT_FALSE(Frame->GetSnapMenuItem(0)->IsChecked());
    EXPECT_FALSE(Frame->GetSnapToolBar()->GetToolState(204));
    // A tool click and a menu click of other bits.
    const struct {
        // Each case gives the id to send, the flag bit it toggles, the menu item that shows the
        // bit and the toolbar tool that shows it. The menu and tool ids differ for some bits.
        int id, bit, item, tool;
    } cases[] = {{201, 3, 207, 201}, {206, 5, 206, 199}, {198, 6, 209, 198}, {205, 4, 205, 200}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // The bit is read before sending, so each case checks a flip whatever state earlier cases
        // left.
        const bool was = (d.SnapFlags >> c.bit) & 1;
        SendMenu(c.id);
        EXPECT_EQ(((d.SnapFlags >> c.bit) & 1) != 0, !was);
        EXPECT_EQ(Frame->GetMenuBar()->FindItem(c.item)->IsChecked(), !was);
        EXPECT_EQ(Frame->GetSnapToolBar()->GetToolState(c.tool), !was);
    }
}

TEST_F(FrameTest, DeleteKeyErasesOnlyFromTheCommandLine) {
    MakeFrame();
    auto* field = new wxTextCtrl(Frame->GetLinePage(), wxID_ANY, "abc");
    Frame->GetLinePage()->Show();
    // Focus reaches a control by the X server's events; a loaded machine delivers them late, and
    // a late focus-in of the control focused before would take the focus back.
    const auto focusOn = [](wxWindow* target, const std::function<void()>& give) {
        // The focus is given once, and then again on each pump round until the focus reports the
        // target, which wins over a stale focus-in that arrives late.
        give();
        return PumpUntil([&] {
            if (wxWindow::FindFocus() == target) return true;
            give();
            return false;
        });
    };
    ASSERT_TRUE(focusOn(field, [&] { field->SetFocus(); }));
    wxCommandEvent del(wxEVT_MENU, 145);
    Frame->GetEventHandler()->ProcessEvent(del);
    // With a plain text field focused, Delete comes back skipped and starts nothing, so the
    // history stays empty.
    EXPECT_TRUE(del.GetSkipped());
    EXPECT_EQ(Frame->GetHistoryPanel()->GetHistoryText(), "");

    ASSERT_TRUE(focusOn(Frame->GetHistoryPanel()->GetEditCmd(), [&] { Frame->GetHistoryPanel()->FocusCommand(); }));
    wxCommandEvent erase(wxEVT_MENU, 145);
    Frame->GetEventHandler()->ProcessEvent(erase);
    // With the command line focused, the same id is consumed and runs erase, which asks for
    // objects.
    EXPECT_FALSE(erase.GetSkipped());
    EXPECT_EQ(HistoryLines(Frame), wxSplit("erase", '\n', '\0'));
    EXPECT_EQ(Frame->GetHistoryPanel()->GetPromptText(), "Select objects:");
}

TEST_F(FrameTest, EscapeButtonCancelsAndEmptiesTheCommandLine) {
    MakeFrame();
    Frame->GetHistoryPanel()->SetCommandText("abc");
    auto* esc = wxDynamicCast(Frame->FindWindow(ID_CANCEL), wxButton);
    ASSERT_NE(esc, nullptr);
    EXPECT_FALSE(esc->IsShown());
    wxCommandEvent click(wxEVT_BUTTON, ID_CANCEL);
    click.SetEventObject(esc);
    // The button is hidden, so the click is processed on its own handler directly. The test
    // expects it to empty the command line and send "**Cancel**".
    esc->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(Frame->GetHistoryPanel()->GetEditCmd()->GetValue(), "");
    EXPECT_EQ(HistoryLines(Frame)[0], "**Cancel**");
}

TEST_F(FrameTest, RouterActionsOfTheFrame) {
    MakeFrame();
    DocumentState& d = Frame->GetDocument();
    // Input mode 4 disables the group list and gives the view that mode's cursor; mode 5 then
    // enables the selection list.
    SendMenu(ID_SET_INPUT_MODE, 4);
    EXPECT_EQ(d.InputMode, 4);
    EXPECT_FALSE(Frame->GetGroupListPage()->GetGroupList()->IsEnabled());
    EXPECT_TRUE(Frame->GetView()->GetCursor().IsSameAs(Frame->GetModeCursor(4)));
    SendMenu(ID_SET_INPUT_MODE, 5);
    EXPECT_TRUE(Frame->GetGroupListPage()->GetSelectionList()->IsEnabled());

    // Each ortho toggle flips OrthoOn, sets or clears status field 3, and echoes "'ortho" to the
    // history.
    SendMenu(ID_ORTHO);
    EXPECT_EQ(d.OrthoOn, 1);
    EXPECT_EQ(Frame->GetStatusBar()->GetStatusText(3), "ORTHO");
    SendMenu(ID_ORTHO);
    EXPECT_EQ(d.OrthoOn, 0);
    EXPECT_EQ(Frame->GetStatusBar()->GetStatusText(3), "");
    EXPECT_EQ(HistoryLines(Frame), wxSplit("'ortho\n'ortho", '\n', '\0'));

    // Menu id 184 hides grips and shows that in status field 1.
    SendMenu(184);
    EXPECT_EQ(d.HideGrips, 1);
    EXPECT_EQ(Frame->GetStatusBar()->GetStatusText(1), "HIDE GRIP");

    Viewport* active = *d.ActiveViewportRef;
    const struct {
        uint8_t from, to;
    } planes[] = {{2, 0}, {0, 1}, {1, 2}, {255, 0}};
    // Menu id 185 steps the working plane 0 to 1 to 2 and back to 0; an out-of-range plane such as
    // 255 goes to 0.
    for (const auto& p : planes) {
        active->WorkingPlane = p.from;
        SendMenu(185);
        EXPECT_EQ(active->WorkingPlane, p.to) << int(p.from);
    }
    // Menu id 188 makes the view's viewport 2 the active one.
    SendMenu(188);
    EXPECT_EQ(*d.ActiveViewportRef, Frame->GetView()->GetViewport(2));

    // Clearing first leaves "line" as the only history line for the command id sent next.
    SendMenu(ID_CLEAR_HISTORY);
    EXPECT_EQ(Frame->GetHistoryPanel()->GetHistoryText(), "");
    // A command id reaches the engine as its word.
    SendMenu(128);
    EXPECT_EQ(HistoryLines(Frame), wxSplit("line", '\n', '\0'));
    EXPECT_EQ(Frame->GetHistoryPanel()->GetPromptText(), "pickpoint 1:");
}

TEST_F(FrameTest, RelaysToHistoryPromptAndStatus) {
    MakeFrame();
    SendOwn(EVT_HISTORY_MESSAGE, "one");
    SendOwn(EVT_HISTORY_MESSAGE, "two");
    // Each message goes after a newline, which is why the text starts with one.
    EXPECT_EQ(Frame->GetHistoryPanel()->GetHistoryText(), "\none\ntwo");
    SendOwn(EVT_PROMPT_TEXT, "Specify center point:");
    EXPECT_EQ(Frame->GetHistoryPanel()->GetPromptText(), "Specify center point:");
    // The integer sent with the event picks the status field, here field 2.
    SendOwn(EVT_STATUS_TEXT, "GRID", 2);
    EXPECT_EQ(Frame->GetStatusBar()->GetStatusText(2), "GRID");
    // The command line hands each word ended by a blank to the frame and is emptied.
    Frame->GetHistoryPanel()->GetEditCmd()->ChangeValue("foo");
    // Only the appended blank hands the word over; ChangeValue alone sends no change event.
    Frame->GetHistoryPanel()->GetEditCmd()->AppendText(" ");
    EXPECT_EQ(Frame->GetHistoryPanel()->GetEditCmd()->GetValue(), "");
    EXPECT_EQ(HistoryLines(Frame).Last(), "Command not found");
}

TEST_F(FrameTest, ViewPopupCommands) {
    MakeFrame();
    DocumentState& d = Frame->GetDocument();
    TuTFormArea* view = Frame->GetView();
    // Popup 243 sets the working plane to 255 and popup 241 sets it to 1.
    view->OnPopupCommand(243);
    EXPECT_EQ(view->GetActiveViewport()->WorkingPlane, 255);
    view->OnPopupCommand(241);
    EXPECT_EQ(view->GetActiveViewport()->WorkingPlane, 1);

    d.CursorPoint.x = 1;
    d.CursorPoint.y = 2;
    d.CursorPoint.z = 3;
    // Popup 232 copies the cursor point into the grip base point, all three coordinates.
    view->OnPopupCommand(232);
    EXPECT_EQ(d.GripBasePoint.x, 1);
    EXPECT_EQ(d.GripBasePoint.z, 3);
    view->OnPopupCommand(225);
    view->OnPopupCommand(237);
    // The three popups sent after clearing nothing leave these four lines, in this order, in the
    // history.
    EXPECT_EQ(HistoryLines(Frame),
              wxSplit("--Grip-Rotate--\nzoom\ngrippointcolor\n**Secondary Command not found**", '\n', '\0'));
}
