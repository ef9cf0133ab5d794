// The extrude command: the selected triangles and lines pulled along vector after vector, with
// walls between the old and the new place and, on request, a reversed cap at the start.
#include <cmath>

#include <wx/intl.h>

#include "document/document_state.h"
#include "engine/cmd_engine.h"
#include "model/group.h"
#include "model/viewport.h"

void CmdEngine::CmdExtrude() {
    if (IsCancelInput()) {
        PrintHistory(_("**Cancel**"));
        EndCommand();
        return;
    }
    if (Step == 0) {
        ExtrudeBase = 0;
        Document->PreviewParam = 0;
        PrintHistory(_("--Extrude--"));
        DropStaleSelection();
        Document->OrthoFromGripBase = 1;
        SubMode = 0;
        DMV->MarkSelectedVertices(1, *SelectedLines, 1);
        DMV->MarkSelectedVertices(1, *SelectedTriangles, 2);
        DMV->ComputeBoundaryEdges(*SelectedTriangles);
        DMV->ClearEdgesOnLines(*SelectedLines, *SelectedTriangles);
        PromptText = SelectedTriangles->empty() ? _("Extrude:") : _("Extrude [Base]:");
        SetPrompt(PromptText);
        *PreviewKind = 12;
        SetInputMode(4);
        Step = 1;
        return;
    }
    if (HandleTransparent()) return;
    if (InputText == "setSelData") return;
    if ((InputText == _("b") || InputText == _("B")) && PromptText == _("Extrude [Base]:")) {
        ExtrudeBase = ExtrudeBase ? 0 : 1;
        PrintHistory(ExtrudeBase ? _("with base") : _("without base"));
        Document->PreviewParam = ExtrudeBase;
        return;
    }
    if (InputText != "setCmdData") {
        PrintHistory(InputText);
        PrintHistory(_("**Secondary Command not found**"));
        return;
    }
    double v[3] = {EngineCmdData.x, EngineCmdData.y, EngineCmdData.z};
    switch (EngineCmdData.kind) {
        case 0:
            v[0] -= GripBasePoint->x, v[1] -= GripBasePoint->y, v[2] -= GripBasePoint->z;
            break;
        case 1:
            break;
        case 2: {
            // A typed length goes along the normal of the active viewport's plane.
            const Viewport* active = Document->ActiveViewportRef ? *Document->ActiveViewportRef : nullptr;
            const int plane = active && active->WorkingPlane <= 2 ? active->WorkingPlane : 2;
            v[0] = v[1] = v[2] = 0;
            v[plane] = EngineCmdData.x;
            break;
        }
        default:
            PrintHistory(_("Data reject"));
            return;
    }
    // Where the moved corners land is the model's range check's; the vector and the grip base it
    // carries are the command's own and must stay numbers for its next step.
    const double top[3] = {GripBasePoint->x + v[0], GripBasePoint->y + v[1], GripBasePoint->z + v[2]};
    if (!std::isfinite(v[0]) || !std::isfinite(v[1]) || !std::isfinite(v[2]) || !std::isfinite(top[0]) ||
        !std::isfinite(top[1]) || !std::isfinite(top[2])) {
        PrintHistory(_("Data reject"));
        return;
    }
    if (ExtrudeBase) DMV->AddFlippedCopy(v, *SelectedTriangles);
    DMV->ExtrudeSides(v, *SelectedLines, *SelectedTriangles, SubMode);
    ++SubMode;
    GripBasePoint->x = top[0], GripBasePoint->y = top[1], GripBasePoint->z = top[2];
    if (ExtrudeBase) {
        ExtrudeBase = 0;
        Document->PreviewParam = 0;
        PromptText = _("Extrude:");
        SetPrompt(PromptText);
    }
}
