// Grip stretch: the one vertex at the picked grip moves, and every selected element ending there
// follows it.
#include <cmath>

#include <wx/intl.h>

#include "document/document_state.h"
#include "document/frame_events.h"
#include "engine/cmd_engine.h"
#include "model/group.h"

// Moves only the vertices at the grip point, set up at step 0. The first valid displacement ends
// the command; there are no copy or base point options.
void CmdEngine::CmdGripStretch() {
    if (IsCancelInput()) {
        PrintHistory(_("**Cancel**"));
        EndCommand();
        return;
    }
    if (Step == 0) {
        PrintHistory(_("--Grip-Stretch--"));
        PromptText = _("Stretch:");
        SetPrompt(PromptText);
        Document->OrthoFromGripBase = 1;
        const double grip[3] = {GripBasePoint->x, GripBasePoint->y, GripBasePoint->z};
        // Marks the vertices lying at the grip point among the selected elements; those are what
        // the stretch moves.
        DMV->MarkVerticesAt(1, grip, *SelectedLines, *SelectedTriangles, *SelectedTexts, *SelectedArcs);
        *PreviewKind = 8;
        SetInputMode(4);
        Step = 1;
        UpdateArcAngles();
        return;
    }
    if (HandleTransparent()) return;
    if (InputText != "setCmdData") {
        IgnoreOrNotFound();
        return;
    }
    const double grip[3] = {GripBasePoint->x, GripBasePoint->y, GripBasePoint->z};
    double d[3] = {EngineCmdData.x, EngineCmdData.y, EngineCmdData.z};
    // An absolute point becomes a displacement from the grip; kind 1 is a displacement already.
    if (EngineCmdData.kind == 0) {
        for (int k = 0; k < 3; ++k) d[k] -= grip[k];
    } else if (EngineCmdData.kind != 1) {
        PrintHistory(_("Data reject"));
        return;
    }
    bool fits = true;
    // Both the displacement and the point it reaches must be finite: a grip at 1e308 with d =
    // 1e308 overflows to infinity and is rejected.
    for (int k = 0; k < 3; ++k) fits = fits && std::isfinite(d[k]) && std::isfinite(grip[k] + d[k]);
    if (!fits) {
        PrintHistory(_("Data reject"));
        return;
    }
    // The grip base is marked unset before the stretch is applied.
    GripBasePoint->GripBaseSet = 0;
    if (HasElementSelection())
        DMV->Stretch(grip, d, *SelectedLines, *SelectedTriangles, *SelectedTexts, *SelectedArcs, 0);
    SendFrameEvent(ID_SHOW_PROPERTIES, 0);
    EndCommand();
}
