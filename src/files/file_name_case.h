// Finding files named by an older writer that did not keep the letter case of their names.
#pragma once

#include <map>

#include <wx/string.h>

// The files of one directory (empty, or ending in a separator) found by name. A file read may
// name hundreds of maps in one folder of thousands: the folder is listed at most once, at the
// first name that is not there exactly, and every later name is looked up in that listing.
class FilesAnyCase {
public:
    explicit FilesAnyCase(const wxString& directory) : directory_(directory) {}

    // The path of the file called name. When no file has exactly that name, one whose name
    // differs from it only in letter case, the first in plain character order when several do.
    // Without either, the exact path, so that the file is missed by the name it was given.
    wxString PathOf(const wxString& name);

    // How many directories have been listed in this process, for tests that a read lists once.
    static long Listings();

private:
    void List();

    wxString directory_;
    bool listed_ = false;
    std::map<wxString, wxString> byLowerName_;  // each name in small letters to its first entry
};
