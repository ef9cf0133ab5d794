// The engine record, its command-word table, the dispatch of every input and the return to idle.
#include "engine/cmd_engine.h"

#include <wx/intl.h>
#include <wx/window.h>

#include "document/document_state.h"
#include "document/frame_events.h"
#include "model/data_dir.h"
#include "model/group.h"
#include "model/group_store.h"
#include "model/undo_snapshot.h"
#include "model/viewport.h"

namespace {

// How a word enters the table.
enum class WordForm { Plain, Letter, Untranslated };

// One row of the word table: the source word, the command code it maps to, and how the word
// becomes a table key. Codes start at 1 because CommandCode answers 0 for a word the table lacks.
struct WordEntry {
    const char* word;
    int32_t code;
    WordForm form;
};

// Short aliases that keep each table row on one line.
constexpr WordForm P = WordForm::Plain;
constexpr WordForm L = WordForm::Letter;
constexpr WordForm U = WordForm::Untranslated;

// The words in the order they are entered: when a catalogue gives two words the same translation,
// the later one keeps it.
const WordEntry CommandWordList[] = {
    {wxTRANSLATE("cam"), 5, P}, {wxTRANSLATE("l"), 1, P}, {wxTRANSLATE("line"), 1, P},
    {wxTRANSLATE("tri"), 2, P}, {wxTRANSLATE("triangle"), 2, P}, {wxTRANSLATE("**Cancel**"), 3, P},
    {wxTRANSLATE("cancel"), 3, P}, {"MouseRButton", 4, U}, {wxTRANSLATE("snap"), 6, P},
    {wxTRANSLATE("'snap"), 6, P}, {wxTRANSLATE("end"), 6, P}, {wxTRANSLATE("gri"), 6, P},
    {wxTRANSLATE("end"), 6, P}, {wxTRANSLATE("nea"), 6, P}, {wxTRANSLATE("cen"), 6, P},
    {wxTRANSLATE("mid"), 6, P}, {wxTRANSLATE("rtv"), 9, P}, {wxTRANSLATE("rotateview"), 9, P},
    {wxTRANSLATE("'rtv"), 9, P}, {wxTRANSLATE("'rotateview"), 9, P}, {"p", 10, L},
    {wxTRANSLATE("pan"), 10, P}, {wxTRANSLATE("'p"), 10, P}, {wxTRANSLATE("'pan"), 10, P},
    {"z", 11, L}, {wxTRANSLATE("zoom"), 11, P}, {wxTRANSLATE("'z"), 11, P},
    {wxTRANSLATE("'zoom"), 11, P}, {wxTRANSLATE("move"), 7, P}, {wxTRANSLATE("scale"), 12, P},
    {wxTRANSLATE("mirror"), 28, P}, {wxTRANSLATE("stretch"), 16, P}, {wxTRANSLATE("rotate"), 8, P},
    {wxTRANSLATE("box"), 13, P}, {"e", 14, L}, {wxTRANSLATE("erase"), 14, P},
    {wxTRANSLATE("sphere"), 15, P}, {wxTRANSLATE("sph"), 15, P}, {wxTRANSLATE("trinormals"), 17, P},
    {wxTRANSLATE("mnormals"), 18, P}, {wxTRANSLATE("link"), 19, P}, {"g", 21, L},
    {wxTRANSLATE("group"), 21, P}, {"x", 22, L}, {wxTRANSLATE("xs"), 23, P},
    {wxTRANSLATE("snapl"), 24, P}, {wxTRANSLATE("gedit"), 25, P}, {wxTRANSLATE("bl"), 26, P},
    {wxTRANSLATE("block"), 26, P}, {wxTRANSLATE("rmbl"), 27, P}, {wxTRANSLATE("rmblock"), 27, P},
    {wxTRANSLATE("tex"), 29, P}, {"grippointcolor", 30, U}, {"grippointtexture", 31, U},
    {"grippointnormal", 32, U}, {wxTRANSLATE("extrude"), 33, P}, {wxTRANSLATE("flip"), 34, P},
    {wxTRANSLATE("flipq"), 35, P}, {wxTRANSLATE("str"), 36, P}, {wxTRANSLATE("sln"), 37, P},
    {wxTRANSLATE("'str"), 36, P}, {wxTRANSLATE("'sln"), 37, P}, {wxTRANSLATE("clear"), 38, P},
    {"o", 39, L}, {wxTRANSLATE("offset"), 39, P}, {wxTRANSLATE("di"), 40, P},
    {wxTRANSLATE("dist"), 40, P}, {wxTRANSLATE("fillet"), 41, P}, {"f", 41, L},
    {wxTRANSLATE("jbl"), 42, P}, {wxTRANSLATE("jblock"), 42, P}, {wxTRANSLATE("rmselbl"), 43, P},
    {wxTRANSLATE("unlink"), 44, P}, {wxTRANSLATE("text"), 45, P}, {wxTRANSLATE("array"), 46, P},
    {wxTRANSLATE("array"), 46, P}, {wxTRANSLATE("c"), 48, P}, {wxTRANSLATE("circle"), 48, P},
    {wxTRANSLATE("rect"), 49, P}, {wxTRANSLATE("rectangle"), 49, P}, {wxTRANSLATE("arc"), 47, P},
    {wxTRANSLATE("area"), 50, P}, {wxTRANSLATE("dang"), 51, P}, {wxTRANSLATE("dlen"), 52, P},
    {wxTRANSLATE("poly"), 53, P}, {wxTRANSLATE("polygon"), 53, P}, {wxTRANSLATE("extend"), 54, P},
    {wxTRANSLATE("ex"), 54, P}, {wxTRANSLATE("trim"), 55, P}, {wxTRANSLATE("tr"), 55, P},
    {wxTRANSLATE("switch"), 56, P}, {wxTRANSLATE("slice"), 57, P}, {wxTRANSLATE("wp"), 58, P},
    {wxTRANSLATE("wraptex"), 58, P}, {wxTRANSLATE("revolve"), 59, P}, {wxTRANSLATE("texsp"), 60, P},
    {wxTRANSLATE("sptex"), 60, P}, {wxTRANSLATE("texyz"), 61, P}, {wxTRANSLATE("oriset"), 62, P},
    {wxTRANSLATE("round"), 63, P}, {"PrintScalePickWindow", 64, U}, {"u", 65, L},
    {wxTRANSLATE("undo"), 65, P}, {wxTRANSLATE("region"), 67, P},
    {wxTRANSLATE("perpendicular"), 68, P}, {wxTRANSLATE("perpen"), 68, P},
    {wxTRANSLATE("tangl"), 69, P},
};

// Element-kind numbers passed to the group's state calls. They are a separate numbering from the
// command codes: kText is 6, the same number the snap words map to.
constexpr int kLine = 1, kTriangle = 2, kText = 6, kArc = 7;

}  // namespace

// The singular and plural passed to wxGetTranslation are the same letter. A catalogue without an
// entry for it therefore yields the letter itself, whatever the count.
wxString OneLetterWord(const char* letter, int count) { return wxGetTranslation(letter, letter, count); }

// Most members are pointers into the document's own fields. A change the engine makes is seen at
// once by the document and its views, so the document must outlive the engine.
CmdEngine::CmdEngine(wxWindow* frame, DocumentState* document)
    : Document(document),
      EventTarget(document->EventTarget),
      PreviewKind(&document->PreviewKind),
      InputMode(&document->InputMode),
      SnapFlags(&document->SnapFlags),
      CursorPoint(&document->CursorPoint),
      RubberBand(&document->RubberBand),
      ArcBand(&document->ArcBand),
      CurrentColour(&document->CurrentColour),
      VisibilityMask(&document->VisibilityMask),
      BandBaseColour(&document->BandBaseColour),
      BandSecondColour(&document->BandSecondColour),
      SelectedTexts(&document->SelectedTexts),
      SelectedArcs(&document->SelectedArcs),
      SelectedLines(&document->SelectedLines),
      SelectedTriangles(&document->SelectedTriangles),
      SelectedGroups(&document->SelectedGroups),
      SnapResult(&document->GridSnapPoint),
      GripBasePoint(&document->GripBasePoint),
      PreviewValues(document->PreviewValues),
      GroupEditFlag(&document->GroupEditFlag),
      OriginOffset(document->OriginOffset),
      FrameWindow(frame) {
    // Room for at least 128 keys, so entering the 105 words does not rehash the table as it grows.
    CommandWords.reserve(128);
    // Every ring slot holds a snapshot from the start; no slot is left empty.
    for (auto& level : UndoRing) level = std::make_unique<UndoSnapshot>();
    CameraGlyphPath = DataDir::Get() + "/camera.zkv";
    // "BlankCommand" marks that no input is waiting; each command end sets it back.
    InputText = "BlankCommand";
    // The table maps this word to the cancel code. An Enter pressed before any command has run
    // therefore repeats cancel: the selection is cleared, "**Cancel**" is printed and the engine
    // returns to idle.
    CommandName = wxGetTranslation("**Cancel**");
    EnterCommandWords();
}

CmdEngine::~CmdEngine() = default;

// Keys are written with operator[], so a word that appears twice, or two words that translate
// alike, keep the code of the later row. "end" and "array" each enter twice, which is why the
// table holds fewer keys than the list has rows.
void CmdEngine::EnterCommandWords() {
    for (const WordEntry& entry : CommandWordList) {
        wxString word;
        switch (entry.form) {
            // Internal inputs such as "MouseRButton" must match exactly what the frame sends, so
            // they are never translated.
            case WordForm::Untranslated: word = entry.word; break;
            case WordForm::Letter: word = OneLetterWord(entry.word); break;
            case WordForm::Plain: word = wxGetTranslation(entry.word); break;
        }
        CommandWords[word] = entry.code;
    }
}

// DMV and AGrn are refreshed from the document on every call. MainDrawing is set only while it is
// still null, so the first group attached stays the top-level drawing even after another group
// becomes current.
Group* CmdEngine::AttachDrawing() {
    DMV = Document->CurrentGroup;
    AGrn = Document->Store;
    if (!MainDrawing) MainDrawing = DMV;
    return DMV;
}

// An unknown word gives 0, which ActionOf maps to the empty action.
int CmdEngine::CommandCode(const wxString& word) const {
    const auto found = CommandWords.find(word);
    return found == CommandWords.end() ? 0 : found->second;
}

// The gate runs after every input, including words that were rejected or started nothing.
void CmdEngine::Execute(const wxString& text) {
    ExecuteInput(text);
    GateChange();
}

// "ortho" is checked first, even while a command runs, so it never reaches the command. Snap
// keywords come next. Only when the engine is idle must the text name a command.
void CmdEngine::ExecuteInput(const wxString& text) {
    InputText = text;
    if (text == _("ortho") || text == _("'ortho")) {
        SendFrameEvent(ID_ORTHO, 0);
        return;
    }
    if (HandleSnapKeyword()) return;
    if (!Running) {
        if (CommandWords.count(text)) {
            // A word whose command is not built yet starts nothing and takes no level.
            if (!IsCommandBuilt(CommandCode(text))) {
                PrintHistory(text);
                PrintHistory(_("Command not found"));
                return;
            }
            // CommandName is set only for a word that starts a built command. It is both the word
            // Enter repeats and the word whose code RunAction uses for every later step.
            CommandName = text;
        } else if (text == "setCmdData") {
            PrintHistory(_("Command not found"));
            return;
        } else if (text == "setSelData") {
            return;
        } else if (text.empty() && !CommandName.empty()) {
            // Enter repeats the word that last started something.
        } else {
            PrintHistory(text);
            PrintHistory(_("Command not found"));
            return;
        }
        // The starting word is replaced by the blank marker, so the command's first step sees no
        // input of its own.
        InputText = "BlankCommand";
        Running = 1;
        // A level left armed by a change made outside the engine is not this command's.
        GateArmed = false;
    }
    // Reached only on a later input of a running command: at the start InputText has just been set
    // to the blank marker.
    if (InputText == _("Cancel")) {
        PrintHistory(_("**Cancel**"));
        DiscardPendingGroup();
        // A transparent view command dies with the command it ran in; left set, it would take
        // every input of the next command.
        TransparentMode = 0;
        TransparentStep = 0;
        EndCommand();
        return;
    }
    // Every input of a running command re-enters its method. The method picks its step from Step
    // and reads InputText.
    RunAction(CommandCode(CommandName));
}

// Brings the engine back to idle, however the command ended. It also resets the document's band
// and grip state, then re-marks the elements so that only the selection keeps its mark.
void CmdEngine::EndCommand() {
    SetInputMode(5);
    // A value of 2 falls back to 1; every other value is left as it is.
    if (Document->PrintPageShown == 2) Document->PrintPageShown = 1;
    Document->RubberBandKind = 0;
    Document->OrthoFromGripBase = 0;
    // A print-window pick ended any way must not leave every later band drawn as its rectangle.
    Document->PrintWindowPick = 0;
    Running = 0;
    *PreviewKind = 0;
    Step = 0;
    PendingGroup = nullptr;
    InputText = "BlankCommand";
    RubberBand->Shown = 0;
    RubberBand->SecondShown = 0;
    ArcBand->ArcBandKind = 0;
    SnapResult->GridSnapApplied = 0;
    *GripBasePoint = GripBaseRecord();
    Document->HideGrips = 0;
    // Clears status field 1.
    SetStatusField(wxString(), 1);
    SetPrompt(_("Command:"));
    if (DMV) {
        // Every element of the four kinds is set to 1 first, then those in the selection lists to
        // 2. Marks a command's picks left behind are wiped, while the selection stays marked.
        for (int kind : {kLine, kTriangle, kText, kArc}) DMV->SetStateAll(1, kind);
        DMV->SetStateList(2, *SelectedLines, kLine);
        DMV->SetStateList(2, *SelectedTriangles, kTriangle);
        DMV->SetStateList(2, *SelectedTexts, kText);
        DMV->SetStateList(2, *SelectedArcs, kArc);
        DMV->MarkAllVertices(0);
    }
    if (AGrn) {
        AGrn->SetAllStates(1);
        AGrn->SetStates(2, *SelectedGroups);
        AGrn->SetTransformTarget(0, SelectedGroups, 0);
    }
}

// Element states are reset before the lists are emptied, because the lists name the elements to
// reset. Block rows are always deselected in the frame; group rows only when groups were selected.
// The properties are refreshed last.
void CmdEngine::ClearSelection() {
    if (DMV) {
        DMV->SetStateList(1, *SelectedLines, kLine);
        DMV->SetStateList(1, *SelectedTriangles, kTriangle);
        DMV->SetStateList(1, *SelectedTexts, kText);
        DMV->SetStateList(1, *SelectedArcs, kArc);
    }
    if (AGrn) AGrn->SetAllStates(1);
    SelectedTexts->clear();
    SelectedArcs->clear();
    SelectedLines->clear();
    SelectedTriangles->clear();
    SendFrameEvent(ID_DESELECT_BLOCK_ROWS, 0);
    if (!SelectedGroups->empty()) {
        SendFrameEvent(ID_DESELECT_GROUP_ROWS, 0);
        SelectedGroups->clear();
    }
    SendFrameEvent(ID_SHOW_PROPERTIES, 0);
}

// The document holds a pointer to the viewport pointer. A null reference gives no viewport.
Viewport* CmdEngine::MouseViewport() const {
    return Document->HoverViewportRef ? *Document->HoverViewportRef : nullptr;
}

Viewport* CmdEngine::ActiveViewport() const {
    return Document->ActiveViewportRef ? *Document->ActiveViewportRef : nullptr;
}

// Any value outside 0 to 2 falls back to X-Y: a WorkingPlane of 5 or -1 gives 2.
int CmdEngine::PlaneValueOf(const Viewport* view) {
    const int plane = view ? view->WorkingPlane : 2;
    return plane >= 0 && plane <= 2 ? plane : 2;
}

// (first, second, plane) is always a cyclic order of 0, 1, 2. Plane 0 gives 1, 2; plane 1 gives 2,
// 0; any other value gives 0, 1.
void CmdEngine::PlaneAxisPair(int plane, int& first, int& second) {
    switch (plane) {
        case 0: first = 1; second = 2; break;
        case 1: first = 2; second = 0; break;
        default: first = 0; second = 1; break;
    }
}
