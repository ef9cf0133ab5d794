// The group-edit toggle: a stored group becomes the current drawing, or the top-level drawing
// comes back.
#include <wx/intl.h>

#include "engine/cmd_engine.h"
#include "model/group.h"
#include "model/group_store.h"

// At step 0 it leaves group-edit mode if it is on. Otherwise it takes a single preselected group
// at once, or asks for one at step 1. A group of type 1 is refused, both when preselected and when
// picked.
void CmdEngine::CmdGroupEdit() {
    if (IsCancelInput(CancelWord)) {
        PrintHistory(_("**Cancel**"));
        EndCommand();
        return;
    }
    int taken = -1;
    if (Step == 0) {
        if (*GroupEditFlag) {
            PrintHistory(_("--Exit Group Edit Mode--"));
            LeaveGroupEdit();
            EndCommand();
            return;
        }
        PrintHistory(_("--Group Edit Mode--"));
        DropStaleSelection();
        if (SelectedGroups->size() == 1) {
            taken = SelectedGroups->front();
        } else {
            // The groups are emptied so that the pick at step 1 starts from none.
            SelectedGroups->clear();
            PromptText = _("Select group:");
            SetPrompt(PromptText);
            Step = 1;
            return;
        }
    } else {
        if (HandleTransparent()) return;
        if (InputText != "setSelData") {
            PrintHistory(InputText);
            PrintHistory(_("**Secondary Command not found**"));
            return;
        }
        // Kind 4 is a group; any other kind ends the command.
        if (EngineSelData.kind != 4) {
            PrintHistory(_("No group selected"));
            PrintHistory(_("**Cancel**"));
            EndCommand();
            return;
        }
        // A click that took a group out of the selection names none.
        DropStaleSelection();
        if (!EngineSelData.selected || SelectedGroups->empty()) return;
        taken = SelectedGroups->front();
    }
    // taken is the group's index in AGrn, from either step.
    Group* group = AGrn->Item(taken);
    if (group->type == 1) {
        PrintHistory(_("Can't edit a camera"));
        EndCommand();
        return;
    }
    EnterGroupEdit(group);
    EndCommand();
}
