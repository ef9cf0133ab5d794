// Round: the coordinates of the selected lines, triangles and texts rounded to a number of
// decimals.
#include <climits>
#include <cmath>

#include <wx/intl.h>

#include "document/document_state.h"
#include "engine/cmd_engine.h"
#include "model/group.h"

// Step 0 checks the selection and asks for the decimals. Step 1 takes a number, an empty entry or
// a right click, and then rounds.
void CmdEngine::CmdRound() {
    if (TransparentMode == 0 && InputText == _("**Cancel**")) {
        PrintHistory(_("**Cancel**"));
        EndCommand();
        return;
    }
    if (Step == 0) {
        PrintHistory(_("---Round---"));
        // Lines, triangles and texts are what gets rounded; arcs alone only earn the notice below.
        const bool others = !SelectedLines->empty() || !SelectedTriangles->empty() || !SelectedTexts->empty();
        if (!others && SelectedArcs->empty()) {
            PrintHistory(_("Select objects before [Round] command"));
            EndCommand();
            return;
        }
        if (!SelectedArcs->empty()) {
            PrintHistory(_("Arcs/Circles are ignored by [Round] command"));
            // With nothing but arcs there is nothing to round.
            if (!others) {
                EndCommand();
                return;
            }
        }
        PromptText = wxString::Format(_("Specify number of decimals[<%d>]:"), RoundDecimals);
        SetPrompt(PromptText);
        Step = 1;
        return;
    }
    if (HandleTransparent()) return;
    if (InputText == "setCmdData") {
        // The sign and any fraction are dropped, so -2.7 gives 2 decimals.
        const double decimals = std::trunc(std::fabs(EngineCmdData.x));
        // Anything but a number is refused, as is a count beyond int range or a NaN, which fails
        // the <= test.
        if (EngineCmdData.kind != 2 || !(decimals <= INT_MAX)) {
            PrintHistory(_("Data reject"));
            return;
        }
        RoundDecimals = static_cast<int32_t>(decimals);
    } else if (!InputText.empty() && InputText != "MouseRButton") {
        IgnoreOrNotFound();
        return;
    }
    if (HasElementSelection())
        DMV->RoundCoordinates(RoundDecimals, *SelectedLines, *SelectedTriangles, *SelectedTexts, *SelectedArcs);
    EndCommand();
}
