// The group command: the selected elements of the current drawing moved into a new group, or
// into the one selected group.
#include <wx/intl.h>

#include "document/frame_events.h"
#include "engine/cmd_engine.h"
#include "model/group.h"
#include "model/group_store.h"

void CmdEngine::CmdGroup() {
    if (!ElementSelectionStep(_("--Group--"))) return;
    if (SelectedGroups->size() > 1)
        PrintHistory(_("Can't join two or more groups, taking only the first selected"));
    // A camera keeps no geometry in the file: elements moved into one would be lost on saving.
    if (!SelectedGroups->empty() && AGrn->Item(SelectedGroups->front())->type == 1) {
        PrintHistory(_("Can't edit a camera"));
        EndCommand();
        return;
    }
    AGrn->CopyIntoGroup(*DMV, SelectedLines, SelectedTriangles, SelectedTexts, SelectedArcs,
                        SelectedGroups->empty() ? nullptr : SelectedGroups);
    // Emptied first, so that the deletion below keeps the group that took the elements.
    SelectedGroups->clear();
    DeleteSelection();
    SendFrameEvent(ID_RELOAD_GROUP_ROWS, 0);
    EndCommand();
}
