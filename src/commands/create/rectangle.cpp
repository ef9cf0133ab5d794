// The rectangle command: four lines outlining the axis-aligned rectangle spanned by two opposite
// corners in the plane of the viewport under the mouse.
#include <wx/intl.h>

#include "document/document_state.h"
#include "engine/cmd_engine.h"
#include "model/group.h"
#include "model/line_data.h"
#include "model/plane_axes.h"
#include "model/point_ops.h"

void CmdEngine::CmdRectangle() {
    if (TransparentMode == 0) {
        const bool cancelWord = InputText == _("**Cancel**");
        if (cancelWord || InputText == "MouseRButton") {
            PrintHistory(_("**Cancel**"));
            // The typed cancel lets the selection go; the right button keeps it.
            if (cancelWord) ClearSelection();
            EndCommand();
            return;
        }
    }
    if (Step == 0) {
        PrintHistory(CommandName);
        PromptText = _("Specify first corner:");
        SetPrompt(PromptText);
        SetInputMode(4);
        Step = 1;
        return;
    }
    if (HandleTransparent()) return;
    if (InputText == "setSelData") return;

    if (Step == 1) {
        double p[3];
        if (!TakePoint(nullptr, false, p)) return;
        RubberBand->x = p[0], RubberBand->y = p[1], RubberBand->z = p[2];
        RubberBand->Shown = 2;
        *BandBaseColour = *CurrentColour;
        PromptText = _("Specify second corner:");
        SetPrompt(PromptText);
        Step = 2;
        return;
    }

    const PlaneAxes ax = AxesOfPlane(MousePlane());
    const double p[3] = {RubberBand->x, RubberBand->y, RubberBand->z};
    double q[3];
    if (InputText == "setCmdData" && EngineCmdData.kind == 2) {
        if (Document->OrthoOn) {
            PrintHistory(_("Error: Ortho activated"));
            return;
        }
        // A number is the side of a square towards +a and +b.
        for (int i = 0; i < 3; ++i) q[i] = p[i];
        q[ax.u] += EngineCmdData.x;
        q[ax.v] += EngineCmdData.x;
        if (!point_ops::IsFinite(q)) {
            PrintHistory(_("Data reject"));
            return;
        }
    } else if (!TakePoint(p, false, q)) {
        return;
    }
    // No width or no height would give lines of length 0 or the same line twice.
    if (q[ax.u] == p[ax.u] || q[ax.v] == p[ax.v]) {
        PrintHistory(_("Data reject"));
        return;
    }
    RubberBand->x = q[0], RubberBand->y = q[1], RubberBand->z = q[2];
    double r[3], s[3];
    for (int i = 0; i < 3; ++i) r[i] = s[i] = p[i];
    r[ax.u] = q[ax.u];
    s[ax.v] = q[ax.v];
    LineData side;
    side.SetColour1(CurrentColour->r, CurrentColour->g, CurrentColour->b);
    side.SetColour2(CurrentColour->r, CurrentColour->g, CurrentColour->b);
    const double* ends[4][2] = {{p, r}, {p, s}, {s, q}, {r, q}};
    for (const auto& e : ends) {
        side.SetP1(e[0]);
        side.SetP2(e[1]);
        DMV->AddLine(side);
    }
    EndCommand();
}
