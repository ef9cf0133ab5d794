// Opening and saving the whole model for the frame's File menu. Reading is checked in full before
// anything of the open model is touched; writing replaces the target only when every byte went
// out. Failures are told to the user in a message box over the given parent.
#pragma once

#include <wx/string.h>

#include "files/zkv_content.h"

class wxWindow;
struct DocumentState;

namespace ModelFile {

// Reads and checks the native model at path into content; the reader's result. ZkvFile::kNotZkv
// (no "ZKV1" magic) is left to the readers of the other formats; on any other failure the user
// has been told why ("Error: Open failed" or "Error: ZKV version error"). Content changes only
// on ZkvFile::kRead.
int Read(const wxString& path, ZkvContent& content, wxWindow* parent);

// Puts content read from path into the document's emptied model: the main drawing, the stored
// groups and cameras with their glyphs (bound to the viewports) and the texture list (beside the
// model file). The view settings are the caller's to apply, once the model is taken.
void Build(const ZkvContent& content, const wxString& path, DocumentState& document);

// Writes the document's main drawing, store and texture list with the given view settings to
// path. On false the user has been told why ("Create file failed <path>", or that the model
// holds what Open would refuse) and a file already at path is unchanged.
bool Save(const wxString& path, DocumentState& document, const ZkvViewSettings& view, wxWindow* parent);
// The same with the view settings the document holds and the frame's print and layout defaults.
bool Save(const wxString& path, DocumentState& document, wxWindow* parent);

}  // namespace ModelFile
