// The snap lines command: selected lines become snap lines (it never makes one ordinary again).
#include <wx/intl.h>

#include "document/frame_events.h"
#include "engine/cmd_engine.h"
#include "model/group.h"

void CmdEngine::CmdSnapL() {
    PrintHistory(_("--Snap line--"));
    DMV->SetSnapLines(1, *SelectedLines);
    SendFrameEvent(ID_SHOW_PROPERTIES, 0);
    EndCommand();
}
