// The remove-from-selection command: the selected elements carrying a block id leave the selection.
#include <wx/intl.h>

#include "engine/cmd_engine.h"
#include "model/group.h"
#include "view/window_select.h"

void CmdEngine::CmdRemoveSelBlock() {
    const int blockId = BlockIdStep(_("--Remove Block from selection--"));
    if (blockId == 0) return;
    DropStaleSelection();
    SelectionLists lists;
    lists.lines = SelectedLines;
    lists.triangles = SelectedTriangles;
    lists.texts = SelectedTexts;
    lists.arcs = SelectedArcs;
    RemoveBlockFromSelection(*DMV, blockId, lists);
    EndCommand();
}
