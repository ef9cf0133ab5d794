// The camera property page of the side notebook: the camera's lens and stereo values, and the
// id, opacity, position and rotation it has as a group; "Use camera" looks through it.
#pragma once

#include "panels/property_page.h"

class Camera;
class wxCheckBox;
class wxSpinCtrl;

class CameraPanel : public PropertyPage {
public:
    CameraPanel(wxWindow* parent, DocumentState* document, wxWindowID id, const wxPoint& pos,
       const wxSize& size, long style);

    void ShowSelection() override;

    enum { ID_USE_CAMERA = 290 };

    // What the tests reach: position X, Y, Z, rotation X, Y, Z, view angle, near, far, separation.
    wxTextCtrl* GetBox(int i) const { return Boxes[i]; }
    wxCheckBox* GetStereoBox() const { return StereoBox; }
    wxSpinCtrl* GetIdSpin() const { return IdSpin; }
    wxSpinCtrl* GetOpacitySpin() const { return OpacitySpin; }

private:
    void OnApply(wxCommandEvent& event) override;
    void OnUseCamera(wxCommandEvent& event);

    float Opacity = 0;
    wxString Values[10];
    wxTextCtrl* Boxes[10] = {};
    wxCheckBox* StereoBox = nullptr;
    wxSpinCtrl* IdSpin = nullptr;
    wxSpinCtrl* OpacitySpin = nullptr;
};
