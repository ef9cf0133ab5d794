// What several editing commands share: the plane they work in, the undoing of a pick's toggle
// when a pick names the element to change rather than a change of the selection, and the start
// of the commands that work on the triangles selected beforehand.
#include <algorithm>

#include <wx/intl.h>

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

bool CmdEngine::TakeSelectedTriangles(const wxString& title, IndexArray& listed) {
    if (IsCancelInput()) {
        PrintHistory(_("**Cancel**"));
        EndCommand();
        return false;
    }
    if (Step != 0) {
        IgnoreOrNotFound();
        return false;
    }
    if (SelectedTriangles->empty()) {
        PrintHistory(CommandName);
        PrintHistory(_("Select triangles before enter this command"));
        EndCommand();
        return false;
    }
    PrintHistory(title);
    for (int pos : *SelectedTriangles)
        if (pos >= 0 && pos < DMV->triangles.GetCount()) listed.push_back(pos);
    return true;
}
