// The frame's relays: each notification is handed to the one object that acts on it, and the
// view repaints where the user must see the result.
#include <wx/intl.h>
#include <wx/menuitem.h>

#include "document/frame_events.h"
#include "app/tutform.h"
#include "engine/cmd_engine.h"
#include "engine/history_panel.h"
#include "engine/input_parser.h"
#include "panels/groupl.h"
#include "view/tutform_area.h"
#include "model/viewport.h"

// The typed-input parser: points and numbers reach the engine as data, anything else as a word.
void TuTForm::OnCmdLineText(wxCommandEvent& event) {
    // The parser gets the active viewport's working plane, or plane 2 when there is no viewport
    // pointer or it points to none.
    const wxString text = event.GetString();
    const Viewport* active = Document.ActiveViewportRef ? *Document.ActiveViewportRef : nullptr;
    const ParsedInput parsed = ParseTypedInput(text, active ? active->WorkingPlane : 2);
    switch (parsed.outcome) {
        // Typed data is echoed to the history first and the command line cleared before the engine
        // gets the data under the "setCmdData" tag.
        case ParsedInput::Outcome::Data:
            History->AddHistory(text);
            History->SetCommandText(wxString());
            Engine->SetCmdData(parsed.data, "setCmdData");
            break;
        // A word goes to the engine as a command; the line is cleared only after it has run.
        case ParsedInput::Outcome::Word:
            Engine->Execute(text);
            History->SetCommandText(wxString());
            break;
        // An error reaches only the history, with " Error" after the text; the engine is not
        // called.
        case ParsedInput::Outcome::Error:
            History->AddHistory(text + " Error");
            History->SetCommandText(wxString());
            break;
    }
    RefreshView();
}

// The event's integer carries the wheel amount.
void TuTForm::OnCmdLineWheel(wxCommandEvent& event) { View->ZoomByWheel(event.GetInt()); }

void TuTForm::OnHistoryMessage(wxCommandEvent& event) { History->AddHistory(event.GetString()); }

void TuTForm::OnPromptText(wxCommandEvent& event) { History->SetPrompt(event.GetString()); }

void TuTForm::OnViewZoomAll(wxCommandEvent&) { View->ZoomExtents(); }

void TuTForm::OnViewZoomWindow(wxCommandEvent&) { View->ZoomWindow(); }

void TuTForm::OnViewZoom(wxCommandEvent&) { View->ZoomByFactor(Document.ZoomFactor); }

// The event's integer picks the status bar field for the text.
void TuTForm::OnStatusText(wxCommandEvent& event) { SetStatusText(event.GetString(), event.GetInt()); }

void TuTForm::OnSelectionData(wxCommandEvent& event) {
    const wxString input = event.GetString();
    // "setCmdData" and "setSelData" hand the document's stored data to the engine; any other
    // string runs as a command word.
    if (input == "setCmdData") {
        Engine->SetCmdData(Document.CmdData, input);
    } else if (input == "setSelData") {
        // The group list takes up the picked groups before the engine receives the selection data.
        GroupListPage->SyncGroupPick(&Document.SelData);
        Engine->SetSelData(Document.SelData, input);
    } else {
        Engine->Execute(input);
    }
    RefreshView();
}

void TuTForm::OnFocusCmdLine(wxCommandEvent&) { History->FocusCommand(); }

void TuTForm::OnViewRefresh(wxCommandEvent&) { RefreshView(); }

void TuTForm::OnSnapToggle(wxCommandEvent& event) {
    const int bit = event.GetInt();
    // A bit outside 0 to SnapBits - 1 changes no control, but the mouse is still replayed and the
    // view repainted.
    if (bit >= 0 && bit < SnapBits) SetSnapControls(bit);
    ReplayLastMouse();
    RefreshView();
}

void TuTForm::OnSnapRefresh(wxCommandEvent&) {
    ReplayLastMouse();
    RefreshView();
}

// The snap marker and the status coordinates follow new snap flags without a mouse move.
void TuTForm::ReplayLastMouse() {
    // The motion event is built at the last stored mouse position and goes straight to the view's
    // handler, not through the event queue.
    wxMouseEvent motion(wxEVT_NULL);
    motion.m_x = Document.LastMouseX;
    motion.m_y = Document.LastMouseY;
    View->OnMotion(motion);
}

void TuTForm::OnTogglePrintPage(wxCommandEvent&) {
    // Any nonzero value counts as shown, so a hide always stores 0 and a show always stores 1.
    if (Document.PrintPageShown != 0) {
        Document.PrintPageShown = 0;
        History->AddHistory(_("Hide Print Page"));
    } else {
        Document.PrintPageShown = 1;
        History->AddHistory(_("Show Print Page"));
    }
    RefreshView();
}

// The event id goes on as the view's popup command id, so both menus must use the same ids.
void TuTForm::OnPredefinedView(wxCommandEvent& event) { View->OnPopupCommand(event.GetId()); }
