// The range check that ends every Open and Insert, whatever the format: what a file put into the
// model stays only when every number of the whole model is still in range.
#pragma once

#include <array>

#include <wx/arrstr.h>
#include <wx/string.h>

#include "model/viewport.h"

class CmdEngine;
struct DocumentState;

// What a read may change beside the groups and the drawing that an undo level holds: the texture
// list, the start folder and the camera each viewport looks through (by its place in the store,
// where the level gives the cameras back). Kept just before the read builds.
class ReadKeeps {
public:
    explicit ReadKeeps(const DocumentState& document);
    void GiveBack(DocumentState& document) const;

private:
    wxArrayString textures_;
    wxString startDirectory_;
    std::array<int, kViewportCount> cameraAt_{};
};

// Whether the document's model, now holding what a file added, stays in range (ModelRangeFault),
// seen with offset (the origin offset the model will have once read; null: the document's own).
// When it does not, reason says why, translated, what kept holds is given back and, when
// levelTaken, the newest undo level, taken just before the read built, is given back and
// forgotten: the model and the view are as they were and no level is left behind.
bool ReadModelStaysFinite(CmdEngine& engine, DocumentState& document, bool levelTaken, const ReadKeeps& kept,
                          wxString& reason, const double* offset = nullptr);
