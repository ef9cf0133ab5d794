// The command line, the history text and the pane that lays them out.
#include "engine/history_panel.h"

#include <wx/intl.h>
#include <wx/sizer.h>

#include "document/frame_events.h"

namespace {
// One colour is shared by the panel, the history text and the command line backgrounds.
const wxColour PaneColour(170, 170, 255);
}

// Gaining and losing focus both go to OnFocus, which tells them apart only by the other window the
// event names.
wxBEGIN_EVENT_TABLE(EditCmd, wxTextCtrl)
    EVT_MOUSEWHEEL(EditCmd::OnWheel)
    EVT_TEXT(wxID_ANY, EditCmd::OnTextUpdated)
    EVT_TEXT_ENTER(wxID_ANY, EditCmd::OnEnter)
    EVT_SET_FOCUS(EditCmd::OnFocus)
    EVT_KILL_FOCUS(EditCmd::OnFocus)
wxEND_EVENT_TABLE()

EditCmd::EditCmd(wxWindow* parent, wxWindowID id, const wxString& text)
    : wxTextCtrl(parent, id, text, wxDefaultPosition, wxDefaultSize, wxTE_PROCESS_ENTER,
                 wxDefaultValidator, "text"),
      ParentWindow(parent) {
    SetBackgroundColour(PaneColour);
}

// The text goes out as a command event processed at once; if this control has no handler for it,
// it propagates up the parent chain.
void EditCmd::SendText(const wxString& text) {
    wxCommandEvent event(EVT_CMDLINE_TEXT, 0);
    event.SetString(text);
    GetEventHandler()->ProcessEvent(event);
}

// Only the wheel rotation is passed on. The mouse event is not skipped, so the text control does
// no default handling of the wheel.
void EditCmd::OnWheel(wxMouseEvent& event) {
    wxCommandEvent out(EVT_CMDLINE_WHEEL, 0);
    out.SetInt(event.GetWheelRotation());
    GetEventHandler()->ProcessEvent(out);
}

// Traced: "a b" gives ["a"], "a  b" gives ["a", ""], " x" gives [""], and a line with no blank
// gives nothing. The text after the last blank is never sent.
std::vector<wxString> WordsBeforeBlanks(const wxString& line) {
    std::vector<wxString> words;
    wxString s = line;
    int i;
    do {
        i = s.Find(' ');
        if (i >= 0) words.push_back(s.Left(static_cast<size_t>(i)));
        s = i >= 0 ? s.Mid(static_cast<size_t>(i) + 1) : wxString();
    } while (i > 0);
    return words;
}

// A blank acts as Enter. The words are taken from the text as it stood: each one sent clears the
// line, which raises a nested update that finds nothing to send.
void EditCmd::OnTextUpdated(wxCommandEvent&) {
    for (const wxString& word : WordsBeforeBlanks(GetValue())) SendText(word);
}

// Enter sends the event's whole string, blanks included, as one text.
void EditCmd::OnEnter(wxCommandEvent& event) { SendText(event.GetString()); }

// On set focus the other window is the one losing focus; on kill focus it is the one gaining it.
// Either way, when that window is the history control, the command line takes the focus.
void EditCmd::OnFocus(wxFocusEvent& event) {
    wxWindow* other = event.GetWindow();
    if (other && other == ParentWindow->FindWindow(ID_HISTORY)) SetFocus();
}

wxBEGIN_EVENT_TABLE(HistoryCtrl, wxTextCtrl)
    EVT_SET_FOCUS(HistoryCtrl::OnSetFocus)
wxEND_EVENT_TABLE()

HistoryCtrl::HistoryCtrl(wxWindow* parent, wxWindowID id, const wxString& text, const wxPoint& pos,
                         const wxSize& size)
    : wxTextCtrl(parent, id, text, pos, size, wxTE_MULTILINE | wxTE_READONLY, wxDefaultValidator,
                 "text") {
    SetBackgroundColour(PaneColour);
}

// The focus request goes out as a command event, so the handler that moves the focus to the
// command line lives up the parent chain.
void HistoryCtrl::OnSetFocus(wxFocusEvent&) {
    wxCommandEvent event(EVT_FOCUS_CMDLINE, 0);
    GetEventHandler()->ProcessEvent(event);
}

wxBEGIN_EVENT_TABLE(HistoryPanel, wxPanel)
    EVT_SET_FOCUS(HistoryPanel::OnSetFocus)
wxEND_EVENT_TABLE()

HistoryPanel::HistoryPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                           long style)
    : wxPanel(parent, id, pos, size, style, "panel") {
    SetBackgroundColour(PaneColour);
    Prompt = new wxStaticText(this, wxID_ANY, _("Command:"), wxDefaultPosition, wxDefaultSize, 0,
                              "staticText");
    // The size is only a starting size: with proportion 1 in the column, the history takes
    // whatever height the command row leaves.
    History = new HistoryCtrl(this, ID_HISTORY, wxString(), wxDefaultPosition, wxSize(50, 50));
    Command = new EditCmd(this, ID_COMMAND_LINE, wxString());
    History->SetBackgroundColour(PaneColour);
    auto* column = new wxBoxSizer(wxVERTICAL);
    // Row is kept as a member so that SetPrompt can lay it out again when the label changes.
    Row = new wxBoxSizer(wxHORIZONTAL);
    column->Add(History, 1, wxEXPAND);
    Row->Add(Prompt, 0, wxALL, 5);
    Row->Add(Command, 1, wxEXPAND);
    column->Add(Row, 0, wxEXPAND);
    SetSizer(column);
    column->Fit(this);
    Layout();
}

// Each entry starts with a newline, so after a clear the first line of the history stays empty.
void HistoryPanel::AddHistory(const wxString& text) { History->AppendText("\n" + text); }

void HistoryPanel::ClearHistory() { History->Clear(); }

void HistoryPanel::SetCommandText(const wxString& text) { Command->SetValue(text); }

// A new label can change its width, so the row is laid out first and then the panel.
void HistoryPanel::SetPrompt(const wxString& text) {
    Prompt->SetLabel(text);
    Row->Layout();
    Layout();
}

void HistoryPanel::FocusCommand() { Command->SetFocus(); }

// For a set-focus event the named window is the one that lost focus; focus coming from the history
// goes on to the command line.
void HistoryPanel::OnSetFocus(wxFocusEvent& event) {
    wxWindow* losing = event.GetWindow();
    if (losing && losing->GetId() == ID_HISTORY) Command->SetFocus();
}
