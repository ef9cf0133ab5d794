// The group property page of the side notebook: id, draw flags with the element counts,
// opacity, position and rotation of the selected groups.
#pragma once

#include "panels/property_page.h"

class wxCheckBox;
class wxSpinCtrl;

class GrPanel : public PropertyPage {
public:
    GrPanel(wxWindow* parent, DocumentState* document, wxWindowID id, const wxPoint& pos,
       const wxSize& size, long style);

    void ShowSelection() override;

    // What the tests reach: position X, Y, Z, rotation X, Y, Z; the flag boxes Lines, Triangles,
    // Text, Circle/Arc.
    wxTextCtrl* GetBox(int i) const { return Boxes[i]; }
    wxCheckBox* GetFlagBox(int i) const { return FlagBoxes[i]; }
    wxSpinCtrl* GetIdSpin() const { return IdSpin; }
    wxSpinCtrl* GetOpacitySpin() const { return OpacitySpin; }

private:
    void OnApply(wxCommandEvent& event) override;

    float Opacity = 0;
    wxString Values[6];
    wxString Counts[5];
    wxSpinCtrl* IdSpin = nullptr;
    wxSpinCtrl* OpacitySpin = nullptr;
    wxCheckBox* SnapBox = nullptr;
    wxCheckBox* FlagBoxes[4] = {};
    wxTextCtrl* Boxes[6] = {};
};
