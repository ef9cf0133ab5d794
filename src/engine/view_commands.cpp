// The view commands: zoom, pan and rotate view, plain and inside another command, and the two
// toggles that hide triangles or lines.
#include <cmath>
#include <initializer_list>
#include <limits>

#include <wx/intl.h>

#include "document/document_state.h"
#include "engine/cmd_engine.h"
#include "model/group.h"
#include "model/group_store.h"

namespace {
constexpr int InputModePan = 1, InputModeRotate = 2, InputModeZoom = 3, InputModeZoomWindow = 8;

// Each word is compared with its translation, so what the user types follows the message
// catalogue; a word with no translation compares as itself.
bool IsOneOf(const wxString& input, std::initializer_list<const char*> words) {
    for (const char* w : words)
        if (input == wxGetTranslation(w)) return true;
    return false;
}
// The forms with a leading apostrophe are accepted the same as the plain ones.
bool IsZoomWord(const wxString& s) {
    return s == OneLetterWord("z") || IsOneOf(s, {wxTRANSLATE("zoom"), wxTRANSLATE("'z"), wxTRANSLATE("'zoom")});
}
bool IsPanWord(const wxString& s) {
    return s == OneLetterWord("p") || IsOneOf(s, {wxTRANSLATE("pan"), wxTRANSLATE("'p"), wxTRANSLATE("'pan")});
}
// Rotate view has no one-letter form.
bool IsRotateWord(const wxString& s) {
    return IsOneOf(s, {wxTRANSLATE("rtv"), wxTRANSLATE("rotateview"), wxTRANSLATE("'rtv"),
                       wxTRANSLATE("'rotateview")});
}
}  // namespace

// Group edit leaves out paGe, as the g option is refused there.
wxString CmdEngine::ZoomPromptText() const {
    return Document->GroupEditFlag ? _("<<ZOOM [All/Window]:>>") : _("<<ZOOM [All/Window/paGe]:>>");
}

// Empty input ends the command too; "Cancel Zoom Window" is compared untranslated and ends only
// zoom.
bool CmdEngine::IsViewEndWord(bool zoom) const {
    return InputText == _("**Cancel**") || InputText.empty() || (zoom && InputText == "Cancel Zoom Window");
}

// True tells the caller the input was used; either toggle runs without ending the view command.
bool CmdEngine::ViewToggle() {
    if (InputText == _("'str")) {
        CmdStr();
        return true;
    }
    if (InputText == _("'sln")) {
        CmdSln();
        return true;
    }
    return false;
}

// The command keeps its step, so the user can simply type again.
void CmdEngine::NotAnOption() {
    PrintHistory(InputText);
    PrintHistory(_("**Secondary Command not found**"));
}

// With Running and Step cleared, the new command starts at its step 0 and prints its name and
// prompt. InputText holds a word that is no end word and no option.
void CmdEngine::SwitchViewCommand(const wxString& word) {
    Running = 0;
    Step = 0;
    InputText = "BlankCommand";
    Execute(word);
}

// The start shared by zoom, pan and rotate view: a transparent run, an ending word, or the
// first step with its prompt and mouse mode. True when the input was taken here.
bool CmdEngine::StartViewCommand(bool zoom, const wxString& prompt, int mode) {
    // While a view command runs inside another, every input goes to the transparent handlers.
    if (TransparentMode != 0) {
        RunTransparentView();
        return true;
    }
    if (IsViewEndWord(zoom)) {
        EndCommand();
        return true;
    }
    // Returning true here keeps the word that started the command from being read as an option.
    if (Step == 0) {
        PrintHistory(CommandName);
        SetPrompt(prompt);
        SetInputMode(mode);
        Step = 1;
        return true;
    }
    return false;
}

// A negative factor zooms by its size and 0 only refreshes the view. The view divides its
// half-height by the factor as a float, so any other factor must be a float above 0.
void CmdEngine::ZoomByTypedFactor() {
    const double factor = std::fabs(EngineCmdData.x);
    if (factor == 0) {
        ZoomByFactor(0);
        return;
    }
    // NaN fails both tests and is refused. 1e40 is above the float maximum and is refused. 1e-50
    // passes the first test but becomes 0 as a float and is refused.
    if (!(factor <= std::numeric_limits<float>::max() && static_cast<float>(factor) > 0)) {
        PrintHistory(_("Data reject"));
        return;
    }
    ZoomByFactor(static_cast<float>(factor));
}

void CmdEngine::CmdZoom() {
    if (StartViewCommand(true, Document->GroupEditFlag ? _("Zoom [All/Window]:") : _("Zoom [All/Window/paGe]:"), InputModeZoom)) return;
    if (IsPanWord(InputText)) return SwitchViewCommand(_("pan"));
    if (IsRotateWord(InputText)) return SwitchViewCommand(_("rotateview"));
    // Typed data arrives as the word setCmdData. Data of any kind other than 2 falls through to
    // NotAnOption.
    if (InputText == "setCmdData" && EngineCmdData.kind == 2) {
        ZoomByTypedFactor();
    } else if (ViewToggle()) {
    } else if (InputText == "a" || InputText == "A") {
        PrintHistory("a");
        ZoomAll();
        EndCommand();
    } else if ((InputText == "g" || InputText == "G") && !Document->GroupEditFlag) {
        PrintHistory("g");
        ZoomWindowApply();
        EndCommand();
    } else if (InputText == "w" || InputText == "W") {
        // The command stays at its step, and typing a zoom word later brings back plain zoom mode.
        SetInputMode(InputModeZoomWindow);
        SetPrompt(_("Zoom window:"));
    } else if (IsZoomWord(InputText)) {
        SetInputMode(InputModeZoom);
    } else if (InputText != "setSelData") {
        NotAnOption();
    }
}

void CmdEngine::CmdPan() {
    if (StartViewCommand(false, _("Pan:"), InputModePan)) return;
    if (IsZoomWord(InputText)) return SwitchViewCommand(OneLetterWord("z"));
    if (IsRotateWord(InputText)) return SwitchViewCommand(_("rotateview"));
    if (IsPanWord(InputText)) SetInputMode(InputModePan);
    else if (ViewToggle()) {
    } else if (InputText != "setSelData") NotAnOption();
}

void CmdEngine::CmdRotateView() {
    if (StartViewCommand(false, _("Rotate View:"), InputModeRotate)) return;
    if (IsZoomWord(InputText)) return SwitchViewCommand(OneLetterWord("z"));
    if (IsPanWord(InputText)) return SwitchViewCommand(OneLetterWord("p"));
    if (ViewToggle()) return;
    if (InputText != "setSelData") NotAnOption();
}

void CmdEngine::RunTransparentView() {
    // Mode 1 is zoom and 2 is pan; any other mode runs rotate view.
    if (TransparentMode == 1) TransparentZoom();
    else if (TransparentMode == 2) TransparentPan();
    else TransparentRotateView();
}

void CmdEngine::EndTransparent() {
    // Restores what StartTransparent saved for the interrupted command. Clearing TransparentStep
    // lets the next transparent run save again.
    TransparentMode = 0;
    Document->PreviewKind = SavedPreviewKind;
    SetInputMode(SavedInputMode);
    SetPrompt(PromptText);
    TransparentStep = 0;
}

// Enters or switches to a transparent mode: 1 zoom, 2 pan, 3 rotate view.
void CmdEngine::ShowTransparent(int mode) {
    // The suffix goes onto the interrupted command's PromptText each time, so switching modes
    // replaces the suffix instead of stacking it. For example, a prompt "Move:" becomes
    // "Move:<<PAN:>>".
    TransparentMode = mode;
    if (mode == 1) {
        SetPrompt(PromptText + ZoomPromptText());
        SetInputMode(InputModeZoom);
    } else if (mode == 2) {
        SetPrompt(PromptText + _("<<PAN:>>"));
        SetInputMode(InputModePan);
    } else {
        SetPrompt(PromptText + _("<<ROTATE VIEW:>>"));
        SetInputMode(InputModeRotate);
    }
}

// The start of a transparent command, shared by the three; false when it was not the start.
bool CmdEngine::StartTransparent(int mode) {
    // State is saved only on the first step. A later switch through ShowTransparent keeps it, so
    // the end restores the state from before the first transparent command.
    if (TransparentStep != 0) return false;
    SavedPreviewKind = Document->PreviewKind;
    SavedInputMode = Document->InputMode;
    Document->PreviewKind = 0;
    static const char* const names[] = {wxTRANSLATE("zoom"), wxTRANSLATE("pan"), wxTRANSLATE("rotateview")};
    // mode must be 1 to 3 to index names.
    PrintHistory(wxGetTranslation(names[mode - 1]));
    ShowTransparent(mode);
    TransparentStep = 1;
    return true;
}

void CmdEngine::TransparentZoom() {
    if (IsViewEndWord(true)) return EndTransparent();
    if (StartTransparent(1)) return;
    // A zoom word inside transparent zoom changes nothing.
    if (IsZoomWord(InputText)) return;
    if (IsPanWord(InputText)) return ShowTransparent(2);
    if (IsRotateWord(InputText)) return ShowTransparent(3);
    if (ViewToggle()) return;
    if (InputText == "a" || InputText == "A") {
        PrintHistory("a");
        ZoomAll();
        EndTransparent();
    } else if ((InputText == "g" || InputText == "G") && !Document->GroupEditFlag) {
        PrintHistory("g");
        ZoomWindowApply();
        EndTransparent();
    } else if (InputText == "w" || InputText == "W") {
        SetInputMode(InputModeZoomWindow);
        SetPrompt(_("Zoom window:"));
    } else if (InputText == "setCmdData" && EngineCmdData.kind == 2) {
        ZoomByTypedFactor();
    } else if (InputText != "setSelData") {
        NotAnOption();
    }
}

void CmdEngine::TransparentPan() {
    if (IsViewEndWord(false)) return EndTransparent();
    if (StartTransparent(2)) return;
    if (IsZoomWord(InputText)) return ShowTransparent(1);
    if (IsPanWord(InputText)) return;
    if (IsRotateWord(InputText)) return ShowTransparent(3);
    if (ViewToggle()) return;
    if (InputText != "setSelData") NotAnOption();
}

void CmdEngine::TransparentRotateView() {
    if (IsViewEndWord(false)) return EndTransparent();
    if (StartTransparent(3)) return;
    if (IsZoomWord(InputText)) return ShowTransparent(1);
    if (IsPanWord(InputText)) return ShowTransparent(2);
    if (IsRotateWord(InputText)) return SetInputMode(InputModeRotate);
    if (ViewToggle()) return;
    if (InputText != "setSelData") NotAnOption();
}

namespace {
void ApplyVisibility(CmdEngine& engine, DocumentState& doc, const wxString& history) {
    engine.PrintHistory(history);
    // Every group gets the whole mask, higher bits included.
    if (doc.Store)
        for (int i = 0; i < doc.Store->GetCount(); ++i) doc.Store->Item(i)->drawFlags = doc.VisibilityMask;
    // Bit 2 shows triangles and bit 1 shows lines. For example, a mask of 3 after 'str becomes 1,
    // which gives "HIDE TRIANGLES"; a second 'str makes it 3 again and clears the field.
    const int bits = doc.VisibilityMask & 3;
    const wxString status = bits == 3   ? wxString()
                            : bits == 1 ? _("HIDE TRIANGLES")
                            : bits == 2 ? _("HIDE LINES")
                                        : _("HIDE TRIANGLES,LINES");
    engine.SetStatusField(status, 4);
}
}  // namespace

void CmdEngine::CmdStr() {
    Document->VisibilityMask ^= 2;
    ApplyVisibility(*this, *Document, _("'str"));
}

void CmdEngine::CmdSln() {
    Document->VisibilityMask ^= 1;
    ApplyVisibility(*this, *Document, _("'sln"));
}
