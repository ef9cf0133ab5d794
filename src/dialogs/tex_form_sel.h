// The texture choice dialog: the texture list as 64 x 64 thumbnails after a row for no texture.
// ShowModal gives 0 for Cancel, otherwise the chosen texture number + 1.
#pragma once

#include <cstdint>
#include <memory>

#include <wx/arrstr.h>
#include <wx/dialog.h>

class wxButton;
class wxImageList;
class wxListCtrl;

class TexFormSel : public wxDialog {
public:
    TexFormSel(wxWindow* parent, wxWindowID id, const wxString& title, const wxArrayString* textureFiles,
               int current);
    ~TexFormSel() override;

    // What the tests reach.
    wxListCtrl* GetList() const { return List; }
    wxImageList* GetThumbnails() const { return Thumbnails.get(); }

private:
    void OnOK(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);

    int32_t Current;
    const wxArrayString* TextureFiles;
    wxListCtrl* List = nullptr;
    wxButton* OkButton = nullptr;
    wxButton* CancelButton = nullptr;
    // The list control uses the thumbnails without owning them; declared after it is destroyed
    // with the window tree, so they outlive it.
    std::unique_ptr<wxImageList> Thumbnails;

    wxDECLARE_EVENT_TABLE();
};
