// The group command: the selected elements of the current drawing moved into a new group, or
// into the one selected group.
#include <wx/intl.h>

#include "document/frame_events.h"
#include "engine/cmd_engine.h"
#include "model/group.h"
#include "model/group_store.h"
#include "model/placement_range.h"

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
    // The elements keep their numbers, so in a placed group they are seen through its placement.
    if (!SelectedGroups->empty()) {
        double world[16];
        WorldPlacementOf(*AGrn->Item(SelectedGroups->front()), world);
        if (!ElementsStayFinite(*DMV, SelectedLines, SelectedTriangles, SelectedTexts, SelectedArcs, nullptr, 1.0,
                                world)) {
            PrintHistory(_("Data reject"));
            DropUndo();
            EndCommand();
            return;
        }
    }
    AGrn->CopyIntoGroup(*DMV, SelectedLines, SelectedTriangles, SelectedTexts, SelectedArcs,
                        SelectedGroups->empty() ? nullptr : SelectedGroups);
    // Emptied first, so that the deletion below keeps the group that took the elements.
    SelectedGroups->clear();
    DeleteSelection();
    SendFrameEvent(ID_RELOAD_GROUP_ROWS, 0);
    EndCommand();
}
