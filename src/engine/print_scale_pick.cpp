// The print-window pick: two corners picked or typed become the print window, which the frame
// then fits to the paper.
#include <algorithm>
#include <cmath>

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

    if (Step == 1) {
        // The first corner is taken as it comes, relative or not.
        double corner[3];
        if (!TakePoint(nullptr, false, corner)) return;
        RubberBand->x = corner[0];
        RubberBand->y = corner[1];
        RubberBand->z = corner[2];
        RubberBand->Shown = 1;
        *BandBaseColour = *CurrentColour;
        PromptText = _("pickpoint 2:");
        SetPrompt(PromptText);
        Step = 2;
        return;
    }

    const double base[3] = {RubberBand->x, RubberBand->y, RubberBand->z};
    double corner[3];
    if (!TakePoint(base, false, corner)) return;
    const double x0 = base[0], y0 = base[1], x1 = corner[0], y1 = corner[1];
    // The frame measures the window by its width and height.
    if (!std::isfinite(x1 - x0) || !std::isfinite(y1 - y0)) {
        PrintHistory(_("Data reject"));
        return;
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
