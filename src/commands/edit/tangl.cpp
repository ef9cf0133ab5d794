// The tangent line command: a line from a given point tangent to a picked circle or arc, or a
// line tangent to two picked circles or arcs found by a search along the first.
#include <cmath>
#include <utility>

#include <wx/intl.h>

#include "commands/edit/edit_geometry.h"
#include "document/document_state.h"
#include "engine/cmd_engine.h"
#include "model/group.h"
#include "model/line_data.h"

using namespace edit_geometry;

namespace {

// Builds a line from a typed point, or from a first circle/arc, to a tangent point on a picked
// circle/arc, working in the two in-plane coordinates (u, v) of the view plane. CmdTangL is a step
// machine: at step 1 the Point option leads to step 2 (read the point) and step 3 (pick the
// circle), while a first circle pick leads to step 4 (pick the second). A valid circle pick at
// step 2 or later goes to TangentFromPoint or TangentToTwoCircles, and the command then ends. The
// first arc's index travels in SubMode and its pick spot in LastPoint, and the start point's
// colour is held in BandBaseColour. Both builders use TangentPoints and Distance for the plane
// geometry, and report failure as a history line without adding anything.
struct PlanePoint {
    double u = 0, v = 0;
};

// The two points where lines from g touch the circle (centre c, squared radius r2), lower v
// first; false when g lies on or inside the circle.
bool TangentPoints(PlanePoint g, PlanePoint c, double r2, PlanePoint out[2]) {
    // Works relative to the centre: m is the squared distance from g to c, so for g=(5,0),
    // c=(0,0), r2=9, m=25.
    const double gu = g.u - c.u, gv = g.v - c.v;
    const double m = gu * gu + gv * gv;
    // The negated test also rejects a NaN m, because every comparison with NaN is false; g exactly
    // on the circle (m equal to r2) fails as well.
    if (!(m > r2)) return false;
    // The tangent points lie r2/m along g's direction from the centre and sqrt(r2(m−r2))/m across
    // it; in the example along=0.36 and across=sqrt(9·16)/25=0.48, giving (1.8, ±2.4), each 3 from
    // the centre with the radius at right angles to the line back to g.
    const double along = r2 / m, across = std::sqrt(r2 * (m - r2)) / m;
    out[0] = {c.u + along * gu - across * gv, c.v + along * gv + across * gu};
    out[1] = {c.u + along * gu + across * gv, c.v + along * gv - across * gu};
    // Sorting by v gives t[0] and t[1] a fixed order, so a caller can keep using one index across
    // calls.
    if (out[1].v < out[0].v) std::swap(out[0], out[1]);
    // Very large or very small inputs can overflow the products to infinity or NaN, so the results
    // are checked before use.
    return std::isfinite(out[0].u) && std::isfinite(out[0].v) && std::isfinite(out[1].u) && std::isfinite(out[1].v);
}

double Distance(PlanePoint a, PlanePoint b) { return std::hypot(a.u - b.u, a.v - b.v); }

}  // namespace

void CmdEngine::CmdTangL() {
    if (IsCancelInput()) {
        PrintHistory(_("**Cancel**"));
        ClearSelection();
        EndCommand();
        return;
    }
    // Reports a bad pick and ends the whole command; the first pick and the later picks both use
    // it.
    auto notCircle = [this] {
        PrintHistory(_("Object is not a circle/arc"));
        ClearSelection();
        EndCommand();
    };
    switch (Step) {
        case 0:
            PrintHistory(CommandName);
            SubMode = 0;
            PromptText = _("Select circle/arc or [Point]");
            SetPrompt(PromptText);
            Step = 1;
            return;
        case 1:
            // Either case of the one-letter Point option switches to point mode; any other input
            // falls through to the pick check.
            if (InputText == OneLetterWord("p", 1) || InputText == OneLetterWord("P", 1)) {
                PromptText = _("pickpoint:");
                SetPrompt(PromptText);
                SetInputMode(4);
                Step = 2;
                return;
            }
            if (InputText == "setSelData") {
                // Only a selection of kind 7 whose index lies inside the arc table is accepted;
                // anything else ends the command.
                if (EngineSelData.kind != 7 || EngineSelData.index < 0 || EngineSelData.index >= DMV->arcs.GetCount()) {
                    notCircle();
                    return;
                }
                // SubMode carries the first arc's index to TangentToTwoCircles, and LastPoint
                // keeps the spot picked on it, which sets that method's starting angle.
                SubMode = EngineSelData.index;
                LastPoint[0] = EngineSelData.x, LastPoint[1] = EngineSelData.y, LastPoint[2] = EngineSelData.z;
                PromptText = _("Select second circle/arc:");
                SetPrompt(PromptText);
                Step = 4;
                return;
            }
            break;
        case 2:
            if (HandleTransparent()) return;
            // A pick at this step skips the point read and goes to the shared pick handling below.
            if (InputText == "setSelData") break;
            // Until a point arrives, other input is ignored and the prompt stays up.
            if (!IsPointInput()) return;
            // The start point drives the rubber band and the grip base while the circle is picked,
            // and LastPoint and LastColour keep it for TangentFromPoint.
            RubberBand->x = EngineCmdData.x, RubberBand->y = EngineCmdData.y, RubberBand->z = EngineCmdData.z;
            RubberBand->Shown = 1;
            *BandBaseColour = *CurrentColour;
            GripBasePoint->x = EngineCmdData.x, GripBasePoint->y = EngineCmdData.y, GripBasePoint->z = EngineCmdData.z;
            GripBasePoint->GripBaseSet = 1;
            LastPoint[0] = EngineCmdData.x, LastPoint[1] = EngineCmdData.y, LastPoint[2] = EngineCmdData.z;
            LastColour[0] = CurrentColour->r, LastColour[1] = CurrentColour->g, LastColour[2] = CurrentColour->b;
            PromptText = _("Select circle/arc:");
            SetPrompt(PromptText);
            SetInputMode(5);
            Step = 3;
            return;
        default:
            break;
    }
    // Steps 2, 3 and 4 all finish here on a circle pick: step 4 means a first circle is held in
    // SubMode, and the other steps build from the point.
    if (InputText == "setSelData" && Step >= 2) {
        if (EngineSelData.kind != 7 || EngineSelData.index < 0 || EngineSelData.index >= DMV->arcs.GetCount()) {
            notCircle();
            return;
        }
        if (Step == 4)
            TangentToTwoCircles();
        else
            TangentFromPoint();
        // The command ends after one attempt, whether or not a line was added.
        ClearSelection();
        EndCommand();
        return;
    }
    // Typed numbers or points are refused at every step without ending the command.
    if (InputText == "setCmdData") {
        PrintHistory(_("Data reject"));
        return;
    }
    PrintHistory(InputText);
    PrintHistory(_("**Secondary Command not found**"));
}

void CmdEngine::TangentFromPoint() {
    // Each coordinate is read through the view plane's axis indices ax.u and ax.v; ax.w is the
    // plane's normal axis, which the arc's plane must match.
    const PlaneAxes ax = ViewPlaneAxes();
    const Arc& arc = DMV->arcs[EngineSelData.index];
    const double g[3] = {LastPoint[0], LastPoint[1], LastPoint[2]};
    const double k[3] = {EngineSelData.x, EngineSelData.y, EngineSelData.z};
    const PlanePoint c{U(*arc.centre, ax), V(*arc.centre, ax)};
    const double r2 = arc.GetRadius2();
    PlanePoint t[2];
    // A circle in another plane, a zero radius, or a start point on or inside the circle gives no
    // tangent.
    if (arc.GetPlane() != ax.w || r2 == 0 || !TangentPoints({g[ax.u], g[ax.v]}, c, r2, t)) {
        PrintHistory(_("tangent error"));
        return;
    }
    const PlanePoint pick{k[ax.u], k[ax.v]};
    // Of the two tangent points, the one nearer the spot where the circle was picked wins; a tie
    // keeps t[0], the one with lower v.
    const PlanePoint& chosen = Distance(t[1], pick) < Distance(t[0], pick) ? t[1] : t[0];
    double end[3];
    // The end is taken from the arc at the tangent point's angle about the centre, not built from
    // the 2D point.
    arc.PointAtAngle(end, std::atan2(chosen.v - c.v, chosen.u - c.u));
    if (!IsFinite(end) || !IsFinite(g)) {
        PrintHistory(_("tangent error"));
        return;
    }
    LineData line;
    line.SetP1(g);
    line.SetP2(end);
    // The first end keeps the colour stored when the start point was entered; the second end uses
    // the current colour.
    line.SetColour1(BandBaseColour->r, BandBaseColour->g, BandBaseColour->b);
    line.SetColour2(CurrentColour->r, CurrentColour->g, CurrentColour->b);
    DMV->AddLine(line);
}

void CmdEngine::TangentToTwoCircles() {
    const int firstIndex = SubMode;
    // Picking the first circle again cannot give a line tangent to two circles.
    if (firstIndex == EngineSelData.index) {
        PrintHistory(_("Error-Its the same object"));
        return;
    }
    const PlaneAxes ax = ViewPlaneAxes();
    // The stored first index was saved at an earlier step, so it is checked against the arc table
    // again before use.
    if (firstIndex < 0 || firstIndex >= DMV->arcs.GetCount()) {
        PrintHistory(_("tangent error"));
        return;
    }
    const Arc& a = DMV->arcs[firstIndex];
    const Arc& b = DMV->arcs[EngineSelData.index];
    const double r2 = b.GetRadius2();
    // Both circles must lie in the view plane and have a non-zero radius.
    if (a.GetPlane() != ax.w || b.GetPlane() != ax.w || a.GetRadius2() == 0 || r2 == 0) {
        PrintHistory(_("tangent error"));
        return;
    }
    const PlanePoint c1{U(*a.centre, ax), V(*a.centre, ax)};
    const PlanePoint c2{U(*b.centre, ax), V(*b.centre, ax)};
    // k1, the spot picked on the first circle, gives the search's starting angle; k2, the spot
    // picked on the second, chooses which of B's two tangent points to follow.
    const PlanePoint k1{LastPoint[ax.u], LastPoint[ax.v]};
    const double pick[3] = {EngineSelData.x, EngineSelData.y, EngineSelData.z};
    const PlanePoint k2{pick[ax.u], pick[ax.v]};

    // Walk along A until the line from there, tangent to B, is tangent to A as well; the step
    // turns back and shrinks whenever the error grows.
    double theta = std::atan2(k1.v - c1.v, k1.u - c1.u);
    // h is the angle step in radians; lastError starts high so the first measured error never
    // counts as growth.
    double h = 0.02, lastError = 100000;
    int root = -1;  // which tangent point of B, by v: chosen once, then kept
    bool formed = false;
    double q[3] = {0, 0, 0};
    PlanePoint lastQ, lastT;
    // The search stops after 1000 steps or once the step falls below 1e-7; each reversal divides
    // it by 4, so starting from 0.02 nine reversals are enough (0.02/4^9≈7.6e-8).
    for (int iteration = 0; iteration < 1000 && std::fabs(h) > 1e-7; ++iteration) {
        a.PointAtAngle(q, theta);
        const PlanePoint here{q[ax.u], q[ax.v]};
        PlanePoint t[2];
        // A point of A lying on or inside B gives no tangent; the angle just advances and no error
        // is recorded.
        if (!TangentPoints(here, c2, r2, t)) {
            theta += h;
            continue;
        }
        // The root is fixed by the first usable point, as whichever of B's tangent points lies
        // nearer the second pick.
        if (root < 0) root = Distance(t[1], k2) < Distance(t[0], k2) ? 1 : 0;
        const PlanePoint tangent = t[root];
        // p is the dot product of the vector from here to A's centre with the vector from here to
        // the tangent point on B; it is zero when the line meets A's radius at a right angle, so
        // p² is the error being driven down.
        const double p = (c1.u - here.u) * (tangent.u - here.u) + (c1.v - here.v) * (tangent.v - here.v);
        // When the error grows, the step reverses and shrinks to a quarter: h=0.02 becomes −0.005.
        if (p * p > lastError) h = -h * 0.25;
        theta += h;
        lastError = p * p;
        // The last point and tangent reached are what the check below judges.
        lastQ = here;
        lastT = tangent;
        formed = true;
    }
    // Only a line that touches A is a common tangent: circles inside one another, or crossing
    // ones asked for an inner tangent, stop the search elsewhere.
    bool tangent = false;
    // The check divides the dot product by both lengths to get the cosine of the angle between
    // radius and line, which is 0 at a right angle; a size above 1e-4 means the search ended away
    // from a tangent.
    if (formed) {
        const double ru = c1.u - lastQ.u, rv = c1.v - lastQ.v;
        const double lu = lastT.u - lastQ.u, lv = lastT.v - lastQ.v;
        const double lengths = std::hypot(ru, rv) * std::hypot(lu, lv);
        tangent = lengths > 0 && std::fabs((ru * lu + rv * lv) / lengths) <= 1e-4;
    }
    double start[3], end[3];
    if (tangent) {
        // The start point takes the plane coordinates found and the out-of-plane coordinate of A's
        // centre.
        FromPlane(start, ax, lastQ.u, lastQ.v, W(*a.centre, ax));
        b.PointAtAngle(end, std::atan2(lastT.v - c2.v, lastT.u - c2.u));
    }
    // start and end are written only when tangent is true, and the || test stops before reading
    // them otherwise.
    if (!tangent || !IsFinite(start) || !IsFinite(end)) {
        PrintHistory(_("tangent error"));
        return;
    }
    LineData line;
    line.SetP1(start);
    line.SetP2(end);
    // In this mode both ends use the current colour.
    line.SetColour1(CurrentColour->r, CurrentColour->g, CurrentColour->b);
    line.SetColour2(CurrentColour->r, CurrentColour->g, CurrentColour->b);
    DMV->AddLine(line);
}
