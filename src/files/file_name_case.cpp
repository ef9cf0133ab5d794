// Files named in another letter case: old exporters stored map names in capitals ("IMAGE1.JPG")
// while the pictures beside them are in small letters.
#include "files/file_name_case.h"

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/log.h>

wxString FileInDirectoryAnyCase(const wxString& directory, const wxString& name) {
    const wxString exact = directory + name;
    if (name.empty() || wxFileName::FileExists(exact)) return exact;
    const wxString listed = directory.empty() ? wxString(".") : directory;
    if (!wxDir::Exists(listed)) return exact;
    wxLogNull quiet;  // a folder that cannot be listed just finds nothing
    wxDir dir(listed);
    if (!dir.IsOpened()) return exact;
    wxString entry, found;
    for (bool more = dir.GetFirst(&entry, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN); more; more = dir.GetNext(&entry))
        if (entry.CmpNoCase(name) == 0 && (found.empty() || entry.compare(found) < 0)) found = entry;
    return found.empty() ? exact : directory + found;
}
