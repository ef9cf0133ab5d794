// The texture point picker: a texture picture, as large as the dialog lets it be in its own
// proportions (a thin one stretched across to a strip that can be picked), below a row of
// read-outs; moving over it shows the texture coordinate under the mouse, a click on it ends the
// dialog with 1 and that coordinate.
//
// Use: PickTex dialog(parent, wxID_ANY, _("Pick Tex"), &picture, uv); when ShowModal() returns 1,
// uv[0] and uv[1] hold the picked u and v (0..1, v up). Any other result is no pick.
#pragma once

#include <memory>

#include <wx/dialog.h>
#include <wx/image.h>
#include <wx/panel.h>

class wxBoxSizer;
class wxStaticText;
class wxTextCtrl;

wxDECLARE_EVENT(EVT_PICKTEX_MOTION, wxCommandEvent);
wxDECLARE_EVENT(EVT_PICKTEX_CLICK, wxCommandEvent);

// Draws the displayed picture and turns mouse positions into texture coordinates.
class PickTexPanel : public wxPanel {
public:
    PickTexPanel(wxWindow* parent, const wxImage* picture, double* result, double* scaled);

    // Where the displayed picture stands in the panel: centred, the rest is margin.
    wxRect PictureRect() const;

private:
    void OnPaint(wxPaintEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnEraseBackground(wxEraseEvent& event);
    // u and v of a panel position; false off the picture or on one too small to measure.
    bool Coordinates(const wxPoint& p, double& u, double& v) const;

    const wxImage* Picture;
    double* Result;
    double* Scaled;

    wxDECLARE_EVENT_TABLE();
};

class PickTex : public wxDialog {
public:
    PickTex(wxWindow* parent, wxWindowID id, const wxString& title, const wxImage* picture, double* result);

    // What the tests reach.
    wxStaticText* GetCoordinateLabel() const { return CoordinateLabel; }
    wxStaticText* GetPxULabel() const { return PxULabel; }
    wxStaticText* GetPxVLabel() const { return PxVLabel; }
    wxTextCtrl* GetPxU() const { return PxUField; }
    wxTextCtrl* GetPxV() const { return PxVField; }
    PickTexPanel* GetPanel() const { return Panel; }

private:
    void OnPickMotion(wxCommandEvent& event);
    void OnPickClick(wxCommandEvent& event);
    void OnSize(wxSizeEvent& event);

    wxStaticText* CoordinateLabel = nullptr;
    wxStaticText* PxULabel = nullptr;
    wxStaticText* PxVLabel = nullptr;
    wxTextCtrl* PxUField = nullptr;
    wxTextCtrl* PxVField = nullptr;
    wxBoxSizer* MainSizer = nullptr;
    wxBoxSizer* LabelRow = nullptr;
    double* Result;
    double ScaledPair[2] = {0, 0};
    wxImage Source;
    wxImage Displayed;
    PickTexPanel* Panel = nullptr;

    wxDECLARE_EVENT_TABLE();
};
