// The viewport properties dialog: shade mode, grid colour, normal length, clipping planes and the
// show and enable flags of one viewport, and the background colour all viewports share. The view
// makes one and reuses it; the dialog itself never touches the view or the document.
#pragma once

#include <functional>

#include <wx/colour.h>
#include <wx/dialog.h>

class wxBoxSizer;
class wxButton;
class wxCheckBox;
class wxColourData;
class wxRadioBox;
class wxTextCtrl;
struct ColourRecord;
struct Viewport;

class Viewprop : public wxDialog {
public:
    enum { ID_BACKGROUND_COLOUR = 113, ID_GRID_COLOUR = 114 };

    Viewprop(wxWindow* parent, wxWindowID id, const wxString& title);
    ~Viewprop() override;

    // Loads the dialog from the shared background colour and one viewport.
    void SetData(const ColourRecord& background, const Viewport& vp);
    // Writes the dialog's values back; the caller does this only after OK.
    void GetData(ColourRecord& background, Viewport& vp) const;

    // Every colour choice goes through this call: it gets the start colour, returns the modal
    // result and, on wxID_OK, leaves the chosen colour in the data. By default it shows the
    // toolkit's colour dialog over this one; tests answer it without a modal loop.
    std::function<int(wxColourData& data)> ChooseColour;

    // A face colour from float components: the integer part of c times 255, taken as 8 bits.
    static wxColour FaceColour(const float rgb[3]);

    // What the tests reach.
    wxTextCtrl* GetNormalSizeField() const { return NormalSizeField; }
    wxTextCtrl* GetNearField() const { return NearField; }
    wxTextCtrl* GetFarField() const { return FarField; }
    wxCheckBox* GetShowNormalsBox() const { return ShowNormalsBox; }
    wxCheckBox* GetShowGridBox() const { return ShowGridBox; }
    wxCheckBox* GetLightingBox() const { return LightingBox; }
    wxCheckBox* GetShowLinksBox() const { return ShowLinksBox; }
    wxRadioBox* GetShadeBox() const { return ShadeBox; }
    wxButton* GetBackgroundButton() const { return BackgroundButton; }
    wxButton* GetGridButton() const { return GridButton; }

private:
    void OnOK(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnBackgroundColour(wxCommandEvent& event);
    void OnGridColour(wxCommandEvent& event);
    // Asks for a new colour starting from rgb; on OK stores it in rgb and on the button's face.
    void PickColour(float rgb[3], wxButton* button);

    wxButton* OkButton = nullptr;
    wxButton* CancelButton = nullptr;
    wxTextCtrl* FarField = nullptr;
    wxTextCtrl* NearField = nullptr;
    wxCheckBox* ShowNormalsBox = nullptr;
    wxCheckBox* ShowGridBox = nullptr;
    wxCheckBox* LightingBox = nullptr;
    wxCheckBox* ShowLinksBox = nullptr;
    wxTextCtrl* NormalSizeField = nullptr;
    wxRadioBox* ShadeBox = nullptr;
    wxButton* BackgroundButton = nullptr;
    wxButton* GridButton = nullptr;
    float BackgroundColour[3] = {0, 0, 0};
    float GridColour[3] = {0, 0, 0};
    wxString NormalSizeText;
    wxString NearText;
    wxString FarText;
    wxBoxSizer* TopSizer = nullptr;
    wxBoxSizer* ButtonRow = nullptr;

    wxDECLARE_EVENT_TABLE();
};
