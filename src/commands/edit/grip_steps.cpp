// The steps the grip commands share: option letters, the grip marks of the selection, the new
// base point and the rotation reference typed in degrees.
#include <cmath>

#include <wx/intl.h>

#include "document/document_state.h"
#include "engine/cmd_engine.h"
#include "model/group.h"
#include "model/group_store.h"
#include "model/viewport.h"

namespace {
// Element type codes passed to MarkSelectedVertices, one for each kind of selection list.
constexpr int kLine = 1, kTriangle = 2, kText = 6, kArc = 7;
}  // namespace

// Compares the input with the translated forms of both letters, so either case is accepted in the
// current language.
bool CmdEngine::IsOption(const char* lower, const char* upper) const {
    return InputText == wxGetTranslation(lower) || InputText == wxGetTranslation(upper);
}

// Marks the vertices of every selected line, triangle, text and arc with 1.
void CmdEngine::MarkGripSelection() {
    DMV->MarkSelectedVertices(1, *SelectedLines, kLine);
    DMV->MarkSelectedVertices(1, *SelectedTriangles, kTriangle);
    DMV->MarkSelectedVertices(1, *SelectedTexts, kText);
    DMV->MarkSelectedVertices(1, *SelectedArcs, kArc);
}

// Recomputes the angles of every arc in the model, not only the selected ones.
void CmdEngine::UpdateArcAngles() {
    for (Arc& a : DMV->arcs) a.UpdateAngles();
}

void CmdEngine::ShowBandAtGripBase() {
    RubberBand->x = GripBasePoint->x, RubberBand->y = GripBasePoint->y, RubberBand->z = GripBasePoint->z;
    RubberBand->Shown = 1;
}

// "setSelData" input is dropped silently; anything else is echoed with a not-found message.
void CmdEngine::IgnoreOrNotFound() {
    if (InputText == "setSelData") return;
    PrintHistory(InputText);
    PrintHistory(_("**Secondary Command not found**"));
}

// Kind 0 is absolute and kind 1 is relative to the current base: base (10, 0, 0) plus (2, 3, 0)
// gives (12, 3, 0). Any other kind, or a result that is not finite, leaves the base unchanged and
// returns false.
bool CmdEngine::TakeNewBasePoint() {
    if (InputText != "setCmdData") {
        IgnoreOrNotFound();
        return false;
    }
    const CmdData& d = EngineCmdData;
    double p[3] = {d.x, d.y, d.z};
    if (d.kind == 1) p[0] += GripBasePoint->x, p[1] += GripBasePoint->y, p[2] += GripBasePoint->z;
    if ((d.kind != 0 && d.kind != 1) || !std::isfinite(p[0]) || !std::isfinite(p[1]) || !std::isfinite(p[2])) {
        PrintHistory(_("Data reject"));
        return false;
    }
    GripBasePoint->x = p[0], GripBasePoint->y = p[1], GripBasePoint->z = p[2];
    return true;
}

// Fails only for an angle that is not finite. It writes (cos, -sin, 1), which grip rotate and grip
// mirror multiply into their input to subtract the angle.
bool CmdEngine::ReferenceAngle(double degrees, double out[3]) {
    // The angle is rounded to a float before its cosine and sine are taken.
    const float angle = static_cast<float>(degrees * M_PI / 180.0);
    if (!std::isfinite(angle)) return false;
    double c = std::cos(angle), s = std::sin(angle);
    // Multiples of 90 up to ±270 get exact values, so 90 gives exactly (0, -1) instead of a cosine
    // a little off zero.
    if (degrees == 90) c = 0, s = 1;
    else if (degrees == -90) c = 0, s = -1;
    else if (degrees == 180 || degrees == -180) c = -1, s = 0;
    else if (degrees == 270) c = 0, s = -1;
    else if (degrees == -270) c = 0, s = 1;
    // The reference direction has the negative of the reference angle.
    out[0] = c;
    out[1] = -s;
    out[2] = 1;
    return true;
}

// Shared by rotate and mirror. It saves the preview kind in SubMode and hides the preview and the
// band while the next points are picked: step 2 for a base point, step 3 for a reference.
bool CmdEngine::GripReferenceOption() {
    int next = 0;
    if (IsOption(wxTRANSLATE("b"), wxTRANSLATE("B"))) {
        PrintHistory(_("Base point"));
        SetPrompt(_("Move (set base point):"));
        next = 2;
    } else if (IsOption(wxTRANSLATE("r"), wxTRANSLATE("R"))) {
        PrintHistory(_("Reference"));
        SetPrompt(_("Rotate (Reference):"));
        next = 3;
    } else {
        return false;
    }
    SubMode = *PreviewKind;
    *PreviewKind = 0;
    RubberBand->Shown = 0;
    Step = next;
    return true;
}

// Steps 2 (new base point), 3 and 4 (reference) of rotate and mirror.
void CmdEngine::GripReferenceStep() {
    // Brings the band back to the base point and restores the prompt and the saved preview kind.
    auto backToStepOne = [this](bool band) {
        RubberBand->x = GripBasePoint->x, RubberBand->y = GripBasePoint->y, RubberBand->z = GripBasePoint->z;
        if (band) RubberBand->Shown = 1;
        SetPrompt(PromptText);
        *PreviewKind = SubMode;
        Step = 1;
    };
    if (Step == 2) {
        if (TakeNewBasePoint()) backToStepOne(true);
        return;
    }
    if (InputText != "setCmdData") {
        IgnoreOrNotFound();
        return;
    }
    const CmdData& d = EngineCmdData;
    // A typed angle replaces the reference at either step 3 or step 4.
    if (d.kind == 2) {
        double reference[3];
        if (!ReferenceAngle(d.x, reference)) {
            PrintHistory(_("Data reject"));
            return;
        }
        for (int k = 0; k < 3; ++k) PreviewValues[k] = reference[k];
        // A typed angle leaves the band hidden for the rest of the command.
        backToStepOne(Step == 4);
        return;
    }
    if (d.kind != 0 && d.kind != 1) {
        PrintHistory(_("Data reject"));
        return;
    }
    double p[3] = {d.x, d.y, d.z};
    if (d.kind == 1) p[0] += GripBasePoint->x, p[1] += GripBasePoint->y, p[2] += GripBasePoint->z;
    int u = 0, v = 1;
    PlaneAxisPair(MousePlane(), u, v);
    const int w = 3 - u - v;
    // The first reference point is stored in plane-axis order, and the band is anchored there for
    // the second.
    if (Step == 3) {
        if (!std::isfinite(p[0]) || !std::isfinite(p[1]) || !std::isfinite(p[2])) {
            PrintHistory(_("Data reject"));
            return;
        }
        LastPoint[0] = p[u], LastPoint[1] = p[v], LastPoint[2] = p[w];
        RubberBand->x = p[0], RubberBand->y = p[1], RubberBand->z = p[2];
        RubberBand->Shown = 1;
        Step = 4;
        return;
    }
    // The second point gives the reference as (du, -dv, len). A first point (0, 0) and a second
    // (0, 5) give (0, -5, 5), which is ReferenceAngle(90) scaled by 5.
    const double du = p[u] - LastPoint[0], dv = p[v] - LastPoint[1];
    const double len = std::sqrt(du * du + dv * dv);
    if (!std::isfinite(du) || !std::isfinite(dv) || !std::isfinite(len)) {
        PrintHistory(_("Data reject"));
        return;
    }
    // Two equal points keep the previous reference but still return to step 1.
    if (len != 0) PreviewValues[0] = du, PreviewValues[1] = -dv, PreviewValues[2] = len;
    backToStepOne(true);
}
