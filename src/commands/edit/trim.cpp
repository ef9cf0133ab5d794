// The trim command: selected lines and arcs are cutting edges; each picked line, arc or circle
// loses the piece between the two crossings nearest the picked spot.
#include <cmath>
#include <vector>

#include <wx/intl.h>

#include "commands/edit/edit_geometry.h"
#include "document/document_state.h"
#include "engine/cmd_engine.h"
#include "model/group.h"
#include "model/line_data.h"
#include "model/line_refs.h"

using namespace edit_geometry;

namespace {

// A crossing parameter on the trimmed line, snapped onto an end when a rounding step away.
double SnapToEnds(double s) {
    // Trims lines and arcs against cutting edges in the view plane. CmdTrim has two phases: picks
    // at step 1 are not trimmed, an empty entry or right click moves to step 2, each line or arc
    // picked there goes to TrimLine or TrimArc, and another empty entry ends the command. Both
    // trimmers read the cutting edges from SelectedLines and SelectedArcs, collect crossings, and
    // keep the nearest crossing on each side of the pick, then cut out the piece between. A cut in
    // the middle splits the object and adds the far piece as a new line or arc. Lines are measured
    // by a parameter s running from 0 at end 1 to 1 at end 2, and arcs by angle about the centre.
    if (std::fabs(s) <= kEndTolerance) return 0;
    if (std::fabs(s - 1) <= kEndTolerance) return 1;
    return s;
}

// Accepts crossings up to a tolerance past either end, which SnapToEnds then pulls onto that end.
bool OnSegment(double s) { return s >= -kEndTolerance && s <= 1 + kEndTolerance; }

// The sweep of an arc: 0 to 2π for a circle.
void SweepOf(const Arc& arc, double& a0, double& a1) {
    // A circle has no end angles, so its sweep is the whole turn.
    if (arc.IsCircle()) {
        a0 = 0;
        a1 = kTwoPi;
    } else {
        a0 = arc.GetAngle(1);
        a1 = arc.GetAngle(2);
    }
}

struct Crossing {
    double u, v;
};

}  // namespace

void CmdEngine::CmdTrim() {
    if (TransparentMode == 0 && InputText == _("**Cancel**")) {
        PrintHistory(_("**Cancel**"));
        EndCommand();
        return;
    }
    if (Step == 0) {
        PrintHistory(CommandName);
        ClearSelection();
        PromptText = _("Select cutting edge(s):");
        SetPrompt(PromptText);
        Step = 1;
        return;
    }
    if (HandleTransparent()) return;
    // done covers both an empty entry and a right click; at step 1 it opens step 2, and at step 2
    // it ends the command.
    const bool done = InputText.empty() || InputText == "MouseRButton";
    if (InputText == "setSelData") {
        // At step 2, kind 1 goes to TrimLine and kind 7 to TrimArc; other kinds and picks at step
        // 1 are ignored.
        if (Step == 2 && EngineSelData.kind == 1) TrimLine(EngineSelData.index);
        else if (Step == 2 && EngineSelData.kind == 7) TrimArc(EngineSelData.index);
    } else if (done && Step == 1) {
        PromptText = _("Select objects to trim:");
        SetPrompt(PromptText);
        Step = 2;
    } else if (done) {
        EndCommand();
    } else if (InputText == "setCmdData") {
        PrintHistory(_("Data reject"));
    } else {
        PrintHistory(InputText);
        PrintHistory(_("**Secondary Command not found**"));
    }
}

void CmdEngine::TrimLine(int index) {
    if (index < 0 || index >= DMV->lines.GetCount()) return;
    const PlaneAxes ax = ViewPlaneAxes();
    Line& line = DMV->lines[index];
    const double w = W(*line.v1, ax);
    // Both ends must share the out-of-plane coordinate, or the line would not lie in the plane
    // where the crossings are worked out.
    if (W(*line.v2, ax) != w) {
        PrintHistory(_("Can't trim this line, must be on plane X, Y or Z"));
        return;
    }
    const double u1 = U(*line.v1, ax), v1 = V(*line.v1, ax);
    const double du = U(*line.v2, ax) - u1, dv = V(*line.v2, ax) - v1;
    const double length2 = du * du + dv * dv;
    if (length2 == 0) {
        // No direction to measure the pick along: left as it is.
        RestorePick();
        return;
    }
    const double pick[3] = {EngineSelData.x, EngineSelData.y, EngineSelData.z};
    LineRef ref(&line);
    double d1 = 0, d2 = 0;
    ref.EndDistance(d1, 1, pick);
    ref.EndDistance(d2, 2, pick);
    // tp is the pick's projection onto the line as a fraction of its length, using the law of
    // cosines with d1 and d2 as the pick's distances to ends 1 and 2. A line of length 10 (length2
    // 100) with d1=3 and d2=7 gives tp=(9−49+100)/200=0.3.
    const double tp = (d1 * d1 - d2 * d2 + length2) / (2 * length2);

    // a and b close in on the pick: a becomes the largest crossing below tp and b the smallest at
    // or above it, and a value still at 0 or 1 means no crossing on that side. With crossings at
    // 0.2, 0.5 and 0.8 and tp 0.3, the result is a=0.2 and b=0.5.
    double a = 0, b = 1;
    auto apply = [&](double s) {
        s = SnapToEnds(s);
        if (s < tp && s >= a) a = s;
        if (s >= tp && s <= b) b = s;
    };
    for (int pos : *SelectedLines) {
        // The line being trimmed cannot cut itself, and indexes outside the table are skipped.
        if (pos == index || pos < 0 || pos >= DMV->lines.GetCount()) continue;
        double out[2];
        // Only a zero result gives a crossing; both parameters in out must lie on their segments,
        // and out[0] is the one applied to this line.
        if (ref.Intersect2D(out, DMV->lines[pos], ax.w) != 0) continue;
        if (OnSegment(out[0]) && OnSegment(out[1])) apply(out[0]);
    }
    for (int pos : *SelectedArcs) {
        if (pos < 0 || pos >= DMV->arcs.GetCount()) continue;
        const Arc& arc = DMV->arcs[pos];
        double out[2];
        if (arc.IntersectLine(out, line, ax.w) != 0) continue;
        double a0 = 0, a1 = 0;
        SweepOf(arc, a0, a1);
        for (double s : out) {
            if (!OnSegment(s)) continue;
            // The crossing is turned into an angle about the arc's centre, so a crossing with the
            // full circle counts only when it lies within the arc's sweep.
            const double theta = std::atan2(v1 + dv * s - V(*arc.centre, ax), u1 + du * s - U(*arc.centre, ax));
            if (WithinSweep(theta, a0, a1)) apply(s);
        }
    }
    RestorePick();
    // With no crossing on either side, the line stays whole.
    if (a <= 0 && b >= 1) return;

    auto pointAt = [&](double s, double out[3]) { FromPlane(out, ax, u1 + du * s, v1 + dv * s, w); };
    // Colours at a cut are interpolated linearly between the two end colours at the same
    // parameter.
    auto colourAt = [&](double s, float out[3]) {
        const Colour& c1 = *line.c1;
        const Colour& c2 = *line.c2;
        out[0] = static_cast<float>(c1.r + (c2.r - c1.r) * s);
        out[1] = static_cast<float>(c1.g + (c2.g - c1.g) * s);
        out[2] = static_cast<float>(c1.b + (c2.b - c1.b) * s);
    };
    double atA[3], atB[3];
    float colourA[3], colourB[3];
    pointAt(a, atA);
    pointAt(b, atB);
    colourAt(a, colourA);
    colourAt(b, colourB);
    if (!IsFinite(atA) || !IsFinite(atB)) return;

    // With crossings on both sides the middle is removed: the line keeps end 1 up to a, and a new
    // line runs from end 2 back to b.
    if (a > 0 && b < 1) {
        const LineAttr& attr = DMV->lineAttrs[index];
        LineData piece;
        piece.SetP1(line.v2->x, line.v2->y, line.v2->z);
        piece.SetP2(atB);
        piece.SetColour1(line.c2->r, line.c2->g, line.c2->b);
        piece.SetColour2(colourB);
        piece.snap = attr.snap;
        piece.state = attr.state;
        // When the pick's selected flag is 0, the new piece is appended to SelectedLines and so
        // cuts later picks.
        const bool cuttingEdge = EngineSelData.selected == 0;
        DMV->AddLine(piece);
        if (cuttingEdge) SelectedLines->push_back(DMV->lines.GetCount() - 1);
        line.v2 = DMV->AddVertex(atA);
        line.c2 = DMV->AddColour(colourA);
    } else if (a > 0) {
        line.v2 = DMV->AddVertex(atA);
        line.c2 = DMV->AddColour(colourA);
    } else {
        // The piece kept runs from b to end 2: the line turns round to keep end 1 first.
        line.v1 = line.v2;
        line.c1 = line.c2;
        line.v2 = DMV->AddVertex(atB);
        line.c2 = DMV->AddColour(colourB);
    }
    DMV->PurgeVertices();
    DMV->PurgeColours();
}

void CmdEngine::TrimArc(int index) {
    if (index < 0 || index >= DMV->arcs.GetCount()) return;
    const PlaneAxes ax = ViewPlaneAxes();
    Arc& arc = DMV->arcs[index];
    if (arc.GetPlane() != ax.w) {
        // Its crossings would be measured in another plane's axes.
        RestorePick();
        return;
    }
    const double cu = U(*arc.centre, ax), cv = V(*arc.centre, ax), cw = W(*arc.centre, ax);
    std::vector<Crossing> crossings;
    for (int pos : *SelectedLines) {
        if (pos < 0 || pos >= DMV->lines.GetCount()) continue;
        const Line& edge = DMV->lines[pos];
        double out[2];
        if (arc.IntersectLine(out, edge, ax.w) != 0) continue;
        const double eu = U(*edge.v1, ax), ev = V(*edge.v1, ax);
        const double du = U(*edge.v2, ax) - eu, dv = V(*edge.v2, ax) - ev;
        // Each crossing is stored as a plane point on the edge, computed from the line parameter
        // s.
        for (double s : out)
            if (OnSegment(s)) crossings.push_back({eu + du * s, ev + dv * s});
    }
    for (int pos : *SelectedArcs) {
        if (pos == index || pos < 0 || pos >= DMV->arcs.GetCount()) continue;
        const Arc& other = DMV->arcs[pos];
        double out[4];
        // out holds two crossing points as (u, v) pairs, out[0..1] and out[2..3].
        if (arc.IntersectArc(out, other) != 0) continue;
        double a0 = 0, a1 = 0;
        SweepOf(other, a0, a1);
        const double ou = U(*other.centre, ax), ov = V(*other.centre, ax);
        // A point counts only if it lies within the other arc's sweep; this arc's own sweep is
        // tested later by angle.
        for (int k = 0; k < 4; k += 2)
            if (WithinSweep(std::atan2(out[k + 1] - ov, out[k] - ou), a0, a1))
                crossings.push_back({out[k], out[k + 1]});
    }
    const double pick[3] = {EngineSelData.x, EngineSelData.y, EngineSelData.z};
    // The pick's angle about this arc's centre divides the crossings into those before it and
    // those after it.
    const double thetaPick = std::atan2(pick[ax.v] - cv, pick[ax.u] - cu);
    auto angleOf = [&](const Crossing& x) { return std::atan2(x.v - cv, x.u - cu); };
    RestorePick();

    double lower[3] = {0, 0, 0}, upper[3] = {0, 0, 0};
    bool lowerFound = false, upperFound = false;
    // A circle becomes an arc. Each crossing is measured anticlockwise from the pick into [0, 2π);
    // the nearest one becomes the start and the farthest becomes the end, so the piece through the
    // pick is removed. With the pick at 0 and crossings at π/2 and 3π/2, the start is at π/2 and
    // the end at 3π/2.
    if (arc.IsCircle()) {
        double minDelta = 0, maxDelta = 0;
        int count = 0;
        for (const Crossing& x : crossings) {
            double delta = angleOf(x) - thetaPick;
            if (delta < 0) delta += kTwoPi;
            if (count == 0 || delta >= maxDelta) {
                maxDelta = delta;
                FromPlane(upper, ax, x.u, x.v, cw);
            }
            if (count == 0 || delta <= minDelta) {
                minDelta = delta;
                FromPlane(lower, ax, x.u, x.v, cw);
            }
            ++count;
        }
        // Fewer than two crossings cannot cut a circle, so it stays whole.
        if (count < 2 || !IsFinite(lower) || !IsFinite(upper)) return;
        arc.start = DMV->AddVertex(lower);
        arc.end = DMV->AddVertex(upper);
    } else {
        const double a0 = arc.GetAngle(1), a1 = arc.GetAngle(2);
        // atan2 gives angles in (−π, π], and adding 2π puts the pick at or above a0. A sweep from
        // 1.0 to 3.0 with a pick at −2.0 gives tp≈4.28, beyond a1, and the test below moves it to
        // a1 because 1.28 is less than 3.0.
        double tp = thetaPick < a0 ? thetaPick + kTwoPi : thetaPick;
        // A pick off the sweep belongs to the nearer end; raised past it, every crossing would
        // read as lying below the pick and the arc would grow.
        if (tp > a1) tp = tp - a1 <= a0 + kTwoPi - tp ? a1 : a0;
        // As in TrimLine, a and b close in on the pick from the two ends of the sweep.
        double a = a0, b = a1;
        for (const Crossing& x : crossings) {
            double theta = angleOf(x);
            // The tolerance keeps a crossing just below a0 from being sent a whole turn round; the
            // end test then drops it.
            if (theta < a0 - kEndTolerance) theta += kTwoPi;
            // A crossing at an end cuts nothing off.
            if (std::fabs(theta - a0) <= kEndTolerance || std::fabs(theta - a1) <= kEndTolerance) continue;
            if (theta < tp && theta >= a) {
                a = theta;
                FromPlane(lower, ax, x.u, x.v, cw);
                lowerFound = true;
            }
            if (theta >= tp && theta <= b) {
                b = theta;
                FromPlane(upper, ax, x.u, x.v, cw);
                upperFound = true;
            }
        }
        // With no crossing inside the sweep, the arc is left unchanged.
        if (!lowerFound && !upperFound) return;
        if (!IsFinite(lower) || !IsFinite(upper)) return;
        // With crossings on both sides, a new arc is added from the old start to the lower
        // crossing, and this arc now starts at the upper crossing, so the middle is removed. With
        // one side only, just the start or the end moves.
        if (lowerFound && upperFound) {
            const double centre[3] = {arc.centre->x, arc.centre->y, arc.centre->z};
            const double start[3] = {arc.start->x, arc.start->y, arc.start->z};
            const float colour[3] = {arc.colour->r, arc.colour->g, arc.colour->b};
            // When the pick's selected flag is 0, the new arc is appended to SelectedArcs and so
            // cuts later picks.
            const bool cuttingEdge = EngineSelData.selected == 0;
            DMV->AddArc(centre, start, lower, ax.w, colour, nullptr);
            if (cuttingEdge) {
                const int added = DMV->arcs.GetCount() - 1;
                SelectedArcs->push_back(added);
                DMV->arcAttrs[added].state = 2;
            }
            arc.start = DMV->AddVertex(upper);
        } else if (upperFound) {
            arc.start = DMV->AddVertex(upper);
        } else {
            arc.end = DMV->AddVertex(lower);
        }
    }
    DMV->PurgeVertices();
}
