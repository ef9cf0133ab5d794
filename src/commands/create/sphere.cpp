// The sphere command: a subdivided icosahedron of the remembered detail about a centre, made at
// radius 1 when the centre is given and scaled once the radius is known; a group of its own, or
// merged into the edited group in group edit mode.
#include <cmath>

#include <wx/intl.h>

#include "document/document_state.h"
#include "document/frame_events.h"
#include "engine/cmd_engine.h"
#include "model/model_range.h"
#include "model/group.h"
#include "model/group_store.h"

namespace {

// Detail 8 is already 327,680 triangles; each level more is four times that.
constexpr int MaxSphereDetail = 8;

// A point is accepted when PointInModelRange accepts it.
bool IsFinitePoint(const double p[3]) {
    return PointInModelRange(p);
}

}  // namespace

// Step 0 prompts for the centre. Step 1 takes the centre or D. Step 3 takes the detail level. Step
// 2 takes the radius. The sphere group is made at radius 1 once the centre is known and is held in
// PendingGroup until the radius scales it.
void CmdEngine::CmdSphere() {
    if (TransparentMode == 0 && InputText == _("**Cancel**")) {
        PrintHistory(_("**Cancel**"));
        DiscardPendingGroup();
        ClearSelection();
        EndCommand();
        return;
    }
    if (Step == 0) {
        // No group exists yet, so a cancel before the centre has nothing to discard.
        PendingGroup = nullptr;
        PrintHistory(CommandName);
        PromptText = wxString::Format(_("Specify center [Detail<%d>]:"), SphereDetail);
        SetPrompt(PromptText);
        SetInputMode(4);
        Step = 1;
        return;
    }
    if (HandleTransparent()) return;
    if (InputText == "setSelData") return;

    const bool rightButton = InputText == "MouseRButton";
    // Enter or the right button keeps the level. A number is truncated: 2.7 gives 2, and -5 gives
    // 1. Values over the maximum, such as 9, are rejected and the step stays at 3.
    if (Step == 3) {
        if (rightButton || InputText.empty()) {
            // The level stays as it was.
        } else if (InputText != "setCmdData") {
            PrintHistory(InputText);
            PrintHistory(_("**Secondary Command not found**"));
            return;
        } else if (EngineCmdData.kind != 2) {
            PrintHistory(_("Data reject"));
            return;
        } else {
            const double level = std::trunc(EngineCmdData.x);
            if (!std::isfinite(level) || level > MaxSphereDetail) {
                PrintHistory(_("Data reject"));
                return;
            }
            // Up to 1 the plain icosahedron is made either way.
            SphereDetail = level < 1 ? 1 : static_cast<int32_t>(level);
        }
        PromptText = wxString::Format(_("Specify center [Detail<%d>]:"), SphereDetail);
        SetPrompt(PromptText);
        Step = 1;
        return;
    }

    if (Step == 1) {
        // At Step 1 no group has been made, so the right button ends the command without
        // discarding anything.
        if (rightButton) {
            PrintHistory(_("**Cancel**"));
            EndCommand();
            return;
        }
        if (InputText == _("D") || InputText == _("d")) {
            PrintHistory(InputText);
            PromptText = wxString::Format(_("Sphere Detail Level<%d>:"), SphereDetail);
            SetPrompt(PromptText);
            RubberBand->Shown = 0;
            // Setting BlankCommand ends the handling of the letter before the detail prompt takes
            // input.
            InputText = "BlankCommand";
            Step = 3;
            return;
        }
        if (!IsPointInput()) return;
        const double c[3] = {EngineCmdData.x, EngineCmdData.y, EngineCmdData.z};
        // A group store is needed to make the sphere, so without one the centre is rejected.
        if (!IsFinitePoint(c) || !AGrn) {
            PrintHistory(_("Data reject"));
            return;
        }
        RubberBand->x = c[0], RubberBand->y = c[1], RubberBand->z = c[2];
        RubberBand->Shown = 1;
        *BandBaseColour = *CurrentColour;
        for (int i = 0; i < 3; ++i) LastPoint[i] = c[i];
        PromptText = _("Specify radius:");
        SetPrompt(PromptText);
        // The group is built now, at radius 1 about the centre. Step 2 only has to scale it.
        Group* sphere = AGrn->NewGroup();
        PendingGroup = sphere;
        sphere->ResetMatrices(PlaneValueOf(ActiveViewport()), 3);
        sphere->SetPosition(c);
        const float colour[3] = {CurrentColour->r, CurrentColour->g, CurrentColour->b};
        sphere->AddSphere(colour, SphereDetail);
        sphere->SavePosition();
        sphere->MatrixToAngles();
        Document->RubberBandKind = 3;
        sphere->wholeGroupTransform = 0;
        sphere->state = 0;
        // World matrices are recomputed so that the new group's position is part of its world
        // matrix.
        AGrn->UpdateWorldMatrices();
        Step = 2;
        return;
    }

    // Step 2: the radius.
    if (rightButton) {
        DiscardPendingGroup();
        PrintHistory(_("**Cancel**"));
        EndCommand();
        return;
    }
    if (InputText != "setCmdData") {
        PrintHistory(InputText);
        PrintHistory(_("**Secondary Command not found**"));
        return;
    }
    const double* centre = LastPoint;
    double radius = 0;
    bool replaced = false, quiet = false;
    switch (EngineCmdData.kind) {
        // A point gives the distance from the centre. Centre (1,2,3) and point (4,6,3) give 5. A
        // point on the centre becomes 1, with a message.
        case 0: {
            const double d[3] = {EngineCmdData.x - centre[0], EngineCmdData.y - centre[1], EngineCmdData.z - centre[2]};
            radius = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
            replaced = radius == 0;
            break;
        }
        // An offset gives its own length. A zero offset becomes 1 without a message.
        case 1:
            radius = std::sqrt(EngineCmdData.x * EngineCmdData.x + EngineCmdData.y * EngineCmdData.y +
                               EngineCmdData.z * EngineCmdData.z);
            // A zero offset becomes 1 without a word.
            replaced = quiet = radius == 0;
            break;
        // A typed number is the radius. A finite value of 0 or less becomes 1. A value that is not
        // finite is left to the range checks below.
        case 2:
            radius = EngineCmdData.x;
            replaced = radius <= 0 && std::isfinite(radius);
            break;
        default:
            PrintHistory(_("Data reject"));
            return;
    }
    if (replaced) radius = 1;
    // The radius and the sphere's extent on each axis must stay in model range. A centre x of 10
    // with a radius of 5 needs both 15 and 5 in range. On failure, the step waits for another
    // radius.
    bool fits = InModelRange(radius);
    for (int i = 0; i < 3 && fits; ++i) fits = InModelRange(centre[i] + radius) && InModelRange(centre[i] - radius);
    if (!fits || !PendingGroup) {
        PrintHistory(_("Data reject"));
        return;
    }
    if (!replaced) PrintHistory(wxString::Format(_("radius=%0.3lf"), radius));
    else if (!quiet) PrintHistory(_("Data reject, radius=1"));

    Group* sphere = PendingGroup;
    RubberBand->Shown = 0;
    const double origin[3] = {0, 0, 0};
    // Scaling the radius-1 sphere by the radius gives the size asked for.
    sphere->Scale(radius, origin, 15, nullptr, nullptr, nullptr, nullptr, 0, 0);
    sphere->state = 1;
    // In group edit mode the sphere is shifted by the centre and merged into the drawing with
    // ExplodeOne. Otherwise the group rows are reloaded.
    if (*GroupEditFlag) {
        const double shift[3] = {centre[0], centre[1], centre[2]};
        sphere->MoveCopy(shift, nullptr, nullptr, nullptr, nullptr, 0, 0);
        AGrn->ExplodeOne(*sphere, *DMV, 0);
    } else {
        SendFrameEvent(ID_RELOAD_GROUP_ROWS, 0);
    }
    // PendingGroup is cleared so that no later cancel discards the finished sphere.
    PendingGroup = nullptr;
    EndCommand();
}
