// Writing a file image at once through a temporary file beside the target, and the message box
// the writers of the other formats show when that fails.
#pragma once

#include <cstddef>

#include <wx/string.h>

struct DocumentState;
class wxWindow;

// Writes size bytes at data as the whole file at path. An existing file the user may not write is
// refused ("Open file failed <path>" in failure); any other failure leaves the target as it was
// ("Create file failed <path>"). failure is left alone on success.
bool WriteWholeFile(const wxString& path, const void* data, size_t size, wxString& failure);

using DocumentWriter = bool (*)(const wxString& path, DocumentState& state, wxString& failure);

// Runs write, telling a failure (its own words, else "Create file failed <path>") in a message
// box over parent. A null state fails.
bool SaveTellingFailure(const wxString& path, DocumentState* state, wxWindow* parent, DocumentWriter write);
