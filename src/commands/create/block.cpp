// The block command: the selection tagged with the lowest block id the current drawing does not use.
#include <wx/intl.h>

#include "engine/cmd_engine.h"
#include "model/group.h"

void CmdEngine::CmdBlock() {
    if (IsCancelInput(CancelWord)) {
        PrintHistory(_("**Cancel**"));
        EndCommand();
        return;
    }
    if (Step == 0) {
        PrintHistory(_("--Add Selection Block--"));
        DropStaleSelection();
        if (!HasElementSelection()) {
            PromptText = _("Select objects:");
            SetPrompt(PromptText);
            Step = 1;
            return;
        }
    } else {
        if (HandleTransparent()) return;
        if (InputText == "setSelData") return;
        if (!InputText.empty() && InputText != "MouseRButton") {
            PrintHistory(InputText);
            PrintHistory(_("**Secondary Command not found**"));
            return;
        }
        DropStaleSelection();
        if (!HasElementSelection()) return;
    }
    const int blockId = DMV->NextFreeBlockId(1);
    if (blockId == 0) {
        PrintHistory(_("error--Max Id number reached (255)"));
        EndCommand();
        return;
    }
    AddSelectionToBlock(blockId);
    NotifySelBlockAdded(blockId);
    EndCommand();
}
