// The message boxes File > Open and File > Insert show when a file cannot be read.
#pragma once

#include <wx/string.h>

class wxWindow;

// A message box titled as a fatal error, over parent.
void ShowFatal(const wxString& text, wxWindow* parent);
// The box for a ZKV reader's result other than kRead: not our file, a version it does not load,
// or a failure to open.
void ShowZkvFailure(int result, wxWindow* parent);
