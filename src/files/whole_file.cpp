// Writing a file image at once through a temporary file, so that a failure leaves the target whole.
#include "files/whole_file.h"

#include <wx/file.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/msgdlg.h>

bool WriteWholeFile(const wxString& path, const void* data, size_t size, wxString& failure) {
    wxLogNull quiet;  // the caller tells the user in its own words
    // A temporary file could replace a file the user may not write; that file is refused.
    if (wxFileName::FileExists(path) && !wxFile::Access(path, wxFile::write)) {
        failure = _("Open file failed ") + path;
        return false;
    }
    wxTempFile file;
    bool written = file.Open(path);
    if (written && !file.Write(data, size)) {
        file.Discard();
        written = false;
    }
    if (written && file.Commit()) return true;
    failure = _("Create file failed ") + path;
    return false;
}

bool SaveTellingFailure(const wxString& path, DocumentState* state, wxWindow* parent, DocumentWriter write) {
    wxString failure;
    if (state && write(path, *state, failure)) return true;
    if (failure.empty()) failure = _("Create file failed ") + path;
    wxMessageBox(failure, _("Fatal error"), wxOK | wxICON_ERROR, parent);
    return false;
}
