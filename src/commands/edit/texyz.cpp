// Coordinate to texture: one vertex coordinate of every corner of the selected triangles copied
// into its u or v.
#include <wx/intl.h>

#include "document/document_state.h"
#include "engine/cmd_engine.h"
#include "model/group.h"

// Lets the user choose which vertex coordinate (X, Y or Z) is copied into which texture coordinate
// (U or V), then copies it for every selected triangle. TexYZAxes holds the choice between calls:
// index 0 is the source (0 to 2) and index 1 is the target (0 or 1), and the prompt shows them by
// indexing sources and targets. Each option letter updates one slot and prompts again; an empty
// entry or a right click runs CopyCoordinateToTexture and ends the command.
void CmdEngine::CmdTexYZ() {
    if (TransparentMode == 0 && InputText == _("**Cancel**")) {
        PrintHistory(_("**Cancel**"));
        EndCommand();
        return;
    }
    static const char* const sources[] = {wxTRANSLATE("X"), wxTRANSLATE("Y"), wxTRANSLATE("Z")};
    static const char* const targets[] = {wxTRANSLATE("U"), wxTRANSLATE("V")};
    auto showPrompt = [this] {
        PromptText = wxString::Format(_("Texture [X/Y/Z/U/V]<%s->%s>:"), wxGetTranslation(sources[TexYZAxes[0]]),
                                      wxGetTranslation(targets[TexYZAxes[1]]));
        SetPrompt(PromptText);
    };
    if (Step == 0) {
        if (SelectedTriangles->empty()) {
            PrintHistory(CommandName);
            PrintHistory(_("Select triangles before enter this command"));
            EndCommand();
            return;
        }
        PrintHistory(_("--Texture XYZ to UV--"));
        showPrompt();
        Step = 1;
        return;
    }
    if (HandleTransparent()) return;
    // One option: its two accepted spellings, the TexYZAxes slot it sets and the value written
    // there.
    struct Letter {
        const char* lower;
        const char* upper;
        int which;  // 0 source, 1 target
        int value;
    };
    static const Letter letters[] = {
        {wxTRANSLATE("x"), wxTRANSLATE("X"), 0, 0}, {wxTRANSLATE("y"), wxTRANSLATE("Y"), 0, 1},
        {wxTRANSLATE("z"), wxTRANSLATE("Z"), 0, 2}, {wxTRANSLATE("u"), wxTRANSLATE("U"), 1, 0},
        {wxTRANSLATE("v"), wxTRANSLATE("V"), 1, 1},
    };
    // A letter only changes the setting, so several can be entered before the copy; for example, z
    // then u selects Z to U.
    for (const Letter& letter : letters) {
        if (!IsOption(letter.lower, letter.upper)) continue;
        TexYZAxes[letter.which] = letter.value;
        PrintHistory(wxGetTranslation(letter.lower));
        showPrompt();
        return;
    }
    // Any other word is rejected and the command waits; only an empty entry or a right click
    // applies the copy.
    if (!InputText.empty() && InputText != "MouseRButton") {
        IgnoreOrNotFound();
        return;
    }
    if (!DMV->CopyCoordinateToTexture(*SelectedTriangles, TexYZAxes[0], TexYZAxes[1]))
        PrintHistory(_("**Error** texture coordinates out of range"));
    EndCommand();
}
