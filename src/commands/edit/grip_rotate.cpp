// Grip rotate: the selection turned about the grip base point in the working plane, in place, as
// copies or broken away, against an optional reference direction.
#include <cmath>

#include <wx/intl.h>

#include "document/document_state.h"
#include "document/frame_events.h"
#include "engine/cmd_engine.h"
#include "model/group.h"
#include "model/group_store.h"

// Step 0 sets preview kind 4 (rotate). "c" gives kind 5 (copy) and "k" gives kind 6 (break). "b"
// and "r" go through GripReferenceOption to steps 2 and 3, which GripReferenceStep serves. A
// rotation ends the command except when copying.
void CmdEngine::CmdGripRotate() {
    if (IsCancelInput()) {
        PrintHistory(_("**Cancel**"));
        AGrn->SetTransformTarget(0, nullptr, 0);
        EndCommand();
        return;
    }
    if (Step == 0) {
        PrintHistory(_("--Grip-Rotate--"));
        PromptText = _("Rotate [Base point/breaK/Copy/Reference]:");
        SetPrompt(PromptText);
        SubMode = 0;
        LastPoint[0] = LastPoint[1] = LastPoint[2] = 0;
        PreviewValues[0] = 1, PreviewValues[1] = 0, PreviewValues[2] = 1;
        MarkGripSelection();
        AGrn->SetTransformTarget(1, SelectedGroups, 0);
        *PreviewKind = 4;
        SetInputMode(4);
        Step = 1;
        ShowBandAtGripBase();
        *BandBaseColour = *CurrentColour;
        UpdateArcAngles();
        return;
    }
    if (HandleTransparent()) return;
    if (Step >= 2) {
        GripReferenceStep();
        return;
    }
    // Checked before GripReferenceOption, because that function handles only "b" and "r".
    if (IsOption(wxTRANSLATE("c"), wxTRANSLATE("C"))) {
        AGrn->SetTransformTarget(2, SelectedGroups, 0);
        AGrn->ForEachRenumber(*SelectedGroups, 31);
        *PreviewKind = 5;
        PrintHistory(_("copy"));
        return;
    }
    if (GripReferenceOption()) return;
    if (IsOption(wxTRANSLATE("k"), wxTRANSLATE("K"))) {
        PrintHistory(_("break"));
        *PreviewKind = 6;
        return;
    }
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
    switch (EngineCmdData.kind) {
        case 0: a = p[u] - base[u], b = p[v] - base[v]; break;
        case 1: a = p[u], b = p[v]; break;
        case 2: {
            const double degrees = EngineCmdData.x;
            // Exact values at right angles keep cos(90) from giving a tiny nonzero. Unlike grip
            // mirror, the angle here is not rounded to float first.
            if (degrees == 90) a = 0, b = 1;
            else if (degrees == 180) a = -1, b = 0;
            else if (degrees == 270) a = 0, b = -1;
            else a = std::cos(degrees * M_PI / 180.0), b = std::sin(degrees * M_PI / 180.0);
            break;
        }
        default:
            PrintHistory(_("Data reject"));
            return;
    }
    // Subtracts the reference angle, because the reference is stored as (cos r, -sin r). An input
    // of 120 degrees with a reference of 30 gives x = cos 90 = 0 and y = sin 90 = 1.
    const double x = a * PreviewValues[0] - b * PreviewValues[1];
    const double y = a * PreviewValues[1] + b * PreviewValues[0];
    const double len = std::sqrt(x * x + y * y);
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(len)) {
        PrintHistory(_("Data reject"));
        return;
    }
    // A pick on the base point gives no angle and is ignored.
    if (len == 0) return;
    // Passing len with the vector lets an unnormalised reference from two points (du, -dv, len)
    // cancel out.
    const double rotation[3] = {x, y, len};
    const int type = *PreviewKind == 5 ? 1 : (*PreviewKind == 6 ? 2 : 0);
    // The same rotation in degrees, from atan2, for the element rotation.
    const double angle = std::atan2(y, x) * 180.0 / M_PI;
    if (HasElementSelection())
        DMV->RotateCopy(rotation, base, angle, plane, *SelectedLines, *SelectedTriangles, *SelectedTexts,
                        *SelectedArcs, type, 0);
    AGrn->RotateGroups(*SelectedGroups, rotation, base, plane, type == 1 ? 1 : 0);
    // Copies keep the command open for more angles, and the group rows are reloaded for the new
    // groups.
    if (type == 1) {
        SendFrameEvent(ID_RELOAD_GROUP_ROWS, 0);
        return;
    }
    SendFrameEvent(ID_SHOW_PROPERTIES, 0);
    AGrn->SetTransformTarget(0, nullptr, 0);
    EndCommand();
}
