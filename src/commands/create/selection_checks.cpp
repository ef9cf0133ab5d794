// What the commands ask of the selection before they hand it to the model: that every entry
// names an element or group that exists, and whether any element is selected.
#include <algorithm>

#include "engine/cmd_engine.h"
#include "model/group.h"
#include "model/group_store.h"

namespace {

void KeepBelow(IndexArray& list, int count) {
    list.erase(std::remove_if(list.begin(), list.end(), [count](int pos) { return pos < 0 || pos >= count; }),
               list.end());
}

}  // namespace

void CmdEngine::DropStaleSelection() {
    if (DMV) {
        KeepBelow(*SelectedLines, DMV->lines.GetCount());
        KeepBelow(*SelectedTriangles, DMV->triangles.GetCount());
        KeepBelow(*SelectedTexts, DMV->texts.GetCount());
        KeepBelow(*SelectedArcs, DMV->arcs.GetCount());
    }
    KeepBelow(*SelectedGroups, AGrn ? AGrn->GetCount() : 0);
}

bool CmdEngine::HasElementSelection() const {
    return !SelectedLines->empty() || !SelectedTriangles->empty() || !SelectedTexts->empty() ||
           !SelectedArcs->empty();
}
