// Triangle normals: every selected triangle takes its flat face normal at its three corners.
#include <wx/intl.h>

#include "document/document_state.h"
#include "document/frame_events.h"
#include "engine/cmd_engine.h"
#include "model/group.h"

void CmdEngine::CmdTriNormals() {
    if (IsCancelInput()) {
        PrintHistory(_("**Cancel**"));
        EndCommand();
        return;
    }
    if (Step != 0) {
        IgnoreOrNotFound();
        return;
    }
    if (SelectedTriangles->empty()) {
        PrintHistory(CommandName);
        PrintHistory(_("Select triangles before enter this command"));
        EndCommand();
        return;
    }
    PrintHistory(_("--Trinormals--"));
    IndexArray listed;
    for (int pos : *SelectedTriangles)
        if (pos >= 0 && pos < DMV->triangles.GetCount()) listed.push_back(pos);
    DMV->TriNormals(listed);
    SendFrameEvent(ID_SHOW_PROPERTIES, 0);
    EndCommand();
}
