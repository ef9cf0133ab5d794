// The switch command: selected lines and arcs run the other way; selected triangles start at
// their next corner, keeping their facing.
#include <wx/intl.h>

#include "commands/edit/edit_geometry.h"
#include "engine/cmd_engine.h"
#include "model/group.h"

using edit_geometry::ValidEntries;

void CmdEngine::CmdSwitch() {
    PrintHistory(_("--Switch--"));
    DMV->Switch(ValidEntries(*SelectedLines, DMV->lines.GetCount()),
                ValidEntries(*SelectedTriangles, DMV->triangles.GetCount()),
                ValidEntries(*SelectedArcs, DMV->arcs.GetCount()));
    EndCommand();
}
