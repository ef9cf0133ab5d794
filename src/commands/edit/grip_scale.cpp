// Grip scale: the selection scaled about the grip base point on chosen axes, by a factor typed or
// measured against a reference length, in place or as copies.
#include <cmath>

#include <wx/intl.h>

#include "document/document_state.h"
#include "document/frame_events.h"
#include "engine/cmd_engine.h"
#include "model/group.h"
#include "model/group_store.h"
#include "model/viewport.h"

namespace {

// One scale axis option: its letter in both cases, its history text, the prompt shown after it,
// and a bit mask of axes.
struct AxisOption {
    const char* lower;
    const char* upper;
    const char* history;
    const char* prompt;
    int mask;
};

// The mask has bit 1 for X, 2 for Y and 4 for Z, so XZ is 1|4 = 5 and All is 7, the same value
// step 0 puts in PreviewParam.
const AxisOption AxisOptions[] = {
    {wxTRANSLATE("x"), wxTRANSLATE("X"), wxTRANSLATE("Scale in X"),
     wxTRANSLATE("Scale [Basepoint/Copy/Reference/X/Y/Z/XY/XZ/YZ/All](X):"), 1},
    {wxTRANSLATE("y"), wxTRANSLATE("Y"), wxTRANSLATE("Scale in Y"),
     wxTRANSLATE("Scale [Basepoint/Copy/Reference/X/Y/Z/XY/XZ/YZ/All](Y):"), 2},
    {wxTRANSLATE("z"), wxTRANSLATE("Z"), wxTRANSLATE("Scale in Z"),
     wxTRANSLATE("Scale [Basepoint/Copy/Reference/X/Y/Z/XY/XZ/YZ/All](Z):"), 4},
    {wxTRANSLATE("xy"), wxTRANSLATE("XY"), wxTRANSLATE("Scale in XY"),
     wxTRANSLATE("Scale [Basepoint/Copy/Reference/X/Y/Z/XY/XZ/YZ/All](XY):"), 3},
    {wxTRANSLATE("yz"), wxTRANSLATE("YZ"), wxTRANSLATE("Scale in YZ"),
     wxTRANSLATE("Scale [Basepoint/Copy/Reference/X/Y/Z/XY/XZ/YZ/All](YZ):"), 6},
    {wxTRANSLATE("xz"), wxTRANSLATE("XZ"), wxTRANSLATE("Scale in XZ"),
     wxTRANSLATE("Scale [Basepoint/Copy/Reference/X/Y/Z/XY/XZ/YZ/All](XZ):"), 5},
    {wxTRANSLATE("a"), wxTRANSLATE("A"), wxTRANSLATE("Scale in all axes"),
     wxTRANSLATE("Scale [Basepoint/Copy/Reference/X/Y/Z/XY/XZ/YZ/All](All):"), 7},
};

// A reference length of 0 would divide every measured factor by 0.
double ReferenceLength(double length) { return length == 0 ? 1.0 : std::fabs(length); }

}  // namespace

// Step 1 takes options or the scale answer, steps 3 and 4 take a reference length, and step 5
// takes a new base point. A factor ends the command unless copy is on. Cancel or empty input
// clears the marks and the target, and clears the selection unless copies were made. The right
// button clears only the group marks.
void CmdEngine::CmdGripScale() {
    // Undoes the MarkAllVertices(1) of step 0 and skips positions outside the group store.
    auto clearGroupMarks = [this] {
        for (int pos : *SelectedGroups)
            if (pos >= 0 && pos < AGrn->GetCount()) AGrn->Item(pos)->MarkAllVertices(0);
    };
    if (TransparentMode == 0 && (InputText == _("**Cancel**") || InputText.empty())) {
        PrintHistory(InputText);
        clearGroupMarks();
        AGrn->SetTransformTarget(0, nullptr, 0);
        // A run that made copies keeps its selection.
        if (CommandScratch == 0) ClearSelection();
        EndCommand();
        return;
    }
    if (TransparentMode == 0 && InputText == "MouseRButton") {
        clearGroupMarks();
        EndCommand();
        return;
    }
    if (Step == 0) {
        PrintHistory(_("--Grip-Scale--"));
        PromptText = _("Scale [Basepoint/Copy/Reference/X/Y/Z/XY/XZ/YZ/All](All):");
        SetPrompt(PromptText);
        LastPoint[0] = LastPoint[1] = LastPoint[2] = 0;
        SubMode = 0;
        // CommandScratch becomes 1 once copies have been made, which decides whether cancel clears
        // the selection.
        CommandScratch = 0;
        ShowBandAtGripBase();
        *BandBaseColour = *CurrentColour;
        Document->PreviewParam = 7;
        // PreviewValues[0] is the reference length that a picked distance is divided by. It starts
        // at half the active viewport's HalfHeight, or 1 with no viewport or a value that is not
        // positive. A HalfHeight of 40 gives 20, so a cursor 30 from the base scales by 1.5.
        const Viewport* active = Document->ActiveViewportRef ? *Document->ActiveViewportRef : nullptr;
        const double half = active ? 0.5 * active->HalfHeight : 0;
        PreviewValues[0] = std::isfinite(half) && half > 0 ? half : 1.0;
        MarkGripSelection();
        AGrn->SetTransformTarget(1, SelectedGroups, 0);
        for (int pos : *SelectedGroups)
            if (pos >= 0 && pos < AGrn->GetCount()) AGrn->Item(pos)->MarkAllVertices(1);
        UpdateArcAngles();
        *PreviewKind = 7;
        SetInputMode(4);
        Step = 1;
        return;
    }
    if (HandleTransparent()) return;

    int u = 0, v = 1;
    PlaneAxisPair(MousePlane(), u, v);
    // The plane axes are two of 0, 1 and 2, so w is the one left over: u = 0 and v = 2 give w = 1.
    const int w = 3 - u - v;
    const double base[3] = {GripBasePoint->x, GripBasePoint->y, GripBasePoint->z};
    auto backToStepOne = [this](bool band) {
        RubberBand->x = GripBasePoint->x, RubberBand->y = GripBasePoint->y, RubberBand->z = GripBasePoint->z;
        if (band) RubberBand->Shown = 1;
        SetPrompt(PromptText);
        *PreviewKind = SubMode;
        Step = 1;
    };
    auto reject = [this] { PrintHistory(_("Data reject")); };

    if (Step == 5) {
        if (TakeNewBasePoint()) backToStepOne(true);
        return;
    }
    if (Step == 3 || Step == 4) {
        if (InputText != "setCmdData") {
            IgnoreOrNotFound();
            return;
        }
        const CmdData& d = EngineCmdData;
        double length = 0;
        // A typed length is used as it is, apart from ReferenceLength below.
        if (d.kind == 2) {
            length = d.x;
        } else if (d.kind == 1 && Step == 3) {
            length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        } else if (d.kind == 0 || d.kind == 1) {
            double p[3] = {d.x, d.y, d.z};
            // A relative point is taken from the grip base before it is stored or measured.
            if (d.kind == 1) p[0] += base[0], p[1] += base[1], p[2] += base[2];
            if (!std::isfinite(p[0]) || !std::isfinite(p[1]) || !std::isfinite(p[2])) {
                reject();
                return;
            }
            // The first reference point is kept in plane-axis order (u, v, w) in LastPoint, and
            // the band starts there.
            if (Step == 3) {
                LastPoint[0] = p[u], LastPoint[1] = p[v], LastPoint[2] = p[w];
                RubberBand->x = p[0], RubberBand->y = p[1], RubberBand->z = p[2];
                RubberBand->Shown = 1;
                Step = 4;
                return;
            }
            // The differences are rounded to float before the 3D distance to the first point is
            // taken.
            const float du = static_cast<float>(p[u] - LastPoint[0]);
            const float dv = static_cast<float>(p[v] - LastPoint[1]);
            const float dw = static_cast<float>(p[w] - LastPoint[2]);
            length = std::sqrt(du * du + dv * dv + dw * dw);
        } else {
            reject();
            return;
        }
        if (!std::isfinite(length)) {
            reject();
            return;
        }
        PreviewValues[0] = ReferenceLength(length);
        // The band is shown again only when the reference came from two points.
        backToStepOne(Step == 4);
        return;
    }
    // Steps 3 to 5 have returned above, so any other step here is ignored.
    if (Step != 1) {
        IgnoreOrNotFound();
        return;
    }

    if (IsOption(wxTRANSLATE("b"), wxTRANSLATE("B"))) {
        PrintHistory(_("Base point"));
        SetPrompt(_("Scale (set base point):"));
        SubMode = *PreviewKind;
        *PreviewKind = 0;
        RubberBand->Shown = 0;
        Step = 5;
        return;
    }
    if (IsOption(wxTRANSLATE("c"), wxTRANSLATE("C"))) {
        PrintHistory(_("copy"));
        *PreviewKind = 9;
        return;
    }
    if (IsOption(wxTRANSLATE("r"), wxTRANSLATE("R"))) {
        PrintHistory(_("Reference"));
        SetPrompt(_("Scale (Reference):"));
        RubberBand->Shown = 0;
        SubMode = *PreviewKind;
        *PreviewKind = 0;
        Step = 3;
        return;
    }
    // An axis option saves its mask and its prompt in PromptText, so later returns to step 1 show
    // the chosen axes.
    for (const AxisOption& option : AxisOptions) {
        if (!IsOption(option.lower, option.upper)) continue;
        PrintHistory(wxGetTranslation(option.history));
        PromptText = wxGetTranslation(option.prompt);
        SetPrompt(PromptText);
        Document->PreviewParam = option.mask;
        return;
    }
    if (InputText != "setCmdData") {
        IgnoreOrNotFound();
        return;
    }

    const CmdData& d = EngineCmdData;
    double factor = 0;
    // A picked point scales by its distance from the base in the working plane divided by the
    // reference length. A typed factor (kind 2) is not divided.
    if (d.kind == 0) {
        const double p[3] = {d.x, d.y, d.z};
        factor = std::hypot(p[u] - base[u], p[v] - base[v]) / PreviewValues[0];
    } else if (d.kind == 1) {
        const double p[3] = {d.x, d.y, d.z};
        factor = std::hypot(p[u], p[v]) / PreviewValues[0];
    } else if (d.kind == 2) {
        factor = d.x;
    } else {
        reject();
        return;
    }
    // Which axes are scaled comes from the last axis option chosen, or 7 (all) from step 0.
    const int mask = Document->PreviewParam;
    const int copy = *PreviewKind == 9 ? 1 : 0;
    // Where the scaled points land is the model's range check's; a factor that is no number is
    // refused as an answer, as the command keeps it for its copies.
    if (!std::isfinite(factor)) {
        reject();
        return;
    }
    if (HasElementSelection())
        DMV->Scale(factor, base, mask, SelectedLines, SelectedTriangles, SelectedTexts, SelectedArcs, copy, 0);
    AGrn->ScaleGroups(SelectedGroups, factor, base, mask, copy);
    if (copy) {
        // Marks that copies exist only when something was selected to copy.
        if (HasElementSelection() || !SelectedGroups->empty()) CommandScratch = 1;
        return;
    }
    clearGroupMarks();
    SendFrameEvent(ID_SHOW_PROPERTIES, 0);
    AGrn->SetTransformTarget(0, nullptr, 0);
    EndCommand();
}
