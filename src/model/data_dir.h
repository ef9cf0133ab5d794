// The program's data directory: the directory of its executable, where images, fonts,
// the camera glyph, templates, the help page and the catalogue live.
#pragma once

#include <wx/string.h>

namespace DataDir {

// Takes the executable's directory; called once at start-up, before the working directory
// can change (file dialogs may move it).
void InitFromExecutable();

// The data directory without a trailing separator.
wxString Get();

// Joins a file name (which may start with '/', as in "/images/ic_line.png") to the directory.
wxString File(const wxString& name);

// Lets tests point the program at a directory of their own.
void Set(const wxString& dir);

}  // namespace DataDir
