// The texture files dialog: the model's texture list as 64 x 64 thumbnails, with files added,
// removed and replaced. Every file must lie in the directory of the saved model, and OK rebuilds
// each path as that directory followed by the row's file name.
#pragma once

#include <wx/arrstr.h>
#include <wx/dialog.h>

class wxButton;
class wxImageList;
class wxListCtrl;

class TexForm : public wxDialog {
public:
    enum { ID_ADD_TEXTURE = 0, ID_REMOVE_TEXTURE = 1, ID_CHANGE_TEXTURE = 2 };
    // The most textures a model holds.
    static constexpr size_t MaxTextures = 999;

    // modelDirectory has its volume and a trailing separator, or is empty for a model never saved.
    TexForm(wxWindow* parent, wxWindowID id, const wxString& title, const wxArrayString* textureFiles,
            const wxString& modelDirectory);
    ~TexForm() override;

    // The edited list of full paths in row order; after OK, the new texture list.
    const wxArrayString& GetPaths() const { return Paths; }

    // What the tests reach.
    wxListCtrl* GetList() const { return List; }
    wxImageList* GetThumbnails() const { return Thumbnails; }

private:
    void OnOK(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnAdd(wxCommandEvent& event);
    void OnRemove(wxCommandEvent& event);
    void OnChange(wxCommandEvent& event);

    // Thumbnails and rows for every path, numbered from 1.
    void FillRows();
    // Asks for an image file; false when none was chosen.
    bool ChooseFile(wxString& name, wxString& path);
    // False, after telling the user, when path lies outside the model's directory.
    bool InModelDirectory(const wxString& path);

    const wxArrayString* SourceList;
    wxArrayString Paths;
    wxListCtrl* List = nullptr;
    wxButton* OkButton = nullptr;
    wxButton* CancelButton = nullptr;
    wxButton* AddButton = nullptr;
    wxButton* RemoveButton = nullptr;
    wxButton* ChangeButton = nullptr;
    wxString ModelDirectory;
    wxImageList* Thumbnails = nullptr;  // owned by the list control

    wxDECLARE_EVENT_TABLE();
};
