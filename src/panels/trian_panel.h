// The triangle property page of the side notebook: per corner its point, colour, texture
// coordinate and normal; the texture number with its file name; the selection blocks.
#pragma once

#include <functional>

#include "panels/property_page.h"

class wxArrayString;
class wxImage;
class wxStaticText;
struct Triangle;

class TrianPanel : public PropertyPage {
public:
    TrianPanel(wxWindow* parent, DocumentState* document, wxWindowID id, const wxPoint& pos,
       const wxSize& size, long style);

    void ShowSelection() override;

    // Set by the frame (the dialogs live among the dialogs). The texture choice returns 0 for
    // Cancel or the chosen number + 1; the picker returns 1 after a pick with u, v in uv.
    std::function<int(const wxArrayString* files, int current)> ChooseTexture;
    std::function<int(const wxImage& picture, double uv[2])> PickTexCoord;

    enum { ID_COLOUR1 = 263, ID_TEXTURE = 266, ID_PICK1 = 267 };

    // What the tests reach: 0-8 corner X, Y, Z; 9-14 U, V; 15-23 normal X, Y, Z.
    wxTextCtrl* GetBox(int i) const { return Boxes[i]; }
    wxButton* GetTextureButton() const { return TextureButton; }
    wxStaticText* GetFileLabel() const { return FileLabel; }

private:
    void OnApply(wxCommandEvent& event) override;
    void OnColour(wxCommandEvent& event);
    void OnSetTexture(wxCommandEvent& event);
    void OnPickTex(wxCommandEvent& event);
    Triangle* FirstTriangle() const;
    // The number the texture button shows: its leading integer, 0 when there is none.
    int ShownTexture() const;
    void ShowFileName(int texture);

    wxString Values[24];
    float Colours[9] = {};
    wxTextCtrl* Boxes[24] = {};
    wxButton* ColourButtons[3] = {};
    wxButton* TextureButton = nullptr;
    wxStaticText* FileLabel = nullptr;
};
