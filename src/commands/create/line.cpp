// The line command: a chain of segments from point to point, closed, ended or cancelled.
#include <wx/intl.h>

#include "document/document_state.h"
#include "engine/cmd_engine.h"
#include "model/group.h"
#include "model/line_data.h"

namespace {

// Writes the three coordinates into the array in x, y, z order.
void CopyPoint(double to[3], double x, double y, double z) {
    to[0] = x;
    to[1] = y;
    to[2] = z;
}

// Copies the red, green and blue parts of the record into the array, in that order.
void SetColour(float to[3], const ColourRecord& from) {
    to[0] = from.r;
    to[1] = from.g;
    to[2] = from.b;
}

}  // namespace

// Each call handles one input. Step 0 prompts for the first point. Step 1 takes that point. From
// Step 2 on, each point adds a segment from the rubber band's anchor, so Step is one more than the
// number of segments drawn.
void CmdEngine::CmdLine() {
    // Cancel is checked before anything else, so it ends the command at any step; segments already
    // added stay in the drawing.
    if (IsCancelInput()) {
        PrintHistory(_("**Cancel**"));
        EndCommand();
        return;
    }
    if (Step == 0) {
        LastPoint[0] = LastPoint[1] = LastPoint[2] = 0;
        LastColour[0] = LastColour[1] = LastColour[2] = 0;
        PrintHistory(CommandName);
        PromptText = _("pickpoint 1:");
        SetPrompt(PromptText);
        SetInputMode(4);
        Step = 1;
        return;
    }
    if (HandleTransparent()) return;
    if (InputText == "setSelData") return;

    if (Step == 1) {
        if (!IsPointInput()) return;
        const double p[3] = {EngineCmdData.x, EngineCmdData.y, EngineCmdData.z};
        RubberBand->x = p[0], RubberBand->y = p[1], RubberBand->z = p[2];
        RubberBand->Shown = 1;
        *BandBaseColour = *CurrentColour;
        GripBasePoint->x = p[0], GripBasePoint->y = p[1], GripBasePoint->z = p[2];
        // LastPoint and LastColour keep the first point and its colour for the Close segment;
        // nothing later changes them.
        CopyPoint(LastPoint, p[0], p[1], p[2]);
        SetColour(LastColour, *CurrentColour);
        PromptText = _("pickpoint 2 or [Undo]:");
        SetPrompt(PromptText);
        Step = 2;
        return;
    }

    // The anchor is the end of the last segment, or the first point while Step is 2.
    const double base[3] = {RubberBand->x, RubberBand->y, RubberBand->z};
    if (InputText == _("U") || InputText == _("u")) {
        PrintHistory(InputText);
        InputText = "BlankCommand";
        // At Step 2 no segment exists yet, so Undo only drops the first point.
        if (Step == 2) {
            PromptText = _("pickpoint 1:");
            SetPrompt(PromptText);
            RubberBand->Shown = 0;
            Step = 1;
            return;
        }
        // Undo takes the newest line in the drawing to be this chain's last one. With points A, B
        // and C, Step is 4; Undo deletes B–C, puts the anchor back on B and sets Step to 3. With
        // no lines at all, last is -1 and nothing changes.
        const int last = DMV->lines.GetCount() - 1;
        if (last < 0) return;
        const Line& line = DMV->lines.Item(last);
        RubberBand->x = line.v1->x, RubberBand->y = line.v1->y, RubberBand->z = line.v1->z;
        *BandBaseColour = {line.c1->r, line.c1->g, line.c1->b};
        GripBasePoint->x = line.v1->x, GripBasePoint->y = line.v1->y, GripBasePoint->z = line.v1->z;
        DMV->DeleteLine(last, 1);
        --Step;
        return;
    }
    // Close is offered from Step 3, once a segment exists. It joins the current end back to the
    // first point and ends the command.
    if (Step >= 3 && (InputText == _("C") || InputText == _("c"))) {
        PrintHistory(InputText);
        LineData closing;
        closing.SetP1(base);
        closing.SetP2(LastPoint);
        closing.SetColour1(BandBaseColour->r, BandBaseColour->g, BandBaseColour->b);
        closing.SetColour2(LastColour);
        DMV->AddLine(closing);
        EndCommand();
        return;
    }
    double p[3];
    // When TakePoint gives no point, this call waits for the next input.
    if (!TakePoint(base, true, p)) return;
    LineData segment;
    segment.SetP1(base);
    segment.SetP2(p);
    segment.SetColour1(BandBaseColour->r, BandBaseColour->g, BandBaseColour->b);
    segment.SetColour2(CurrentColour->r, CurrentColour->g, CurrentColour->b);
    DMV->AddLine(segment);
    // The new end becomes the anchor and colour base for the next segment.
    RubberBand->x = p[0], RubberBand->y = p[1], RubberBand->z = p[2];
    GripBasePoint->x = p[0], GripBasePoint->y = p[1], GripBasePoint->z = p[2];
    *BandBaseColour = *CurrentColour;
    // The prompt changes once, after the first segment, to offer Close.
    if (Step == 2) {
        PromptText = _("Next point or [Close/Undo]:");
        SetPrompt(PromptText);
    }
    ++Step;
}
