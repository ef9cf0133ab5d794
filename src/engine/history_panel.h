// The "History" pane: the read-only history, the prompt label and the one-line command line.
#pragma once

#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <vector>

class wxBoxSizer;

// The texts a line sends when its blanks act as Enter: each word before a blank, in order, up to
// and including the first one that is empty (a blank at the front or two blanks in a row).
std::vector<wxString> WordsBeforeBlanks(const wxString& line);

// The command line: hands each entered line, and each word ended by a blank, to the frame.
class EditCmd : public wxTextCtrl {
public:
    EditCmd(wxWindow* parent, wxWindowID id, const wxString& text);

private:
    void OnWheel(wxMouseEvent& event);
    void OnTextUpdated(wxCommandEvent& event);
    void OnEnter(wxCommandEvent& event);
    void OnFocus(wxFocusEvent& event);
    void SendText(const wxString& text);

    wxWindow* ParentWindow;
    wxDECLARE_EVENT_TABLE();
};

// The history text; a click into it sends the focus back to the command line.
class HistoryCtrl : public wxTextCtrl {
public:
    HistoryCtrl(wxWindow* parent, wxWindowID id, const wxString& text, const wxPoint& pos,
                const wxSize& size);

private:
    void OnSetFocus(wxFocusEvent& event);
    wxDECLARE_EVENT_TABLE();
};

class HistoryPanel : public wxPanel {
public:
    HistoryPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                 long style);

    void AddHistory(const wxString& text);
    void ClearHistory();
    void SetCommandText(const wxString& text);
    void SetPrompt(const wxString& text);
    void FocusCommand();
    EditCmd* GetEditCmd() const { return Command; }

    wxString GetHistoryText() const { return History->GetValue(); }
    wxString GetPromptText() const { return Prompt->GetLabel(); }

private:
    void OnSetFocus(wxFocusEvent& event);

    wxStaticText* Prompt;
    HistoryCtrl* History;
    EditCmd* Command;
    wxBoxSizer* Row;
    wxDECLARE_EVENT_TABLE();
};
