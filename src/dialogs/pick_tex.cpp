// The texture point picker and the panel that draws its picture.
#include "dialogs/pick_tex.h"

#include <algorithm>

#include <wx/dcclient.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "model/number_text.h"

wxDEFINE_EVENT(EVT_PICKTEX_MOTION, wxCommandEvent);
wxDEFINE_EVENT(EVT_PICKTEX_CLICK, wxCommandEvent);

namespace {

// The least size of a row that shows every item at its own least size. The sizer's own minimum
// keeps the stretching items in proportion to one another, which asks for far more width.
wxSize LeastSize(wxSizer* row) {
    row->GetMinSize();  // brings the items' least sizes up to date
    wxSize least;
    for (const wxSizerItem* item : row->GetChildren()) {
        const wxSize size = item->GetMinSizeWithBorder();
        least.x += size.x;
        least.y = std::max(least.y, size.y);
    }
    return least;
}

}  // namespace

wxBEGIN_EVENT_TABLE(PickTexPanel, wxPanel)
    EVT_PAINT(PickTexPanel::OnPaint)
    EVT_MOTION(PickTexPanel::OnMotion)
    EVT_LEFT_DOWN(PickTexPanel::OnLeftDown)
    EVT_ERASE_BACKGROUND(PickTexPanel::OnEraseBackground)
wxEND_EVENT_TABLE()

PickTexPanel::PickTexPanel(wxWindow* parent, const wxImage* picture, double* result, double* scaled)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER, "panel"),
      Picture(picture), Result(result), Scaled(scaled) {
    SetClientSize(picture->GetWidth(), picture->GetHeight());
}

bool PickTexPanel::Coordinates(const wxPoint& p, double& u, double& v) const {
    const int w = Picture->IsOk() ? Picture->GetWidth() : 0;
    const int h = Picture->IsOk() ? Picture->GetHeight() : 0;
    // One column or row has no extent to divide by.
    if (w < 2 || h < 2) return false;
    u = p.x / static_cast<double>(w - 1);
    v = 1 - p.y / static_cast<double>(h - 1);
    return true;
}

void PickTexPanel::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    if (Picture->IsOk()) dc.DrawBitmap(wxBitmap(*Picture), 0, 0, false);
}

void PickTexPanel::OnMotion(wxMouseEvent& event) {
    double u = 0, v = 0;
    if (!Coordinates(event.GetPosition(), u, v)) return;
    Result[0] = u;
    Result[1] = v;
    const double w = Picture->GetWidth(), h = Picture->GetHeight();
    Scaled[0] = event.GetX() * 255.0 / (w - 1);
    Scaled[1] = (h - 1 - event.GetY()) * 255.0 / (h - 1);
    wxCommandEvent moved(EVT_PICKTEX_MOTION, 0);
    GetEventHandler()->ProcessEvent(moved);
}

void PickTexPanel::OnLeftDown(wxMouseEvent& event) {
    double u = 0, v = 0;
    if (!Coordinates(event.GetPosition(), u, v)) return;
    Result[0] = u;
    Result[1] = v;
    wxCommandEvent clicked(EVT_PICKTEX_CLICK, 0);
    GetEventHandler()->ProcessEvent(clicked);
}

void PickTexPanel::OnEraseBackground(wxEraseEvent&) {}

wxBEGIN_EVENT_TABLE(PickTex, wxDialog)
    EVT_COMMAND(wxID_ANY, EVT_PICKTEX_MOTION, PickTex::OnPickMotion)
    EVT_COMMAND(wxID_ANY, EVT_PICKTEX_CLICK, PickTex::OnPickClick)
    EVT_SIZE(PickTex::OnSize)
wxEND_EVENT_TABLE()

PickTex::PickTex(wxWindow* parent, wxWindowID id, const wxString& title, const wxImage* picture, double* result)
    : Result(result) {
    Create(parent, id, title, wxDefaultPosition, wxDefaultSize,
           wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxMAXIMIZE_BOX, "dialog");
    Displayed = picture->Copy();
    Panel = new PickTexPanel(this, &Displayed, Result, ScaledPair);
    SetCursor(wxCursor(wxCURSOR_CROSS));
    CoordinateLabel = new wxStaticText(this, wxID_ANY, "U0,V0", wxDefaultPosition, wxDefaultSize, 0, "staticText");
    auto* pxuLabel = new wxStaticText(this, wxID_ANY, "PxU");
    auto* pxvLabel = new wxStaticText(this, wxID_ANY, "PxV");
    PxUField = new wxTextCtrl(this, wxID_ANY, "0", wxDefaultPosition, wxDefaultSize, wxTE_READONLY,
                              wxDefaultValidator, "text");
    PxVField = new wxTextCtrl(this, wxID_ANY, "0", wxDefaultPosition, wxDefaultSize, wxTE_READONLY,
                              wxDefaultValidator, "text");
    Source = picture->Copy();
    // Room for the widest coordinate the picture gives, so that the label never clips it.
    CoordinateLabel->SetLabel("U0.000000,V0.000000");
    CoordinateLabel->SetMinSize(CoordinateLabel->GetBestSize());
    CoordinateLabel->SetLabel("U0,V0");
    LabelRow = new wxBoxSizer(wxHORIZONTAL);
    LabelRow->AddStretchSpacer();
    LabelRow->Add(CoordinateLabel, 1, wxALIGN_CENTER_VERTICAL);
    LabelRow->AddStretchSpacer();
    LabelRow->Add(pxuLabel, 0, wxALIGN_CENTER_VERTICAL);
    LabelRow->Add(PxUField, 1);
    LabelRow->Add(pxvLabel, 0, wxALIGN_CENTER_VERTICAL);
    LabelRow->Add(PxVField, 1);
    // The row above the picture, the picture below it in all the room that is left: no control
    // covers the picture, and the dialog is never narrower than the row needs.
    MainSizer = new wxBoxSizer(wxVERTICAL);
    MainSizer->Add(LabelRow, 0, wxEXPAND);
    MainSizer->Add(Panel, 1, wxEXPAND);
    SetSizer(MainSizer);
    // However small the user makes the dialog, the picture keeps room to pick in.
    const wxSize least(std::min(picture->GetWidth(), 32), std::min(picture->GetHeight(), 32));
    Panel->SetMinSize(least);
    const wxSize row = LeastSize(LabelRow);
    SetMinClientSize(wxSize(std::max(row.x, least.x), row.y + least.y));
    SetClientSize(std::max(picture->GetWidth(), row.x), picture->GetHeight() + row.y);
}

void PickTex::OnPickMotion(wxCommandEvent&) {
    CoordinateLabel->SetLabel("U" + FormatReal(Result[0]) + ",V" + FormatReal(Result[1]));
    PxUField->SetValue(FormatReal(ScaledPair[0]));
    PxVField->SetValue(FormatReal(ScaledPair[1]));
}

void PickTex::OnPickClick(wxCommandEvent&) { EndModal(1); }

void PickTex::OnSize(wxSizeEvent& event) {
    Layout();
    const wxSize area = Panel->GetClientSize();
    // A picture area squeezed to nothing still gets a picture of one pixel.
    if (Source.IsOk()) Displayed = Source.Scale(std::max(area.x, 1), std::max(area.y, 1), wxIMAGE_QUALITY_NORMAL);
    Refresh(false);
    event.Skip();
}
