// What the commands ask of the selection before they hand it to the model: that every entry
// names an element or group that exists, whether any element is selected, and the steps that
// wait for elements or a group to be picked.
#include <algorithm>

#include <wx/intl.h>

#include "engine/cmd_engine.h"
#include "model/group.h"
#include "model/group_store.h"

namespace {

void KeepBelow(IndexArray& list, int count) {
    list.erase(std::remove_if(list.begin(), list.end(), [count](int pos) { return pos < 0 || pos >= count; }),
               list.end());
}

}  // namespace

void CmdEngine::DropStaleSelection() {
    if (DMV) {
        KeepBelow(*SelectedLines, DMV->lines.GetCount());
        KeepBelow(*SelectedTriangles, DMV->triangles.GetCount());
        KeepBelow(*SelectedTexts, DMV->texts.GetCount());
        KeepBelow(*SelectedArcs, DMV->arcs.GetCount());
    }
    KeepBelow(*SelectedGroups, AGrn ? AGrn->GetCount() : 0);
}

bool CmdEngine::HasElementSelection() const {
    return !SelectedLines->empty() || !SelectedTriangles->empty() || !SelectedTexts->empty() ||
           !SelectedArcs->empty();
}

bool CmdEngine::ElementSelectionStep(const wxString& title) {
    if (IsCancelInput(CancelWord)) {
        PrintHistory(_("**Cancel**"));
        EndCommand();
        return false;
    }
    if (Step == 0) {
        PrintHistory(title);
        DropStaleSelection();
        if (HasElementSelection()) return true;
        PromptText = _("Select objects:");
        SetPrompt(PromptText);
        Step = 1;
        return false;
    }
    if (HandleTransparent()) return false;
    if (InputText == "setSelData") return false;
    if (!InputText.empty() && InputText != "MouseRButton") {
        PrintHistory(InputText);
        PrintHistory(_("**Secondary Command not found**"));
        return false;
    }
    DropStaleSelection();
    return HasElementSelection();
}

bool CmdEngine::GroupPickTaken() {
    if (HandleTransparent()) return false;
    if (InputText != "setSelData") {
        PrintHistory(InputText);
        PrintHistory(_("**Secondary Command not found**"));
        return false;
    }
    DropStaleSelection();
    // A click that deselected leaves the last entry an earlier pick, not the group meant.
    return EngineSelData.kind == 4 && EngineSelData.selected && !SelectedGroups->empty();
}
