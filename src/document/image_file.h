// Reading a picture file for the view's textures and the texture picker.
#pragma once

#include <wx/image.h>
#include <wx/string.h>

// Reads a regular file in any format the toolkit knows; false, quietly, when it cannot.
bool LoadImageFile(const wxString& path, wxImage& image);
