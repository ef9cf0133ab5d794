// Wrap texture: the selected triangles unfolded into texture space from the first edge of a
// picked start triangle, at a remembered scale and rotation.
#include <cmath>

#include <wx/intl.h>

#include "document/document_state.h"
#include "engine/cmd_engine.h"
#include "model/group.h"
#include "model/number_text.h"

// Unwraps the selected triangles into texture space, starting from one picked triangle. Step 1
// waits on a prompt showing WrapTexScale and WrapTexRotation; the S and R options open steps 3 and
// 2 to change them, and a triangle pick runs WrapTexture over the whole selection with the start's
// position in it, then ends the command. Both settings are engine members, so a later run starts
// from them.
void CmdEngine::CmdWrapTex() {
    if (IsCancelInput()) {
        PrintHistory(_("**Cancel**"));
        EndCommand();
        return;
    }
    auto mainPrompt = [this] {
        PromptText = FormatNumbers(_("Warp texture [Scale<%lf>/Rotation<%lf>] select start triangle:"),
                                   {WrapTexScale, WrapTexRotation});
        SetPrompt(PromptText);
        Step = 1;
    };
    if (Step == 0) {
        PrintHistory(_("--wraptex--"));
        if (SelectedTriangles->empty()) {
            PrintHistory(_("Select triangles before the Wrap command"));
            EndCommand();
            return;
        }
        mainPrompt();
        return;
    }
    if (HandleTransparent()) return;
    // Step 2 sets the rotation and step 3 the scale; only numbers are taken, and any other entry
    // leaves the step waiting.
    if (Step == 2 || Step == 3) {
        if (InputText != "setCmdData") {
            IgnoreOrNotFound();
            return;
        }
        if (EngineCmdData.kind != 2) {
            PrintHistory(_("Only numeric values are accepted"));
            return;
        }
        // A scale whose float is 0 or infinite lays every corner on one point or none.
        const float asFloat = static_cast<float>(EngineCmdData.x);
        if (Step == 3 && (asFloat == 0 || !std::isfinite(asFloat))) {
            PrintHistory(_("Data reject"));
            return;
        }
        // A rotation may be zero; only a value that overflows a float is refused.
        if (Step == 2 && !std::isfinite(asFloat)) {
            PrintHistory(_("Data reject"));
            return;
        }
        (Step == 3 ? WrapTexScale : WrapTexRotation) = EngineCmdData.x;
        mainPrompt();
        return;
    }
    if (IsOption(wxTRANSLATE("S"), wxTRANSLATE("s"))) {
        PromptText = FormatNumbers(_("Scale <%lf>:"), {WrapTexScale});
        SetPrompt(PromptText);
        Step = 3;
        return;
    }
    if (IsOption(wxTRANSLATE("R"), wxTRANSLATE("r"))) {
        PromptText = FormatNumbers(_("Rotation <%lf>:"), {WrapTexRotation});
        SetPrompt(PromptText);
        Step = 2;
        return;
    }
    if (InputText != "setSelData") {
        IgnoreOrNotFound();
        return;
    }
    const int start = EngineSelData.index;
    // Only kind 2 with an index inside the triangle table is taken; any other pick is ignored and
    // the prompt stays up.
    if (EngineSelData.kind != 2 || start < 0 || start >= DMV->triangles.GetCount()) return;
    // The start triangle stays selected and is the last entry of the list.
    if (EngineSelData.selected == 0) {
        SelectedTriangles->push_back(start);
        DMV->triangleAttrs[start].state = 2;
    }
    // The search runs from the end of the list and stops at 0 when nothing later matches.
    int startPos = static_cast<int>(SelectedTriangles->size()) - 1;
    while (startPos > 0 && (*SelectedTriangles)[static_cast<size_t>(startPos)] != start) --startPos;
    const int result = DMV->WrapTexture(*SelectedTriangles, startPos, WrapTexScale, WrapTexRotation);
    // Only results -1 and -2 are reported, and the command ends either way.
    if (result == -1) PrintHistory(_("**Error** start edge of zero length"));
    else if (result == -2) PrintHistory(_("**Error** texture coordinates out of range"));
    EndCommand();
}
