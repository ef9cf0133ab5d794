// The region command: a closed outline of selected lines, less the hole outlines selected next,
// filled with triangles of the current colour.
#include <wx/intl.h>

#include "document/document_state.h"
#include "engine/cmd_engine.h"
#include "model/group.h"

// Step 1 takes the outer outline and Step 2 takes the holes. Each step moves on only on Enter or
// the right button.
void CmdEngine::CmdRegion() {
    if (IsCancelInput(CancelWord)) {
        PrintHistory(_("**Cancel**"));
        DMV->RegionClear();
        EndCommand();
        return;
    }
    if (Step == 0) {
        PrintHistory(_("---Region---"));
        // Stale entries are dropped before the emptiness test, so a selection of deleted lines
        // still prompts.
        DropStaleSelection();
        Step = 1;
        if (SelectedLines->empty()) {
            PromptText = _("Select outer polygon:");
            SetPrompt(PromptText);
            return;
        }
        // Lines already selected act as the outline. Clearing the input makes the check below read
        // it as Enter, so Step 1 runs at once.
        InputText = wxString();
    }
    if (InputText == "setSelData") return;
    if (!InputText.empty() && InputText != "MouseRButton") {
        PrintHistory(InputText);
        PrintHistory(_("**Secondary Command not found**"));
        return;
    }
    DropStaleSelection();
    const int plane = MousePlane();
    if (Step == 1) {
        // A negative result means the outline does not close. The region state is cleared before
        // the command ends.
        if (DMV->RegionSetup(*SelectedLines, plane) < 0) {
            PrintHistory(_("Error- polygon is not closed"));
            DMV->RegionClear();
            EndCommand();
            return;
        }
        // The selection is emptied so that only the lines picked next count as holes.
        ClearSelection();
        PromptText = _("Select holes polygons:");
        SetPrompt(PromptText);
        Step = 2;
        return;
    }
    RegionFill();
}

// RegionCheckLoop returns -4 for doubled lines and -1 for an open hole outline. Any other value
// goes on to the fill.
void CmdEngine::RegionFill() {
    const int plane = MousePlane();
    const int check = DMV->RegionCheckLoop(*SelectedLines, plane, 1);
    if (check == -4 || check == -1) {
        PrintHistory(check == -4 ? _("Error- double lines in polygon") : _("Error- polygon is not closed"));
        DMV->RegionClear();
        EndCommand();
        return;
    }
    const float colour[3] = {CurrentColour->r, CurrentColour->g, CurrentColour->b};
    // The triangle count is kept so that a failed fill can be undone. With before 10 and 14
    // triangles, positions 13, 12, 11 and 10 are deleted. Going down keeps the lower positions
    // valid.
    const int before = DMV->triangles.GetCount();
    if (DMV->RegionTriangulate(*SelectedLines, colour, plane) == -2) {
        // A fill that stopped half way would leave a patch that looks like a region but is not one.
        for (int pos = DMV->triangles.GetCount() - 1; pos >= before; --pos) DMV->DeleteTriangle(pos, 0);
        DMV->Purge();
        PrintHistory(_("Error"));
        DMV->RegionClear();
        EndCommand();
        return;
    }
    EndCommand();
    ClearSelection();
    DMV->RegionClear();
}
