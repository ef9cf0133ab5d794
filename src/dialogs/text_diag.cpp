// The text entry dialog.
#include "dialogs/text_diag.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

wxBEGIN_EVENT_TABLE(TextDiag, wxDialog)
    EVT_BUTTON(wxID_OK, TextDiag::OnOK)
    EVT_BUTTON(wxID_CANCEL, TextDiag::OnCancel)
wxEND_EVENT_TABLE()

TextDiag::TextDiag(wxWindow* parent, wxWindowID id, const wxString& title, wxString* text) {
    // The 100 by 30 size is only a start; Fit at the end of the constructor resizes the dialog to
    // what its sizer needs.
    Create(parent, id, title, wxDefaultPosition, wxSize(100, 30),
           wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxSTAY_ON_TOP, "dialog");
    Label = new wxStaticText(this, wxID_ANY, _("Text"), wxDefaultPosition, wxDefaultSize, 0, "staticText");
    // Lines do not wrap; long ones scroll sideways.
    Input = new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(200, 100),
                           wxTE_MULTILINE | wxHSCROLL, wxTextValidator(wxFILTER_NONE, text), "text");
    OkButton = new wxButton(this, wxID_OK, _("OK"));
    CancelButton = new wxButton(this, wxID_CANCEL, _("Cancel"));

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(OkButton, 0, wxALL, 5);
    buttons->Add(CancelButton, 0, wxALL, 5);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(Label, 0, wxALL, 5);
    top->Add(Input, 1, wxEXPAND | wxALL, 5);
    top->Add(buttons, 0, wxALL, 5);
    SetSizer(top);
    top->Fit(this);
}

TextDiag::~TextDiag() = default;

void TextDiag::OnOK(wxCommandEvent&) {
    // The escaping is done in the control itself because TransferDataFromWindow copies the
    // control's text into the caller's string: a break between ab and cd reaches the caller as ab,
    // backslash, n, cd.
    wxString value = Input->GetValue();
    value.Replace("\n", "\\n");
    Input->SetValue(value);
    TransferDataFromWindow();
    // OK ends with 1 and Cancel with 0, not wxID_OK or wxID_CANCEL.
    EndModal(1);
}

void TextDiag::OnCancel(wxCommandEvent&) { EndModal(0); }
