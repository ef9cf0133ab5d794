// The arc command: one arc through three points, by centre, start and end (or included angle),
// or by start, end and radius (or included angle). Arcs run counter-clockwise from start to end; one
// through three points starts at the first or the third point, whichever makes it pass the second.
#include <cmath>

#include <wx/intl.h>

#include "document/document_state.h"
#include "engine/cmd_engine.h"
#include "model/group.h"
#include "model/plane_axes.h"
#include "model/point_ops.h"
#include "view/rubber_band.h"

namespace {

// Values kept in SubMode to record which way the arc is being entered. Step 0 sets ThreePoints,
// "C" sets CentreStartEnd, "E" sets StartEndRadius, and "A" at step 9 switches that to
// StartEndAngle. The ArcBandKind set at steps 2, 5, 8 and 9 takes the same number as the matching
// value.
enum Variant { ThreePoints = 5, CentreStartEnd = 6, StartEndAngle = 7, StartEndRadius = 8 };

// Used only to turn entered degrees into radians.
constexpr double kPi = 3.14159265358979323846;

using point_ops::Copy;

// Only the two in-plane coordinates are compared, and they must match exactly, so points that
// differ only along the normal count as the same.
bool SameInPlane(const double p[3], const double q[3], const PlaneAxes& ax) {
    return p[ax.u] == q[ax.u] && p[ax.v] == q[ax.v];
}

// The centre from in-plane coordinates and a normal coordinate; false when it overflowed or the
// radius to `on` does.
bool MakeCentre(const PlaneCentre& pc, double level, const double on[3], const PlaneAxes& ax, double out[3]) {
    out[ax.u] = pc.a, out[ax.v] = pc.b, out[ax.w] = level;
    // Only the in-plane offset from `on` enters the radius check; its normal coordinate is
    // ignored.
    const double du = on[ax.u] - pc.a, dv = on[ax.v] - pc.b;
    return point_ops::IsFinite(out) && std::isfinite(du * du + dv * dv);
}

}  // namespace

// Each input event makes one call, and Step says which prompt is being answered: 1 start or C, 2
// second point or E, 3 end of a three-point arc, 4 centre, 5 start, 6 end or A, 7 angle, 8 end, 9
// radius or A, 10 angle. Whenever an input is refused, Step is left alone, so the same prompt
// waits for the next input.
void CmdEngine::CmdArc() {
    // A cancel at any step clears the selection and ends the command.
    if (IsCancelInput()) {
        PrintHistory(_("**Cancel**"));
        ClearSelection();
        EndCommand();
        return;
    }
    if (Step == 0) {
        PrintHistory(CommandName);
        PromptText = _("Specify start point of arc or [Center]:");
        SetPrompt(PromptText);
        SetInputMode(4);
        SubMode = ThreePoints;
        Step = 1;
        return;
    }
    // Input taken by HandleTransparent ends this call, and selection data is ignored at every step
    // below.
    if (HandleTransparent()) return;
    if (InputText == "setSelData") return;

    const int plane = MousePlane();
    const PlaneAxes ax = AxesOfPlane(plane);
    const float colour[3] = {CurrentColour->r, CurrentColour->g, CurrentColour->b};
    // Both are read from the rubber band at the start of each call. From step 2 on, `second` (the
    // band's second point) holds the arc's start. `base` holds whatever the last step put there:
    // the middle point at step 3, the centre at step 6, the end at steps 9 and 10.
    const double base[3] = {RubberBand->x, RubberBand->y, RubberBand->z};
    const double second[3] = {RubberBand->x2, RubberBand->y2, RubberBand->z2};
    auto setBase = [this](const double p[3]) { RubberBand->x = p[0], RubberBand->y = p[1], RubberBand->z = p[2]; };
    auto setGrip = [this](const double p[3]) {
        GripBasePoint->x = p[0], GripBasePoint->y = p[1], GripBasePoint->z = p[2];
    };
    auto prompt = [this](const wxString& text) {
        PromptText = text;
        SetPrompt(PromptText);
    };
    auto reject = [this] { PrintHistory(_("Data reject")); };
    // This is the Angle option, honoured only at steps 6 and 9.
    const bool angleWord = InputText == _("a") || InputText == _("A");

    switch (Step) {
        case 1: {
            if (InputText == _("c") || InputText == _("C")) {
                prompt(_("Specify center point of arc:"));
                Step = 4;
                return;
            }
            double p[3];
            // TakePoint gets no base point here, so relative input has nothing to be measured
            // from.
            if (!TakePoint(nullptr, false, p)) return;
            setBase(p);
            // Both band points go on the start: the second point keeps it for every later step,
            // while `base` moves on.
            RubberBand->x2 = p[0], RubberBand->y2 = p[1], RubberBand->z2 = p[2];
            RubberBand->Shown = 1;
            *BandBaseColour = *CurrentColour;
            *BandSecondColour = *CurrentColour;
            setGrip(p);
            prompt(_("Specify second point of arc or [End]:"));
            RubberBand->SecondShown = 1;
            Step = 2;
            return;
        }
        case 2: {
            // In this branch `base` is still the start, so step 8 measures the end relative to the
            // start.
            if (InputText == _("e") || InputText == _("E")) {
                prompt(_("Specify end point of arc:"));
                SubMode = StartEndRadius;
                Step = 8;
                return;
            }
            double p[3];
            // The middle point is taken relative to the start, then becomes `base`, while `second`
            // keeps the start.
            if (!TakePoint(base, false, p)) return;
            setBase(p);
            setGrip(p);
            ArcBand->ArcBandKind = 5;
            prompt(_("Specify end point of arc:"));
            Step = 3;
            return;
        }
        case 3: {
            double end[3];
            if (!TakePoint(base, false, end)) return;
            // These are the in-plane vectors from the start to the middle point and from the start
            // to the end. A zero cross product means the three points lie on one line. For
            // example, with start (0,0), middle (1,1) and end (2,2) it is 1·2 − 1·2 = 0. Unlike
            // the other refusals, this one ends the command.
            const double a1 = base[ax.u] - second[ax.u], b1 = base[ax.v] - second[ax.v];
            const double a2 = end[ax.u] - second[ax.u], b2 = end[ax.v] - second[ax.v];
            if (a1 * b2 - b1 * a2 == 0) {
                // Three points on one line: no arc passes through them.
                PrintHistory(_("Error"));
                EndCommand();
                return;
            }
            // The start and end passed to AddArc come from the result, not from the order in which
            // the points were entered.
            const auto arc = ArcThroughThreePoints(second, base, end, plane);
            double centre[3];
            // The centre's normal coordinate is taken from the end point.
            if (!arc || !MakeCentre({arc->centre[ax.u], arc->centre[ax.v]}, end[ax.w], end, ax, centre)) {
                reject();
                return;
            }
            DMV->AddArc(centre, arc->start, arc->end, plane, colour, nullptr);
            EndCommand();
            return;
        }
        case 4: {
            double c[3];
            // Relative input is measured from the rubber band's current first point, which is
            // whatever it held when "C" was typed at step 1.
            if (!TakePoint(base, false, c)) return;
            setBase(c);
            RubberBand->Shown = 1;
            *BandBaseColour = *CurrentColour;
            setGrip(c);
            // The centre is kept in LastPoint for steps 5 to 7, because the band's points are
            // rewritten there.
            Copy(c, LastPoint);
            SubMode = CentreStartEnd;
            prompt(_("Specify start point of arc:"));
            Step = 5;
            return;
        }
        case 5: {
            const double* centre = LastPoint;
            double s[3];
            if (!TakePoint(centre, false, s)) return;
            const double du = s[ax.u] - centre[ax.u], dv = s[ax.v] - centre[ax.v];
            // A start on the centre leaves a radius of 0.
            if (SameInPlane(s, centre, ax) || !std::isfinite(du * du + dv * dv)) {
                reject();
                return;
            }
            // The start goes into the band's second point, so steps 6 and 7 read it as `second`,
            // and the first point goes back on the centre.
            RubberBand->x2 = s[0], RubberBand->y2 = s[1], RubberBand->z2 = s[2];
            *BandSecondColour = *CurrentColour;
            setBase(centre);
            setGrip(centre);
            RubberBand->SecondShown = 1;
            ArcBand->ArcBandKind = 6;
            prompt(_("Specify end point of arc:[Angle]"));
            Step = 6;
            return;
        }
        case 6:
        case 7: {
            const double* centre = LastPoint;
            double phi = 0;
            if (Step == 6) {
                if (angleWord) {
                    prompt(_("Specify Angle:"));
                    Step = 7;
                    return;
                }
                double q[3];
                if (!TakePoint(centre, false, q)) return;
                // An end in the start's own direction is the angle 0, which no arc spans.
                const double su = second[ax.u] - centre[ax.u], sv = second[ax.v] - centre[ax.v];
                const double qu = q[ax.u] - centre[ax.u], qv = q[ax.v] - centre[ax.v];
                // A cross product of zero alone is not enough to refuse. If the start direction is
                // (1,0), an end at (2,0) has dot product 2 and is refused, while an end at (−1,0)
                // has dot product −1 and gives a half-turn arc.
                if (su * qv - sv * qu == 0 && su * qu + sv * qv > 0) {
                    reject();
                    return;
                }
                // Only the direction of q is used; the end is put on the circle through the start,
                // so q's distance from the centre does not matter.
                phi = std::atan2(qv, qu);
            } else {
                // Step 7 accepts only entered data. Anything else is echoed and the angle is asked
                // for again.
                if (InputText != "setCmdData") {
                    PrintHistory(InputText);
                    PrintHistory(_("**Secondary Command not found**"));
                    return;
                }
                const double n = EngineCmdData.x;
                // A whole turn puts the end on the start: a circle or a sliver, not the arc asked.
                if (EngineCmdData.kind != 2 || std::fmod(n, 360.0) == 0) {
                    reject();
                    return;
                }
                // The angle is added to the start's own direction, so a positive angle goes
                // counter-clockwise. With the start at angle 0 and n = 90, phi is π/2.
                phi = std::atan2(second[ax.v] - centre[ax.v], second[ax.u] - centre[ax.u]) + n * kPi / 180;
            }
            // The radius is the start's distance from the centre, and the end keeps the centre's
            // normal coordinate.
            const double r = std::hypot(second[ax.u] - centre[ax.u], second[ax.v] - centre[ax.v]);
            double end[3];
            end[ax.u] = centre[ax.u] + r * std::cos(phi);
            end[ax.v] = centre[ax.v] + r * std::sin(phi);
            end[ax.w] = centre[ax.w];
            // This also refuses an angle so small that the computed end rounds onto the start.
            if (!point_ops::IsFinite(end) || SameInPlane(end, second, ax)) {
                reject();
                return;
            }
            DMV->AddArc(centre, second, end, plane, colour, nullptr);
            EndCommand();
            return;
        }
        case 8: {
            double e[3];
            if (!TakePoint(base, false, e)) return;
            // An end on the start leaves no chord to build on.
            if (SameInPlane(e, second, ax)) {
                reject();
                return;
            }
            setBase(e);
            setGrip(e);
            // From here `base` holds the end, and `second` still holds the start.
            ArcBand->ArcBandKind = 8;
            prompt(_("Specify radius of arc or [Angle]:"));
            Step = 9;
            return;
        }
        case 9:
        case 10: {
            // "A" is honoured only at step 9. At step 10 it falls through to the data check and is
            // echoed as unknown.
            if (Step == 9 && angleWord) {
                prompt(_("Specify Angle:"));
                ArcBand->ArcBandKind = 7;
                SubMode = StartEndAngle;
                Step = 10;
                return;
            }
            if (InputText != "setCmdData") {
                PrintHistory(InputText);
                PrintHistory(_("**Secondary Command not found**"));
                return;
            }
            // Kind 0 is an absolute point, turned into an offset from the end. Kind 1 is an offset
            // taken as it is. Kind 2 is a number in x, which fills only da. For example, the
            // number 5 gives da = 5, db = 0 and a squared radius of 25. Any other kind is refused.
            const double given[3] = {EngineCmdData.x, EngineCmdData.y, EngineCmdData.z};
            double da = 0, db = 0;
            switch (EngineCmdData.kind) {
                case 0: da = given[ax.u] - base[ax.u], db = given[ax.v] - base[ax.v]; break;
                case 1: da = given[ax.u], db = given[ax.v]; break;
                case 2: da = given[0]; break;
                default: reject(); return;
            }
            std::optional<PlaneCentre> pc;
            if (Step == 9) {
                // The squared radius is passed in. At step 10 a point or offset gives its
                // direction as the angle.
                pc = ArcCentreByRadius(second[ax.u], second[ax.v], base[ax.u], base[ax.v], da * da + db * db);
            } else {
                const bool whole = EngineCmdData.kind == 2 && std::fmod(given[0], 360.0) == 0;
                // Degrees become radians, and a negative angle gets a whole turn added. For
                // example, −90 becomes 3π/2.
                double theta = EngineCmdData.kind == 2 ? given[0] * kPi / 180 : std::atan2(db, da);
                if (theta < 0) theta += 2 * kPi;
                // No angle of 0 or a whole turn has a centre.
                if (!whole) pc = ArcCentreByAngle(second[ax.u], second[ax.v], base[ax.u], base[ax.v], theta);
            }
            double centre[3];
            // The centre takes the end's normal coordinate.
            if (!pc || !MakeCentre(*pc, base[ax.w], base, ax, centre)) {
                reject();
                return;
            }
            // The arc runs from the start in `second` to the end in `base`.
            DMV->AddArc(centre, second, base, plane, colour, nullptr);
            EndCommand();
            return;
        }
        default:
            return;
    }
}
