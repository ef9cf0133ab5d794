// The one range check of a read model, with the undo level that gives back what it refused.
#include "app/read_gate.h"

#include <wx/intl.h>

#include "document/document_state.h"
#include "engine/cmd_engine.h"
#include "model/camera.h"
#include "model/group_store.h"
#include "model/placement_range.h"

ReadKeeps::ReadKeeps(const DocumentState& document)
    : textures_(document.TextureFiles), startDirectory_(document.StartDirectory) {
    cameraAt_.fill(-1);
    if (document.FirstViewport == nullptr || document.Store == nullptr) return;
    for (int v = 0; v < kViewportCount; ++v) {
        const Camera* camera = document.FirstViewport[v].ViewCamera;
        for (int i = 0; camera != nullptr && i < document.Store->GetCount(); ++i)
            if (document.Store->Item(i) == camera) cameraAt_[static_cast<size_t>(v)] = i;
    }
}

void ReadKeeps::GiveBack(DocumentState& document) const {
    document.TextureFiles = textures_;
    document.StartDirectory = startDirectory_;
    if (document.FirstViewport == nullptr || document.Store == nullptr) return;
    // Emptying the model for the read let go of the cameras; the undo level brought them back
    // at their places, but no viewport looks through them until told again.
    for (int v = 0; v < kViewportCount; ++v) {
        const int at = cameraAt_[static_cast<size_t>(v)];
        if (at < 0 || at >= document.Store->GetCount()) continue;
        if (auto* camera = dynamic_cast<Camera*>(document.Store->Item(at))) {
            camera->SetupProjection(&document.FirstViewport[v]);
            document.FirstViewport[v].ViewCamera = camera;
        }
    }
}

void ReadLevel::Take(bool addsAnything) {
    engine_.EndRunningCommand();
    editedAt_ = -1;
    for (int i = 0; document_.GroupEditFlag && document_.Store && i < document_.Store->GetCount(); ++i)
        if (document_.Store->Item(i) == document_.CurrentGroup) editedAt_ = i;
    // The level is taken outside the mode: inside it, a level does not hold the main drawing,
    // where a read puts what it adds.
    engine_.LeaveGroupEdit();
    kept_.emplace(document_);
    levelTaken_ = addsAnything && engine_.SaveUndo(0);
}

void ReadLevel::GiveBack() {
    if (levelTaken_) engine_.RestoreNewestLevel();
    levelTaken_ = false;
    if (kept_) kept_->GiveBack(document_);
    if (editedAt_ >= 0 && document_.Store && editedAt_ < document_.Store->GetCount())
        engine_.EnterGroupEdit(document_.Store->Item(editedAt_));
    editedAt_ = -1;
}

bool ReadLevel::Stays(wxString& reason, const double* offset) {
    if (document_.Store == nullptr) return true;
    const RangeFault fault = ModelRangeFault(engine_.TopDrawing(), *document_.Store, nullptr, nullptr,
                                             offset != nullptr ? offset : document_.OriginOffset);
    if (fault == RangeFault::kNone) return true;
    reason = RangeFaultReason(fault);
    GiveBack();
    return false;
}
