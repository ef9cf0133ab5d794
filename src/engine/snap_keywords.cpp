// Inputs every command shares: the snap keywords, the ortho direction of typed distances and the
// hook by which the view commands run inside another command.
#include <iterator>

#include <wx/intl.h>

#include "document/document_state.h"
#include "document/frame_events.h"
#include "engine/cmd_engine.h"
#include "model/viewport.h"

namespace {

// Both spellings of a keyword are looked up through translation, and either one matches.
struct SnapKeyword {
    const char* lower;
    const char* upper;
    const char* history;  // null: no history line
};

// Row i toggles SnapFlags bit i.
const SnapKeyword SnapKeywords[] = {
    {wxTRANSLATE("snap"), wxTRANSLATE("'snap"), nullptr},
    {wxTRANSLATE("end"), wxTRANSLATE("END"), wxTRANSLATE("end of")},
    {wxTRANSLATE("mid"), wxTRANSLATE("MID"), wxTRANSLATE("mid of")},
    {wxTRANSLATE("nea"), wxTRANSLATE("NEA"), wxTRANSLATE("nearest of")},
    {wxTRANSLATE("int"), wxTRANSLATE("INT"), wxTRANSLATE("int of")},
    {wxTRANSLATE("cen"), wxTRANSLATE("CEN"), wxTRANSLATE("cen of")},
    {wxTRANSLATE("gri"), wxTRANSLATE("GRI"), wxTRANSLATE("grid snap")},
};

// These are the action codes handed to ActionOf for the view commands and for the two other words.
constexpr int ZoomCode = 11, PanCode = 10, RotateViewCode = 9, StrCode = 36, SlnCode = 37;

}  // namespace

// The rows are tried in order and the first match wins. A match prints its history line, if it has
// one, and replaces the input with "BlankCommand", so the keyword is consumed as a pseudo-input.
// It then flips the row's bit and returns 1. No match returns 0 and leaves the input unchanged.
int CmdEngine::HandleSnapKeyword() {
    for (int bit = 0; bit < static_cast<int>(std::size(SnapKeywords)); ++bit) {
        const SnapKeyword& row = SnapKeywords[bit];
        if (InputText != wxGetTranslation(row.lower) && InputText != wxGetTranslation(row.upper)) continue;
        if (row.history) PrintHistory(wxGetTranslation(row.history));
        InputText = "BlankCommand";
        *SnapFlags ^= 1 << bit;
        ::SendFrameEvent(EventTarget, EVT_SNAP_TOGGLE, wxString(), bit);
        return 1;
    }
    return 0;
}

// Flips the bit and returns the new flags, but tells neither the frame nor the history.
int CmdEngine::ToggleSnapFlag(int bit) {
    *SnapFlags ^= 1 << bit;
    return *SnapFlags;
}

// Returns 0 with ortho off. Otherwise it compares the cursor's squared offsets from the base along
// the plane's two in-plane axes: 1 or 2 for -u or +u, and 3 or 4 for -v or +v. Example: base
// (0,0), cursor (3,-5) gives 9 against 25, so the result is 3. A tie goes to v, and with no
// viewport plane 2 is used.
int CmdEngine::OrthoDirection() const {
    if (!Document->OrthoOn) return 0;
    const Viewport* view = MouseViewport();
    int u = 0, v = 1;
    PlaneAxisPair(view ? view->WorkingPlane : 2, u, v);
    double base[3];
    // While a rubber band is shown, its start is the base; otherwise the grip base point is used.
    if (RubberBand->Shown) {
        base[0] = RubberBand->x, base[1] = RubberBand->y, base[2] = RubberBand->z;
    } else {
        base[0] = GripBasePoint->x, base[1] = GripBasePoint->y, base[2] = GripBasePoint->z;
    }
    const double cursor[3] = {CursorPoint->x, CursorPoint->y, CursorPoint->z};
    const double du = cursor[u] - base[u];
    const double dv = cursor[v] - base[v];
    if (du * du > dv * dv) return du > 0 ? 2 : 1;
    return dv > 0 ? 4 : 3;
}

// With TransparentMode at 1 to 3, every input goes to that view command, and 1 is returned even
// when the command has no method. A return of 0 leaves the input to the running command.
int CmdEngine::HandleTransparent() {
    static const int modeCodes[] = {0, ZoomCode, PanCode, RotateViewCode};
    if (TransparentMode >= 1 && TransparentMode <= 3) {
        if (CommandMethod method = ActionOf(modeCodes[TransparentMode]).method) (this->*method)();
        return 1;
    }
    struct Word {
        const char* word;
        int mode;
        int code;
    };
    static const Word words[] = {
        {wxTRANSLATE("'z"), 1, ZoomCode},           {wxTRANSLATE("'zoom"), 1, ZoomCode},
        {wxTRANSLATE("'p"), 2, PanCode},            {wxTRANSLATE("'pan"), 2, PanCode},
        {wxTRANSLATE("'rtv"), 3, RotateViewCode},   {wxTRANSLATE("'rotateview"), 3, RotateViewCode},
        {wxTRANSLATE("'str"), 0, StrCode},          {wxTRANSLATE("'sln"), 0, SlnCode},
    };
    for (const Word& w : words) {
        if (InputText != wxGetTranslation(w.word)) continue;
        // A view command that is not built yet leaves the word to the running command.
        const CommandMethod method = ActionOf(w.code).method;
        if (!method) return 0;
        // The mode is set before the call, so later inputs keep going to the view command until
        // something sets it back to 0. The words 'str and 'sln set mode 0 and so run only once.
        TransparentMode = w.mode;
        (this->*method)();
        return 1;
    }
    return 0;
}
