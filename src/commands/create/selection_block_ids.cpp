// The block-id steps shared by the selection-block commands: tagging the selection with an id,
// reading an id typed or picked in the block list and the steps that ask for it.
#include <wx/intl.h>

#include "document/frame_events.h"
#include "engine/cmd_engine.h"
#include "model/group.h"

void CmdEngine::AddSelectionToBlock(int blockId) {
    struct Kind {
        IndexArray* list;
        int kind;
        const char* full;
    };
    const Kind kinds[] = {
        {SelectedLines, 1, wxTRANSLATE("error--Line(s) already has 4 Ids(max value), Ignoring...")},
        {SelectedTriangles, 2, wxTRANSLATE("error--Triangle(s) already has 4 Ids(max value), Ignoring...")},
        {SelectedTexts, 6, wxTRANSLATE("error--Text(s) already has 4 Ids(max value), Ignoring...")},
        {SelectedArcs, 7, wxTRANSLATE("error--Circle/Arc(s) already has 4 Ids(max value), Ignoring...")},
    };
    for (const Kind& k : kinds)
        if (DMV->AddToBlock(blockId, *k.list, k.kind) != 0) PrintHistory(wxGetTranslation(k.full));
}

int CmdEngine::ReadBlockId() {
    if (InputText == "setSelData") {
        // Only a row of the block list names an id; rows outside the id range are no block.
        if (EngineSelData.kind != 5 || EngineSelData.index < 1 || EngineSelData.index > 255) return 0;
        return EngineSelData.index;
    }
    if (InputText != "setCmdData") {
        PrintHistory(InputText);
        PrintHistory(_("**Secondary Command not found**"));
        return 0;
    }
    if (EngineCmdData.kind != 2) return 0;
    // Checked before truncation, so that a huge or fractional out-of-range value never becomes an id.
    const double typed = EngineCmdData.x;
    if (!(typed >= 1 && typed < 256)) {
        PrintHistory(_("Number not valid"));
        return 0;
    }
    return static_cast<int>(typed);
}

int CmdEngine::BlockIdStep(const wxString& title) {
    if (IsCancelInput(CancelWord)) {
        PrintHistory(_("**Cancel**"));
        EndCommand();
        return 0;
    }
    if (Step == 0) {
        PrintHistory(title);
        PromptText = _("Enter selection block ID:");
        SetPrompt(PromptText);
        SendFrameEvent(ID_DESELECT_BLOCK_ROWS, 0);
        Step = 1;
        return 0;
    }
    if (HandleTransparent()) return 0;
    return ReadBlockId();
}
