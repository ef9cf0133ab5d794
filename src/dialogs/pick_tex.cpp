// The texture point picker and the panel that draws its picture.
#include "dialogs/pick_tex.h"

#include <algorithm>
#include <cmath>

#include <wx/brush.h>
#include <wx/dcclient.h>
#include <wx/region.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "model/number_text.h"

wxDEFINE_EVENT(EVT_PICKTEX_MOTION, wxCommandEvent);
wxDEFINE_EVENT(EVT_PICKTEX_CLICK, wxCommandEvent);

namespace {

// The least the picture area is made in each direction, however small the dialog.
constexpr int kLeastArea = 32;
// The least the picture is shown across, where the area has the room: a texture of 1024 x 1 in
// its own proportions would be one pixel tall, too thin to see or pick.
constexpr int kLeastAcross = 16;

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

wxRect PickTexPanel::PictureRect() const {
    if (!Picture->IsOk()) return wxRect();
    const wxSize area = GetClientSize();
    const int w = Picture->GetWidth(), h = Picture->GetHeight();
    return wxRect((area.x - w) / 2, (area.y - h) / 2, w, h);
}

bool PickTexPanel::Coordinates(const wxPoint& p, double& u, double& v) const {
    const wxRect shown = PictureRect();
    // One column or row has no extent to divide by; the margins beside the picture pick nothing.
    if (shown.width < 2 || shown.height < 2 || !shown.Contains(p)) return false;
    u = (p.x - shown.x) / static_cast<double>(shown.width - 1);
    v = 1 - (p.y - shown.y) / static_cast<double>(shown.height - 1);
    return true;
}

void PickTexPanel::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    const wxRect shown = PictureRect();
    // The background is not erased before the paint, so the margins are filled here.
    wxRegion margins{wxRect(GetClientSize())};
    if (!shown.IsEmpty()) margins.Subtract(shown);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(GetBackgroundColour()));
    for (wxRegionIterator it(margins); it; ++it) dc.DrawRectangle(it.GetRect());
    if (Picture->IsOk()) dc.DrawBitmap(wxBitmap(*Picture), shown.GetTopLeft(), false);
}

void PickTexPanel::OnMotion(wxMouseEvent& event) {
    double u = 0, v = 0;
    if (!Coordinates(event.GetPosition(), u, v)) return;
    Result[0] = u;
    Result[1] = v;
    const wxRect shown = PictureRect();
    const double x = event.GetX() - shown.x, y = event.GetY() - shown.y;
    Scaled[0] = x * 255.0 / (shown.width - 1);
    Scaled[1] = (shown.height - 1 - y) * 255.0 / (shown.height - 1);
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
    // The label keeps the size it is given, so that a longer coordinate never pushes into the
    // read-outs beside it.
    CoordinateLabel = new wxStaticText(this, wxID_ANY, "U0,V0", wxDefaultPosition, wxDefaultSize,
                                       wxST_NO_AUTORESIZE, "staticText");
    PxULabel = new wxStaticText(this, wxID_ANY, "PxU");
    PxVLabel = new wxStaticText(this, wxID_ANY, "PxV");
    PxUField = new wxTextCtrl(this, wxID_ANY, "0", wxDefaultPosition, wxDefaultSize, wxTE_READONLY,
                              wxDefaultValidator, "text");
    PxVField = new wxTextCtrl(this, wxID_ANY, "0", wxDefaultPosition, wxDefaultSize, wxTE_READONLY,
                              wxDefaultValidator, "text");
    Source = picture->Copy();
    // Room for the widest coordinate the picture gives, whatever widths the font gives its digits.
    wxSize widest = CoordinateLabel->GetTextExtent("U1.000000,V1.000000");
    for (char digit = '0'; digit <= '9'; ++digit) {
        const wxString part = wxString(digit) + "." + wxString(digit, 6);
        const wxSize size = CoordinateLabel->GetTextExtent("U" + part + ",V" + part);
        widest.x = std::max(widest.x, size.x);
        widest.y = std::max(widest.y, size.y);
    }
    CoordinateLabel->SetMinSize(widest);
    // Gaps between the read-outs, so that no text runs into the next.
    const int gap = 8;
    LabelRow = new wxBoxSizer(wxHORIZONTAL);
    LabelRow->AddStretchSpacer();
    LabelRow->Add(CoordinateLabel, 1, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, gap);
    LabelRow->AddStretchSpacer();
    LabelRow->Add(PxULabel, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, gap / 2);
    LabelRow->Add(PxUField, 1);
    LabelRow->Add(PxVLabel, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, gap / 2);
    LabelRow->Add(PxVField, 1);
    // The row above the picture, the picture below it in all the room that is left: no control
    // covers the picture, and the dialog is never narrower than the row needs.
    MainSizer = new wxBoxSizer(wxVERTICAL);
    MainSizer->Add(LabelRow, 0, wxEXPAND);
    MainSizer->Add(Panel, 1, wxEXPAND);
    SetSizer(MainSizer);
    // However small the user makes the dialog, or thin the texture, the picture keeps room to
    // pick in.
    const wxSize least(kLeastArea, kLeastArea);
    Panel->SetMinSize(least);
    const wxSize row = LeastSize(LabelRow);
    SetMinClientSize(wxSize(std::max(row.x, least.x), row.y + least.y));
    SetClientSize(std::max({picture->GetWidth(), row.x, least.x}), std::max(picture->GetHeight(), least.y) + row.y);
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
    if (Source.IsOk()) {
        // As large as the area lets it be in the texture's own proportions, but never thinner
        // than the least across where the area has room for it: a thin texture is stretched
        // across, and a point of it still picks the texture coordinate it shows.
        const double w = Source.GetWidth(), h = Source.GetHeight();
        const double scale = std::min(area.x / w, area.y / h);
        const int roomW = std::max(area.x, 1), roomH = std::max(area.y, 1);
        const int shownW =
            std::clamp(static_cast<int>(std::lround(w * scale)), std::min(kLeastAcross, roomW), roomW);
        const int shownH =
            std::clamp(static_cast<int>(std::lround(h * scale)), std::min(kLeastAcross, roomH), roomH);
        Displayed = Source.Scale(shownW, shownH, wxIMAGE_QUALITY_NORMAL);
    }
    Refresh(false);
    event.Skip();
}
