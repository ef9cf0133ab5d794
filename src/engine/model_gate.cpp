// The gate every change of the model ends at: the change is checked for numbers out of range
// against the undo level taken before it, and given back whole when it fails.
#include <wx/intl.h>

#include "engine/cmd_engine.h"
#include "model/group_store.h"
#include "model/placement_range.h"

bool CmdEngine::ModelIsFinite() const {
    if (!AGrn) return true;
    // Inside group edit only the store can change; the edited group holds its coordinates less
    // the origin offset set inside the mode, which leaving the mode gives back.
    // Every point is seen, and exported, with the model's origin offset added.
    if (*GroupEditFlag) return ModelStaysFinite(nullptr, *AGrn, DMV, OriginOffset, SavedOriginOffset);
    return ModelStaysFinite(MainDrawing, *AGrn, nullptr, nullptr, OriginOffset);
}

void CmdEngine::TakeChangeLevel() {
    // Made under a waiting command's level, the edit would go with it: a cancel that finds the
    // level holding nothing new, or a "Data reject" of the command's next step, gives it back.
    EndRunningCommand();
    SaveUndo(0);
}

void CmdEngine::EndRunningCommand() {
    if (Running) Execute(_("Cancel"));
}

bool CmdEngine::GateChange() {
    if (!GateArmed) return true;
    if (ModelIsFinite()) {
        if (!Running) {
            GateArmed = false;
            // A command or page edit that ended with nothing changed leaves no level that
            // undoes nothing; the selection it made stays.
            if (NewestLevelHoldsModel()) ForgetNewestLevel();
        }
        return true;
    }
    RestoreNewestLevel();
    PrintHistory(_("Data reject"));
    TransparentMode = 0;
    TransparentStep = 0;
    EndCommand();
    return false;
}
