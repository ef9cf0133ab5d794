// The viewport properties dialog: its controls, its two colour buttons and the transfer of a
// viewport's drawing settings in and out.
#include "dialogs/viewprop.h"

#include <cmath>
#include <cstdint>
#include <utility>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/colordlg.h>
#include <wx/intl.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

#include "document/document_state.h"
#include "document/face_colour.h"
#include "document/field_number.h"
#include "model/viewport.h"

namespace {

void CopyColour(const float from[3], float to[3]) {
    for (int k = 0; k < 3; ++k) to[k] = from[k];
}

}  // namespace

// The two colour buttons reach their handlers through ids 113 and 114, which no other control here
// carries.
wxBEGIN_EVENT_TABLE(Viewprop, wxDialog)
    EVT_BUTTON(wxID_OK, Viewprop::OnOK)
    EVT_BUTTON(wxID_CANCEL, Viewprop::OnCancel)
    EVT_BUTTON(Viewprop::ID_BACKGROUND_COLOUR, Viewprop::OnBackgroundColour)
    EVT_BUTTON(Viewprop::ID_GRID_COLOUR, Viewprop::OnGridColour)
wxEND_EVENT_TABLE()

Viewprop::Viewprop(wxWindow* parent, wxWindowID id, const wxString& title) {
    Create(parent, id, title, wxDefaultPosition, wxDefaultSize,
           wxDEFAULT_DIALOG_STYLE | wxMINIMIZE_BOX | wxRESIZE_BORDER, "dialog");
    // The default chooser copies the dialog's colour data back only on OK, so Cancel leaves data
    // as it was passed in.
    ChooseColour = [this](wxColourData& data) {
        wxColourDialog dialog(this, &data);
        const int result = dialog.ShowModal();
        if (result == wxID_OK) data = dialog.GetColourData();
        return result;
    };

    OkButton = new wxButton(this, wxID_OK, _("OK"));
    CancelButton = new wxButton(this, wxID_CANCEL, _("Cancel"));
    auto* backgroundLabel = new wxStaticText(this, wxID_ANY, _("BackGround Color(All)"));
    auto* gridLabel = new wxStaticText(this, wxID_ANY, _("Grid Color"));
    auto* normalLabel = new wxStaticText(this, wxID_ANY, _("Normal size"));
    auto* nearLabel = new wxStaticText(this, wxID_ANY, _("Near depth clipping plane"));
    auto* farLabel = new wxStaticText(this, wxID_ANY, _("Far depth clipping plane"));
    // Each validator binds a field to a string member: the text goes in when the dialog is
    // initialised at ShowModal and comes out in OnOK; wxFILTER_NUMERIC limits what can be typed.
    NormalSizeField = new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, 0,
                                     wxTextValidator(wxFILTER_NUMERIC, &NormalSizeText));
    NearField = new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, 0,
                               wxTextValidator(wxFILTER_NUMERIC, &NearText));
    FarField = new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, 0,
                              wxTextValidator(wxFILTER_NUMERIC, &FarText));
    // The colour buttons carry no label; their face shows the colour, black until SetData since
    // both colours start at zero.
    BackgroundButton = new wxButton(this, ID_BACKGROUND_COLOUR, wxString());
    BackgroundButton->SetBackgroundColour(FaceColour(BackgroundColour));
    GridButton = new wxButton(this, ID_GRID_COLOUR, wxString());
    GridButton->SetBackgroundColour(FaceColour(GridColour));
    ShowNormalsBox = new wxCheckBox(this, wxID_ANY, _("Show Normals"));
    ShowGridBox = new wxCheckBox(this, wxID_ANY, _("Show UCS/Grid"));
    LightingBox = new wxCheckBox(this, wxID_ANY, _("Enable Lighting"));
    ShowLinksBox = new wxCheckBox(this, wxID_ANY, _("Show Links"));
    const wxString shades[] = {_("Wireframe"), _("Smooth"), _("Hide")};
    // The choice order is the stored shade mode, used as the index in SetData and GetData: 0
    // Wireframe, 1 Smooth, 2 Hide, laid out in one row.
    ShadeBox = new wxRadioBox(this, wxID_ANY, _("Shade Mode"), wxDefaultPosition, wxDefaultSize, 3, shades, 1,
                              wxRA_SPECIFY_ROWS);

    TopSizer = new wxBoxSizer(wxVERTICAL);
    TopSizer->Add(ShadeBox, 0, wxEXPAND | wxALL, 10);
    TopSizer->AddStretchSpacer();
    for (auto [label, button] : {std::pair{backgroundLabel, BackgroundButton}, std::pair{gridLabel, GridButton}}) {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        row->Add(label, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 10);
        row->Add(button, 1, wxEXPAND);
        row->AddStretchSpacer();
        TopSizer->Add(row, 0, wxEXPAND | wxALL, 10);
    }
    TopSizer->AddStretchSpacer();
    for (wxCheckBox* box : {ShowLinksBox, LightingBox, ShowGridBox, ShowNormalsBox})
        TopSizer->Add(box, 0, wxEXPAND | wxALL, 5);
    auto* normalRow = new wxBoxSizer(wxHORIZONTAL);
    normalRow->AddStretchSpacer();
    normalRow->Add(normalLabel, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 10);
    normalRow->Add(NormalSizeField, 0, wxALIGN_CENTER_VERTICAL);
    normalRow->AddStretchSpacer();
    TopSizer->Add(normalRow, 0, wxEXPAND);
    // A 2 by 2 grid puts each plane's label above its field, with both columns sharing extra
    // width.
    auto* planes = new wxFlexGridSizer(2, 2, 5, 10);
    planes->AddGrowableCol(0);
    planes->AddGrowableCol(1);
    planes->Add(nearLabel);
    planes->Add(farLabel);
    planes->Add(NearField, 0, wxEXPAND);
    planes->Add(FarField, 0, wxEXPAND);
    TopSizer->Add(planes, 0, wxEXPAND | wxALL, 10);
    ButtonRow = new wxBoxSizer(wxHORIZONTAL);
    ButtonRow->AddStretchSpacer();
    ButtonRow->Add(OkButton, 0, wxRIGHT, 10);
    ButtonRow->Add(CancelButton);
    TopSizer->Add(ButtonRow, 0, wxEXPAND | wxALL, 10);
    SetSizer(TopSizer);
    // Sets the dialog's minimum size to what the sizer needs and fits the dialog to it.
    TopSizer->SetSizeHints(this);

    // A parent not yet on screen has no position to centre on; the dialog then takes the place
    // the window system gives it.
    if (parent && parent->IsShownOnScreen()) Centre(wxBOTH);
    // Wireframe stays chosen until SetData gives a mode within the choices.
    ShadeBox->SetSelection(0);
}

Viewprop::~Viewprop() = default;

wxColour Viewprop::FaceColour(const float rgb[3]) {
    // The global qualifier is required: inside the class the unqualified name finds this static
    // member, which would then call itself.
    return ::FaceColour(rgb);
}

// Only the bound strings are written here, not the fields, so SetData must come before ShowModal
// for the fields to show these values.
void Viewprop::SetData(const ColourRecord& background, const Viewport& vp) {
    BackgroundColour[0] = background.r;
    BackgroundColour[1] = background.g;
    BackgroundColour[2] = background.b;
    CopyColour(vp.GridColour, GridColour);
    LightingBox->SetValue(vp.Lighting != 0);
    ShowLinksBox->SetValue(vp.ShowLinks != 0);
    ShowGridBox->SetValue(vp.ShowGrid != 0);
    ShowNormalsBox->SetValue(vp.ShowNormals != 0);
    // A shade mode from a file may name no choice; the radio box then keeps the last one.
    const int shade = static_cast<int8_t>(vp.ShadeMode);
    if (shade >= 0 && shade < static_cast<int>(ShadeBox->GetCount())) ShadeBox->SetSelection(shade);
    // Written with six decimals, so a normal size of 0.5 shows as 0.500000.
    NormalSizeText = wxString::Format("%f", static_cast<double>(vp.NormalSize));
    NearText = wxString::Format("%f", static_cast<double>(vp.NearPlane));
    FarText = wxString::Format("%f", static_cast<double>(vp.FarPlane));
    // The faces are repainted because both colours may have changed.
    BackgroundButton->SetBackgroundColour(FaceColour(BackgroundColour));
    GridButton->SetBackgroundColour(FaceColour(GridColour));
}

// Reads the bound strings rather than the fields, so it sees what was typed only after OnOK has
// transferred it.
void Viewprop::GetData(ColourRecord& background, Viewport& vp) const {
    background.r = BackgroundColour[0];
    background.g = BackgroundColour[1];
    background.b = BackgroundColour[2];
    CopyColour(GridColour, vp.GridColour);
    // Unreadable text becomes 0 and a value past the float range becomes infinity, so 1e39 gives
    // positive infinity.
    vp.NormalSize = NarrowToFloat(TextNumber(NormalSizeText));
    vp.NearPlane = NarrowToFloat(TextNumber(NearText));
    vp.FarPlane = NarrowToFloat(TextNumber(FarText));
    vp.ShowGrid = ShowGridBox->GetValue() ? 1 : 0;
    vp.ShowNormals = ShowNormalsBox->GetValue() ? 1 : 0;
    vp.Lighting = LightingBox->GetValue() ? 1 : 0;
    vp.ShowLinks = ShowLinksBox->GetValue() ? 1 : 0;
    // The selection is never -1 here because the constructor selects row 0.
    vp.ShadeMode = static_cast<uint8_t>(ShadeBox->GetSelection());
}

void Viewprop::OnOK(wxCommandEvent&) {
    // The fields are taken as typed; the caller converts them.
    TransferDataFromWindow();
    // OK ends with 1 and Cancel with 0.
    EndModal(1);
}

void Viewprop::OnCancel(wxCommandEvent&) { EndModal(0); }

void Viewprop::OnBackgroundColour(wxCommandEvent&) { PickColour(BackgroundColour, BackgroundButton); }

void Viewprop::OnGridColour(wxCommandEvent&) { PickColour(GridColour, GridButton); }

void Viewprop::PickColour(float rgb[3], wxButton* button) {
    // The picker starts from the colour the button shows, the truncated 8-bit form of rgb.
    wxColourData data;
    data.SetColour(FaceColour(rgb));
    // On anything but wxID_OK the colour and the button stay as they were.
    if (ChooseColour(data) != wxID_OK) return;
    const wxColour chosen = data.GetColour();
    // Components go back to the 0 to 1 range, so 128 becomes about 0.502.
    rgb[0] = chosen.Red() / 255.0f;
    rgb[1] = chosen.Green() / 255.0f;
    rgb[2] = chosen.Blue() / 255.0f;
    button->SetBackgroundColour(chosen);
}
