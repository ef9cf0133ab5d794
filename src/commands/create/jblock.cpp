// The join command: the selection added to a block id typed or picked in the block list.
#include <wx/intl.h>

#include "document/frame_events.h"
#include "engine/cmd_engine.h"
#include "model/group.h"

void CmdEngine::CmdJBlock() {
    if (IsCancelInput(CancelWord)) {
        PrintHistory(_("**Cancel**"));
        EndCommand();
        return;
    }
    if (Step == 0) {
        PrintHistory(_("--Join To Selection Block--"));
        PromptText = _("Enter selection block ID:");
        SetPrompt(PromptText);
        SendFrameEvent(ID_DESELECT_BLOCK_ROWS, 0);
        Step = 1;
        return;
    }
    if (HandleTransparent()) return;
    const int blockId = ReadBlockId();
    if (blockId == 0) return;
    DropStaleSelection();
    const bool known = DMV->FindBlock(blockId) != 0;
    AddSelectionToBlock(blockId);
    // A block started here needs its row, or it could not be seen, picked or named.
    if (!known && DMV->FindBlock(blockId)) NotifySelBlockAdded(blockId);
    EndCommand();
}
