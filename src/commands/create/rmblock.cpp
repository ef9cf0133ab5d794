// The delete-block command: a block id taken off every element of the current drawing.
#include <wx/intl.h>

#include "document/frame_events.h"
#include "engine/cmd_engine.h"
#include "model/group.h"

void CmdEngine::CmdRmBlock() {
    const int blockId = BlockIdStep(_("--Delete Selection Block--"));
    if (blockId == 0) return;
    DMV->DeleteBlock(blockId);
    SendFrameEvent(ID_REMOVE_BLOCK_ROW, blockId);
    EndCommand();
}
