// The distance command: the distance between two points and its components, in the history.
#include <cmath>

#include <wx/intl.h>

#include "document/document_state.h"
#include "engine/cmd_engine.h"

// Step 1 takes the first point and step 2 the second, or U to pick the first again. An absolute
// point at step 2 is taken less the first point. Any other kind of point input is used as the
// components directly.
void CmdEngine::CmdDistance() {
    if (IsCancelInput()) {
        PrintHistory(_("**Cancel**"));
        EndCommand();
        return;
    }
    if (Step == 0) {
        PrintHistory(_("--Distance--"));
        PromptText = _("Distance pickpoint 1:");
        SetPrompt(PromptText);
        SetInputMode(4);
        Step = 1;
        return;
    }
    if (HandleTransparent()) return;
    if (InputText == "setSelData") return;
    // U hides the band and returns to step 1, so the first point is picked again.
    if (Step == 2 && (InputText == _("U") || InputText == _("u"))) {
        PrintHistory(InputText);
        PromptText = _("Distance pickpoint 1:");
        SetPrompt(PromptText);
        RubberBand->Shown = 0;
        InputText = "BlankCommand";
        Step = 1;
        return;
    }
    // Input that is not a point leaves the step waiting.
    if (!IsPointInput()) return;
    if (Step == 1) {
        LastPoint[0] = EngineCmdData.x, LastPoint[1] = EngineCmdData.y, LastPoint[2] = EngineCmdData.z;
        RubberBand->x = LastPoint[0], RubberBand->y = LastPoint[1], RubberBand->z = LastPoint[2];
        *BandBaseColour = *CurrentColour;
        RubberBand->Shown = 1;
        PromptText = _("Distance pickpoint 2 or [Undo]:");
        SetPrompt(PromptText);
        Step = 2;
        return;
    }
    double d[3] = {EngineCmdData.x, EngineCmdData.y, EngineCmdData.z};
    if (EngineCmdData.kind == 0)
        for (int axis = 0; axis < 3; ++axis) d[axis] -= LastPoint[axis];
    PrintHistory(wxString::Format(_("Distance= %lf"), std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2])));
    PrintHistory(wxString::Format(_("dx= %lf, dy= %lf, dz= %lf"), d[0], d[1], d[2]));
    EndCommand();
}
