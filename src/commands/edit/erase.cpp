// The erase command: the selection goes at once, or what is picked next once Enter is pressed.
#include <wx/intl.h>

#include "engine/cmd_engine.h"
#include "model/group_store.h"

void CmdEngine::CmdErase() {
    if (TransparentMode == 0 && InputText == _("**Cancel**")) {
        PrintHistory(_("**Cancel**"));
        EndCommand();
        return;
    }
    // Groups whose parent goes become roots, so their placement is worked out again.
    auto erase = [this] {
        DeleteSelection();
        if (AGrn) AGrn->UpdateWorldMatrices();
        EndCommand();
    };
    if (Step == 0) {
        PrintHistory(_("erase"));
        if (!SelectedLines->empty() || !SelectedTriangles->empty() || !SelectedTexts->empty() ||
            !SelectedArcs->empty() || !SelectedGroups->empty()) {
            erase();
            return;
        }
        PromptText = _("Select objects:");
        SetPrompt(PromptText);
        Step = 1;
        return;
    }
    if (HandleTransparent()) return;
    if (InputText == "setSelData") return;
    if (InputText.empty() || InputText == "MouseRButton") {
        erase();
        return;
    }
    if (InputText == "setCmdData") {
        PrintHistory(_("Data reject"));
        return;
    }
    PrintHistory(InputText);
    PrintHistory(_("**Secondary Command not found**"));
}
