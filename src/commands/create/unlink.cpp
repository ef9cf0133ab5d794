// The unlink command: groups taken out of their parents and made roots again.
#include <wx/intl.h>

#include "engine/cmd_engine.h"
#include "model/group.h"
#include "model/group_store.h"

namespace {

// Only groups whose Unlink reports true are appended as roots; world matrices are recomputed once,
// after every listed group is handled.
void UnlinkAll(GroupStore& store, const IndexArray& list) {
    for (int pos : list) {
        Group* g = store.Item(pos);
        if (g->Unlink()) store.AppendRoot(g);
    }
    store.UpdateWorldMatrices();
}

}  // namespace

// Groups selected beforehand are unlinked at once; otherwise each group pick taken at step 1
// unlinks the whole selection, and the command keeps waiting for more picks.
void CmdEngine::CmdUnlink() {
    if (IsCancelInput(CancelWord)) {
        PrintHistory(_("**Cancel**"));
        EndCommand();
        return;
    }
    if (Step == 0) {
        PrintHistory(CommandName);
        if (*GroupEditFlag) {
            PrintHistory(_("This command is not available in Group Edit Mode"));
            EndCommand();
            return;
        }
        // Stale entries are dropped and matrices refreshed before the selection is read.
        DropStaleSelection();
        AGrn->UpdateWorldMatrices();
        if (!SelectedGroups->empty()) {
            UnlinkAll(*AGrn, *SelectedGroups);
            EndCommand();
            return;
        }
        PromptText = _("Select Group to Unlink:");
        SetPrompt(PromptText);
        SetInputMode(7);
        Step = 1;
        return;
    }
    if (!GroupPickTaken()) return;
    UnlinkAll(*AGrn, *SelectedGroups);
}
