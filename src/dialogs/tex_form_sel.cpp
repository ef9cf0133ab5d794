// The texture choice dialog of the triangle page.
#include "dialogs/tex_form_sel.h"

#include <wx/button.h>
#include <wx/filename.h>
#include <wx/imaglist.h>
#include <wx/intl.h>
#include <wx/listctrl.h>
#include <wx/log.h>
#include <wx/sizer.h>

// OK ends the dialog with the chosen row's number plus one and Cancel with 0, not wxID_OK or
// wxID_CANCEL.
wxBEGIN_EVENT_TABLE(TexFormSel, wxDialog)
    EVT_BUTTON(wxID_OK, TexFormSel::OnOK)
    EVT_BUTTON(wxID_CANCEL, TexFormSel::OnCancel)
wxEND_EVENT_TABLE()

namespace {

// Every thumbnail, the placeholder included, is scaled to this square, and the image list is made
// with the same size.
constexpr int ThumbSize = 64;

// One light grey pixel (250, 250, 250) stretched to the thumbnail size; it is row 0's image and
// stands in for any texture that cannot be shown.
wxBitmap GreySquare() {
    wxImage pixel(1, 1);
    pixel.SetRGB(0, 0, 250, 250, 250);
    return wxBitmap(pixel.Scale(ThumbSize, ThumbSize), -1);
}

// Only a regular file is read: a FIFO or a device would block the GUI thread.
wxBitmap Thumbnail(const wxString& path) {
    if (!wxFileName::FileExists(path)) {
        wxLogError(_("Can't load image from file '%s': file does not exist."), path);
        return GreySquare();
    }
    wxImage image;
    // A file that exists but fails to load also gets the placeholder, without a message, so each
    // texture still adds exactly one image and image n stays with row n.
    if (!image.LoadFile(path, wxBITMAP_TYPE_ANY) || !image.IsOk()) return GreySquare();
    return wxBitmap(image.Scale(ThumbSize, ThumbSize, wxIMAGE_QUALITY_NORMAL), -1);
}

wxString FileNamePart(const wxString& path) {
    // Splits at the last native separator only; a path with none is returned whole as the name.
    const int at = path.Find(wxFileName::GetPathSeparator(), true);
    return at == wxNOT_FOUND ? path : path.Mid(static_cast<size_t>(at) + 1);
}

}  // namespace

TexFormSel::TexFormSel(wxWindow* parent, wxWindowID id, const wxString& title, const wxArrayString* textureFiles,
                       int current)
    : Current(current), TextureFiles(textureFiles) {
    Create(parent, id, title, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE, "dialog");
    List = new wxListCtrl(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                          wxLC_ICON | wxLC_AUTOARRANGE | wxLC_SINGLE_SEL, wxDefaultValidator, "listCtrl");
    OkButton = new wxButton(this, wxID_OK, _("OK"));
    CancelButton = new wxButton(this, wxID_CANCEL, _("Cancel"));
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(List, 1, wxEXPAND);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(OkButton, 1);
    buttons->Add(CancelButton, 1);
    top->Add(buttons, 0, wxEXPAND);
    SetSizer(top);

    Thumbnails = std::make_unique<wxImageList>(ThumbSize, ThumbSize, true, 1);
    Thumbnails->Add(GreySquare());
    // A null texture list counts as empty, so only row 0 appears.
    const size_t count = TextureFiles ? TextureFiles->GetCount() : 0;
    for (size_t n = 0; n < count; ++n) Thumbnails->Add(Thumbnail((*TextureFiles)[n]));
    List->SetImageList(Thumbnails.get(), wxIMAGE_LIST_NORMAL);
    List->InsertItem(0, "#0", 0);
    // Row n shows texture n - 1 with image n: a second file named b.png gives row 2 labelled
    // #2-b.png.
    for (size_t n = 1; n <= count; ++n)
        List->InsertItem(static_cast<long>(n),
                         wxString::Format("#%d-%s", static_cast<int>(n), FileNamePart((*TextureFiles)[n - 1])),
                         static_cast<int>(n));
    // Current is a row number, 0 meaning no texture; a value outside 0 to count selects nothing.
    if (Current >= 0 && static_cast<size_t>(Current) <= count)
        List->SetItemState(Current, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
}

TexFormSel::~TexFormSel() {
    // The list goes first, while the thumbnails it points at still exist.
    if (List) List->SetImageList(nullptr, wxIMAGE_LIST_NORMAL);
}

void TexFormSel::OnOK(wxCommandEvent&) {
    // The list allows one selection, so the scan finds at most one row; row r returns r + 1, so
    // row 0 gives 1 and row 2 gives 3. With nothing selected Current + 1 is returned, which is 0
    // when Current is -1.
    for (long row = List->GetItemCount() - 1; row >= 0; --row)
        if (List->GetItemState(row, wxLIST_STATE_SELECTED) & wxLIST_STATE_SELECTED) {
            EndModal(static_cast<int>(row) + 1);
            return;
        }
    EndModal(Current + 1);
}

void TexFormSel::OnCancel(wxCommandEvent&) { EndModal(0); }
