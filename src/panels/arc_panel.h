// The circle-and-arc property page of the side notebook: centre, plane, radius, the two angles
// in degrees or radians, the colour and the selection blocks.
#pragma once

#include "panels/property_page.h"

class Arc;
class wxButton;
class wxRadioBox;

class ArcPanel : public PropertyPage {
public:
    ArcPanel(wxWindow* parent, DocumentState* document, wxWindowID id, const wxPoint& pos,
       const wxSize& size, long style);

    void ShowSelection() override;

    enum { ID_COLOUR = 278, ID_ANGLE_UNITS = 279 };

    // What the tests reach: X, Y, Z, radius, point 1 angle, point 2 angle.
    wxTextCtrl* GetBox(int i) const { return Boxes[i]; }
    wxRadioBox* GetPlaneBox() const { return PlaneBox; }
    wxRadioBox* GetUnitsBox() const { return UnitsBox; }

private:
    void OnApply(wxCommandEvent& event) override;
    void OnColour(wxCommandEvent& event);
    void OnAngleUnits(wxCommandEvent& event);
    Arc* FirstArc() const;
    // An angle in radians as the page shows it in the chosen unit.
    wxString AngleText(double radians) const;

    wxButton* ColourButton = nullptr;
    wxRadioBox* PlaneBox = nullptr;
    wxRadioBox* UnitsBox = nullptr;
    wxTextCtrl* Boxes[6] = {};
    wxString Values[6];  // centre x, y, z, radius, point 1 angle, point 2 angle
    float ArcColour[3] = {0, 0, 0};
};
