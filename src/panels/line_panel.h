// The line property page of the side notebook: snap flag, both ends with their colours, and the
// line's selection blocks.
#pragma once

#include "panels/property_page.h"

class wxButton;
struct Line;

class LinePanel : public PropertyPage {
public:
    LinePanel(wxWindow* parent, DocumentState* document, wxWindowID id, const wxPoint& pos,
       const wxSize& size, long style);

    void ShowSelection() override;

    enum { ID_COLOUR1 = 259, ID_COLOUR2 = 260 };

    // What the tests reach: the snap box, then X, Y, Z of end 1 and of end 2.
    wxTextCtrl* GetBox(int i) const { return Boxes[i]; }
    wxButton* GetColourButton(int end) const { return end == 1 ? Colour1Button : Colour2Button; }

private:
    void OnApply(wxCommandEvent& event) override;
    void OnColour1(wxCommandEvent& event);
    void OnColour2(wxCommandEvent& event);
    // The first selected line, or null when the selection is empty or its first entry stale.
    Line* FirstLine() const;

    wxButton* Colour1Button = nullptr;
    wxButton* Colour2Button = nullptr;
    wxTextCtrl* Boxes[7] = {};
    wxString Values[7];  // snap, end 1 x, y, z, end 2 x, y, z
    float Colour1[3] = {0, 0, 0};
    float Colour2[3] = {0, 0, 0};

    wxDECLARE_EVENT_TABLE();
};
