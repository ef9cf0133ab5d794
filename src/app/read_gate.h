// The range check that ends every Open and Insert, whatever the format: what a file put into the
// model stays only when every number of the whole model is still in range.
#pragma once

#include <wx/string.h>

class CmdEngine;
struct DocumentState;

// Whether the document's model, now holding what a file added, stays in range (ModelRangeFault),
// seen with offset (the origin offset the model will have once read; null: the document's own).
// When it does not, reason says why, translated, and when levelTaken the newest undo level, taken
// just before the read built, is given back and forgotten: the model is as it was and no level is
// left behind.
bool ReadModelStaysFinite(CmdEngine& engine, DocumentState& document, bool levelTaken, wxString& reason,
                          const double* offset = nullptr);
