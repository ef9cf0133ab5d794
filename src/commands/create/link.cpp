// The link command: groups hung under a parent group, pick after pick, until cancelled.
#include <wx/intl.h>

#include "engine/cmd_engine.h"
#include "model/group.h"
#include "model/group_store.h"

// If no group is selected, the first pick is the child (Step 2) and the second is the parent. If
// groups are already selected, they are the children and the next pick is the parent (Step 1).
void CmdEngine::CmdLink() {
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
        DropStaleSelection();
        PromptText = SelectedGroups->empty() ? _("Select Group (child):") : _("Select Group to Link (parent):");
        SetPrompt(PromptText);
        SetInputMode(7);
        Step = SelectedGroups->empty() ? 2 : 1;
        return;
    }
    // Only a pick that selected a group gets past this line.
    if (!GroupPickTaken()) return;
    if (Step == 2) {
        PromptText = _("Select Group to Link (parent):");
        SetPrompt(PromptText);
        Step = 1;
        return;
    }
    // The parent is the group picked last; every earlier entry is a child.
    const int parentPos = SelectedGroups->back();
    Group* parent = AGrn->Item(parentPos);
    int tooDeep = 0, loops = 0;
    Group* lastLinked = nullptr;  // the parent's last child after each link
    // The bound i + 1 < size leaves out the parent. With one entry, nothing is linked.
    for (size_t i = 0; i + 1 < SelectedGroups->size(); ++i) {
        Group* child = AGrn->Item((*SelectedGroups)[i]);
        // A result of 0 linked the child, -1 means it was too deep, and -2 means it would form a
        // loop. lastLinked goes back into the next call.
        const int result = AGrn->Link(parent, child, lastLinked);
        if (result == 0) lastLinked = child;
        else if (result == -1) ++tooDeep;
        else if (result == -2) ++loops;
    }
    AGrn->UpdateWorldMatrices();
    // The command does not end here. Only the parent stays selected, so the next pick becomes the
    // new parent, with this one as its child.
    SelectedGroups->assign(1, parentPos);
    AGrn->SetAllStates(1);
    // This runs after SetAllStates, so the parent's state 2 replaces the 1 just given to every
    // group.
    AGrn->SetStates(2, *SelectedGroups);
    if (tooDeep) PrintHistory(wxString::Format(_("%d group(s) not added because is up of link limit"), tooDeep));
    if (loops) PrintHistory(wxString::Format(_("%d group(s) not added because is loop link"), loops));
}
