// The offset command: a copy of a line parallel to it, or of an arc or circle concentric with
// it, at the remembered distance on the side of a picked point.
#include <cmath>

#include <wx/intl.h>

#include "commands/edit/edit_geometry.h"
#include "document/document_state.h"
#include "engine/cmd_engine.h"
#include "model/group.h"
#include "model/line_data.h"
#include "model/model_range.h"
#include "model/number_text.h"
#include "model/placement_range.h"

using namespace edit_geometry;

// Input arrives as InputText, with "setCmdData" for typed or picked data in EngineCmdData and
// "setSelData" for a finished selection. Step records the stage: 1 waits for an item, 2 for the
// distance, 3 for the side, and 4 for the next item after a copy.
void CmdEngine::CmdOffset() {
    if (TransparentMode == 0 && InputText == _("**Cancel**")) {
        PrintHistory(_("**Cancel**"));
        EndCommand();
        return;
    }
    // Shows the remembered distance as the default and moves to Step 2.
    auto askDistance = [this] {
        PromptText = FormatNumbers(_("Select offset distance <%lf>:"), {OffsetDistance});
        SetPrompt(PromptText);
        SetInputMode(4);
        Step = 2;
    };
    // Hides the rubber band left from a two-point distance before the side is asked for.
    auto askSide = [this] {
        RubberBand->Shown = 0;
        PromptText = _("Select side:");
        SetPrompt(PromptText);
        Step = 3;
    };
    if (Step == 0) {
        PrintHistory(_("offset"));
        SubMode = 0;
        // With exactly one line or arc already selected, the item step is skipped. With none or
        // several, the selection is dropped so that the next pick names the item.
        if (SelectedLines->size() + SelectedArcs->size() == 1) {
            askDistance();
        } else {
            ClearSelection();
            PromptText = _("Select Item:");
            SetPrompt(PromptText);
            Step = 1;
        }
        return;
    }
    // Transparent commands are handled only from here, after Step 0.
    if (HandleTransparent()) return;
    const bool isData = InputText == "setCmdData";
    const int kind = EngineCmdData.kind;

    switch (Step) {
        case 1:
            if (InputText == "setSelData") {
                askDistance();
                return;
            }
            break;
        case 2:
            // An empty entry or a right click keeps the remembered OffsetDistance.
            if (InputText.empty() || InputText == "MouseRButton") {
                askSide();
                return;
            }
            // A distance whose square overflows could not be measured back between the item and
            // its copy, nor be a copied circle's radius: refused like any bad data.
            if (isData && kind == 2) {
                if (!std::isfinite(EngineCmdData.x * EngineCmdData.x)) break;
                OffsetDistance = EngineCmdData.x;
                askSide();
                return;
            }
            // A point rather than a number is the first of two points whose spacing gives the
            // distance. SubMode 1 marks that this point is held in LastPoint.
            if (isData && (kind == 0 || kind == 1) && SubMode == 0) {
                LastPoint[0] = EngineCmdData.x, LastPoint[1] = EngineCmdData.y, LastPoint[2] = EngineCmdData.z;
                RubberBand->x = EngineCmdData.x, RubberBand->y = EngineCmdData.y, RubberBand->z = EngineCmdData.z;
                RubberBand->Shown = 1;
                SubMode = 1;
                return;
            }
            if (isData && (kind == 0 || kind == 1)) {
                // Measured in the view's plane, so that a Front or Right view gives what it shows.
                const PlaneAxes ax = ViewPlaneAxes();
                const double p[3] = {EngineCmdData.x, EngineCmdData.y, EngineCmdData.z};
                // Kind 0 is measured from the held point, while kind 1 is taken as the difference
                // itself; the axis across the view is ignored. Example: with ax.u = 0 and ax.v =
                // 1, a held point (1, 1, 0) and a point (4, 5, 7) give hypot(3, 4) = 5.
                const double du = kind == 0 ? p[ax.u] - LastPoint[ax.u] : p[ax.u];
                const double dv = kind == 0 ? p[ax.v] - LastPoint[ax.v] : p[ax.v];
                const double distance = std::hypot(du, dv);
                if (!std::isfinite(distance * distance)) break;
                // Two equal points would put the copy on the item itself, so zero becomes 1.
                OffsetDistance = distance == 0 ? 1.0 : distance;
                askSide();
                return;
            }
            break;
        case 3:
            if (isData && (kind == 0 || kind == 1)) {
                RubberBand->Shown = 0;
                OffsetItem();
                return;
            }
            // A bare number cannot mark a side.
            if (isData && kind == 2) {
                PrintHistory(_("data format not valid"));
                return;
            }
            break;
        case 4:
            // Only a new selection continues, and the remembered distance is reused, so each
            // further item goes straight to Step 3.
            if (InputText != "setSelData") break;
            if (EngineSelData.kind == 1 || EngineSelData.kind == 7) {
                PromptText = _("Select side:");
                SetPrompt(PromptText);
                SetInputMode(4);
                Step = 3;
            } else {
                PrintHistory(_("No lines or circle/arc selected"));
                PrintHistory(_("**Cancel**"));
                EndCommand();
            }
            return;
        default:
            break;
    }
    // Data that no step took is reported and the step stays as it is; any other text is echoed as
    // unknown.
    if (isData) {
        PrintHistory(_("Data reject"));
        return;
    }
    PrintHistory(InputText);
    PrintHistory(_("**Secondary Command not found**"));
}

// Works on the first in-range selected line, or else on the first in-range arc. A refusal leaves
// Step at 3 so another side pick can retry; success moves on to Step 4.
void CmdEngine::OffsetItem() {
    const PlaneAxes ax = ViewPlaneAxes();
    const double side[3] = {EngineCmdData.x, EngineCmdData.y, EngineCmdData.z};
    const double distance = OffsetDistance;
    const IndexArray lines = ValidEntries(*SelectedLines, DMV->lines.GetCount());
    const IndexArray arcs = ValidEntries(*SelectedArcs, DMV->arcs.GetCount());
    if (!lines.empty()) {
        const int pos = lines.front();
        const Line& line = DMV->lines[pos];
        const double w = W(*line.v1, ax);
        // A line slanting across the view's plane has no single parallel in it.
        if (W(*line.v2, ax) != w) {
            PrintHistory(_("Line must be in the same Plane"));
            return;
        }
        const double du = U(*line.v2, ax) - U(*line.v1, ax), dv = V(*line.v2, ax) - V(*line.v1, ax);
        const double length = std::hypot(du, dv);
        if (length == 0) {
            PrintHistory(_("Object not valid"));
            return;
        }
        // The unit normal first: the distance times a coordinate difference can overflow where
        // the offset itself does not.
        const double nu = -dv / length, nv = du / length;
        double n1[3], n2[3];
        // These are the two candidate offsets, one to each side of the line, with nothing across
        // the plane.
        FromPlane(n1, ax, distance * nu, distance * nv, 0);
        FromPlane(n2, ax, -distance * nu, -distance * nv, 0);
        const double e1[3] = {line.v1->x, line.v1->y, line.v1->z};
        const double e2[3] = {line.v2->x, line.v2->y, line.v2->z};
        double a1[3], a2[3];
        for (int k = 0; k < 3; ++k) a1[k] = e1[k] + n1[k], a2[k] = e1[k] + n2[k];
        // The chosen side is the candidate whose test point, placed off the first end, lies nearer
        // the picked point; a tie takes n2. Example: ends (0,0) and (10,0) in the plane give the
        // normal (0,1). At distance 2 with side point (5,3), a1 = (0,2) is about 5.10 away and a2
        // = (0,-2) about 7.07, so the copy runs from (0,2) to (10,2).
        const double* offset = Distance3(a2, side) > Distance3(a1, side) ? n1 : n2;
        LineData copy;
        double p1[3], p2[3];
        for (int k = 0; k < 3; ++k) p1[k] = e1[k] + offset[k], p2[k] = e2[k] + offset[k];
        if (!IsFinite(p1) || !IsFinite(p2)) {
            PrintHistory(_("Data reject"));
            return;
        }
        copy.SetP1(p1);
        copy.SetP2(p2);
        copy.SetColour1(line.c1->r, line.c1->g, line.c1->b);
        copy.SetColour2(line.c2->r, line.c2->g, line.c2->b);
        // The copy keeps the original's end colours and its snap flag.
        copy.snap = DMV->lineAttrs[pos].snap;
        DMV->AddLine(copy);
    } else if (!arcs.empty()) {
        const Arc& arc = DMV->arcs[arcs.front()];
        const double r = arc.GetRadius();
        // The arc must lie in the view's plane, where its side is measured.
        if (arc.GetPlane() != ax.w || r == 0) {
            PrintHistory(_("Object not valid"));
            return;
        }
        const double cu = U(*arc.centre, ax), cv = V(*arc.centre, ax);
        // A side point outside the circle, measured in the plane, gives a larger copy; one inside
        // gives a smaller copy.
        const bool outward = r < std::hypot(side[ax.u] - cu, side[ax.v] - cv);
        const double step = outward ? distance : -distance;
        // Each end moved along its radius, away from the centre outward, towards it inward.
        auto moved = [&](const Vertex& p, double out[3]) {
            const double ru = U(p, ax) - cu, rv = V(p, ax) - cv;
            const double length = std::hypot(ru, rv);
            FromPlane(out, ax, U(p, ax) + step * (ru / length), V(p, ax) + step * (rv / length), W(p, ax));
        };
        double start[3], end[3];
        moved(*arc.start, start);
        moved(*arc.end, end);
        // Checked after the ends are moved: an inward step of at least the radius would turn the
        // copy inside out. Example: r = 5 with an inward step of 2 gives 3, while an inward step
        // of 6 gives -1 and is refused. The negated test also refuses a NaN.
        if (!(r + step > 0)) {
            PrintHistory(_("Object not valid"));
            return;
        }
        // The copy's radius is measured from its start, as the arc measures it.
        const double su = start[ax.u] - cu, sv = start[ax.v] - cv;
        if (!PointInModelRange(start) || !PointInModelRange(end) ||
            !ArcRadius2InRange(su * su + sv * sv)) {
            PrintHistory(_("Data reject"));
            return;
        }
        const double centre[3] = {arc.centre->x, arc.centre->y, arc.centre->z};
        const float colour[3] = {arc.colour->r, arc.colour->g, arc.colour->b};
        // A full circle is given its start as both ends.
        DMV->AddArc(centre, start, arc.IsCircle() ? start : end, arc.GetPlane(), colour, nullptr);
    } else {
        PrintHistory(_("Object not valid"));
        return;
    }
    // The offset item is deselected so that the next selection names only the next item.
    ClearSelection();
    PromptText = _("Select Item:");
    SetPrompt(PromptText);
    SetInputMode(5);
    Step = 4;
}
