// What several editing commands share: the plane they work in and the undoing of a pick's toggle
// when a pick names the element to change rather than a change of the selection.
#include <algorithm>

#include "document/document_state.h"
#include "engine/cmd_engine.h"
#include "model/group.h"
#include "model/viewport.h"

PlaneAxes CmdEngine::ViewPlaneAxes() const {
    return AxesOfPlane(MousePlane());
}

void CmdEngine::RestorePick() {
    const bool isLine = EngineSelData.kind == 1;
    if (!isLine && EngineSelData.kind != 7) return;
    IndexArray& list = isLine ? *SelectedLines : *SelectedArcs;
    const int count = isLine ? DMV->lines.GetCount() : DMV->arcs.GetCount();
    const int index = EngineSelData.index;
    if (index < 0 || index >= count) return;
    uint8_t& state = isLine ? DMV->lineAttrs[index].state : DMV->arcAttrs[index].state;
    if (EngineSelData.selected) {
        const auto at = std::find(list.rbegin(), list.rend(), index);
        if (at != list.rend()) list.erase(std::next(at).base());
        state = 1;
    } else {
        list.push_back(index);
        state = 2;
    }
}
