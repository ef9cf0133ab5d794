// The ring of ten undo levels and a spare: taking a level before a command, giving it back, and
// the undo command that restores the newest one.
#include <wx/intl.h>

#include "document/document_state.h"
#include "document/frame_events.h"
#include "engine/cmd_engine.h"
#include "model/group.h"
#include "model/group_store.h"
#include "model/undo_snapshot.h"
#include "model/viewport.h"

bool CmdEngine::SaveUndo(int step) {
    if (step != Step || !DMV || !AGrn) return false;
    // Taking a level accepts the change before it, so the oldest of eleven levels goes now.
    KeepTenLevels();
    AGrn->Renumber();
    // World matrices follow the placement fields and a paint brings them up to date: a level
    // holds them current, so that a paint between it and the gate is no change.
    AGrn->UpdateWorldMatrices();
    UndoSnapshot& level = *UndoRing[static_cast<size_t>(UndoPosition)];
    level.SetGroupEditFlag(*GroupEditFlag);
    if (*GroupEditFlag) {
        level.SetEditGroupIndex(DMV->index);
    } else {
        level.CaptureDrawing(*DMV);
        SavedOriginOffset[0] = SavedOriginOffset[1] = SavedOriginOffset[2] = 0;
    }
    level.Capture(*AGrn, OriginOffset, SavedOriginOffset, &Document->TextureFiles);
    // The level holds the model as it stands now; whatever is made on it is a change until the
    // gate finds that nothing was.
    LevelChanged[static_cast<size_t>(UndoPosition)] = Changed;
    Changed = true;
    UndoPosition = (UndoPosition + 1) % UndoRingSize;
    ++UndoCount;
    ++ChangeDepth;
    GateArmed = true;
    return true;
}

void CmdEngine::ForgetNewestLevel() {
    GateArmed = false;
    UndoPosition = (UndoPosition + UndoRingSize - 1) % UndoRingSize;
    // The model is the one the level holds, so it stands as saved or changed as that one did.
    Changed = LevelChanged[static_cast<size_t>(UndoPosition)];
    --UndoCount;
    --ChangeDepth;
}

bool CmdEngine::ModelChanged() {
    // A command waiting on a level it has not changed anything under yet changed nothing.
    if (GateArmed && Running && !NewestLevelChanged() && NewestLevelHoldsModel()) return false;
    return Changed;
}

void CmdEngine::MarkSaved() {
    // Every level now holds an older model than the file. A command running on its level may
    // still change the model after it was written, with no level of its own to tell: the model
    // counts as changed until the next Save.
    LevelChanged.fill(true);
    Changed = Running && GateArmed;
}

bool CmdEngine::NewestLevelChanged() const {
    return LevelChanged[static_cast<size_t>((UndoPosition + UndoRingSize - 1) % UndoRingSize)];
}

bool CmdEngine::NewestLevelHoldsModel() {
    if (UndoCount == 0 || !DMV || !AGrn) return false;
    const UndoSnapshot& level = *UndoRing[static_cast<size_t>((UndoPosition + UndoRingSize - 1) % UndoRingSize)];
    if (level.GetGroupEditFlag() != *GroupEditFlag) return false;
    AGrn->Renumber();
    AGrn->UpdateWorldMatrices();
    if (*GroupEditFlag && level.GetEditGroupIndex() != DMV->index) return false;
    return level.Holds(*AGrn, *GroupEditFlag ? nullptr : DMV, OriginOffset, SavedOriginOffset,
                       &Document->TextureFiles);
}

void CmdEngine::KeepTenLevels() {
    if (UndoCount > UndoLevels) UndoCount = UndoLevels;
}

void CmdEngine::ResetUndoIndex() {
    // No level is restored any more: their copies go now, not when the next ones overwrite them.
    for (auto& level : UndoRing) level->Clear();
    UndoPosition = 0;
    UndoCount = 0;
    ChangeDepth = 0;
    LevelChanged.fill(false);
    Changed = false;
    GateArmed = false;
}

void CmdEngine::CmdUndo() {
    PrintHistory(_("--UNDO--"));
    KeepTenLevels();
    if (UndoCount == 0 || !DMV || !AGrn) {
        PrintHistory(_("**Max Undo level reached**"));
        EndCommand();
        return;
    }
    RestoreNewestLevel();
    EndCommand();
}

void CmdEngine::RestoreNewestLevel() {
    GateArmed = false;
    // Every camera is about to be rebuilt.
    if (Document->FirstViewport)
        for (int i = 0; i < kViewportCount; ++i) Document->FirstViewport[i].ViewCamera = nullptr;
    ClearSelection();
    UndoPosition = (UndoPosition + UndoRingSize - 1) % UndoRingSize;
    UndoSnapshot& level = *UndoRing[static_cast<size_t>(UndoPosition)];
    const bool editBefore = *GroupEditFlag != 0;
    // Leaving group edit puts the edited group back by the origin offset, as the group-edit
    // command does when it ends.
    if (level.GetGroupEditFlag() != *GroupEditFlag && editBefore)
        DMV->MoveCopy(OriginOffset, nullptr, nullptr, nullptr, nullptr, 0, 0);
    const wxArrayString texturesBefore = Document->TextureFiles;
    level.Restore(*AGrn, OriginOffset, SavedOriginOffset, Document->CameraScale, &Document->TextureFiles);
    Changed = LevelChanged[static_cast<size_t>(UndoPosition)];
    if (Document->TextureFiles != texturesBefore) SendFrameEvent(ID_RELOAD_TEXTURES, 0);
    if (level.GetGroupEditFlag()) {
        if (!editBefore) DMV->MoveCopy(OriginOffset, nullptr, nullptr, nullptr, nullptr, 0, 0);
        const int index = level.GetEditGroupIndex();
        *GroupEditFlag = 1;
        if (index >= 0 && index < AGrn->GetCount()) Document->CurrentGroup = AGrn->Item(index);
        AttachDrawing();
        SendFrameEvent(ID_SYNC_VIEW_GROUP, 0);
    } else {
        *GroupEditFlag = 0;
        Document->CurrentGroup = MainDrawing;
        AttachDrawing();
        SendFrameEvent(ID_SYNC_VIEW_GROUP, 0);
        level.RestoreDrawing(*MainDrawing);
    }
    // The lists show the restored model: its groups, and the blocks its current group holds.
    SendFrameEvent(ID_RELOAD_GROUP_ROWS, 0);
    SendFrameEvent(ID_RELOAD_BLOCK_ROWS, 0);
    --UndoCount;
    --ChangeDepth;
}
