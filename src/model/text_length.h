// How long a text may be: what every reader of the program's formats takes, so that whatever the
// model holds is written and read back.
#pragma once

#include <cstddef>

#include <wx/string.h>

// The most characters a text holds, each stored line break (a backslash and n, or a raw CR LF)
// counted once as a raw break counts before it is stored.
constexpr size_t kMaxTextUnits = 65536;

// The characters of a text with each stored break counted once: the same before and after
// raw breaks are stored, so that a text read and written again reads again.
size_t TextUnitCount(const wxString& text);

// Whether a text is no longer than the readers take.
bool TextLengthFits(const wxString& text);
