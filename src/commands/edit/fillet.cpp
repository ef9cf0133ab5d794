// The fillet command: two picked lines are joined by a tangent arc of the remembered radius, or
// with radius 0 meet at their crossing; the picked side of each line is kept.
#include <cmath>
#include <utility>

#include <wx/intl.h>

#include "commands/edit/edit_geometry.h"
#include "document/document_state.h"
#include "engine/cmd_engine.h"
#include "model/group.h"
#include "model/number_text.h"

using namespace edit_geometry;

namespace {

// Where along the line the pick lies, 0 at end 1 and 1 at end 2, measured in the plane: picks
// arrive at the working plane's level, which need not be the line's.
double PickParameter(const Line& line, const double pick[3], const PlaneAxes& ax) {
    // A pick 1 from end 1 and 3 from end 2 gives 0.25; a pick coinciding with both ends of a
    // zero-length line gives 0.
    const double d1 = std::hypot(pick[ax.u] - U(*line.v1, ax), pick[ax.v] - V(*line.v1, ax));
    const double d2 = std::hypot(pick[ax.u] - U(*line.v2, ax), pick[ax.v] - V(*line.v2, ax));
    return d1 + d2 > 0 ? d1 / (d1 + d2) : 0;
}

}  // namespace

// Step 1 takes two line picks, or R to enter step 2. The first line is kept in FilletScratch, with
// its pick parameter in LastPoint[0] and CommandScratch at 1. Step 2 reads a radius and returns to
// step 1.
void CmdEngine::CmdFillet() {
    if (TransparentMode == 0 && InputText == _("**Cancel**")) {
        PrintHistory(_("**Cancel**"));
        EndCommand();
        return;
    }
    // Resets to line picking with the current radius in the prompt, hides any measuring band and
    // clears the two-point state.
    auto backToLines = [this] {
        PromptText = FormatNumbers(_("Select Lines[Radius<%lf>]:"), {FilletRadius});
        SetPrompt(PromptText);
        Step = 1;
        SubMode = 0;
        RubberBand->Shown = 0;
        SetInputMode(5);
    };
    if (Step == 0) {
        PrintHistory(CommandName);
        // Lines selected beforehand are cleared so that the next two picks alone form the pair.
        if (!SelectedLines->empty()) ClearSelection();
        SubMode = 0;
        CommandScratch = 0;
        LastPoint[0] = 0.0;
        PromptText = FormatNumbers(_("Select Lines[Radius<%lf>]:"), {FilletRadius});
        SetPrompt(PromptText);
        Step = 1;
        return;
    }
    if (HandleTransparent()) return;

    if (Step == 1) {
        if (InputText == OneLetterWord("r", 2) || InputText == OneLetterWord("R", 2)) {
            PrintHistory(_("Radius"));
            PromptText = FormatNumbers(_("Enter Radius <%lf>:"), {FilletRadius});
            SetPrompt(PromptText);
            SetInputMode(4);
            Step = 2;
            return;
        }
        if (InputText == "setSelData") {
            const SelData& pick = EngineSelData;
            if (!pick.selected) {
                // Only taking back the first line undoes a pick of the pair.
                if (pick.kind == 1 && CommandScratch > 0) CommandScratch = 0;
                return;
            }
            // Any selecting pick of something other than a line ends the command.
            if (pick.kind != 1) {
                PrintHistory(_("No lines selected"));
                PrintHistory(_("**Cancel**"));
                EndCommand();
                return;
            }
            if (pick.index < 0 || pick.index >= DMV->lines.GetCount()) return;
            const double at[3] = {pick.x, pick.y, pick.z};
            const double t = PickParameter(DMV->lines[pick.index], at, ViewPlaneAxes());
            // The first line waits for a second pick; the second pick runs the fillet at once.
            if (CommandScratch == 0) {
                FilletScratch = pick.index;
                LastPoint[0] = t;
                CommandScratch = 1;
                return;
            }
            FilletPair(pick.index, t);
            return;
        }
        if (InputText == "setCmdData") {
            PrintHistory(_("Data reject"));
            return;
        }
        PrintHistory(InputText);
        PrintHistory(_("**Secondary Command not found**"));
        return;
    }

    // Step 2: the radius, typed or as the distance of two points.
    if (InputText.empty()) {
        // Empty input keeps the remembered radius.
        backToLines();
        return;
    }
    if (InputText != "setCmdData") {
        PrintHistory(InputText);
        PrintHistory(_("**Secondary Command not found**"));
        return;
    }
    const CmdData& data = EngineCmdData;
    double radius = 0;
    if (data.kind == 2) {
        // A typed radius is taken by magnitude, so -3 gives 3.
        radius = std::fabs(data.x);
    } else if ((data.kind == 0 || data.kind == 1) && SubMode == 0) {
        RubberBand->x = data.x, RubberBand->y = data.y, RubberBand->z = data.z;
        RubberBand->Shown = 1;
        *BandBaseColour = *CurrentColour;
        SubMode = 1;
        return;
    } else if (data.kind == 0) {
        const double a[3] = {RubberBand->x, RubberBand->y, RubberBand->z};
        const double b[3] = {data.x, data.y, data.z};
        // A second absolute point gives its distance from the band start.
        radius = Distance3(a, b);
    } else if (data.kind == 1) {
        // A second point given as an offset gives the offset's length: (3,4,0) gives 5.
        radius = std::sqrt(data.x * data.x + data.y * data.y + data.z * data.z);
    } else {
        PrintHistory(_("Data reject"));
        return;
    }
    // The arc of a radius whose square overflows could not be measured, as the circle command
    // refuses it too.
    if (!std::isfinite(radius * radius)) {
        PrintHistory(_("Data reject"));
        return;
    }
    // The radius is remembered for later fillets and shown in the prompt.
    FilletRadius = radius;
    backToLines();
}

void CmdEngine::FilletPair(int second, double t2) {
    // CommandScratch 2 marks a pair being joined; an invalid first index resets it so picking
    // starts over.
    CommandScratch = 2;
    const int first = FilletScratch;
    if (first < 0 || first >= DMV->lines.GetCount()) {
        CommandScratch = 0;
        return;
    }
    const PlaneAxes ax = ViewPlaneAxes();
    Line& l1 = DMV->lines[first];
    Line& l2 = DMV->lines[second];
    const double w = W(*l1.v1, ax);
    // All four ends must lie exactly at the same level along the view normal.
    if (W(*l1.v2, ax) != w || W(*l2.v1, ax) != w || W(*l2.v2, ax) != w) {
        PrintHistory(_("Lines must be in the same Plane"));
        EndCommand();
        return;
    }
    const double p1u = U(*l1.v1, ax), p1v = V(*l1.v1, ax);
    const double d1u = U(*l1.v2, ax) - p1u, d1v = V(*l1.v2, ax) - p1v;
    const double q1u = U(*l2.v1, ax), q1v = V(*l2.v1, ax);
    const double d2u = U(*l2.v2, ax) - q1u, d2v = V(*l2.v2, ax) - q1v;
    const double det = d1u * d2v - d1v * d2u;
    // Near-parallel lines are refused too, since their crossing would land far off or at infinity.
    if (det == 0 || IsParallel(det, d1u, d1v, d2u, d2v)) {
        PrintHistory(_("Lines don't intersect"));
        EndCommand();
        return;
    }
    // Cramer's rule on p1 + d1·s = q1 + d2·s2 gives the crossing's parameter along each line, 0 at
    // end 1 and 1 at end 2.
    const double s = ((q1u - p1u) * d2v - (q1v - p1v) * d2u) / det;
    const double s2 = ((q1u - p1u) * d1v - (q1v - p1v) * d1u) / det;
    const double pu = p1u + d1u * s, pv = p1v + d1v * s;
    double crossing[3];
    FromPlane(crossing, ax, pu, pv, w);

    // The kept far ends; the other end of each line is the one replaced.
    const double t1 = LastPoint[0];
    // Each line keeps the side the pick lies on: a crossing at s = 0.3 and a pick at t1 = 0.6 keep
    // end 2 of the first line and replace end 1.
    const bool keep2OfFirst = s < t1, keep2OfSecond = t2 > s2;
    const Vertex& f1 = keep2OfFirst ? *l1.v2 : *l1.v1;
    const Vertex& f2 = keep2OfSecond ? *l2.v2 : *l2.v1;
    // Keeping end 2 re-points v1, and keeping end 1 re-points v2.
    auto replace = [&](Line& l, bool keepEnd2, Vertex* at) { (keepEnd2 ? l.v1 : l.v2) = at; };

    const double r = FilletRadius;
    if (r == 0) {
        if (!IsFinite(crossing)) {
            PrintHistory(_("Lines don't intersect"));
            EndCommand();
            return;
        }
        // With radius 0 both lines are re-pointed to one new vertex at the crossing, so they share
        // it.
        Vertex* at = DMV->AddVertex(crossing);
        replace(l1, keep2OfFirst, at);
        replace(l2, keep2OfSecond, at);
    } else {
        const double e1u = U(f1, ax) - pu, e1v = V(f1, ax) - pv;
        const double e2u = U(f2, ax) - pu, e2v = V(f2, ax) - pv;
        const double len1 = std::hypot(e1u, e1v), len2 = std::hypot(e2u, e2v);
        // A kept end at the crossing leaves no side to fillet along.
        const double cosine = len1 > 0 && len2 > 0 ? (e1u * e2u + e1v * e2v) / (len1 * len2) : 1;
        // dt is r·cot(θ/2), where θ is the angle between the kept sides; it is the distance from
        // the crossing to each tangent point, so a right angle gives dt = r. A cosine of 1 gives
        // infinity, and the negated test also refuses NaN.
        const double dt = r * std::sqrt((1 + cosine) / (1 - cosine));
        if (!(dt <= len1 && dt <= len2)) {
            PrintHistory(_("Radius is too big, error"));
            EndCommand();
            return;
        }
        const double nu = e1u / len1, nv = e1v / len1;
        double t1p[3], t2p[3], k1[3], k2[3];
        FromPlane(t1p, ax, pu + dt * nu, pv + dt * nv, w);
        FromPlane(t2p, ax, pu + dt * e2u / len2, pv + dt * e2v / len2, w);
        // The two points r to either side of the first tangent point are the candidate centres.
        // The one nearer the second kept end is the centre, and a tie chooses k2.
        FromPlane(k1, ax, t1p[ax.u] - r * nv, t1p[ax.v] + r * nu, w);
        FromPlane(k2, ax, t1p[ax.u] + r * nv, t1p[ax.v] - r * nu, w);
        const double far2[3] = {f2.x, f2.y, f2.z};
        const double* centre = Distance3(far2, k2) > Distance3(far2, k1) ? k1 : k2;
        if (!IsFinite(t1p) || !IsFinite(t2p) || !IsFinite(centre)) {
            PrintHistory(_("Radius is too big, error"));
            EndCommand();
            return;
        }
        const float colour[3] = {CurrentColour->r, CurrentColour->g, CurrentColour->b};
        Arc* arc = DMV->AddArc(centre, t1p, t2p, ax.w, colour, nullptr);
        // A sweep from angle 1 to angle 2 of half a turn or more is turned round by swapping start
        // and end, since the corner arc spans less than half a turn.
        if (arc && arc->GetAngle(2) - arc->GetAngle(1) >= kPi) {
            std::swap(arc->start, arc->end);
        }
        // Each line's replaced end moves to its own new tangent-point vertex.
        replace(l1, keep2OfFirst, DMV->AddVertex(t1p));
        replace(l2, keep2OfSecond, DMV->AddVertex(t2p));
    }
    // The command stays active for another pair at the same radius.
    ClearSelection();
    SubMode = 0;
    LastPoint[0] = 0.0;
    PromptText = FormatNumbers(_("Select Lines[Radius<%lf>]:"), {FilletRadius});
    SetPrompt(PromptText);
    Step = 1;
    DMV->PurgeVertices();
    CommandScratch = 0;
}
