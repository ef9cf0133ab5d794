// Finding a file named by an older writer that did not keep the letter case of its name.
#pragma once

#include <wx/string.h>

// The path of the file called name in the directory (empty, or ending in a separator). When no
// file has exactly that name, one whose name differs from it only in letter case, the first in
// plain character order when several do. Without either, the exact path, so that the file is
// missed by the name it was given.
wxString FileInDirectoryAnyCase(const wxString& directory, const wxString& name);
