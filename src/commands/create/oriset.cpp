// The origin-offset command: a picked point becomes the origin of the shown coordinates while
// every stored coordinate moves the other way, so nothing appears to move.
#include <cmath>

#include <wx/intl.h>

#include "engine/cmd_engine.h"
#include "model/group.h"
#include "model/group_store.h"
#include "model/number_text.h"

void CmdEngine::CmdOriginOffset() {
    if (IsCancelInput()) {
        PrintHistory(_("**Cancel**"));
        EndCommand();
        return;
    }
    if (Step == 0) {
        PrintHistory(_("--Origin Offset--"));
        PromptText = FormatNumbers(_("<Current offset %lf,%lf,%lf> pickpoint:"),
                                   {OriginOffset[0], OriginOffset[1], OriginOffset[2]});
        SetPrompt(PromptText);
        SetInputMode(4);
        Step = 1;
        return;
    }
    if (HandleTransparent()) return;
    if (InputText == "setSelData") return;
    if (!IsPointInput()) return;
    const double v[3] = {EngineCmdData.x, EngineCmdData.y, EngineCmdData.z};
    for (int axis = 0; axis < 3; ++axis) {
        if (!std::isfinite(v[axis]) || !std::isfinite(OriginOffset[axis] + v[axis])) {
            PrintHistory(_("Data reject"));
            return;
        }
    }
    const double back[3] = {-v[0], -v[1], -v[2]};
    if (v[0] != 0 || v[1] != 0 || v[2] != 0) {
        for (int axis = 0; axis < 3; ++axis) OriginOffset[axis] += v[axis];
        DMV->MoveCopy(back, nullptr, nullptr, nullptr, nullptr, 0, 0);
        if (!*GroupEditFlag) {
            // Only the roots carry the move; a stale mark on a child would move it twice.
            AGrn->SetTransformTarget(0, nullptr, 0);
            AGrn->SetTransformTarget(1, nullptr, 1);
            AGrn->MoveGroups(nullptr, back, 0);
            AGrn->SetTransformTarget(0, nullptr, 0);
        }
    }
    // Ends by itself, without the rest of the idle reset.
    Running = 0;
    InputText = "BlankCommand";
    SetPrompt(_("Command:"));
    SetInputMode(5);
    Step = 0;
}
