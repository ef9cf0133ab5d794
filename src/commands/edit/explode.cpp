// The explode commands: selected arcs and circles become lines along their tessellation, and
// selected groups are merged into the current group, with or without their snap lines.
#include <vector>

#include <wx/intl.h>

#include "commands/edit/edit_geometry.h"
#include "document/document_state.h"
#include "document/frame_events.h"
#include "engine/cmd_engine.h"
#include "model/group.h"
#include "model/group_store.h"

void CmdEngine::CmdExplode() { ExplodeSelection(true); }

void CmdEngine::CmdExplodeNoSnapLines() { ExplodeSelection(false); }

void CmdEngine::ExplodeSelection(bool withSnapLines) {
    if (*GroupEditFlag) {
        PrintHistory(CommandName);
        PrintHistory(_("This command is not available in Group Edit Mode"));
        EndCommand();
        return;
    }
    PrintHistory(withSnapLines ? _("---Explode---") : _("---Explode without snap lines---"));
    Arc::ExplodeToLines(*DMV, *SelectedArcs);
    if (AGrn) {
        // A camera is no group of elements to merge: it stays, no longer selected. Each group is
        // merged once, whatever the list repeats.
        IndexArray groups;
        std::vector<char> taken(static_cast<size_t>(AGrn->GetCount()), 0);
        for (int pos : edit_geometry::ValidEntries(*SelectedGroups, AGrn->GetCount())) {
            if (AGrn->Item(pos)->type != 0) {
                AGrn->Item(pos)->state = 1;
            } else if (!taken[static_cast<size_t>(pos)]) {
                taken[static_cast<size_t>(pos)] = 1;
                groups.push_back(pos);
            }
        }
        SelectedGroups->clear();
        AGrn->Explode(groups, *DMV, withSnapLines ? 1 : 0);
    }
    SendFrameEvent(ID_RELOAD_GROUP_ROWS, 0);
    SendFrameEvent(ID_CLEAR_BLOCK_ROWS, 0);
    SendFrameEvent(ID_RELOAD_BLOCK_ROWS, 0);
    SendFrameEvent(ID_SHOW_PROPERTIES, 0);
    EndCommand();
}
