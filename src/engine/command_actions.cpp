// The action of every command code: the method that runs it and whether the dispatcher takes an
// undo level first. A code whose command is not built yet has no method; its words answer
// "Command not found" until the command joins this table.
#include <wx/intl.h>

#include "document/frame_events.h"
#include "engine/cmd_engine.h"

namespace {
// One more than the highest code, 69. Codes at or above it, or at or below 0, get the empty
// action.
constexpr int CodeCount = 70;
// Codes RunAction handles itself, before looking up the table.
constexpr int CancelCode = 3, RightButtonCode = 4, StrCode = 36, SlnCode = 37, ClearCode = 38;
}  // namespace

// The array is built once, on the first call. Slots not filled stay at their defaults: no method
// and no level.
const CmdEngine::Action& CmdEngine::ActionOf(int code) {
    static const std::array<Action, CodeCount> actions = [] {
        std::array<Action, CodeCount> a{};
        a[1] = {&CmdEngine::CmdLine, true};
        a[2] = {&CmdEngine::CmdTriangle, true};
        a[47] = {&CmdEngine::CmdArc, true};
        a[48] = {&CmdEngine::CmdCircle, true};
        a[49] = {&CmdEngine::CmdRectangle, true};
        a[53] = {&CmdEngine::CmdPolygon, true};
        // Undo works on the ring itself, so no level is taken before it.
        a[65] = {&CmdEngine::CmdUndo, false};
        // Commands defined in other files enter here, e.g. a[48] = {&CmdEngine::CmdCircle, true};
        a[9] = {&CmdEngine::CmdRotateView, false};
        a[10] = {&CmdEngine::CmdPan, false};
        a[11] = {&CmdEngine::CmdZoom, false};
        a[36] = {&CmdEngine::CmdStr, false};
        a[37] = {&CmdEngine::CmdSln, false};
        a[64] = {&CmdEngine::CmdPrintScalePick, false};
        // Editing commands.
        a[14] = {&CmdEngine::CmdErase, true};
        a[22] = {&CmdEngine::CmdExplode, true};
        a[23] = {&CmdEngine::CmdExplodeNoSnapLines, true};
        a[24] = {&CmdEngine::CmdSnapL, true};
        a[34] = {&CmdEngine::CmdFlip, true};
        a[35] = {&CmdEngine::CmdFlipQuad, true};
        a[39] = {&CmdEngine::CmdOffset, true};
        a[41] = {&CmdEngine::CmdFillet, true};
        a[54] = {&CmdEngine::CmdExtend, true};
        a[55] = {&CmdEngine::CmdTrim, true};
        a[56] = {&CmdEngine::CmdSwitch, true};
        a[57] = {&CmdEngine::CmdSlice, true};
        a[68] = {&CmdEngine::CmdPerpendicular, true};
        a[69] = {&CmdEngine::CmdTangL, true};
        a[5] = {&CmdEngine::CmdCamera, true};
        a[13] = {&CmdEngine::CmdBox, true};
        a[15] = {&CmdEngine::CmdSphere, true};
        a[45] = {&CmdEngine::CmdText, true};
        a[46] = {&CmdEngine::CmdArray, true};
        a[33] = {&CmdEngine::CmdExtrude, true};
        a[59] = {&CmdEngine::CmdRevolve, true};
        a[67] = {&CmdEngine::CmdRegion, true};
        a[21] = {&CmdEngine::CmdGroup, true};
        a[25] = {&CmdEngine::CmdGroupEdit, true};
        a[19] = {&CmdEngine::CmdLink, true};
        a[44] = {&CmdEngine::CmdUnlink, true};
        a[26] = {&CmdEngine::CmdBlock, true};
        a[42] = {&CmdEngine::CmdJBlock, true};
        a[27] = {&CmdEngine::CmdRmBlock, true};
        a[43] = {&CmdEngine::CmdRemoveSelBlock, true};
        a[62] = {&CmdEngine::CmdOriginOffset, true};
        a[50] = {&CmdEngine::CmdArea, true};
        // dist is the only command in its group that takes no level before it runs.
        a[40] = {&CmdEngine::CmdDistance, false};
        a[51] = {&CmdEngine::CmdDimAngle, true};
        a[52] = {&CmdEngine::CmdDimLength, true};
        a[7] = {&CmdEngine::CmdGripMove, true};
        a[8] = {&CmdEngine::CmdGripRotate, true};
        a[12] = {&CmdEngine::CmdGripScale, true};
        a[16] = {&CmdEngine::CmdGripStretch, true};
        a[17] = {&CmdEngine::CmdTriNormals, true};
        a[18] = {&CmdEngine::CmdMeanNormals, true};
        a[28] = {&CmdEngine::CmdGripMirror, true};
        a[29] = {&CmdEngine::CmdTex, true};
        a[30] = {&CmdEngine::CmdPointColor, true};
        a[31] = {&CmdEngine::CmdPointTexture, true};
        a[32] = {&CmdEngine::CmdPointNormal, true};
        a[58] = {&CmdEngine::CmdWrapTex, true};
        a[60] = {&CmdEngine::CmdTexSp, true};
        a[61] = {&CmdEngine::CmdTexYZ, true};
        a[63] = {&CmdEngine::CmdRound, true};
        return a;
    }();
    // The empty action answered for an unknown word (code 0) or an out-of-range code.
    static const Action none;
    return code > 0 && code < CodeCount ? actions[static_cast<size_t>(code)] : none;
}

// Cancel, the right button and clear have no method, but RunAction handles them, so they count as
// built and their words can start.
bool CmdEngine::IsCommandBuilt(int code) const {
    return code == CancelCode || code == RightButtonCode || code == ClearCode || ActionOf(code).method;
}

void CmdEngine::RunAction(int code) {
    switch (code) {
        case CancelCode:
            ClearSelection();
            PrintHistory(_("**Cancel**"));
            EndCommand();
            return;
        case RightButtonCode:
            EndCommand();
            return;
        // Clear stops the engine without EndCommand. The prompt, the bands and the element marks
        // stay as they were; only the history is emptied.
        case ClearCode:
            PrintHistory(_("clear"));
            SendFrameEvent(ID_CLEAR_HISTORY, 0);
            Running = 0;
            InputText = "BlankCommand";
            return;
        default:
            break;
    }
    const Action& action = ActionOf(code);
    if (!action.method) {
        // Only reachable through a repeated name whose command left the table; end cleanly.
        EndCommand();
        return;
    }
    // RunAction runs on every input of a running command, so this call comes each time. SaveUndo
    // is passed step 0, the step every command starts at.
    if (action.takesLevel) SaveUndo(0);
    (this->*action.method)();
    // str and sln stop as soon as their method returns, without EndCommand, so they never wait for
    // a further input.
    if (code == StrCode || code == SlnCode) {
        Running = 0;
        InputText = "BlankCommand";
    }
}
