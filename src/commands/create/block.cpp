// The block command: the selection tagged with the lowest block id the current drawing does not use.
#include <wx/intl.h>

#include "engine/cmd_engine.h"
#include "model/group.h"

void CmdEngine::CmdBlock() {
    if (!ElementSelectionStep(_("--Add Selection Block--"))) return;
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
