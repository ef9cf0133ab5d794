// The box command: a box of twelve triangles from a position and three remembered sizes, as a
// group of its own turned to the working plane, or into the edited group in group edit mode.
#include <cmath>

#include <wx/intl.h>

#include "document/document_state.h"
#include "document/frame_events.h"
#include "engine/cmd_engine.h"
#include "model/model_range.h"
#include "model/group.h"
#include "model/group_store.h"
#include "model/number_text.h"
#include "model/plane_axes.h"

namespace {

// Points are checked against the model range, not only for being finite.
bool IsFinitePoint(const double p[3]) {
    return PointInModelRange(p);
}

// A size is taken only when the box's far side along its axis is a number too.
bool FitsFrom(double base, double size) { return InModelRange(size) && InModelRange(base + size); }

}  // namespace

// Step 1 takes the position. Step 2 takes the length, or a point that gives both length and width.
// Step 3 takes the width. Step 4 takes the height and builds the box.
void CmdEngine::CmdBox() {
    // Cancel is honoured only outside a transparent command.
    if (TransparentMode == 0 && InputText == _("**Cancel**")) {
        PrintHistory(_("**Cancel**"));
        ClearSelection();
        EndCommand();
        return;
    }
    if (Step == 0) {
        PrintHistory(CommandName);
        PromptText = _("Box Position:");
        SetPrompt(PromptText);
        SetInputMode(4);
        Step = 1;
        return;
    }
    if (HandleTransparent()) return;
    if (InputText == "setSelData") return;

    const bool rightButton = InputText == "MouseRButton";
    // After step 1, empty input or the right button keeps the remembered size for the current
    // prompt. At step 1 itself the right button cancels.
    const bool keepSize = rightButton || InputText.empty();
    if (Step == 1) {
        if (rightButton) {
            PrintHistory(_("**Cancel**"));
            EndCommand();
            return;
        }
        if (!IsPointInput()) return;
        const double b[3] = {EngineCmdData.x, EngineCmdData.y, EngineCmdData.z};
        if (!IsFinitePoint(b)) {
            PrintHistory(_("Data reject"));
            return;
        }
        // The position is kept in LastPoint and is the base for every later step.
        for (int i = 0; i < 3; ++i) LastPoint[i] = b[i];
        GripBasePoint->x = b[0], GripBasePoint->y = b[1], GripBasePoint->z = b[2];
        RubberBand->x = b[0], RubberBand->y = b[1], RubberBand->z = b[2];
        RubberBand->Shown = 0;
        *BandBaseColour = *CurrentColour;
        PromptText = FormatNumbers(_("Box (Length):<%lf>"), {BoxLength});
        SetPrompt(PromptText);
        Document->RubberBandKind = 1;
        Step = 2;
        return;
    }

    if (!keepSize && InputText != "setCmdData") {
        PrintHistory(InputText);
        PrintHistory(_("**Secondary Command not found**"));
        return;
    }
    if (!keepSize && (EngineCmdData.kind < 0 || EngineCmdData.kind > 2)) {
        PrintHistory(_("Data reject"));
        return;
    }
    const double* base = LastPoint;
    // The plane is read from the active viewport only at step 2 and kept in PreviewParam. Steps 3
    // and 4 use that plane even if another viewport becomes active.
    const int plane = Step == 2 ? PlaneValueOf(ActiveViewport()) : Document->PreviewParam;
    const PlaneAxes axes = AxesOfPlane(plane);
    const double given[3] = {EngineCmdData.x, EngineCmdData.y, EngineCmdData.z};
    double d[3] = {given[0], given[1], given[2]};
    // Kind 0 is an absolute point, turned into an offset from the base, and kind 1 is an offset
    // taken as it is. A number is in x and loses its sign.
    if (!keepSize && EngineCmdData.kind == 0)
        for (int i = 0; i < 3; ++i) d[i] = given[i] - base[i];
    const bool isPoint = !keepSize && EngineCmdData.kind != 2;
    const double number = std::fabs(given[0]);

    if (Step == 2) {
        if (isPoint) {
            // A point sets length and width together, keeping the signs in PreviewValues, and
            // skips to the height. For example, with base (0,0,0), a point (3,−2,0) and in-plane
            // axes 0 and 1, the length is 3 and the width is 2, stored as PreviewValues 3 and −2.
            if (!FitsFrom(base[axes.u], d[axes.u]) || !FitsFrom(base[axes.v], d[axes.v])) {
                PrintHistory(_("Data reject"));
                return;
            }
            Document->PreviewParam = plane;
            BoxLength = std::fabs(d[axes.u]);
            BoxWidth = std::fabs(d[axes.v]);
            PreviewValues[axes.u] = d[axes.u];
            PreviewValues[axes.v] = d[axes.v];
            Document->RubberBandKind = 2;
            RubberBand->Shown = 1;
            PromptText = FormatNumbers(_("Box (Height):<%lf>"), {BoxHeight});
            SetPrompt(PromptText);
            Step = 4;
            return;
        }
        const double length = keepSize ? BoxLength : number;
        if (!FitsFrom(base[axes.u], length)) {
            PrintHistory(_("Data reject"));
            return;
        }
        Document->PreviewParam = plane;
        BoxLength = length;
        PreviewValues[axes.u] = length;
        PromptText = FormatNumbers(_("Box (Width):<%lf>"), {BoxWidth});
        SetPrompt(PromptText);
        Step = 3;
        return;
    }

    if (Step == 3) {
        double width = BoxWidth;
        // A point given for the width uses its full 3D distance from the base, not just its
        // in-plane part.
        if (isPoint) width = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
        else if (!keepSize) width = number;
        if (!FitsFrom(base[axes.v], width)) {
            PrintHistory(_("Data reject"));
            return;
        }
        BoxWidth = width;
        PreviewValues[axes.v] = width;
        // The full box preview is turned on only when a width is entered, not when the remembered
        // one is kept.
        if (!keepSize) {
            Document->RubberBandKind = 2;
            RubberBand->Shown = 1;
        }
        PromptText = FormatNumbers(_("Box (Height):<%lf>"), {BoxHeight});
        SetPrompt(PromptText);
        Step = 4;
        return;
    }

    double height = BoxHeight;
    // A point given for the height uses only its in-plane distance from the base.
    if (isPoint) height = std::sqrt(d[axes.u] * d[axes.u] + d[axes.v] * d[axes.v]);
    else if (!keepSize) height = number;
    if (!FitsFrom(base[axes.w], height)) {
        PrintHistory(_("Data reject"));
        return;
    }
    BoxHeight = height;
    PreviewValues[axes.w] = height;
    // Negative extents move the corner; the box always grows from it along +a, +b and the normal.
    double corner[3];
    // For example, PreviewValues (3,−2,5) from base (0,0,0) give the corner (0,−2,0).
    for (int i = 0; i < 3; ++i) corner[i] = base[i] + (PreviewValues[i] < 0 ? PreviewValues[i] : 0);
    const float colour[3] = {CurrentColour->r, CurrentColour->g, CurrentColour->b};
    // In group edit mode, the sizes are mapped onto the world axes of the plane and the box is
    // added to the edited drawing. Otherwise a new group is turned to the plane and placed at the
    // corner, and the box is built at that group's origin.
    if (*GroupEditFlag) {
        double size[3];
        size[axes.u] = BoxLength;
        size[axes.v] = BoxWidth;
        size[axes.w] = BoxHeight;
        DMV->AddBox(corner, colour, size[0], size[1], size[2]);
    } else if (AGrn) {
        Group* box = AGrn->NewGroup();
        box->ResetMatrices(plane, 3);
        box->SetPosition(corner);
        const double origin[3] = {0, 0, 0};
        box->AddBox(origin, colour, BoxLength, BoxWidth, BoxHeight);
        box->SavePosition();
        box->MatrixToAngles();
        AGrn->UpdateWorldMatrices();
        SendFrameEvent(ID_RELOAD_GROUP_ROWS, 0);
    }
    EndCommand();
}
