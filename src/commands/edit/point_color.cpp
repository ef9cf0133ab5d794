// Point colour: the corners and line ends of the selection at the grip take a colour chosen in the
// toolkit's colour dialog.
#include <wx/colordlg.h>
#include <wx/intl.h>

#include "document/document_state.h"
#include "engine/cmd_engine.h"
#include "model/group.h"

// The dialog is modal on FrameWindow. data is replaced only on OK, so a cancel leaves the caller's
// colour as it was; the dialog's result code is returned.
int CmdEngine::ShowColourDialog(wxColourData& data) {
    wxColourDialog dialog(FrameWindow, &data);
    const int result = dialog.ShowModal();
    if (result == wxID_OK) data = dialog.GetColourData();
    return result;
}

void CmdEngine::CmdPointColor() {
    if (TransparentMode == 0 && (InputText == _("**Cancel**") || InputText.empty())) {
        PrintHistory(InputText);
        EndCommand();
        return;
    }
    // All the work happens at Step 0, so later input is only ignored or reported.
    if (Step != 0) {
        IgnoreOrNotFound();
        return;
    }
    if (SelectedLines->empty() && SelectedTriangles->empty()) {
        PrintHistory(CommandName);
        PrintHistory(_("Select Items before enter this command"));
        EndCommand();
        return;
    }
    PrintHistory(_("--Point-Color--"));
    PromptText = _("Point Color:");
    SetPrompt(PromptText);
    const double grip[3] = {GripBasePoint->x, GripBasePoint->y, GripBasePoint->z};
    // Sets the grip flag on the vertices at the grip base point; the loops below read that flag to
    // choose corners and ends.
    DMV->MarkVerticesAt(1, grip, *SelectedLines, *SelectedTriangles, *SelectedTexts, *SelectedArcs);
    wxColourData data;
    // The current colour, 0..1 per channel, goes to the dialog as 0..255 by truncation, so 0.5
    // gives 127.
    data.SetColour(wxColour(static_cast<unsigned char>(CurrentColour->r * 255),
                            static_cast<unsigned char>(CurrentColour->g * 255),
                            static_cast<unsigned char>(CurrentColour->b * 255), 255));
    // A cancelled dialog ends the command with nothing changed.
    if (ChooseColour(data) != wxID_OK) {
        EndCommand();
        return;
    }
    const wxColour chosen = data.GetColour();
    GripBasePoint->GripBaseSet = 0;
    // One new colour entry is shared by every gripped corner and line end before PurgeColours
    // runs.
    Colour* colour = DMV->AddColour(chosen.Red() / 255.0f, chosen.Green() / 255.0f, chosen.Blue() / 255.0f);
    for (int pos : *SelectedTriangles) {
        // Indices outside the triangle list are skipped.
        if (pos < 0 || pos >= DMV->triangles.GetCount()) continue;
        Triangle& t = DMV->triangles[pos];
        for (int k = 0; k < 3; ++k)
            if (t.v[k]->grip) t.c[k] = colour;
    }
    for (int pos : *SelectedLines) {
        if (pos < 0 || pos >= DMV->lines.GetCount()) continue;
        Line& l = DMV->lines[pos];
        if (l.v1->grip) l.c1 = colour;
        if (l.v2->grip) l.c2 = colour;
    }
    DMV->PurgeColours();
    EndCommand();
}
