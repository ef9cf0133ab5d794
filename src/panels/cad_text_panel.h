// The text property page of the side notebook: insertion point, colour, alignment, flip, plane,
// angle, height, the string over several lines, the font name and the selection blocks.
#pragma once

#include "panels/property_page.h"

class CadText;
class wxButton;
class wxChoice;
class wxRadioBox;

class CadTextPanel : public PropertyPage {
public:
    CadTextPanel(wxWindow* parent, DocumentState* document, wxWindowID id, const wxPoint& pos,
       const wxSize& size, long style);

    void ShowSelection() override;

    enum { ID_COLOUR = 274 };

    // What the tests reach: X, Y, Z, angle, height, font.
    wxTextCtrl* GetBox(int i) const { return Boxes[i]; }
    wxTextCtrl* GetTextBox() const { return TextBox; }
    wxChoice* GetAlignChoice() const { return AlignChoice; }
    wxRadioBox* GetFlipBox() const { return FlipBox; }
    wxRadioBox* GetPlaneBox() const { return PlaneBox; }

private:
    void OnApply(wxCommandEvent& event) override;
    void OnColour(wxCommandEvent& event);
    CadText* FirstText() const;

    wxButton* ColourButton = nullptr;
    wxChoice* AlignChoice = nullptr;
    wxRadioBox* FlipBox = nullptr;
    wxRadioBox* PlaneBox = nullptr;
    wxTextCtrl* TextBox = nullptr;
    wxTextCtrl* Boxes[6] = {};
    wxString Values[6];  // x, y, z, angle, height, font
    float TextColour[3] = {0, 0, 0};
};
