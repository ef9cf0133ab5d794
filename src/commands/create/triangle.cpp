// The triangle command: a strip of flat-shaded triangles, each new point making one with the two
// before it, with the colour current at each point and a unit texture square over every pair.
#include <wx/intl.h>

#include "document/document_state.h"
#include "engine/cmd_engine.h"
#include "model/group.h"
#include "model/triangle_data.h"

namespace {

void SetBase(RubberBandRecord& band, const double p[3]) {
    band.x = p[0], band.y = p[1], band.z = p[2];
}

void SetGrip(GripBaseRecord& grip, const double p[3]) {
    grip.x = p[0], grip.y = p[1], grip.z = p[2];
}

}  // namespace

void CmdEngine::CmdTriangle() {
    if (IsCancelInput()) {
        PrintHistory(_("**Cancel**"));
        EndCommand();
        return;
    }
    if (Step == 0) {
        // Other commands use the same scratch record: a strip is always untextured.
        TriangleScratch.SetTexture(0);
        TriangleScratch.state = 1;
        PrintHistory(CommandName);
        PromptText = _("pickpoint 1:");
        SetPrompt(PromptText);
        SetInputMode(4);
        Step = 1;
        return;
    }
    const bool undoWord = InputText == _("U") || InputText == _("u");
    // With two points and no triangle yet, Undo is heard before the view commands.
    if (Step == 3 && undoWord) {
        PrintHistory(InputText);
        InputText = "BlankCommand";
        RubberBand->x = RubberBand->x2, RubberBand->y = RubberBand->y2, RubberBand->z = RubberBand->z2;
        *BandBaseColour = *BandSecondColour;
        RubberBand->SecondShown = 0;
        GripBasePoint->x = RubberBand->x, GripBasePoint->y = RubberBand->y, GripBasePoint->z = RubberBand->z;
        Step = 2;
        PromptText = _("pickpoint 2 or [Undo]:");
        SetPrompt(PromptText);
        return;
    }
    if (HandleTransparent()) return;
    if (InputText == "setSelData") return;

    if (Step == 1) {
        double p[3];
        if (!TakePoint(nullptr, false, p)) return;
        SetBase(*RubberBand, p);
        RubberBand->Shown = 1;
        *BandBaseColour = *CurrentColour;
        TriangleScratch.SetVertex1(p);
        TriangleScratch.SetColour1(CurrentColour->r, CurrentColour->g, CurrentColour->b);
        SetGrip(*GripBasePoint, p);
        PromptText = _("pickpoint 2 or [Undo]:");
        SetPrompt(PromptText);
        Step = 2;
        return;
    }
    if (Step == 2 && undoWord) {
        PrintHistory(InputText);
        InputText = "BlankCommand";
        PromptText = _("pickpoint 1:");
        SetPrompt(PromptText);
        RubberBand->Shown = 0;
        Step = 1;
        return;
    }

    const double base[3] = {RubberBand->x, RubberBand->y, RubberBand->z};
    double q[3];
    // The point is known good before the band moves on, so a rejected input leaves the outline.
    if (!TakePoint(base, true, q)) return;
    const ColourRecord current = *CurrentColour;
    if (Step == 2) {
        *BandSecondColour = *BandBaseColour;
        *BandBaseColour = current;
        RubberBand->x2 = base[0], RubberBand->y2 = base[1], RubberBand->z2 = base[2];
        TriangleScratch.SetVertex2(q);
        SetBase(*RubberBand, q);
        RubberBand->SecondShown = 1;
        SetGrip(*GripBasePoint, q);
        TriangleScratch.SetColour2(current.r, current.g, current.b);
        PromptText = _("pickpoint 2 or [Undo]:");
        SetPrompt(PromptText);
        Step = 3;
        return;
    }

    TriangleScratch.SetColour3(current.r, current.g, current.b);
    RubberBand->x2 = base[0], RubberBand->y2 = base[1], RubberBand->z2 = base[2];
    *BandSecondColour = *BandBaseColour;
    *BandBaseColour = current;
    TriangleScratch.SetVertex3(q);
    SetBase(*RubberBand, q);
    TriangleScratch.ComputeFlatNormal();
    SetGrip(*GripBasePoint, q);
    // Each pair of triangles covers the texture square once.
    const bool odd = Step % 2 == 1;
    if (odd) {
        TriangleScratch.SetTexCoord1(0, 0);
        TriangleScratch.SetTexCoord2(1, 0);
        TriangleScratch.SetTexCoord3(0, 1);
    } else {
        TriangleScratch.SetTexCoord1(0, 1);
        TriangleScratch.SetTexCoord2(1, 0);
        TriangleScratch.SetTexCoord3(1, 1);
    }
    DMV->AddTriangle(TriangleScratch);
    // The next triangle shares the newest edge and keeps the first one's winding.
    if (odd) {
        TriangleScratch.SetVertex1(TriangleScratch.p3);
        TriangleScratch.SetColour1(TriangleScratch.c3);
    } else {
        TriangleScratch.SetVertex2(TriangleScratch.p3);
        TriangleScratch.SetColour2(TriangleScratch.c3);
    }
    PromptText = _("Next point:");
    SetPrompt(PromptText);
    ++Step;
}
