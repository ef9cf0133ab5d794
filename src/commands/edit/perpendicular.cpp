// The perpendicular command: a line from a given point to its foot on a picked line, or to the
// nearest point of a picked circle or arc along the radius.
#include <cmath>

#include <wx/intl.h>

#include "commands/edit/edit_geometry.h"
#include "document/document_state.h"
#include "engine/cmd_engine.h"
#include "model/group.h"
#include "model/line_data.h"

using namespace edit_geometry;

// Step 0 asks for the point and Step 1 takes it; any later step waits for the line or circle/arc
// to drop to.
void CmdEngine::CmdPerpendicular() {
    if (IsCancelInput()) {
        PrintHistory(_("**Cancel**"));
        ClearSelection();
        EndCommand();
        return;
    }
    if (Step == 0) {
        PrintHistory(CommandName);
        PromptText = _("pickpoint 1:");
        SetPrompt(PromptText);
        SetInputMode(4);
        Step = 1;
        return;
    }
    if (Step == 1) {
        if (HandleTransparent()) return;
        if (InputText == "setSelData") return;
        // Input that is not a point is dropped without a message, and the prompt stays as it is.
        if (!IsPointInput()) return;
        const double p[3] = {EngineCmdData.x, EngineCmdData.y, EngineCmdData.z};
        RubberBand->x = p[0], RubberBand->y = p[1], RubberBand->z = p[2];
        RubberBand->Shown = 1;
        *BandBaseColour = *CurrentColour;
        // The point is kept in three places: as the rubber band's anchor, as the grip base, and in
        // LastPoint, which PerpendicularTo reads.
        GripBasePoint->x = p[0], GripBasePoint->y = p[1], GripBasePoint->z = p[2];
        GripBasePoint->GripBaseSet = 1;
        LastPoint[0] = p[0], LastPoint[1] = p[1], LastPoint[2] = p[2];
        LastColour[0] = CurrentColour->r, LastColour[1] = CurrentColour->g, LastColour[2] = CurrentColour->b;
        PromptText = _("Select line or circle/arc:");
        SetPrompt(PromptText);
        SetInputMode(5);
        Step = 2;
        return;
    }
    // Every step after 1 lands here, and a selection finishes the command.
    if (InputText == "setSelData") {
        PerpendicularTo();
        return;
    }
    if (InputText == "setCmdData") {
        PrintHistory(_("Data reject"));
        return;
    }
    PrintHistory(InputText);
    PrintHistory(_("**Secondary Command not found**"));
}

// Builds the line from LastPoint to the dropped end, coloured from BandBaseColour (the colour at
// the first pick) to the current colour. The command ends whether a line is added or refused.
void CmdEngine::PerpendicularTo() {
    const PlaneAxes ax = ViewPlaneAxes();
    const double g[3] = {LastPoint[0], LastPoint[1], LastPoint[2]};
    auto refuse = [this](const wxString& message) {
        PrintHistory(message);
        ClearSelection();
        EndCommand();
    };
    double end[3];
    const int index = EngineSelData.index;
    // Kinds 1 and 7 are the selection codes for lines and arcs; an index outside its list is
    // refused like any other item.
    if (EngineSelData.kind == 1 && index >= 0 && index < DMV->lines.GetCount()) {
        const Line& line = DMV->lines[index];
        const double du = U(*line.v2, ax) - U(*line.v1, ax), dv = V(*line.v2, ax) - V(*line.v1, ax);
        const double length2 = du * du + dv * dv;
        if (length2 == 0) {
            refuse(_("Selection not valid"));
            return;
        }
        // s scales the line's in-plane normal (-dv, du) so that G plus s times the normal lands on
        // the line. Example: ends (0,0) and (10,0) with G = (3,4) give s = (0 - 10*4)/100 = -0.4,
        // so F = (3 - 0, 4 + 10*(-0.4)) = (3,0), at the level of the first end.
        const double s = (dv * (g[ax.u] - U(*line.v1, ax)) - du * (g[ax.v] - V(*line.v1, ax))) / length2;
        FromPlane(end, ax, g[ax.u] - dv * s, g[ax.v] + du * s, W(*line.v1, ax));
        // Crossing the picked line along G->F agrees with F at the line's level; off it the
        // crossing is refused and F stays.
        LineData toFoot, picked;
        toFoot.SetP1(g);
        toFoot.SetP2(end);
        picked.SetP1(line.v1->x, line.v1->y, line.v1->z);
        picked.SetP2(line.v2->x, line.v2->y, line.v2->z);
        double out[2];
        // out[0] is used as the fraction of the way along G->F.
        if (toFoot.Intersect2D(out, picked, ax.w) == 0 && std::isfinite(out[0]))
            for (int k = 0; k < 3; ++k) end[k] = g[k] + out[0] * (end[k] - g[k]);
    } else if (EngineSelData.kind == 7 && index >= 0 && index < DMV->arcs.GetCount()) {
        Arc& arc = DMV->arcs[index];
        const double cu = U(*arc.centre, ax), cv = V(*arc.centre, ax);
        // The radius runs in the arc's plane, so the arc and the point must both share the view's
        // plane and level.
        if (arc.GetPlane() != ax.w || g[ax.w] != W(*arc.centre, ax)) {
            refuse(_("Error - It is not the same plane"));
            return;
        }
        if (arc.GetRadius2() == 0) {
            refuse(_("Selection not valid"));
            return;
        }
        const double k[3] = {EngineSelData.x, EngineSelData.y, EngineSelData.z};
        // From the centre every radius is perpendicular, so the direction towards the selection's
        // pick point is used.
        if (g[ax.u] == cu && g[ax.v] == cv) {
            arc.PointAtAngle(end, std::atan2(k[ax.v] - cv, k[ax.u] - cu));
        } else {
            // The two points where the line from G through the centre meets the circle.
            Vertex from, to;
            vertex_coords::FromArray(from, g);
            to = *arc.centre;
            Line radial;
            radial.v1 = &from;
            radial.v2 = &to;
            double out[2];
            // out holds the two parameters along G->centre at which that line meets the circle.
            // Example: centre (0,0), radius 5 and G = (10,0) give 0.5 and 1.5, that is, the points
            // (5,0) and (-5,0).
            if (arc.IntersectLine(out, radial, ax.w) != 0) {
                refuse(_("Selection not valid"));
                return;
            }
            double s1[3], s2[3];
            for (int c = 0; c < 3; ++c) {
                const double gc = g[c], cc = vertex_coords::Get(to, c);
                s1[c] = gc + out[0] * (cc - gc);
                s2[c] = gc + out[1] * (cc - gc);
            }
            auto nearK = [&](const double p[3]) { return std::hypot(p[ax.u] - k[ax.u], p[ax.v] - k[ax.v]); };
            // The crossing nearer the selection's pick point wins, measured in the plane.
            const double* chosen = nearK(s1) < nearK(s2) ? s1 : s2;
            if (!arc.IsCircle()) {
                const bool on1 = arc.ContainsAngle(s1), on2 = arc.ContainsAngle(s2);
                // On an open arc, a crossing off its span loses to one on it. When both or neither
                // lie on it, the nearer one stays.
                if (on1 != on2) chosen = on1 ? s1 : s2;
            }
            for (int c = 0; c < 3; ++c) end[c] = chosen[c];
        }
    } else {
        refuse(_("Selection not valid"));
        return;
    }
    // Non-finite ends from extreme coordinates add nothing.
    if (!IsFinite(end) || !IsFinite(g)) {
        refuse(_("Selection not valid"));
        return;
    }
    {
        LineData line;
        line.SetP1(g);
        line.SetP2(end);
        line.SetColour1(BandBaseColour->r, BandBaseColour->g, BandBaseColour->b);
        line.SetColour2(CurrentColour->r, CurrentColour->g, CurrentColour->b);
        DMV->AddLine(line);
    }
    ClearSelection();
    EndCommand();
}
