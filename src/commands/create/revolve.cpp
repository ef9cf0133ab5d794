// The revolve command: the selected lines swept round an axis through a base point, in steps.
#include <cmath>

#include <wx/intl.h>

#include "document/document_state.h"
#include "engine/cmd_engine.h"
#include "model/group.h"
#include "model/number_text.h"

namespace {

// More steps than this would exhaust memory long before the sweep ends.
constexpr double MaxRevolveSegments = 100000;

// The prompt names the current axis. An index outside 0 to 2 falls back to the Z text. Angle and
// segments fill the two number fields in that order.
wxString SegmentsPrompt(int axis, double angle, double segments) {
    static const char* const prompts[] = {
        wxTRANSLATE("Revolve Segments [Angle<%0.3lf>/Basepoint/X/Y/Z]<X>:<%0.2lf>"),
        wxTRANSLATE("Revolve Segments [Angle<%0.3lf>/Basepoint/X/Y/Z]<Y>:<%0.2lf>"),
        wxTRANSLATE("Revolve Segments [Angle<%0.3lf>/Basepoint/X/Y/Z]<Z>:<%0.2lf>"),
    };
    return FormatNumbers(wxGetTranslation(prompts[axis >= 0 && axis <= 2 ? axis : 2]), {angle, segments});
}

}  // namespace

// Step 0 checks the selection and asks for the angle. Step 1 takes the angle. Step 2 takes the
// segment count or an option. Step 3 takes the base point. SubMode holds the axis index and starts
// as the plane under the mouse.
void CmdEngine::CmdRevolve() {
    // A cancel also clears the selection.
    if (IsCancelInput(CancelWord)) {
        PrintHistory(_("**Cancel**"));
        ClearSelection();
        EndCommand();
        return;
    }
    if (Step == 0) {
        DropStaleSelection();
        if (SelectedLines->empty()) {
            PrintHistory(CommandName);
            PrintHistory(_("Select triangles before enter this command"));
            EndCommand();
            return;
        }
        PrintHistory(_("--Revolve--"));
        PromptText = FormatNumbers(_("Revolve Angle<%.3lf>:"), {RevolveAngle});
        SetPrompt(PromptText);
        SubMode = MousePlane();
        // The base starts at the origin. RevolveSweep reads GripBasePoint, so the origin is the
        // base unless a base point is given.
        RubberBand->x = RubberBand->y = RubberBand->z = 0;
        GripBasePoint->x = GripBasePoint->y = GripBasePoint->z = 0;
        SetInputMode(4);
        *BandBaseColour = *CurrentColour;
        *BandSecondColour = *CurrentColour;
        RubberBand->Shown = 1;
        Step = 1;
        return;
    }
    if (HandleTransparent()) return;
    if (InputText == "setSelData") return;
    // Enter and the right button both keep the remembered value.
    const bool enter = InputText.empty() || InputText == "MouseRButton";
    switch (Step) {
        case 1:
            // A finite number becomes the new angle. Enter keeps the old one. Either way Step 2
            // follows.
            if (InputText == "setCmdData") {
                if (EngineCmdData.kind != 2) {
                    PrintHistory(_("Enter single value"));
                    return;
                }
                if (!std::isfinite(EngineCmdData.x)) {
                    PrintHistory(_("Data reject"));
                    return;
                }
                RevolveAngle = EngineCmdData.x;
            } else if (!enter) {
                PrintHistory(InputText);
                PrintHistory(_("**Secondary Command not found**"));
                return;
            }
            PromptText = SegmentsPrompt(SubMode, RevolveAngle, RevolveSegments);
            SetPrompt(PromptText);
            Step = 2;
            return;
        case 2:
            // A goes back to the angle, and B goes to the base point step.
            if (InputText == _("a") || InputText == _("A")) {
                PromptText = FormatNumbers(_("Revolve Angle<%0.3lf>:"), {RevolveAngle});
                SetPrompt(PromptText);
                Step = 1;
                return;
            }
            if (InputText == _("b") || InputText == _("B")) {
                PrintHistory(_("Base point"));
                SetPrompt(_("Revolve (Base point):"));
                // The B branch calls SetPrompt without setting PromptText, so PromptText still
                // holds the segments prompt for when Step 3 returns.
                RubberBand->Shown = 0;
                SetInputMode(4);
                Step = 3;
                return;
            }
            for (int axis = 0; axis < 3; ++axis) {
                static const char* const lower[] = {wxTRANSLATE("x"), wxTRANSLATE("y"), wxTRANSLATE("z")};
                static const char* const upper[] = {wxTRANSLATE("X"), wxTRANSLATE("Y"), wxTRANSLATE("Z")};
                // The letters are compared after translation, so the local letter picks the axis.
                // Picking an axis stays on Step 2 and shows the prompt again.
                if (InputText != wxGetTranslation(lower[axis]) && InputText != wxGetTranslation(upper[axis])) continue;
                SubMode = axis;
                PromptText = SegmentsPrompt(SubMode, RevolveAngle, RevolveSegments);
                SetPrompt(PromptText);
                PrintHistory(wxGetTranslation(upper[axis]));
                return;
            }
            if (InputText == "setCmdData") {
                if (EngineCmdData.kind != 2) {
                    PrintHistory(_("--Error--(Only console data)"));
                    return;
                }
                // The negated test also rejects NaN, which fails every comparison.
                if (!(EngineCmdData.x <= MaxRevolveSegments)) {
                    PrintHistory(_("Data reject"));
                    return;
                }
                // A number both sets the segment count and sweeps at once.
                RevolveSegments = EngineCmdData.x;
                PromptText = FormatNumbers(_("Revolve Segments [Angle<%0.3lf>]:<%0.2lf>"),
                                           {RevolveAngle, RevolveSegments});
                SetPrompt(PromptText);
                RevolveSweep();
                return;
            }
            if (enter) {
                RevolveSweep();
                return;
            }
            PrintHistory(InputText);
            PrintHistory(_("**Secondary Command not found**"));
            return;
        case 3: {
            // At this step the right button ends the whole command, not just the base point step.
            if (InputText == "MouseRButton") {
                PrintHistory(_("**Cancel**"));
                EndCommand();
                return;
            }
            if (!IsPointInput()) return;
            double base[3] = {EngineCmdData.x, EngineCmdData.y, EngineCmdData.z};
            // Kind 1 is an offset from the current base. A base of (2,0,0) with an offset of
            // (1,1,0) gives (3,1,0).
            if (EngineCmdData.kind == 1) {
                base[0] += GripBasePoint->x, base[1] += GripBasePoint->y, base[2] += GripBasePoint->z;
            }
            if (!std::isfinite(base[0]) || !std::isfinite(base[1]) || !std::isfinite(base[2])) {
                PrintHistory(_("Data reject"));
                return;
            }
            GripBasePoint->x = base[0], GripBasePoint->y = base[1], GripBasePoint->z = base[2];
            GripBasePoint->GripBaseSet = 1;
            const int normal = MousePlane();
            // The band's first end is the base with the coordinate at index MousePlane() set to 0.
            // With index 2 and a base of (3,1,5), the band runs from (3,1,0) to (3,1,5).
            base[normal] = 0;
            RubberBand->x = base[0], RubberBand->y = base[1], RubberBand->z = base[2];
            RubberBand->x2 = GripBasePoint->x, RubberBand->y2 = GripBasePoint->y, RubberBand->z2 = GripBasePoint->z;
            RubberBand->Shown = 1;
            RubberBand->SecondShown = 1;
            *BandBaseColour = *CurrentColour;
            *BandSecondColour = *CurrentColour;
            // This shows the segments prompt again from the unchanged PromptText.
            SetPrompt(PromptText);
            Step = 2;
            return;
        }
        default:
            return;
    }
}

// Every profile goes through the same counter. The counter is passed by pointer and goes up once
// more after each line.
void CmdEngine::RevolveSweep() {
    const double base[3] = {GripBasePoint->x, GripBasePoint->y, GripBasePoint->z};
    int counter = 0;
    // The sweep appends lines; the selected positions stay those of the profiles.
    const IndexArray profiles = *SelectedLines;
    for (int pos : profiles) {
        // Entries outside the line list are skipped rather than passed to Revolve.
        if (pos < 0 || pos >= DMV->lines.GetCount()) continue;
        DMV->Revolve(DMV->lines[pos], base, RevolveSegments, RevolveAngle, &counter, SubMode);
        ++counter;
    }
    DMV->Renumber(0x10);
    EndCommand();
}
