// The polygon command: a regular polygon of lines about a centre through one corner, with a
// remembered number of sides, in the plane of the viewport under the mouse.
#include <cmath>

#include <wx/intl.h>

#include "document/document_state.h"
#include "engine/cmd_engine.h"
#include "model/group.h"
#include "model/plane_axes.h"
#include "model/point_ops.h"

namespace {

// More sides than a circle is ever drawn with would only make lines nobody can see apart.
constexpr int kMaxPolygonSides = 4096;

}  // namespace

void CmdEngine::CmdPolygon() {
    auto radiusPrompt = [this] {
        PromptText = wxString::Format(_("Specify radius [Segments<%d>]:"), PolygonSegments);
        SetPrompt(PromptText);
    };
    if (TransparentMode == 0) {
        const bool cancelWord = InputText == _("**Cancel**");
        if (cancelWord || (InputText == "MouseRButton" && Step <= 2)) {
            PrintHistory(_("**Cancel**"));
            // The typed cancel lets the selection go; the right button keeps it.
            if (cancelWord) ClearSelection();
            EndCommand();
            return;
        }
    }
    if (Step == 0) {
        PrintHistory(CommandName);
        PromptText = _("Specify center:");
        SetPrompt(PromptText);
        SetInputMode(4);
        Step = 1;
        return;
    }
    if (HandleTransparent()) return;
    if (InputText == "setSelData") return;

    if (Step == 1) {
        double c[3];
        if (!TakePoint(nullptr, false, c)) return;
        RubberBand->x = c[0], RubberBand->y = c[1], RubberBand->z = c[2];
        RubberBand->Shown = 1;
        for (int i = 0; i < 3; ++i) LastPoint[i] = c[i];
        *BandBaseColour = *CurrentColour;
        Document->PreviewParam = PolygonSegments;
        Document->RubberBandKind = 4;
        radiusPrompt();
        Step = 2;
        return;
    }

    if (Step == 3) {
        if (InputText.empty() || InputText == "MouseRButton") {
            radiusPrompt();
            Step = 2;
            return;
        }
        if (InputText != "setCmdData") {
            PrintHistory(InputText);
            PrintHistory(_("**Secondary Command not found**"));
            return;
        }
        if (EngineCmdData.kind != 2) return;
        const double n = EngineCmdData.x;
        if (n >= 3 && n < kMaxPolygonSides + 1) {
            PolygonSegments = static_cast<int32_t>(n);
            Document->PreviewParam = PolygonSegments;
        } else {
            PrintHistory(_("Data reject"));
        }
        radiusPrompt();
        Step = 2;
        return;
    }

    if (InputText == _("s") || InputText == _("S")) {
        PromptText = wxString::Format(_("Poly Segments<%d>:"), PolygonSegments);
        SetPrompt(PromptText);
        Step = 3;
        return;
    }
    const int plane = MousePlane();
    const PlaneAxes ax = AxesOfPlane(plane);
    const double* centre = LastPoint;
    double corner[3];
    if (InputText == "setCmdData" && EngineCmdData.kind == 2) {
        const double n = EngineCmdData.x;
        if (OrthoPoint(centre, n, corner)) {
            corner[ax.w] = centre[ax.w];
        } else {
            for (int i = 0; i < 3; ++i) corner[i] = centre[i];
            corner[ax.u] += n;
        }
    } else if (!TakePoint(centre, false, corner)) {
        return;
    }
    // The corners lie at the corner's normal coordinate.
    double level[3] = {centre[0], centre[1], centre[2]};
    level[ax.w] = corner[ax.w];
    const double du = corner[ax.u] - centre[ax.u], dv = corner[ax.v] - centre[ax.v];
    // A corner on the centre would give lines of length 0.
    if (!point_ops::IsFinite(corner) || !std::isfinite(du * du + dv * dv) || !(du * du + dv * dv > 0)) {
        PrintHistory(_("Data reject"));
        return;
    }
    RubberBand->Shown = 0;
    const float colour[3] = {CurrentColour->r, CurrentColour->g, CurrentColour->b};
    DMV->AddCircleSegments(level, corner, colour, PolygonSegments, plane);
    EndCommand();
}
