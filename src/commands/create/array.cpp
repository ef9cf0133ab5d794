// The array command: copies of the selection round an axis (polar) or along a vector, item after
// item (rectangular, repeated for every vector until cancelled).
#include <cmath>

#include <wx/intl.h>

#include "document/document_state.h"
#include "document/frame_events.h"
#include "engine/cmd_engine.h"
#include "model/group.h"
#include "model/group_store.h"
#include "model/number_text.h"

namespace {

// Counts past this would run for hours or overflow the conversion to int.
constexpr double MaxArrayCount = 100000;

// This checks each of the three coordinates.
bool Finite(const double v[3]) { return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]); }

}  // namespace

// Step 1 picks the kind of array. The polar steps are 2 (angle), 3 (segments) and 4 (base point).
// The rectangular steps are 5 (vector), 6 (item count) and 7 (base point). Cancel also clears the
// transform target that the rectangular branch set.
void CmdEngine::CmdArray() {
    if (IsCancelInput(CancelWord)) {
        PrintHistory(_("**Cancel**"));
        AGrn->SetTransformTarget(0, nullptr, 0);
        ClearSelection();
        EndCommand();
        return;
    }
    // This is taken once per call, before any step runs, and step 5 uses it to decide whether to
    // copy elements.
    const bool withElements = HasElementSelection();
    switch (Step) {
        case 0:
            PrintHistory(_("--Array--"));
            DropStaleSelection();
            // With nothing selected, the command ends at once.
            if (!HasElementSelection() && SelectedGroups->empty()) {
                PrintHistory(_("Select objects before [Array] command"));
                EndCommand();
                return;
            }
            // The default offered is whichever kind ArrayPolar remembers from the last use.
            PromptText = ArrayPolar ? _("Array [Rectangular/Polar]<Polar>:") : _("Array [Rectangular/Polar]<Rectangular>:");
            SetPrompt(PromptText);
            // An unset grip base point is put at the origin, because both kinds of array measure
            // from it.
            if (!GripBasePoint->GripBaseSet) GripBasePoint->x = GripBasePoint->y = GripBasePoint->z = 0;
            // Step 5 sets this to 1 once it has made a copy.
            CommandScratch = 0;
            Step = 1;
            return;
        case 1: {
            if (InputText == "setSelData") return;
            if (InputText == "setCmdData") {
                PrintHistory(_("Data reject"));
                return;
            }
            // Empty input or the right button keeps the remembered kind.
            bool rectangular = ArrayPolar == 0;
            if (InputText == _("r") || InputText == _("R")) rectangular = true;
            else if (InputText == _("p") || InputText == _("P")) rectangular = false;
            else if (!InputText.empty() && InputText != "MouseRButton") {
                PrintHistory(InputText);
                PrintHistory(_("**Secondary Command not found**"));
                return;
            }
            // The rectangular kind sets the selection up as the preview target with preview kind
            // 2, then asks for a vector at step 5. The choice is stored in ArrayPolar for next
            // time.
            if (rectangular) {
                Document->OrthoFromGripBase = 1;
                DMV->MarkSelectedVertices(1, *SelectedLines, 1);
                DMV->MarkSelectedVertices(1, *SelectedTriangles, 2);
                DMV->MarkSelectedVertices(1, *SelectedTexts, 6);
                DMV->MarkSelectedVertices(1, *SelectedArcs, 7);
                AGrn->ForEachRenumber(*SelectedGroups, 0x1f);
                AGrn->SetTransformTarget(0, nullptr, 0);
                AGrn->SetTransformTarget(2, SelectedGroups, 1);
                *PreviewKind = 2;
                PromptText = wxString::Format(_("Array Rectangular [Base point/Items<%d>]:"), ArrayItems);
                SetPrompt(PromptText);
                SetInputMode(4);
                ArrayPolar = 0;
                Step = 5;
            } else {
                // The polar kind shows the rubber band from the grip base point while the angle is
                // asked for.
                PromptText = FormatNumbers(_("Array Angle<%0.2lf>:"), {ArrayAngle});
                SetPrompt(PromptText);
                RubberBand->x = GripBasePoint->x, RubberBand->y = GripBasePoint->y, RubberBand->z = GripBasePoint->z;
                RubberBand->Shown = 1;
                *BandBaseColour = *CurrentColour;
                ArrayPolar = 1;
                Step = 2;
            }
            return;
        }
        case 2:
            if (HandleTransparent()) return;
            if (InputText == "setSelData") return;
            if (InputText == "setCmdData") {
                // The angle must be a finite number. Empty input or the right button keeps
                // ArrayAngle.
                if (EngineCmdData.kind != 2 || !std::isfinite(EngineCmdData.x)) {
                    PrintHistory(_("Data reject"));
                    return;
                }
                ArrayAngle = EngineCmdData.x;
            } else if (!InputText.empty() && InputText != "MouseRButton") {
                PrintHistory(InputText);
                PrintHistory(_("**Secondary Command not found**"));
                return;
            }
            PromptText = FormatNumbers(_("Array Segments [Angle<%0.2lf>/Basepoint]:<%0.2lf>"),
                                        {ArrayAngle, ArraySegments});
            SetPrompt(PromptText);
            Step = 3;
            return;
        case 3:
            if (InputText == "setSelData") return;
            if (InputText == _("a") || InputText == _("A")) {
                PromptText = FormatNumbers(_("Array Angle<%0.2lf>:"), {ArrayAngle});
                SetPrompt(PromptText);
                Step = 2;
                return;
            }
            if (InputText == _("b") || InputText == _("B")) {
                PrintHistory(_("Base point"));
                SetPrompt(_("Array (Base point):"));
                RubberBand->Shown = 0;
                SetInputMode(4);
                Step = 4;
                return;
            }
            if (InputText == "setCmdData") {
                // The negated test also refuses a number that is not a number at all. A count of 1
                // or less is accepted, and PolarArrayCopies then ends without making a copy.
                if (EngineCmdData.kind != 2 || !(EngineCmdData.x <= MaxArrayCount)) {
                    PrintHistory(_("Data reject"));
                    return;
                }
                ArraySegments = EngineCmdData.x;
                PromptText =
                    FormatNumbers(_("Array Segments [Angle<%0.2lf>]:<%0.2lf>"), {ArrayAngle, ArraySegments});
                SetPrompt(PromptText);
                PolarArrayCopies();
                return;
            }
            // With empty input, the remembered segment count is used.
            if (InputText.empty() || InputText == "MouseRButton") {
                PolarArrayCopies();
                return;
            }
            PrintHistory(InputText);
            PrintHistory(_("**Secondary Command not found**"));
            return;
        case 4:
        case 7: {
            if (HandleTransparent()) return;
            if (InputText == "setSelData") return;
            if (!IsPointInput()) return;
            // Kind 1 is an offset from the grip base point, and every other kind is taken as an
            // absolute point.
            double base[3] = {EngineCmdData.x, EngineCmdData.y, EngineCmdData.z};
            if (EngineCmdData.kind == 1) {
                base[0] += GripBasePoint->x, base[1] += GripBasePoint->y, base[2] += GripBasePoint->z;
            }
            if (!Finite(base)) {
                PrintHistory(_("Data reject"));
                return;
            }
            GripBasePoint->x = base[0], GripBasePoint->y = base[1], GripBasePoint->z = base[2];
            RubberBand->x = base[0], RubberBand->y = base[1], RubberBand->z = base[2];
            RubberBand->Shown = 1;
            SetPrompt(PromptText);
            // Step 7 restores the preview kind that step 5 saved in SubMode. Step 4 returns to 3
            // and step 7 returns to 5, and each shows the prompt kept in PromptText again.
            if (Step == 7) *PreviewKind = SubMode;
            Step = Step == 4 ? 3 : 5;
            return;
        }
        case 5: {
            if (HandleTransparent()) return;
            if (InputText == "setSelData") return;
            if (InputText == _("i") || InputText == _("I")) {
                PrintHistory(_("Items"));
                SetPrompt(_("Num. of Items:"));
                Step = 6;
                return;
            }
            if (InputText == _("b") || InputText == _("B")) {
                PrintHistory(_("Base point"));
                SetPrompt(_("Array Rectangular (set base point):"));
                Document->OrthoFromGripBase = 0;
                // The preview kind is saved in SubMode and turned off while the new base point is
                // picked.
                SubMode = *PreviewKind;
                *PreviewKind = 0;
                Step = 7;
                return;
            }
            if (InputText != "setCmdData") {
                PrintHistory(InputText);
                PrintHistory(_("**Secondary Command not found**"));
                return;
            }
            double v[3] = {EngineCmdData.x, EngineCmdData.y, EngineCmdData.z};
            // Kind 0 is an absolute point, turned into a vector from the grip base point. Kind 1
            // is a vector taken as it is. Kind 2 is a distance along the current ortho direction.
            // Directions 1 and 2 run along the plane's first axis, with 2 positive. Any other
            // direction runs along the second axis, with 4 positive. For example, direction 2 with
            // d = 10 and a first axis of 0 gives (10,0,0).
            if (EngineCmdData.kind == 0) {
                v[0] -= GripBasePoint->x, v[1] -= GripBasePoint->y, v[2] -= GripBasePoint->z;
            } else if (EngineCmdData.kind == 2) {
                const int direction = OrthoDirection();
                if (direction == 0) {
                    PrintHistory(_("Data reject"));
                    return;
                }
                int u = 0, w = 1;
                PlaneAxisPair(MousePlane(), u, w);
                v[0] = v[1] = v[2] = 0;
                const double d = EngineCmdData.x;
                if (direction <= 2) v[u] = direction == 2 ? d : -d;
                else v[w] = direction == 4 ? d : -d;
            } else if (EngineCmdData.kind != 1) {
                PrintHistory(_("Data reject"));
                return;
            }
            // The last item's offset summed as the copies sum it; every nearer copy lies between
            // the selection and that one.
            double farthest[3] = {0, 0, 0};
            for (int k = 1; k <= ArrayItems; ++k) farthest[0] += v[0], farthest[1] += v[1], farthest[2] += v[2];
            // For example, v = (1e308,0,0) with 2 items sums to infinity, so the vector is refused
            // before any copy is made.
            if (!Finite(v) || !Finite(farthest)) {
                PrintHistory(_("Data reject"));
                return;
            }
            double offset[3] = {0, 0, 0};
            // Copy k lands at k·v from the selection. With 3 items and v = (5,0,0), copies land at
            // 5, 10 and 15. Step stays at 5, so each further vector adds another row until the
            // command is cancelled.
            for (int k = 1; k <= ArrayItems; ++k) {
                offset[0] += v[0], offset[1] += v[1], offset[2] += v[2];
                if (withElements)
                    DMV->MoveCopy(offset, SelectedLines, SelectedTriangles, SelectedTexts, SelectedArcs, 1, 0);
                if (!SelectedGroups->empty()) AGrn->MoveGroups(SelectedGroups, offset, 1);
                CommandScratch = 1;
            }
            SendFrameEvent(ID_RELOAD_GROUP_ROWS, 0);
            return;
        }
        case 6:
            if (InputText == "setSelData") return;
            if (InputText != "setCmdData") {
                PrintHistory(InputText);
                PrintHistory(_("**Secondary Command not found**"));
                return;
            }
            // Data that is not a number is ignored without a message.
            if (EngineCmdData.kind != 2) return;
            if (EngineCmdData.x > MaxArrayCount) {
                PrintHistory(_("Data reject"));
                return;
            }
            // A negative count (or no number at all) is ignored and the count asked again.
            if (!(EngineCmdData.x > -1)) return;
            // The fraction is dropped, so 2.7 gives 2 items. −0.5 passes the check above and gives
            // 0, and step 5 then makes no copies.
            ArrayItems = static_cast<int32_t>(EngineCmdData.x);
            PromptText = wxString::Format(_("Array Rectangular [Base point/Items<%d>]:"), ArrayItems);
            SetPrompt(PromptText);
            Step = 5;
            return;
        default:
            return;
    }
}

// Fewer than two segments, or a count that is not a number, ends the command with no copies.
// Otherwise copies k = 1 up to below ArraySegments are made, with copy k turned
// k·ArrayAngle/ArraySegments degrees about the grip base point. For example, an angle of 360 with
// 4 segments gives 90, 180 and 270 degrees, and the original stands at 0.
void CmdEngine::PolarArrayCopies() {
    if (!(ArraySegments > 1)) {
        EndCommand();
        return;
    }
    const bool withElements = HasElementSelection();
    const int axis = MousePlane();
    const double base[3] = {GripBasePoint->x, GripBasePoint->y, GripBasePoint->z};
    // The angle of copy k and its turn.
    auto turnOf = [&](double k, double rotation[3]) {
        const double a = k * ArrayAngle / ArraySegments;
        rotation[0] = std::cos(a * M_PI / 180.0), rotation[1] = std::sin(a * M_PI / 180.0), rotation[2] = 1.0;
        // The quarter turns exactly, so that copies at right angles land on the grid.
        if (a == 90) rotation[0] = 0, rotation[1] = 1;
        else if (a == 180) rotation[0] = -1, rotation[1] = 0;
        else if (a == 270) rotation[0] = 0, rotation[1] = -1;
        return a;
    };
    // With a fractional count such as 4.5, k still runs 1 to 4.
    for (double k = 1.0; k < ArraySegments; k += 1.0) {
        double rotation[3];
        const double a = turnOf(k, rotation);
        if (withElements)
            DMV->RotateCopy(rotation, base, a, axis, *SelectedLines, *SelectedTriangles, *SelectedTexts,
                            *SelectedArcs, 1, 0);
        if (!SelectedGroups->empty()) AGrn->RotateGroups(*SelectedGroups, rotation, base, axis, 1);
    }
    SendFrameEvent(ID_RELOAD_GROUP_ROWS, 0);
    EndCommand();
}
