// The engine's notifications: each builds one event and has the frame process it at once.
#include <wx/event.h>

#include "document/document_state.h"
#include "document/frame_events.h"
#include "engine/cmd_engine.h"

void CmdEngine::PrintHistory(const wxString& text) { ::SendFrameEvent(EventTarget, EVT_HISTORY_MESSAGE, text); }

void CmdEngine::SetPrompt(const wxString& text) { ::SendFrameEvent(EventTarget, EVT_PROMPT_TEXT, text); }

void CmdEngine::SetStatusField(const wxString& text, int field) {
    ::SendFrameEvent(EventTarget, EVT_STATUS_TEXT, text, field);
}

// The snap result's grid flag is cleared before the frame is asked to switch the input mode, so
// the new mode starts with no grid snap marked as applied.
void CmdEngine::SetInputMode(int mode) {
    SnapResult->GridSnapApplied = 0;
    SendMenuCommand(EventTarget, ID_SET_INPUT_MODE, mode);
}

// A member shortcut that sends the id and value to the engine's own EventTarget; it always returns
// 0.
int CmdEngine::SendFrameEvent(int id, int value) {
    SendMenuCommand(EventTarget, id, value);
    return 0;
}

void CmdEngine::NotifySelBlockAdded(int blockId) { SendMenuCommand(EventTarget, ID_ADD_BLOCK_ROW, blockId); }

// The zoom event carries no number, so the factor is stored in the document before the event is
// sent, and the frame reads it from there.
void CmdEngine::ZoomByFactor(float factor) {
    Document->ZoomFactor = factor;
    ::SendFrameEvent(EventTarget, EVT_VIEW_ZOOM);
}

void CmdEngine::ZoomAll() { ::SendFrameEvent(EventTarget, EVT_VIEW_ZOOM_ALL); }

void CmdEngine::ZoomWindowApply() { ::SendFrameEvent(EventTarget, EVT_VIEW_ZOOM_WINDOW); }
