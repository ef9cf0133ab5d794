// The print-scale dialog: its controls, their layout and its three buttons.
#include "dialogs/sel_print_scale.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

#include <initializer_list>

namespace {
// Limits of the page spin; the starting count comes from the caller.
constexpr int kMinPages = 1, kMaxPages = 100;
}

// Three ways out, each with its own modal result for the caller to act on.
wxBEGIN_EVENT_TABLE(SelPrintScale, wxDialog)
    EVT_BUTTON(wxID_OK, SelPrintScale::OnOK)
    EVT_BUTTON(wxID_CANCEL, SelPrintScale::OnCancel)
    EVT_BUTTON(SelPrintScale::ID_PICK_WINDOW, SelPrintScale::OnPickWindow)
wxEND_EVENT_TABLE()

SelPrintScale::SelPrintScale(wxWindow* parent, wxWindowID id, const wxString& title, int* pageCount,
                             wxString* scaleTexts)
    : PageCount(pageCount) {
    // The base is default-constructed; the window is made here, with a fixed size.
    Create(parent, id, title, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE, "dialog");
    UnitIndex = 0;

    PaperLabel = new wxStaticText(this, wxID_ANY, _("Paper Units"));
    DrawingLabel = new wxStaticText(this, wxID_ANY, _("Drawing Units"));
    ScaleFactorLabel = new wxStaticText(this, wxID_ANY, _("Scale Factor"));
    // Each field is bound through its validator to one caller string: 0 paper units, 1 drawing
    // units, 2 scale factor. The "1" is replaced by the string when data is sent to the window,
    // and only numeric characters can be typed.
    wxTextCtrl** fields[3] = {&PaperField, &DrawingField, &ScaleFactorField};
    for (int k = 0; k < 3; ++k)
        *fields[k] = new wxTextCtrl(this, wxID_ANY, "1", wxDefaultPosition, wxDefaultSize, 0,
                                    wxTextValidator(wxFILTER_NUMERIC, &scaleTexts[k]));
    PickButton = new wxButton(this, ID_PICK_WINDOW, _("Pick Window"));
    OkButton = new wxButton(this, wxID_OK, _("OK"));
    CancelButton = new wxButton(this, wxID_CANCEL, _("Cancel"));
    PagesLabel = new wxStaticText(this, wxID_ANY, "Number of pages");
    PagesSpin = new wxSpinCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS,
                               kMinPages, kMaxPages, *PageCount);
    // The order matters: index 0 is mm and 1 is in, the same meaning UnitIndex keeps.
    const wxString units[] = {_("mm"), _("in")};
    UnitChoice = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 2, units);
    UnitChoice->SetSelection(0);
    Separator = new wxStaticLine(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL);

    auto* column = new wxBoxSizer(wxVERTICAL);
    // Builds one horizontal row, each control with a margin of 5, using the given vertical
    // alignment.
    auto row = [](std::initializer_list<wxWindow*> controls, int align) {
        auto* sizer = new wxBoxSizer(wxHORIZONTAL);
        for (wxWindow* control : controls) sizer->Add(control, 0, wxALL | align, 5);
        return sizer;
    };
    // The pages, paper and drawing rows are indented by 20; the scale factor and button rows are
    // not.
    column->Add(row({PagesLabel, PagesSpin}, 0), 1, wxEXPAND | wxLEFT, 20);
    column->Add(row({PaperLabel, PaperField, UnitChoice}, wxALIGN_CENTER_VERTICAL), 1, wxEXPAND | wxLEFT, 20);
    column->Add(row({DrawingLabel, DrawingField}, wxALIGN_CENTER_VERTICAL), 1, wxEXPAND | wxLEFT, 20);
    column->Add(Separator, 0, wxEXPAND | wxALL, 5);
    column->Add(row({ScaleFactorLabel, ScaleFactorField}, wxALIGN_CENTER_VERTICAL), 1, wxEXPAND);
    column->Add(row({PickButton, OkButton, CancelButton}, 0), 1, wxEXPAND);
    SetSizer(column);
    // Fits the dialog to the column and makes that its least size.
    column->SetSizeHints(this);
}

SelPrintScale::~SelPrintScale() = default;

void SelPrintScale::Refill() {
    // Any stored index other than 1 shows mm again.
    UnitChoice->SetSelection(UnitIndex == 1 ? 1 : 0);
    PagesSpin->SetValue(*PageCount);
}

void SelPrintScale::OnOK(wxCommandEvent&) {
    // The fields go to the caller as they stand; the caller judges the numbers.
    TransferDataFromWindow();
    // The unit and the page count are kept only on OK, ready for the next Refill.
    UnitIndex = UnitChoice->GetSelection();
    *PageCount = PagesSpin->GetValue();
    EndModal(1);
}

void SelPrintScale::OnCancel(wxCommandEvent&) { EndModal(0); }

// Ends with 2, which the caller takes as a request to pick a window instead of typing the scale.
void SelPrintScale::OnPickWindow(wxCommandEvent&) { EndModal(2); }
