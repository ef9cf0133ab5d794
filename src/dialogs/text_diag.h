// The text entry dialog: the user types the string of a new text, several lines if need be; OK
// hands it back with every line break written as a backslash and the letter n, as texts store it.
#pragma once

#include <wx/dialog.h>

class wxButton;
class wxStaticText;
class wxTextCtrl;

class TextDiag : public wxDialog {
public:
    // text is the caller's string: shown when the dialog opens, written on OK only. It must
    // outlive the dialog.
    TextDiag(wxWindow* parent, wxWindowID id, const wxString& title, wxString* text);
    ~TextDiag() override;

    // What the tests reach.
    wxTextCtrl* GetInput() const { return Input; }

private:
    void OnOK(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);

    wxStaticText* Label = nullptr;
    wxTextCtrl* Input = nullptr;
    wxButton* OkButton = nullptr;
    wxButton* CancelButton = nullptr;

    wxDECLARE_EVENT_TABLE();
};
