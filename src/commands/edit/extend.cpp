// The extend command: selected lines and arcs are boundaries; each picked line has the end
// nearer the pick moved out to the nearest boundary crossing beyond it.
#include <algorithm>
#include <cmath>

#include <wx/intl.h>

#include "commands/edit/edit_geometry.h"
#include "document/document_state.h"
#include "engine/cmd_engine.h"
#include "model/group.h"
#include "model/line_refs.h"

using namespace edit_geometry;

// Step 1 gathers boundary edges until Enter or a right click; at step 2 each pick that selects a
// line extends it, while a selecting pick of any other kind ends the command.
void CmdEngine::CmdExtend() {
    if (TransparentMode == 0 && InputText == _("**Cancel**")) {
        PrintHistory(_("**Cancel**"));
        EndCommand();
        return;
    }
    if (Step == 0) {
        PrintHistory(CommandName);
        // An empty selection starts boundary picking afresh; a selection made beforehand serves as
        // the boundaries and skips straight to step 2.
        if (SelectedLines->empty() && SelectedArcs->empty()) {
            ClearSelection();
            PromptText = _("Select Boundary edge(s):");
            Step = 1;
        } else {
            PromptText = _("Select object to extend:");
            Step = 2;
        }
        SetPrompt(PromptText);
        return;
    }
    if (HandleTransparent()) return;
    if (InputText == "setSelData") {
        // At step 1 picks only build the boundary set, and picks that deselect are ignored at
        // either step.
        if (Step == 1 || !EngineSelData.selected) return;
        // A selecting pick is already counted in the lists, so fewer than two entries leaves no
        // boundary to extend to.
        if (SelectedLines->size() + SelectedArcs->size() < 2) {
            PrintHistory(_("No Boundary selected"));
            PrintHistory(_("**Cancel**"));
            EndCommand();
        } else if (EngineSelData.kind != 1) {
            PrintHistory(_("No lines selected"));
            PrintHistory(_("**Cancel**"));
            EndCommand();
        } else {
            ExtendLine(EngineSelData.index);
        }
        return;
    }
    if (Step == 1 && (InputText.empty() || InputText == "MouseRButton")) {
        PromptText = _("Select object to extend:");
        SetPrompt(PromptText);
        Step = 2;
        return;
    }
    if (InputText == "setCmdData") {
        PrintHistory(_("Data reject"));
        return;
    }
    PrintHistory(InputText);
    PrintHistory(_("**Secondary Command not found**"));
}

void CmdEngine::ExtendLine(int index) {
    if (index < 0 || index >= DMV->lines.GetCount()) return;
    // The picked line leaves the boundaries again whatever happens to it.
    const auto at = std::find(SelectedLines->rbegin(), SelectedLines->rend(), index);
    if (at != SelectedLines->rend()) SelectedLines->erase(std::next(at).base());
    // State 1 marks the line as no longer selected, matching its removal from the list.
    DMV->lineAttrs[index].state = 1;

    const PlaneAxes ax = ViewPlaneAxes();
    Line& line = DMV->lines[index];
    LineRef ref(&line);
    const double pick[3] = {EngineSelData.x, EngineSelData.y, EngineSelData.z};
    double d1 = 0, d2 = 0;
    ref.EndDistance(d1, 1, pick);
    ref.EndDistance(d2, 2, pick);
    // The end nearer the pick moves: a pick 2 from end 1 and 8 from end 2 moves end 1. With equal
    // distances no boundary line can qualify, because beyond then always fails.
    const bool movesEnd1 = d2 > d1;
    const double w = W(*line.v1, ax);
    const double u1 = U(*line.v1, ax), v1 = V(*line.v1, ax);
    const double du = U(*line.v2, ax) - u1, dv = V(*line.v2, ax) - v1;

    double best[3] = {0, 0, 0};
    bool found = false, onSegment = false;
    auto nearer = [&](const double p[3]) { return !found || Distance3(p, pick) < Distance3(best, pick); };
    auto take = [&](const double p[3]) {
        for (int k = 0; k < 3; ++k) best[k] = p[k];
        found = true;
    };
    // Beyond the moving end by more than a rounding step: the line must actually grow.
    auto beyond = [&](double p) { return d1 > d2 ? p > 1 + kEndTolerance : (d1 < d2 && p < -kEndTolerance); };

    // Boundary lines are only tried for a line lying level in the working plane; a sloped line can
    // still reach an arc.
    if (W(*line.v2, ax) == w) {
        for (int pos : *SelectedLines) {
            if (pos == index || pos < 0 || pos >= DMV->lines.GetCount()) continue;
            const Line& edge = DMV->lines[pos];
            const double eu = U(*edge.v2, ax) - U(*edge.v1, ax), ev = V(*edge.v2, ax) - V(*edge.v1, ax);
            if (IsParallel(du * ev - dv * eu, du, dv, eu, ev)) continue;
            double out[2];
            // Intersect2D must return 0; out[0] is used as the parameter along the picked line and
            // out[1] as the parameter along the boundary.
            if (ref.Intersect2D(out, edge, ax.w) != 0 || !beyond(out[0])) continue;
            double candidate[3];
            FromPlane(candidate, ax, u1 + du * out[0], v1 + dv * out[0], w);
            const bool onEdge = out[1] >= -kEndTolerance && out[1] <= 1 + kEndTolerance;
            // A crossing within a boundary segment beats one on a boundary's extension. The first
            // such crossing discards an extension-only best, and after it extension crossings are
            // never taken.
            if (!onSegment && onEdge) found = false;
            if (!nearer(candidate)) continue;
            if (onEdge) {
                take(candidate);
                onSegment = true;
            } else if (!onSegment) {
                take(candidate);
            }
        }
    }
    for (int pos : *SelectedArcs) {
        if (pos < 0 || pos >= DMV->arcs.GetCount()) continue;
        const Arc& arc = DMV->arcs[pos];
        double out[2];
        if (arc.IntersectLine(out, line, ax.w) != 0) continue;
        // The parameter nearer the moving end first.
        const double first = movesEnd1 ? std::max(out[0], out[1]) : std::min(out[0], out[1]);
        const double second = movesEnd1 ? std::min(out[0], out[1]) : std::max(out[0], out[1]);
        const bool circle = arc.IsCircle();
        const double a0 = circle ? 0 : arc.GetAngle(1), a1 = circle ? kTwoPi : arc.GetAngle(2);
        const double cu = U(*arc.centre, ax), cv = V(*arc.centre, ax);
        for (double p : {first, second}) {
            const bool side = movesEnd1 ? p < -kEndTolerance : p > 1 + kEndTolerance;
            if (!side) continue;
            const double pu = u1 + du * p, pv = v1 + dv * p;
            if (!WithinSweep(std::atan2(pv - cv, pu - cu), a0, a1)) continue;
            double candidate[3];
            // An arc candidate takes the level of the arc's centre along the normal.
            FromPlane(candidate, ax, pu, pv, W(*arc.centre, ax));
            if (nearer(candidate)) take(candidate);
            break;
        }
    }
    // With no crossing, or a non-finite one, the line stays as it was but is no longer a boundary.
    if (!found || !IsFinite(best)) {
        PrintHistory(_("Can't extend"));
        return;
    }
    // The end is re-pointed, not moved: other elements sharing the old vertex stay.
    if (movesEnd1)
        line.v1 = DMV->AddVertex(best);
    else
        line.v2 = DMV->AddVertex(best);
    DMV->PurgeVertices();
}
