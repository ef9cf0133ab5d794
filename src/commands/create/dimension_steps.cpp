// The steps of the two dimension commands: the element is measured when it is taken, then a text
// point, the options and the height are asked for and the measure is written as a text.
#include <cmath>

#include <wx/intl.h>

#include "document/document_state.h"
#include "engine/cmd_engine.h"
#include "model/arc.h"
#include "model/cad_text_range.h"
#include "model/group.h"
#include "model/number_text.h"

namespace {

// The element kinds EngineSelData.kind must match, 1 for a line and 7 for an arc. MaxDecimals
// bounds the count typed at step 4.
constexpr int kLine = 1, kArc = 7;
constexpr int MaxDecimals = 99;

// v rounded to the decimals shown; the caller carries a field that rounded up to its unit.
double RoundTo(double v, int decimals) {
    const double scale = std::pow(10.0, decimals);
    return std::round(v * scale) / scale;
}

}  // namespace

// One of four angle prompts is picked by the two flags, the angled brackets marking the current
// choice. The current TextHeight fills "%lf" in both kinds of prompt.
wxString CmdEngine::DimensionPrompt(bool angle) const {
    if (angle) {
        static const char* const prompts[2][2] = {
            {wxTRANSLATE("[<Radians>/Degree/Format<0d0'0\">]Height<%lf>:"),
             wxTRANSLATE("[<Radians>/Degree/Format<0.0>]Height<%lf>:")},
            {wxTRANSLATE("[Radians/<Degree>/Format<0d0'0\">]Height<%lf>:"),
             wxTRANSLATE("[Radians/<Degree>/Format<0.0>]Height<%lf>:")},
        };
        return FormatNumbers(wxGetTranslation(prompts[DimAngleDegrees ? 1 : 0][DimAngleFormat ? 1 : 0]),
                             {TextHeight});
    }
    const wxString format = DimLengthFormat ? _("Height<%lf> [Format<0'0.00\">/Decimals<%d>]:")
                                            : _("Height<%lf> [Format<0.0>/Decimals<%d>]:");
    // FormatNumbers keeps the count's "%d" as written; the count goes in after it.
    wxString prompt = FormatNumbers(format, {TextHeight});
    prompt.Replace("%d", FormatInteger(DimLengthDecimals));
    return prompt;
}

wxString CmdEngine::DimensionText(bool angle) const {
    // ScratchValue holds the measure taken with the element.
    if (angle) {
        // ScratchValue is in radians; 57.29577951308232 is 180/pi.
        const double v = DimAngleDegrees ? ScratchValue * 57.29577951308232 : ScratchValue;
        if (DimAngleFormat) return wxString::Format(DimAngleDegrees ? "%lfd" : "%lfr", v);
        // The sexagesimal split is applied to the value in either unit. For example, v = 30.5
        // gives whole 30, r = 30.0, minutes 30, seconds 0, written "30d30'0.00\"".
        int whole = static_cast<int>(v);
        const double r = (v - whole) * 60;
        int minutes = static_cast<int>(r);
        double seconds = RoundTo((r - minutes) * 60, 2);
        // Rounded seconds or minutes of 60 carry into the next field, never show as 60.
        if (seconds >= 60) seconds -= 60, ++minutes;
        if (minutes >= 60) minutes -= 60, ++whole;
        return wxString::Format(DimAngleDegrees ? "%dd%d'%.2lf\"" : "%dr%d'%.2lf\"", whole, minutes, seconds);
    }
    // A negative count of decimals writes none.
    const int decimals = DimLengthDecimals < 0 ? 0 : DimLengthDecimals;
    const double length = ScratchValue;
    // For example, 3.14159 with 2 decimals is written "3.14".
    if (!DimLengthFormat) return wxString::Format(wxString::Format("%%.%dlf", decimals), length);
    // The inches are rounded by the format itself, from their exact value: scaling by a power of
    // ten first would put rounding noise into the digits of a long count.
    const wxString fixed = wxString::Format("%%.%dlf", decimals);
    // The whole feet come first, then the fraction times 12 as inches. For example, 2.5 with 2
    // decimals gives "2'6.00\"". 2.9999 gives inches 11.9988, formatted "12.00", which becomes
    // "3'0.00\"".
    double feet = std::floor(length);
    wxString inches = wxString::Format(fixed, (length - feet) * 12.0);
    // Only inches that rounded up to a whole foot begin with 12.
    if (inches.StartsWith("12")) {
        feet += 1;
        inches = wxString::Format(fixed, 0.0);
    }
    return wxString::Format("%.0lf'", feet) + inches + "\"";
}

// Step 0 measures a single preselected element or asks for one. Step 1 takes the selection, step 2
// the text point, step 3 the options and height, and step 4 the decimal count, after which it
// returns to step 3.
void CmdEngine::DimensionCommand(bool angle) {
    if (IsCancelInput(CancelWord | CancelRightButton)) {
        PrintHistory(_("**Cancel**"));
        ClearSelection();
        EndCommand();
        return;
    }
    IndexArray* const list = angle ? SelectedArcs : SelectedLines;
    const int kind = angle ? kArc : kLine;
    // The measure of the element at the head of the list, taken now.
    auto take = [&]() {
        // The arc measure is its end angle less its start angle, and 0 for a full circle. The line
        // measure is the 3D distance between its ends.
        const int pos = list->front();
        if (angle) {
            const Arc& arc = DMV->arcs[pos];
            ScratchValue = arc.IsCircle() ? 0.0 : arc.GetAngle(2) - arc.GetAngle(1);
        } else {
            const Line& line = DMV->lines[pos];
            const double dx = line.v2->x - line.v1->x, dy = line.v2->y - line.v1->y, dz = line.v2->z - line.v1->z;
            ScratchValue = std::sqrt(dx * dx + dy * dy + dz * dz);
        }
        PromptText = _("Specify point:");
        SetPrompt(PromptText);
        SetInputMode(4);
        Step = 2;
    };
    switch (Step) {
        case 0:
            PrintHistory(CommandName);
            DropStaleSelection();
            // Exactly one preselected element is measured at once and step 1 is skipped; any other
            // count clears the selection and asks.
            if (list->size() == 1) {
                take();
                return;
            }
            Step = 1;
            ClearSelection();
            PromptText = angle ? _("Select Arc:") : _("Select Line:");
            SetPrompt(PromptText);
            return;
        case 1:
            if (InputText != "setSelData") {
                PrintHistory(InputText);
                PrintHistory(_("**Secondary Command not found**"));
                return;
            }
            // A click that selected nothing leaves the step waiting.
            if (!EngineSelData.selected) return;
            // An element of the wrong kind ends the command.
            if (EngineSelData.kind != kind) {
                PrintHistory(angle ? _("No arc selected") : _("No line selected"));
                PrintHistory(_("**Cancel**"));
                EndCommand();
                return;
            }
            DropStaleSelection();
            // The click may have emptied the list, for instance by deselecting; then the step
            // waits for another pick.
            if (!list->empty()) take();
            return;
        case 2:
            if (HandleTransparent()) return;
            if (InputText == "setSelData") return;
            // Enter at step 2 ends the command without a text.
            if (InputText.empty()) {
                EndCommand();
                return;
            }
            if (!IsPointInput()) return;
            // The point is the text's position and also the base from which a picked height is
            // measured at step 3.
            LastPoint[0] = EngineCmdData.x, LastPoint[1] = EngineCmdData.y, LastPoint[2] = EngineCmdData.z;
            RubberBand->x = LastPoint[0], RubberBand->y = LastPoint[1], RubberBand->z = LastPoint[2];
            *BandBaseColour = *CurrentColour;
            RubberBand->Shown = 1;
            PromptText = DimensionPrompt(angle);
            SetPrompt(PromptText);
            Step = 3;
            return;
        case 4:
            if (InputText == "setCmdData") {
                // Only a typed number below 100 in size is accepted, and NaN fails the comparison.
                // It is truncated toward zero, so 2.7 gives 2; a negative count is kept and writes
                // no decimals.
                if (EngineCmdData.kind != 2 || !(std::fabs(EngineCmdData.x) < MaxDecimals + 1)) {
                    PrintHistory(_("Data reject"));
                    return;
                }
                DimLengthDecimals = static_cast<int32_t>(EngineCmdData.x);
            } else if (!InputText.empty()) {
                PrintHistory(InputText);
                PrintHistory(_("**Secondary Command not found**"));
                return;
            }
            PromptText = DimensionPrompt(angle);
            SetPrompt(PromptText);
            Step = 3;
            return;
        default:
            break;
    }

    // Step 3: the options, then the height and the text.
    if (HandleTransparent()) return;
    if (InputText == "setSelData") return;
    // An option only changes a flag and re-prompts; the command stays at step 3.
    bool option = true;
    if (angle && (InputText == _("d") || InputText == _("D"))) {
        PrintHistory(_("Degree"));
        DimAngleDegrees = 1;
    } else if (angle && (InputText == _("r") || InputText == _("R"))) {
        PrintHistory(_("Radians"));
        DimAngleDegrees = 0;
    } else if (angle && (InputText == _("f") || InputText == _("F"))) {
        PrintHistory(_("Format"));
        DimAngleFormat = DimAngleFormat ? 0 : 1;
    } else if (!angle && (InputText == _("f") || InputText == _("F"))) {
        DimLengthFormat = DimLengthFormat ? 0 : 1;
    } else if (!angle && (InputText == _("d") || InputText == _("D"))) {
        SetPrompt(wxString::Format(_("Decimals number<%d>:"), DimLengthDecimals));
        Step = 4;
        return;
    } else {
        option = false;
    }
    if (option) {
        PromptText = DimensionPrompt(angle);
        SetPrompt(PromptText);
        return;
    }
    if (InputText == "setCmdData") {
        double height = 0;
        const double d[3] = {EngineCmdData.x, EngineCmdData.y, EngineCmdData.z};
        switch (EngineCmdData.kind) {
            // The height comes from a typed number, from the distance of a picked point to the
            // text point, or from the length of a relative offset.
            case 2: height = d[0]; break;
            case 0:
                height = std::sqrt((d[0] - LastPoint[0]) * (d[0] - LastPoint[0]) +
                                   (d[1] - LastPoint[1]) * (d[1] - LastPoint[1]) +
                                   (d[2] - LastPoint[2]) * (d[2] - LastPoint[2]));
                break;
            case 1: height = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]); break;
            default:
                PrintHistory(_("Data reject"));
                return;
        }
        // A height of 0 becomes 1.
        if (height == 0) height = 1.0;
        // The text that would be written is laid out at this height before anything is stored.
        if (!std::isfinite(height) || !TextLaysOutFinite(DimensionText(angle), height, 0.0, LastPoint, _("stdtext"))) {
            PrintHistory(_("Data reject"));
            return;
        }
        // The height is kept in TextHeight, which the prompts show.
        TextHeight = height;
        RubberBand->Shown = 0;
    } else if (!InputText.empty()) {
        PrintHistory(InputText);
        PrintHistory(_("**Secondary Command not found**"));
        return;
    }
    const float colour[3] = {CurrentColour->r, CurrentColour->g, CurrentColour->b};
    DMV->AddText(DimensionText(angle), LastPoint, 1, 0, MousePlane(), 0.0, TextHeight, colour, nullptr, _("stdtext"));
    EndCommand();
    // Only the length dimension clears the selection after ending.
    if (!angle) ClearSelection();
}
