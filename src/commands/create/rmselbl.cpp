// The remove-from-selection command: the selected elements carrying a block id leave the selection.
#include <wx/intl.h>

#include "document/frame_events.h"
#include "engine/cmd_engine.h"
#include "model/group.h"
#include "view/window_select.h"

void CmdEngine::CmdRemoveSelBlock() {
    if (IsCancelInput(CancelWord)) {
        PrintHistory(_("**Cancel**"));
        EndCommand();
        return;
    }
    if (Step == 0) {
        PrintHistory(_("--Remove Block from selection--"));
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
    SelectionLists lists;
    lists.lines = SelectedLines;
    lists.triangles = SelectedTriangles;
    lists.texts = SelectedTexts;
    lists.arcs = SelectedArcs;
    RemoveBlockFromSelection(*DMV, blockId, lists);
    EndCommand();
}
