// The circle command: one full circle by centre and radius or diameter, by the two ends of a
// diameter or through three points, in the plane of the viewport under the mouse.
#include <cmath>

#include <wx/intl.h>

#include "document/document_state.h"
#include "engine/cmd_engine.h"
#include "model/group.h"
#include "model/plane_axes.h"
#include "model/point_ops.h"
#include "view/rubber_band.h"

namespace {

// SubMode values for this command. Radius is set at step 0 and also means no variant has been
// chosen yet, so the 2P and 3P words are taken only while it holds. Diameter is reached only from
// Radius, by the "d" word at step 2.
enum Variant { Radius = 1, Diameter = 2, TwoPoints = 3, ThreePoints = 4 };

using point_ops::Copy;

}  // namespace

// Step 1 takes the first point: the centre, or the first end or first point. Step 2 takes the
// radius, the diameter or the second end, or the second of three points, which moves on to step 3.
// Each accepted circle is one arc whose start and end are the same point, after which the command
// ends.
void CmdEngine::CmdCircle() {
    if (IsCancelInput()) {
        PrintHistory(_("**Cancel**"));
        ClearSelection();
        EndCommand();
        return;
    }
    if (Step == 0) {
        PrintHistory(CommandName);
        PromptText = _("Specify center point for circle or [3P/2P]:");
        SetPrompt(PromptText);
        SetInputMode(4);
        SubMode = Radius;
        Step = 1;
        return;
    }
    if (HandleTransparent()) return;
    if (InputText == "setSelData") return;

    // ax.u and ax.v are the two coordinates the circle is worked in; ax.w is only copied across
    // from a point.
    const int plane = MousePlane();
    const PlaneAxes ax = AxesOfPlane(plane);
    const float colour[3] = {CurrentColour->r, CurrentColour->g, CurrentColour->b};

    if (Step == 1) {
        const bool two = InputText == _("2P") || InputText == _("2p");
        const bool three = InputText == _("3P") || InputText == _("3p");
        if (two || three) {
            // Once a variant is chosen the other word is ignored.
            if (SubMode != Radius) return;
            SubMode = two ? TwoPoints : ThreePoints;
            PromptText = two ? _("Specify first end point of circle diameter:") : _("Specify first point of circle:");
            SetPrompt(PromptText);
            return;
        }
        double p[3];
        // A false result means the input was not an accepted point; nothing changes and the step
        // waits.
        if (!TakePoint(nullptr, false, p)) return;
        // Both band ends start at the first point. In 3P, x2..z2 keep the first point while x..z
        // move to the second point at step 3, so step 3 reads them back as first and base.
        RubberBand->x = RubberBand->x2 = p[0];
        RubberBand->y = RubberBand->y2 = p[1];
        RubberBand->z = RubberBand->z2 = p[2];
        RubberBand->Shown = 1;
        *BandBaseColour = *CurrentColour;
        *BandSecondColour = *CurrentColour;
        GripBasePoint->x = p[0], GripBasePoint->y = p[1], GripBasePoint->z = p[2];
        Copy(p, LastPoint);
        LastColour[0] = colour[0], LastColour[1] = colour[1], LastColour[2] = colour[2];
        switch (SubMode) {
            case TwoPoints:
                PromptText = _("Specify second end point of circle diameter:");
                ArcBand->ArcBandKind = 3;
                break;
            case ThreePoints:
                PromptText = _("Specify second point of circle:");
                ArcBand->ArcBandKind = 3;
                RubberBand->SecondShown = 1;
                break;
            default:
                PromptText = _("Specify radius of circle or [Diameter]:");
                ArcBand->ArcBandKind = 1;
                break;
        }
        SetPrompt(PromptText);
        Step = 2;
        return;
    }

    // The band's first end: the centre or the first diameter end, or in 3P at step 3 the second
    // point.
    const double base[3] = {RubberBand->x, RubberBand->y, RubberBand->z};
    if (SubMode == ThreePoints) {
        double p[3];
        if (!TakePoint(base, false, p)) return;
        if (Step == 2) {
            RubberBand->x = p[0], RubberBand->y = p[1], RubberBand->z = p[2];
            ArcBand->ArcBandKind = 4;
            PromptText = _("Specify third point of circle:");
            SetPrompt(PromptText);
            Step = 3;
            return;
        }
        const double first[3] = {RubberBand->x2, RubberBand->y2, RubberBand->z2};
        // The centre of the circle through the first, second and third points, in plane
        // coordinates; its ax.w coordinate is taken from the third point.
        const auto pc = Circumcentre(first[ax.u], first[ax.v], base[ax.u], base[ax.v], p[ax.u], p[ax.v]);
        // Three points on one line make no circle: wait for another third point.
        if (!pc) {
            PrintHistory(_("Data reject"));
            return;
        }
        double centre[3];
        centre[ax.u] = pc->a, centre[ax.v] = pc->b, centre[ax.w] = p[ax.w];
        const double du = p[ax.u] - centre[ax.u], dv = p[ax.v] - centre[ax.v];
        // Catches a centre so far from the points that the squared radius overflows.
        if (!std::isfinite(du * du + dv * dv)) {
            PrintHistory(_("Data reject"));
            return;
        }
        DMV->AddArc(centre, p, p, plane, colour, nullptr);
        EndCommand();
        return;
    }

    // After Diameter is chosen, a second "d" falls through to the not-found branch.
    if (SubMode == Radius && (InputText == _("d") || InputText == _("D"))) {
        SubMode = Diameter;
        ArcBand->ArcBandKind = 2;
        PromptText = _("Specify Diameter of circle:");
        SetPrompt(PromptText);
        return;
    }
    if (InputText != "setCmdData") {
        PrintHistory(InputText);
        PrintHistory(_("**Secondary Command not found**"));
        return;
    }
    // The offset from the base point to the point, in the plane; a number runs along +a whatever
    // ortho says.
    const double given[3] = {EngineCmdData.x, EngineCmdData.y, EngineCmdData.z};
    double d[3] = {0, 0, 0};
    switch (EngineCmdData.kind) {
        case 0:
            d[ax.u] = given[ax.u] - base[ax.u];
            d[ax.v] = given[ax.v] - base[ax.v];
            break;
        case 1:
            d[ax.u] = given[ax.u];
            d[ax.v] = given[ax.v];
            break;
        case 2:
            d[ax.u] = given[0];
            break;
        default:
            PrintHistory(_("Data reject"));
            return;
    }
    double centre[3], start[3];
    Copy(base, centre);
    Copy(base, start);
    // Diameter with a typed 10: d[u] = 10 and share = 0.5, so start is base + 5 along u, radius 5.
    // TwoPoints with base (0,0) and a picked (4,0): start is (4,0) and centre is (2,0), radius 2.
    const double share = SubMode == Diameter ? 0.5 : 1.0;
    start[ax.u] += d[ax.u] * share;
    start[ax.v] += d[ax.v] * share;
    if (SubMode == TwoPoints) {
        centre[ax.u] += d[ax.u] / 2;
        centre[ax.v] += d[ax.v] / 2;
    }
    // A picked point is itself the start (the group puts it on the centre's plane).
    if (EngineCmdData.kind == 0 && SubMode != Diameter) Copy(given, start);
    const double du = start[ax.u] - centre[ax.u], dv = start[ax.v] - centre[ax.v];
    const double r2 = du * du + dv * dv;
    // A start on the centre is a circle of radius 0, one invisible point.
    if (!point_ops::IsFinite(start) || !point_ops::IsFinite(centre) || !std::isfinite(r2) || !(r2 > 0)) {
        PrintHistory(_("Data reject"));
        return;
    }
    DMV->AddArc(centre, start, start, plane, colour, nullptr);
    EndCommand();
}
