// Files named in another letter case: old exporters stored map names in capitals ("IMAGE1.JPG")
// while the pictures beside them are in small letters.
#include "files/file_name_case.h"

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/log.h>

namespace {

long listings = 0;

}  // namespace

wxString FilesAnyCase::PathOf(const wxString& name) {
    const wxString exact = directory_ + name;
    if (name.empty() || wxFileName::FileExists(exact)) return exact;
    if (!listed_) List();
    const auto found = byLowerName_.find(name.Lower());
    return found == byLowerName_.end() ? exact : directory_ + found->second;
}

long FilesAnyCase::Listings() { return listings; }

void FilesAnyCase::List() {
    listed_ = true;
    const wxString listed = directory_.empty() ? wxString(".") : directory_;
    if (!wxDir::Exists(listed)) return;
    wxLogNull quiet;  // a folder that cannot be listed just finds nothing
    wxDir dir(listed);
    if (!dir.IsOpened()) return;
    ++listings;
    wxString entry;
    for (bool more = dir.GetFirst(&entry, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN); more; more = dir.GetNext(&entry)) {
        wxString& first = byLowerName_[entry.Lower()];
        if (first.empty() || entry.compare(first) < 0) first = entry;
    }
}
