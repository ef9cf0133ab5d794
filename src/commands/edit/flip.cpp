// The flip command: selected lines and arcs run the other way, triangles face the other way and
// texts are mirrored.
#include <wx/intl.h>

#include "commands/edit/edit_geometry.h"
#include "engine/cmd_engine.h"
#include "model/group.h"

using edit_geometry::ValidEntries;

void CmdEngine::CmdFlip() {
    if (SelectedLines->empty() && SelectedTriangles->empty() && SelectedTexts->empty() && SelectedArcs->empty()) {
        PrintHistory(CommandName);
        PrintHistory(_("Select items before enter this command"));
        EndCommand();
        return;
    }
    PrintHistory(_("---Flip---"));
    DMV->Flip(ValidEntries(*SelectedLines, DMV->lines.GetCount()),
              ValidEntries(*SelectedTriangles, DMV->triangles.GetCount()),
              ValidEntries(*SelectedTexts, DMV->texts.GetCount()), ValidEntries(*SelectedArcs, DMV->arcs.GetCount()));
    EndCommand();
}
