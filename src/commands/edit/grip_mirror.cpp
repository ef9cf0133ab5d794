// Grip mirror: mirrored copies of the selected elements across lines through the grip base point,
// one set for every line given, until cancelled.
#include <cmath>

#include <wx/intl.h>

#include "document/document_state.h"
#include "engine/cmd_engine.h"
#include "model/group.h"

// Called once per input. Step 0 sets things up, step 1 takes a mirror line, and steps 2 to 4 go to
// GripReferenceStep. After a mirror, Step stays 1, so each further line makes another mirrored
// set; only cancel input ends the command.
void CmdEngine::CmdGripMirror() {
    if (IsCancelInput()) {
        PrintHistory(_("**Cancel**"));
        EndCommand();
        return;
    }
    if (Step == 0) {
        PrintHistory(_("--Grip-Mirror--"));
        PromptText = _("Mirror [Base point/Reference]:");
        SetPrompt(PromptText);
        SubMode = 0;
        LastPoint[0] = LastPoint[1] = LastPoint[2] = 0;
        // PreviewValues holds the reference direction as (cos, -sin, 1) of the reference angle, so
        // (1, 0, 1) means no reference turn.
        PreviewValues[0] = 1, PreviewValues[1] = 0, PreviewValues[2] = 1;
        MarkGripSelection();
        *PreviewKind = 10;
        SetInputMode(4);
        Step = 1;
        ShowBandAtGripBase();
        *BandBaseColour = *CurrentColour;
        return;
    }
    if (HandleTransparent()) return;
    if (Step >= 2) {
        GripReferenceStep();
        return;
    }
    if (GripReferenceOption()) return;
    if (InputText != "setCmdData") {
        IgnoreOrNotFound();
        return;
    }

    int u = 0, v = 1;
    const int plane = MousePlane();
    PlaneAxisPair(plane, u, v);
    const double base[3] = {GripBasePoint->x, GripBasePoint->y, GripBasePoint->z};
    const double p[3] = {EngineCmdData.x, EngineCmdData.y, EngineCmdData.z};
    double a = 0, b = 0;
    // Kind 0 is an absolute point, taken from the grip base. Kind 1 is an offset already. Kind 2
    // carries an angle in degrees in x.
    switch (EngineCmdData.kind) {
        case 0: a = p[u] - base[u], b = p[v] - base[v]; break;
        case 1: a = p[u], b = p[v]; break;
        case 2: {
            const double degrees = EngineCmdData.x;
            const float angle = static_cast<float>(degrees * M_PI / 180.0);
            // Right angles get exact values, so 90 gives (0, 1) rather than a cosine a little off
            // zero after the float rounding above.
            if (degrees == 90) a = 0, b = 1;
            else if (degrees == 180) a = -1, b = 0;
            else if (degrees == 270) a = 0, b = -1;
            else a = std::cos(angle), b = std::sin(angle);
            break;
        }
        default:
            PrintHistory(_("Data reject"));
            return;
    }
    // Multiplies (a, b) as a complex number by the reference (PreviewValues[0], PreviewValues[1]).
    // With a reference of 90 degrees, stored as (0, -1), a pick at (0, 1) gives x = 0*0 - 1*(-1) =
    // 1 and y = 0, a line along u.
    const double x = a * PreviewValues[0] - b * PreviewValues[1];
    const double y = a * PreviewValues[1] + b * PreviewValues[0];
    const double squared = x * x + y * y;
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(squared)) {
        PrintHistory(_("Data reject"));
        return;
    }
    // A pick on the base point gives no line, and the command keeps waiting without a message.
    if (squared == 0) return;
    // The third entry is the squared length, not the length that grip rotate passes.
    const double direction[3] = {x, y, squared};
    DMV->Mirror(direction, base, plane, *SelectedLines, *SelectedTriangles, *SelectedTexts, *SelectedArcs, 1);
}
