// Grip move: the selection moved, copied or broken away by a displacement from the grip base point.
#include <cmath>

#include <wx/intl.h>

#include "document/document_state.h"
#include "document/frame_events.h"
#include "engine/cmd_engine.h"
#include "model/model_range.h"
#include "model/group.h"
#include "model/group_store.h"

// Step 0 sets preview kind 1 (move). "c" switches to kind 2 (copy), "k" to kind 3 (break), and "b"
// goes to step 2 for a new base point. A displacement ends the command, except when copying: each
// displacement then makes another set of copies and the command waits for more.
void CmdEngine::CmdGripMove() {
    if (IsCancelInput()) {
        PrintHistory(_("**Cancel**"));
        // Clears the group transform target that step 0 set, so no group stays marked for
        // transforming after cancel.
        AGrn->SetTransformTarget(0, nullptr, 0);
        EndCommand();
        return;
    }
    if (Step == 0) {
        PrintHistory(_("--Grip-Move--"));
        PromptText = _("Move [Basepoint/breaK/Copy]:");
        SetPrompt(PromptText);
        // Turned off while option "b" picks a new base point, and turned on again once that point
        // is taken.
        Document->OrthoFromGripBase = 1;
        SubMode = 0;
        MarkGripSelection();
        AGrn->SetTransformTarget(1, SelectedGroups, 0);
        *PreviewKind = 1;
        SetInputMode(4);
        Step = 1;
        UpdateArcAngles();
        return;
    }
    if (HandleTransparent()) return;

    // Step 2 ends by bringing back the preview kind that option "b" saved in SubMode.
    if (Step == 2) {
        if (!TakeNewBasePoint()) return;
        Document->OrthoFromGripBase = 1;
        SetPrompt(PromptText);
        *PreviewKind = SubMode;
        Step = 1;
        return;
    }

    if (IsOption(wxTRANSLATE("c"), wxTRANSLATE("C"))) {
        // Only a print page state of 2 is shifted below, so lowering it to 1 leaves the page where
        // it is while copies are made.
        if (Document->PrintPageShown == 2) Document->PrintPageShown = 1;
        AGrn->ForEachRenumber(*SelectedGroups, 31);
        *PreviewKind = 2;
        AGrn->SetTransformTarget(0, nullptr, 0);
        // The target is cleared first, so the copy target replaces the move target set at step 0.
        AGrn->SetTransformTarget(2, SelectedGroups, 1);
        PrintHistory(_("copy"));
        return;
    }
    if (IsOption(wxTRANSLATE("b"), wxTRANSLATE("B"))) {
        PrintHistory(_("Base point"));
        SetPrompt(_("Move (set base point):"));
        Document->OrthoFromGripBase = 0;
        // Remembers move, copy or break so that step 2 can restore it.
        SubMode = *PreviewKind;
        *PreviewKind = 0;
        Step = 2;
        return;
    }
    if (IsOption(wxTRANSLATE("k"), wxTRANSLATE("K"))) {
        PrintHistory(_("break"));
        *PreviewKind = 3;
        return;
    }
    if (InputText != "setCmdData") {
        IgnoreOrNotFound();
        return;
    }

    const double base[3] = {GripBasePoint->x, GripBasePoint->y, GripBasePoint->z};
    double d[3] = {0, 0, 0};
    // Kind 0 is an absolute point taken from the base. Kind 1 is a displacement already. Kind 2 is
    // a distance along the ortho direction.
    switch (EngineCmdData.kind) {
        case 0:
            d[0] = EngineCmdData.x - base[0], d[1] = EngineCmdData.y - base[1], d[2] = EngineCmdData.z - base[2];
            break;
        case 1:
            d[0] = EngineCmdData.x, d[1] = EngineCmdData.y, d[2] = EngineCmdData.z;
            break;
        case 2: {
            // The axis is the ortho direction's; on the second axis only a cursor below the base
            // turns the distance round, so a cursor on the base gives +n.
            const int direction = OrthoDirection();
            // Without an ortho direction a typed distance has no axis.
            if (direction == 0) {
                PrintHistory(_("Data reject"));
                return;
            }
            int u = 0, v = 1;
            PlaneAxisPair(MousePlane(), u, v);
            const double n = EngineCmdData.x;
            // Directions 1 and 2 lie on the first plane axis; 2 is positive and 1 negative, so n =
            // 5 with direction 1 gives d[u] = -5.
            if (direction <= 2) {
                d[u] = direction == 2 ? n : -n;
            } else {
                const double cursor[3] = {CursorPoint->x, CursorPoint->y, CursorPoint->z};
                d[v] = cursor[v] - base[v] < 0 ? -n : n;
            }
            break;
        }
        default:
            PrintHistory(_("Data reject"));
            return;
    }
    // Maps copy (kind 2) to type 1, break (kind 3) to type 2, and plain move to type 0.
    const int type = *PreviewKind == 2 ? 1 : (*PreviewKind == 3 ? 2 : 0);
    // The print page moves with the selection, so its window must stay finite too.
    const PrintWindowRecord& w = Document->PrintWindow;
    const bool pageMoves = Document->PrintPageShown == 2;
    const bool pageFits = !pageMoves || (InModelRange(w.x0 + d[0]) && InModelRange(w.x1 + d[0]) &&
                                         InModelRange(w.y0 + d[1]) && InModelRange(w.y1 + d[1]));
    if (!std::isfinite(d[0]) || !std::isfinite(d[1]) || !std::isfinite(d[2]) || !pageFits) {
        PrintHistory(_("Data reject"));
        return;
    }

    if (pageMoves) {
        Document->PrintWindow.x0 += d[0], Document->PrintWindow.x1 += d[0];
        Document->PrintWindow.y0 += d[1], Document->PrintWindow.y1 += d[1];
    }
    // Groups are moved even when no lines, triangles, texts or arcs are selected.
    if (HasElementSelection())
        DMV->MoveCopy(d, SelectedLines, SelectedTriangles, SelectedTexts, SelectedArcs, type, 0);
    AGrn->MoveGroups(SelectedGroups, d, type == 1 ? 1 : 0);
    // A copy keeps the command open and reloads the group rows for the new groups.
    if (type == 1) {
        SendFrameEvent(ID_RELOAD_GROUP_ROWS, 0);
        return;
    }
    SendFrameEvent(ID_SHOW_PROPERTIES, 0);
    AGrn->SetTransformTarget(0, nullptr, 0);
    EndCommand();
}
