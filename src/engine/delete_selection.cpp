// The one deletion step of the commands that remove what is selected (erase, slice, group and
// the camera's cancel): the current group's selected elements, then the selected groups.
#include "document/frame_events.h"
#include "engine/cmd_engine.h"
#include "model/group.h"
#include "model/group_store.h"

void CmdEngine::DeleteSelection() {
    DMV->DeleteSelected(SelectedLines, SelectedTriangles, SelectedTexts, SelectedArcs);
    if (SelectedGroups->size() > 0 && AGrn) {
        AGrn->DeleteGroups(*SelectedGroups);
        SendFrameEvent(ID_RELOAD_GROUP_ROWS, 0);
    }
    SendFrameEvent(ID_SHOW_PROPERTIES, 0);
}
