// Open and Insert tell the same failures in the same words.
#include "app/fatal_box.h"

#include <wx/intl.h>
#include <wx/msgdlg.h>

#include "files/zkv_file.h"

// Modal: returns once the user closes the box; the title is translated like the callers' texts.
void ShowFatal(const wxString& text, wxWindow* parent) {
    wxMessageBox(text, _("Fatal error"), wxOK | wxICON_ERROR, parent);
}

// Only kNotZkv and kBadVersion get their own words; every other result falls to the plain
// open-failure text.
void ShowZkvFailure(int result, wxWindow* parent) {
    switch (result) {
        case ZkvFile::kNotZkv:
            ShowFatal(_("Error: It is not a Marbolt file"), parent);
            break;
        case ZkvFile::kBadVersion:
            ShowFatal(_("Error: Only loads \"version 4.0 or 5.0\" files"), parent);
            break;
        default:
            ShowFatal(_("Open failed"), parent);
            break;
    }
}
