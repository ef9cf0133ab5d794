// Triangle normals: every selected triangle takes its flat face normal at its three corners.
#include <wx/intl.h>

#include "document/document_state.h"
#include "document/frame_events.h"
#include "engine/cmd_engine.h"
#include "model/group.h"

void CmdEngine::CmdTriNormals() {
    IndexArray listed;
    if (!TakeSelectedTriangles(_("--Trinormals--"), listed)) return;
    DMV->TriNormals(listed);
    SendFrameEvent(ID_SHOW_PROPERTIES, 0);
    EndCommand();
}
