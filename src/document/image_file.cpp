// Reading a picture file quietly.
#include "document/image_file.h"

#include <wx/filename.h>
#include <wx/log.h>

// Only regular files are opened: a FIFO would block the GUI thread in the reader.
bool LoadImageFile(const wxString& path, wxImage& image) {
    if (!wxFileName::FileExists(path)) return false;
    wxLogNull quiet;
    return image.LoadFile(path, wxBITMAP_TYPE_ANY) && image.IsOk();
}
