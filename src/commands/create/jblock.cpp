// The join command: the selection added to a block id typed or picked in the block list.
#include <wx/intl.h>

#include "engine/cmd_engine.h"
#include "model/group.h"

void CmdEngine::CmdJBlock() {
    const int blockId = BlockIdStep(_("--Join To Selection Block--"));
    if (blockId == 0) return;
    DropStaleSelection();
    const bool known = DMV->FindBlock(blockId) != 0;
    AddSelectionToBlock(blockId);
    // A block started here needs its row, or it could not be seen, picked or named.
    if (!known && DMV->FindBlock(blockId)) NotifySelBlockAdded(blockId);
    EndCommand();
}
