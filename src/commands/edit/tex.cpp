// Planar texture projection: the selected triangles' texture coordinates projected from the
// working plane at an offset, with a scale for u and one for v.
#include <cmath>

#include <wx/intl.h>

#include "document/document_state.h"
#include "engine/cmd_engine.h"
#include "model/group.h"
#include "model/number_text.h"

// Drives a planar texture projection over the selected triangles. After checking that there is a
// selection, it waits at step 1 on an offset prompt; the U and V options open steps 2 and 3, which
// set TexScaleU or TexScaleV and return to step 1. A point, an empty entry or a right click ends
// the wait by calling ApplyPlanarTexture with the offset, both scales and the mouse plane.
// PreviewValues and PreviewKind pass the current scales to the preview while the command runs.
void CmdEngine::CmdTex() {
    if (TransparentMode == 0 && InputText == _("**Cancel**")) {
        PrintHistory(_("**Cancel**"));
        EndCommand();
        return;
    }
    auto offsetPrompt = [this] {
        PromptText = FormatNumbers(_("Texture pick offset [scaleU<%.4lf>/scaleV<%.4lf>]:"), {TexScaleU, TexScaleV});
        SetPrompt(PromptText);
        Step = 1;
    };
    if (Step == 0) {
        if (SelectedTriangles->empty()) {
            PrintHistory(CommandName);
            PrintHistory(_("Select triangles before enter this command"));
            EndCommand();
            return;
        }
        PrintHistory(_("--Proyect Texture--"));
        offsetPrompt();
        PreviewValues[0] = TexScaleU;
        PreviewValues[1] = TexScaleV;
        *PreviewKind = 11;
        SetInputMode(4);
        return;
    }
    if (HandleTransparent()) return;

    if (Step == 2 || Step == 3) {
        // An empty entry, or a right click at the U step, goes back to the offset prompt and
        // leaves the scale as it was.
        if (InputText.empty() || (Step == 2 && InputText == "MouseRButton")) {
            offsetPrompt();
            return;
        }
        if (InputText != "setCmdData") {
            IgnoreOrNotFound();
            return;
        }
        // A scale whose float is 0 or infinite would send every corner to infinity or NaN.
        const float value = static_cast<float>(EngineCmdData.x);
        if (EngineCmdData.kind != 2 || value == 0 || !std::isfinite(value)) {
            PrintHistory(_("Data reject"));
            return;
        }
        (Step == 2 ? TexScaleU : TexScaleV) = value;
        PreviewValues[Step == 2 ? 0 : 1] = value;
        offsetPrompt();
        return;
    }

    if (IsOption(wxTRANSLATE("U"), wxTRANSLATE("u"))) {
        PromptText = FormatNumbers(_("Texture Scale U<%.4lf>:"), {TexScaleU});
        SetPrompt(PromptText);
        Step = 2;
        return;
    }
    if (IsOption(wxTRANSLATE("v"), wxTRANSLATE("V"))) {
        PromptText = FormatNumbers(_("Texture Scale V<%.4lf>:"), {TexScaleV});
        SetPrompt(PromptText);
        Step = 3;
        return;
    }
    double offset[3] = {0, 0, 0};
    if (InputText == "setCmdData") {
        // Only data of kinds 0 and 1 gives an offset; other kinds are refused and the prompt stays
        // up.
        if (EngineCmdData.kind != 0 && EngineCmdData.kind != 1) {
            PrintHistory(_("Data reject"));
            return;
        }
        offset[0] = EngineCmdData.x, offset[1] = EngineCmdData.y, offset[2] = EngineCmdData.z;
    } else if (!InputText.empty() && InputText != "MouseRButton") {
        IgnoreOrNotFound();
        return;
    }
    const double scales[2] = {TexScaleU, TexScaleV};
    if (!DMV->ApplyPlanarTexture(*SelectedTriangles, offset, scales, MousePlane()))
        PrintHistory(_("**Error** texture coordinates out of range"));
    // The command ends whether or not the projection succeeded.
    EndCommand();
}
