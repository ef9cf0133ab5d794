// The range check that ends every Open and Insert, whatever the format: what a file put into the
// model stays only when every number of the whole model is still finite.
#pragma once

#include <wx/string.h>

class CmdEngine;
struct DocumentState;

// Whether the document's model, now holding what a file added, stays finite (ModelStaysFinite).
// When it does not and levelTaken, the newest undo level, taken just before the read built, is
// given back and forgotten: the model is as it was and no level is left behind.
bool ReadModelStaysFinite(CmdEngine& engine, DocumentState& document, bool levelTaken);

// Why such a file was refused, translated.
wxString ReadOutOfRangeReason();
