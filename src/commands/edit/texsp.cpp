// Spherical texture map: the selected triangles' texture coordinates taken from their corner
// normals, times a scale.
#include <cmath>

#include <wx/intl.h>

#include "document/document_state.h"
#include "engine/cmd_engine.h"
#include "model/group.h"
#include "model/number_text.h"

void CmdEngine::CmdTexSp() {
    if (TransparentMode == 0 && (InputText == _("**Cancel**") || InputText == "MouseRButton")) {
        PrintHistory(_("**Cancel**"));
        EndCommand();
        return;
    }
    auto mainPrompt = [this] {
        PromptText = FormatNumbers(_("Texture Spherify [Scale<%lf>]:"), {TexSpScale});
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
        PrintHistory(_("--Texture Spherify--"));
        mainPrompt();
        return;
    }
    if (HandleTransparent()) return;
    if (Step == 3) {
        if (InputText != "setCmdData") {
            IgnoreOrNotFound();
            return;
        }
        if (EngineCmdData.kind != 2 || !std::isfinite(EngineCmdData.x)) {
            PrintHistory(_("Data reject"));
            return;
        }
        TexSpScale = EngineCmdData.x;
        mainPrompt();
        return;
    }
    // A pick is none of a word, a point or a number: it does not end the command.
    if (InputText == "setSelData") return;
    if (IsOption(wxTRANSLATE("S"), wxTRANSLATE("s"))) {
        PromptText = FormatNumbers(_("Scale <%lf>:"), {TexSpScale});
        SetPrompt(PromptText);
        Step = 3;
        return;
    }
    if (InputText.empty() && !DMV->ApplySphericalTexture(*SelectedTriangles, TexSpScale))
        PrintHistory(_("**Error** texture coordinates out of range"));
    DMV->PurgeTexCoords();
    EndCommand();
}
