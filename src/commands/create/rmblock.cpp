// The delete-block command: a block id taken off every element of the current drawing.
#include <wx/intl.h>

#include "document/frame_events.h"
#include "engine/cmd_engine.h"
#include "model/group.h"

void CmdEngine::CmdRmBlock() {
    if (IsCancelInput(CancelWord)) {
        PrintHistory(_("**Cancel**"));
        EndCommand();
        return;
    }
    if (Step == 0) {
        PrintHistory(_("--Delete Selection Block--"));
        PromptText = _("Enter selection block ID:");
        SetPrompt(PromptText);
        SendFrameEvent(ID_DESELECT_BLOCK_ROWS, 0);
        Step = 1;
        return;
    }
    if (HandleTransparent()) return;
    const int blockId = ReadBlockId();
    if (blockId == 0) return;
    DMV->DeleteBlock(blockId);
    SendFrameEvent(ID_REMOVE_BLOCK_ROW, blockId);
    EndCommand();
}
