// The range check that ends every Open and Insert, whatever the format: what a file put into the
// model stays only when every number of the whole model is still in range.
#pragma once

#include <array>
#include <optional>

#include <wx/arrstr.h>
#include <wx/string.h>

#include "model/viewport.h"

class CmdEngine;
struct DocumentState;

// What a read may change beside what an undo level gives back (every group and camera, the
// drawing, the texture list, the origin offsets and the group-edit state): the start folder and
// the camera each viewport looks through (by its place in the store, where the level gives the
// cameras back). The texture list is kept too, for a read that adds nothing and takes no level.
// Kept just before the read builds.
class ReadKeeps {
public:
    explicit ReadKeeps(const DocumentState& document);
    void GiveBack(DocumentState& document) const;

private:
    wxArrayString textures_;
    wxString startDirectory_;
    std::array<int, kViewportCount> cameraAt_{};
};

// The undo level a read builds on. Take is called once the file parsed, just before the read
// changes the model; a read that is refused afterwards, by its reader or by the range check,
// gives back the model, the ring and whether the model counts as changed, as they were.
class ReadLevel {
public:
    ReadLevel(CmdEngine& engine, DocumentState& document) : engine_(engine), document_(document) {}
    ReadLevel(const ReadLevel&) = delete;
    ReadLevel& operator=(const ReadLevel&) = delete;

    // Ends a command left waiting and group edit mode, which would go on against a model that
    // changed under them; then, when the read adds anything, takes the level. A read given back
    // enters group edit again.
    void Take(bool addsAnything = true);
    // Whether the document's model, now holding what the file added, stays in range
    // (ModelRangeFault), seen with offset (the origin offset the model will have once read; null:
    // the document's own). When it does not, reason says why, translated, and all is given back.
    bool Stays(wxString& reason, const double* offset = nullptr);
    // Gives back everything the read touched since Take.
    void GiveBack();

private:
    CmdEngine& engine_;
    DocumentState& document_;
    std::optional<ReadKeeps> kept_;
    bool levelTaken_ = false;
    // The place in the store of the group edited before the read; -1 for none.
    int editedAt_ = -1;
};
