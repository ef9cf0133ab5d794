// The numbers of the dialogs' text fields.
#pragma once

#include <wx/string.h>

// A field's text as a number; an empty or unreadable text is 0, a readable start counts.
double TextNumber(const wxString& text);
// Past the largest float (plus half a unit in its last place) the narrowing gives infinity.
float NarrowToFloat(double d);
