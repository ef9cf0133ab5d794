// The texture files dialog: rows of thumbnails over the model's texture list and the buttons that
// edit it.
#include "dialogs/tex_form.h"

#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/imaglist.h>
#include <wx/intl.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>

#include "document/image_file.h"

wxBEGIN_EVENT_TABLE(TexForm, wxDialog)
    EVT_BUTTON(wxID_OK, TexForm::OnOK)
    EVT_BUTTON(wxID_CANCEL, TexForm::OnCancel)
    EVT_BUTTON(TexForm::ID_ADD_TEXTURE, TexForm::OnAdd)
    EVT_BUTTON(TexForm::ID_REMOVE_TEXTURE, TexForm::OnRemove)
    EVT_BUTTON(TexForm::ID_CHANGE_TEXTURE, TexForm::OnChange)
wxEND_EVENT_TABLE()

namespace {

// Every thumbnail is squeezed to this square, whatever the picture's proportions.
constexpr int kThumbSize = 64;

// A file that is no picture still needs an image, or the rows after it would show the wrong ones.
wxBitmap Thumbnail(const wxString& path) {
    wxImage image;
    // A failed load gives a solid green square, so image i in the list still belongs to row i.
    if (!LoadImageFile(path, image)) {
        image.Create(kThumbSize, kThumbSize);
        image.SetRGB(wxRect(0, 0, kThumbSize, kThumbSize), 0, 255, 0);
        return wxBitmap(image, -1);
    }
    // A depth of -1 makes the bitmap at the screen's depth.
    return wxBitmap(image.Scale(kThumbSize, kThumbSize, wxIMAGE_QUALITY_NORMAL), -1);
}

wxString RowLabel(size_t row, const wxString& name) {
    // Row 0 with "wood.png" gives "#1-wood.png"; OnOK takes the name back as the text after the
    // first '-', so names with their own dashes survive.
    return wxString::Format("#%d-", static_cast<int>(row + 1)) + name;
}

}  // namespace

TexForm::TexForm(wxWindow* parent, wxWindowID id, const wxString& title, const wxArrayString* textureFiles,
                 const wxString& modelDirectory)
    : SourceList(textureFiles), ModelDirectory(modelDirectory) {
    Create(parent, id, title, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE, "dialog");
    // Icon view with single selection, so Remove and Change act on at most one row.
    List = new wxListCtrl(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_ICON | wxLC_SINGLE_SEL,
                          wxDefaultValidator, "listCtrl");
    OkButton = new wxButton(this, wxID_OK, _("OK"));
    CancelButton = new wxButton(this, wxID_CANCEL, _("Cancel"));
    AddButton = new wxButton(this, ID_ADD_TEXTURE, _("Add..."));
    RemoveButton = new wxButton(this, ID_REMOVE_TEXTURE, _("Remove"));
    ChangeButton = new wxButton(this, ID_CHANGE_TEXTURE, _("Change..."));
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(List, 1, wxEXPAND);
    auto* editRow = new wxBoxSizer(wxHORIZONTAL);
    for (wxButton* button : {AddButton, RemoveButton, ChangeButton}) editRow->Add(button, 1);
    top->Add(editRow, 0, wxEXPAND);
    auto* closeRow = new wxBoxSizer(wxHORIZONTAL);
    for (wxButton* button : {OkButton, CancelButton}) closeRow->Add(button, 1);
    top->Add(closeRow, 0, wxEXPAND);
    SetSizer(top);

    Thumbnails = new wxImageList(kThumbSize, kThumbSize, true, 1);
    // The list control takes ownership of the image list and deletes it with itself.
    List->AssignImageList(Thumbnails, wxIMAGE_LIST_NORMAL);
    // The rows work on a copy, so the caller's list is untouched while the dialog edits; a null
    // list gives no rows.
    if (SourceList) Paths = *SourceList;
    FillRows();
}

TexForm::~TexForm() = default;

void TexForm::FillRows() {
    // Thumbnails are added in path order, so row i uses image i; both the list and the images must
    // be empty on entry.
    for (size_t i = 0; i < Paths.GetCount(); ++i) Thumbnails->Add(Thumbnail(Paths[i]));
    for (size_t i = 0; i < Paths.GetCount(); ++i)
        List->InsertItem(static_cast<long>(i), RowLabel(i, wxFileName(Paths[i]).GetFullName()), static_cast<int>(i));
}

bool TexForm::ChooseFile(wxString& name, wxString& path) {
    wxFileDialog dialog(this, wxString(), wxString(), wxString(), _("Images files(*.*)|*.*"), wxFD_OPEN,
                        wxDefaultPosition, wxDefaultSize, "filedlg");
    if (dialog.ShowModal() != wxID_OK) return false;
    // The bare file name is what gets stored after the model directory; the full path is only
    // checked and loaded.
    name = dialog.GetFilename();
    path = dialog.GetPath();
    return true;
}

bool TexForm::InModelDirectory(const wxString& path) {
    // The chosen file's folder, with volume and trailing separator, must equal ModelDirectory as a
    // string, so ModelDirectory is held in that form and a file name can be joined to it directly.
    if (!ModelDirectory.empty() &&
        wxFileName(path).GetPath(wxPATH_GET_VOLUME | wxPATH_GET_SEPARATOR) == ModelDirectory)
        return true;
    // A model never saved has no directory to name: it must be saved before it takes textures.
    const wxString message =
        ModelDirectory.empty()
            ? _("The model must be saved first: texture files must be in the same directory as the ZKV saved file.")
            : _("Texture files must be in the same directory as the ZKV saved file:") + ModelDirectory;
    wxMessageDialog(this, message, _("Error"), wxOK | wxICON_ERROR).ShowModal();
    return false;
}

void TexForm::OnAdd(wxCommandEvent&) {
    // The limit check comes before the file dialog, so a full list never asks for a file.
    if (Paths.GetCount() >= MaxTextures) {
        wxMessageDialog(this, _("At most 999 texture files"), _("Error"), wxOK | wxICON_ERROR).ShowModal();
        return;
    }
    wxString name, path;
    if (!ChooseFile(name, path) || !InModelDirectory(path)) return;
    // The count before adding is the index of the new last row and of its thumbnail.
    const size_t row = Paths.GetCount();
    Thumbnails->Add(Thumbnail(path));
    Paths.Add(ModelDirectory + name);
    List->InsertItem(static_cast<long>(row), RowLabel(row, name), static_cast<int>(row));
}

void TexForm::OnRemove(wxCommandEvent&) {
    bool removed = false;
    // Walks from the last row to the first, so removing a path never shifts rows not yet checked.
    for (long row = List->GetItemCount() - 1; row >= 0; --row) {
        if (!(List->GetItemState(row, wxLIST_STATE_SELECTED) & wxLIST_STATE_SELECTED)) continue;
        Paths.RemoveAt(static_cast<size_t>(row));
        removed = true;
    }
    if (!removed) return;
    // Rebuilding all rows renumbers the labels and puts thumbnails back in step with the remaining
    // paths.
    List->DeleteAllItems();
    Thumbnails->RemoveAll();
    FillRows();
}

void TexForm::OnChange(wxCommandEvent&) {
    // Finds the selected row, if any, starting from the end; with no selection nothing happens.
    long row = List->GetItemCount() - 1;
    while (row >= 0 && !(List->GetItemState(row, wxLIST_STATE_SELECTED) & wxLIST_STATE_SELECTED)) --row;
    if (row < 0) return;
    wxString name, path;
    // A file from elsewhere would be recorded under the model's directory, where it is not.
    if (!ChooseFile(name, path) || !InModelDirectory(path)) return;
    // Replacing keeps the image at the same index, so no other row changes.
    Thumbnails->Replace(static_cast<int>(row), Thumbnail(path));
    Paths[static_cast<size_t>(row)] = ModelDirectory + name;
    // Only this row is relabelled; its number stays the same.
    List->SetItem(row, 0, RowLabel(static_cast<size_t>(row), name), static_cast<int>(row));
}

void TexForm::OnOK(wxCommandEvent&) {
    // Paths are rebuilt from the row labels in row order: the model directory joined to the text
    // after each label's first '-'.
    Paths.Clear();
    for (long row = 0; row < List->GetItemCount(); ++row) {
        const wxString label = List->GetItemText(row);
        Paths.Add(ModelDirectory + label.AfterFirst('-'));
    }
    EndModal(1);
}

// Ends with 0; the edits stay in this dialog and the caller's list is not changed.
void TexForm::OnCancel(wxCommandEvent&) { EndModal(0); }
