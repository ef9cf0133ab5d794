// The group a sphere or camera command makes before its last input: when the command is cancelled
// from outside (the engine's own cancel word, New, Open), it must not stay behind half made.
#include <algorithm>

#include "document/frame_events.h"
#include "engine/cmd_engine.h"
#include "model/group.h"
#include "model/group_store.h"

void CmdEngine::DiscardPendingGroup() {
    if (!PendingGroup || !AGrn) return;
    Group* pending = PendingGroup;
    PendingGroup = nullptr;
    int pos = AGrn->GetCount() - 1;
    while (pos >= 0 && AGrn->Item(pos) != pending) --pos;
    if (pos < 0) return;
    // A camera is the selected group while it turns; its row goes with it.
    auto& selected = *SelectedGroups;
    selected.erase(std::remove(selected.begin(), selected.end(), pos), selected.end());
    AGrn->SetTransformTarget(0, nullptr, 0);
    AGrn->DeleteGroup(pending, 1);
    SendFrameEvent(ID_RELOAD_GROUP_ROWS, 0);
}
