// The text command: an insertion point, a height (typed, remembered or measured between two
// points) and the string typed in the text dialog make one text of the current group.
#include <cmath>

#include <wx/intl.h>

#include "dialogs/text_diag.h"
#include "document/document_state.h"
#include "engine/cmd_engine.h"
#include "model/cad_text.h"
#include "model/cad_text_range.h"
#include "model/group.h"
#include "model/number_text.h"

namespace {

// True only when all three coordinates are finite, so a NaN or infinity in any one of them rejects
// the point.
bool IsFinitePoint(const double p[3]) {
    return std::isfinite(p[0]) && std::isfinite(p[1]) && std::isfinite(p[2]);
}

// The dialog writes the typed string into text through the pointer it is given; the modal result
// is returned after the heap-made dialog is destroyed.
int ShowTextDialog(wxWindow* parent, wxString& text) {
    auto* dialog = new TextDiag(parent, -1, _("Text"), &text);
    const int result = dialog->ShowModal();
    dialog->Destroy();
    return result;
}

}  // namespace

// Steps run as follows: 0 asks for the insertion point; 1 stores it and asks for a height; 2
// accepts a typed height or the first of two measuring points; 3 takes the second point. The text
// dialog then follows and the command ends.
void CmdEngine::CmdText() {
    // Cancel and the right mouse button end the command only when no transparent command is
    // running.
    if (TransparentMode == 0 && (InputText == _("**Cancel**") || InputText == "MouseRButton")) {
        PrintHistory(_("**Cancel**"));
        ClearSelection();
        EndCommand();
        return;
    }
    if (Step == 0) {
        PrintHistory(CommandName);
        PromptText = _("Specify point:");
        SetPrompt(PromptText);
        SetInputMode(4);
        Step = 1;
        return;
    }
    if (HandleTransparent()) return;
    if (InputText == "setSelData") return;
    // Empty input at the height prompt keeps the remembered TextHeight; at any other step it ends
    // the command with nothing added.
    if (InputText.empty() && Step != 2) {
        EndCommand();
        return;
    }

    if (Step == 1) {
        if (!IsPointInput()) return;
        const double p[3] = {EngineCmdData.x, EngineCmdData.y, EngineCmdData.z};
        if (!IsFinitePoint(p)) {
            PrintHistory(_("Data reject"));
            return;
        }
        // LastPoint holds the insertion point through the height steps until AddText reads it.
        for (int i = 0; i < 3; ++i) LastPoint[i] = p[i];
        PromptText = FormatNumbers(_("Height<%lf>:"), {TextHeight});
        SetPrompt(PromptText);
        Step = 2;
        return;
    }

    double height = TextHeight;
    int plane = PlaneValueOf(ActiveViewport());
    if (!InputText.empty()) {
        if (InputText != "setCmdData") {
            PrintHistory(InputText);
            PrintHistory(_("**Secondary Command not found**"));
            return;
        }
        const double given[3] = {EngineCmdData.x, EngineCmdData.y, EngineCmdData.z};
        // Kind 2 is read as a plain number in x, kind 1 as an offset from GripBasePoint and kind 0
        // as an absolute point; any other kind is refused.
        if (EngineCmdData.kind < 0 || EngineCmdData.kind > 2 || !IsFinitePoint(given)) {
            PrintHistory(_("Data reject"));
            return;
        }
        if (Step == 2 && EngineCmdData.kind != 2) {
            // The first of two points that measure the height.
            double q[3] = {given[0], given[1], given[2]};
            if (EngineCmdData.kind == 1) {
                q[0] += GripBasePoint->x, q[1] += GripBasePoint->y, q[2] += GripBasePoint->z;
                if (!IsFinitePoint(q)) {
                    PrintHistory(_("Data reject"));
                    return;
                }
            }
            RubberBand->x = q[0], RubberBand->y = q[1], RubberBand->z = q[2];
            RubberBand->Shown = 1;
            *BandBaseColour = *CurrentColour;
            GripBasePoint->x = q[0], GripBasePoint->y = q[1], GripBasePoint->z = q[2];
            Step = 3;
            return;
        }
        // The height is the length from the first measuring point: kind 0 subtracts GripBasePoint,
        // while kind 1 is already an offset. A first point (0,0,0) and a second (3,4,0) give 5.
        double d[3] = {given[0], given[1], given[2]};
        if (EngineCmdData.kind == 0) {
            d[0] -= GripBasePoint->x, d[1] -= GripBasePoint->y, d[2] -= GripBasePoint->z;
        }
        height = EngineCmdData.kind == 2 ? given[0] : std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
        if (!std::isfinite(height)) {
            PrintHistory(_("Data reject"));
            return;
        }
        // At the height prompt the number shows as typed, even a 0 that becomes 1.
        const double typed = height;
        // A zero height becomes 1, and the result is remembered as the default for the next text.
        if (height == 0) height = 1;
        TextHeight = height;
        if (Step == 3) {
            RubberBand->Shown = 0;
            // A measured height places the text in the plane of the viewport under the mouse
            // rather than the active one.
            plane = PlaneValueOf(MouseViewport());
        }
        PromptText = FormatNumbers(_("Height<%lf>:"), {Step == 2 ? typed : height});
        SetPrompt(PromptText);
    }

    wxString text;
    // AskText, when set, replaces the dialog; only an answer of 1 adds the text.
    const int answer = AskText ? AskText(text) : ShowTextDialog(FrameWindow, text);
    if (answer == 1) {
        const wxString style = wxGetTranslation("stdtext");
        // A long text at a huge height runs past the range of doubles; such a text must not
        // enter the group.
        if (!TextLaysOutFinite(text, height, 0.0, LastPoint, style)) {
            PrintHistory(_("Data reject"));
        } else {
            const float colour[3] = {CurrentColour->r, CurrentColour->g, CurrentColour->b};
            DMV->AddText(text, LastPoint, 1, 0, plane, 0.0, height, colour, nullptr, style);
        }
    }
    EndCommand();
}
