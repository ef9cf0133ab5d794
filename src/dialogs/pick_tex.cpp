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

constexpr int LabelRowHeight = 21;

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
    LabelRow = new wxBoxSizer(wxHORIZONTAL);
    LabelRow->AddStretchSpacer();
    LabelRow->Add(CoordinateLabel, 1, wxALIGN_CENTER_VERTICAL);
    LabelRow->AddStretchSpacer();
    LabelRow->Add(pxuLabel, 0, wxALIGN_CENTER_VERTICAL);
    LabelRow->Add(PxUField, 1);
    LabelRow->Add(pxvLabel, 0, wxALIGN_CENTER_VERTICAL);
    LabelRow->Add(PxVField, 1);
    MainSizer = new wxBoxSizer(wxVERTICAL);
    MainSizer->Add(LabelRow, 0, wxEXPAND);
    SetSizer(MainSizer);
    SetClientSize(picture->GetWidth(), picture->GetHeight() + LabelRowHeight);
}

void PickTex::OnPickMotion(wxCommandEvent&) {
    CoordinateLabel->SetLabel("U" + FormatReal(Result[0]) + ",V" + FormatReal(Result[1]));
    PxUField->SetValue(FormatReal(ScaledPair[0]));
    PxVField->SetValue(FormatReal(ScaledPair[1]));
}

void PickTex::OnPickClick(wxCommandEvent&) { EndModal(1); }

void PickTex::OnSize(wxSizeEvent& event) {
    MainSizer->Layout();
    const wxSize client = GetClientSize();
    // A dialog lower than its label row still gets a picture of one pixel.
    const int width = std::max(client.x, 1);
    const int height = std::max(client.y - LabelRow->GetSize().y, 1);
    if (Source.IsOk()) Displayed = Source.Scale(width, height, wxIMAGE_QUALITY_NORMAL);
    Panel->SetClientSize(width, height);
    Refresh(false);
    event.Skip();
}
