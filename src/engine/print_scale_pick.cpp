// The print-window pick: two corners picked or typed become the print window, which the frame
// then fits to the paper.
#include <algorithm>

#include <wx/intl.h>

#include "document/document_state.h"
#include "document/frame_events.h"
#include "engine/cmd_engine.h"

void CmdEngine::CmdPrintScalePick() {
    if (IsCancelInput()) {
        // Left set, every later rubber band would be drawn as the print rectangle.
        Document->PrintWindowPick = 0;
        PrintHistory(_("**Cancel**"));
        EndCommand();
        return;
    }
    if (Step == 0) {
        PromptText = _("pickpoint 1:");
        SetPrompt(PromptText);
        SetInputMode(4);
        Document->PrintWindowPick = 1;
        Step = 1;
        return;
    }
    if (HandleTransparent()) return;
    if (InputText == "setSelData") return;
    if (!IsPointInput()) return;

    if (Step == 1) {
        // The first corner is taken as it comes, relative or not.
        RubberBand->x = EngineCmdData.x;
        RubberBand->y = EngineCmdData.y;
        RubberBand->z = EngineCmdData.z;
        RubberBand->Shown = 1;
        *BandBaseColour = *CurrentColour;
        PromptText = _("pickpoint 2:");
        SetPrompt(PromptText);
        Step = 2;
        return;
    }

    const double x0 = RubberBand->x, y0 = RubberBand->y;
    double x1 = EngineCmdData.x, y1 = EngineCmdData.y;
    if (EngineCmdData.kind == 1) {
        x1 += x0;
        y1 += y0;
    }
    PrintWindowRecord& window = Document->PrintWindow;
    window.x0 = std::min(x0, x1);
    window.x1 = std::max(x0, x1);
    window.y0 = std::min(y0, y1);
    window.y1 = std::max(y0, y1);
    SendFrameEvent(ID_FIT_PRINT_WINDOW, 0);
    Document->PrintWindowPick = 0;
    EndCommand();
}
