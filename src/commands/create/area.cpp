// The area command: the outline and the triangles of one stored group measured in the plane of
// the viewport under the mouse.
#include <wx/intl.h>

#include "engine/cmd_engine.h"
#include "model/group.h"
#include "model/group_store.h"

// Exactly one selected group is measured at once. With more than one, the selection is cleared
// first and a single group is asked for at step 1.
void CmdEngine::CmdArea() {
    if (IsCancelInput()) {
        PrintHistory(_("**Cancel**"));
        EndCommand();
        return;
    }
    if (Step == 0) {
        PrintHistory(_("--Area--"));
        DropStaleSelection();
        if (SelectedGroups->size() == 1) {
            MeasureArea(SelectedGroups->front());
            return;
        }
        if (SelectedGroups->size() > 1) ClearSelection();
        PromptText = _("Select Group with polygon:");
        SetPrompt(PromptText);
        Step = 1;
        return;
    }
    if (HandleTransparent()) return;
    if (InputText != "setSelData") {
        PrintHistory(InputText);
        PrintHistory(_("**Secondary Command not found**"));
        return;
    }
    // Selection data of any kind other than 4 reports that no group was chosen and ends the
    // command.
    if (EngineSelData.kind != 4) {
        PrintHistory(_("No Group Selected"));
        PrintHistory(_("**Cancel**"));
        EndCommand();
        return;
    }
    DropStaleSelection();
    // If the pick left no group selected, step 1 waits for another pick.
    if (!EngineSelData.selected || SelectedGroups->empty()) return;
    MeasureArea(SelectedGroups->front());
}

void CmdEngine::MeasureArea(int groupPos) {
    Group& g = *AGrn->Item(groupPos);
    const int plane = MousePlane();
    const int chained = g.ChainLines();
    // Consecutive lines joining is not enough: an open chain has no area.
    const bool closed = chained > 0 && g.lines[chained - 1].v2 == g.lines[0].v1;
    if (closed) {
        // Area and perimeter are measured in the plane of the viewport under the mouse, while the
        // triangles area takes no plane.
        const double area = g.PolygonArea(plane);
        PrintHistory(wxString::Format(_("Area = %lf , Perimeter = %lf ,Triangles area = %lf"), area,
                                      g.PolygonPerimeter(plane), g.SurfaceArea()));
    } else {
        // The error is printed only when the group has lines. A group made only of triangles just
        // gets its triangles area.
        if (g.lines.GetCount() > 0) PrintHistory(_("Error, in polygon formation, check if It is closed"));
        PrintHistory(wxString::Format(_("Triangles area = %lf"), g.SurfaceArea()));
    }
    EndCommand();
}
