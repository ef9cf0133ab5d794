// The camera command: a new camera placed at a point, then turned about the working plane's
// normal to look along a direction given by a point or an angle.
#include <cmath>

#include <wx/intl.h>

#include "document/document_state.h"
#include "document/frame_events.h"
#include "engine/cmd_engine.h"
#include "model/camera.h"
#include "model/group_store.h"
#include "model/plane_axes.h"

namespace {

bool IsFinitePoint(const double p[3]) {
    return std::isfinite(p[0]) && std::isfinite(p[1]) && std::isfinite(p[2]);
}

// The direction of an angle in degrees, worked in single precision; the three right angles are
// exact. The angle is first brought below 360 in double (exactly), so a huge one still has a
// direction.
void DirectionOfAngle(double degrees, double& da, double& db) {
    const double reduced = std::fmod(degrees, 360.0);
    if (reduced == 90) {
        da = 0, db = 1;
    } else if (reduced == 180) {
        da = -1, db = 0;
    } else if (reduced == 270) {
        da = 0, db = -1;
    } else {
        const float radians = static_cast<float>(reduced) * 3.14159265f / 180.0f;
        da = std::cos(radians);
        db = std::sin(radians);
    }
}

}  // namespace

void CmdEngine::CmdCamera() {
    if (TransparentMode == 0 && InputText == _("**Cancel**")) {
        PrintHistory(_("**Cancel**"));
        if (AGrn) AGrn->SetTransformTarget(0, nullptr, 0);
        // Only the camera this command made goes; other groups the selection holds stay.
        DiscardPendingGroup();
        ClearSelection();
        EndCommand();
        return;
    }
    if (Step == 0) {
        PrintHistory(CommandName);
        PromptText = _("Set position:");
        SetPrompt(PromptText);
        ClearSelection();
        SetInputMode(4);
        Step = 1;
        return;
    }
    if (HandleTransparent()) return;
    if (InputText == "setSelData") return;

    const PlaneAxes axes = AxesOfPlane(PlaneValueOf(MouseViewport()));
    if (Step == 1) {
        // Only a point counts here; words, Enter and the right button pass unanswered.
        if (InputText != "setCmdData") return;
        const double p[3] = {EngineCmdData.x, EngineCmdData.y, EngineCmdData.z};
        if ((EngineCmdData.kind != 0 && EngineCmdData.kind != 1) || !IsFinitePoint(p) || !AGrn) {
            PrintHistory(_("Data reject"));
            return;
        }
        RubberBand->x = p[0], RubberBand->y = p[1], RubberBand->z = p[2];
        RubberBand->Shown = 1;
        *BandBaseColour = *CurrentColour;
        GripBasePoint->x = p[0], GripBasePoint->y = p[1], GripBasePoint->z = p[2];
        for (int i = 0; i < 3; ++i) LastPoint[i] = p[i];
        // A click in a camera's viewport may have selected that camera meanwhile; the new
        // camera is the only group the orientation turns.
        if (!SelectedGroups->empty()) ClearSelection();
        Camera* camera = AGrn->NewCamera();
        PendingGroup = camera;
        // Without its glyph file the camera is still made, only not drawn.
        camera->LoadBinary(CameraGlyphPath, Document->CameraScale);
        camera->ResetMatrices(axes.w, 3);
        camera->SetPosition(p);
        camera->SavePosition();
        camera->MatrixToAngles();
        // The turn reads the world matrix; it must hold the new place whether or not the view
        // has painted in between.
        AGrn->UpdateWorldMatrices();
        SelectedGroups->push_back(AGrn->GetCount() - 1);
        PreviewValues[0] = 0, PreviewValues[1] = -1, PreviewValues[2] = 1;
        const IndexArray pending{AGrn->GetCount() - 1};
        AGrn->SetTransformTarget(1, &pending, 0);
        *PreviewKind = 4;
        SendFrameEvent(ID_RELOAD_GROUP_ROWS, 0);
        PromptText = _("Set orientation:");
        SetPrompt(PromptText);
        Step = 2;
        return;
    }

    if (InputText != "setCmdData") {
        PrintHistory(InputText);
        PrintHistory(_("**Secondary Command not found**"));
        return;
    }
    const double given[3] = {EngineCmdData.x, EngineCmdData.y, EngineCmdData.z};
    const double position[3] = {GripBasePoint->x, GripBasePoint->y, GripBasePoint->z};
    double da = 0, db = 0;
    switch (EngineCmdData.kind) {
        case 0:
            da = given[axes.u] - position[axes.u];
            db = given[axes.v] - position[axes.v];
            break;
        case 1:
            da = given[axes.u];
            db = given[axes.v];
            break;
        case 2:
            if (std::isfinite(given[0])) DirectionOfAngle(given[0], da, db);
            else da = db = given[0];
            break;
        default:
            PrintHistory(_("Data reject"));
            return;
    }
    // The turn is the direction's angle less the reference's 90 degrees.
    const double c0 = PreviewValues[0], s0 = PreviewValues[1];
    double rotation[3] = {da * c0 - db * s0, db * c0 + da * s0, 0};
    rotation[2] = std::sqrt(rotation[0] * rotation[0] + rotation[1] * rotation[1]);
    if (!std::isfinite(rotation[0]) || !std::isfinite(rotation[1]) || !std::isfinite(rotation[2])) {
        PrintHistory(_("Data reject"));
        return;
    }
    if (rotation[2] == 0) rotation[0] = c0, rotation[1] = s0, rotation[2] = 1;
    const int pending = PendingGroup ? AGrn->groups.Index(*PendingGroup) : -1;
    if (pending >= 0) AGrn->RotateGroups(IndexArray{pending}, rotation, position, axes.w, 0);
    AGrn->SetTransformTarget(0, nullptr, 0);
    PendingGroup = nullptr;
    ClearSelection();
    EndCommand();
}
