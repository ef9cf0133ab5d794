// Mean normals: the selected triangles' corners at each shared vertex take one normal, the normalised sum of theirs.
#include <wx/intl.h>

#include "document/document_state.h"
#include "document/frame_events.h"
#include "engine/cmd_engine.h"
#include "model/group.h"

void CmdEngine::CmdMeanNormals() {
    IndexArray listed;
    if (!TakeSelectedTriangles(_("---Mean Normals---"), listed)) return;
    DMV->MeanNormals(listed);
    SendFrameEvent(ID_SHOW_PROPERTIES, 0);
    EndCommand();
}
