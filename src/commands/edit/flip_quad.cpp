// The flip quad command: two selected triangles sharing an edge trade it for the other diagonal
// of their quadrilateral.
#include <wx/intl.h>

#include "commands/edit/edit_geometry.h"
#include "engine/cmd_engine.h"
#include "model/group.h"

void CmdEngine::CmdFlipQuad() {
    PrintHistory(_("---Flip quad---"));
    const IndexArray pair = edit_geometry::ValidEntries(*SelectedTriangles, DMV->triangles.GetCount());
    if (SelectedTriangles->size() != 2 || pair.size() != 2) {
        PrintHistory(_("You have to select two triangles to enter this command"));
    } else if (DMV->FlipQuad(pair) != 0) {
        PrintHistory(_("The triangles must share two vertexs"));
    }
    EndCommand();
}
