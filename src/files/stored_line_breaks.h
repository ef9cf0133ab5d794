// Texts keep each line break as the stored break, a backslash and n: the layout, the writers and
// the text page read it so. Files of other programs may hold raw breaks in a text instead.
#pragma once

#include <wx/string.h>

// The text with each raw line break (LF, CR or CR LF) replaced by the stored break.
wxString StoredLineBreaks(const wxString& text);
