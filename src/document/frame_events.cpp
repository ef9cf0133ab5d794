// The frame's event types, allocated once in this order before the frame exists.
#include "document/frame_events.h"

// Each definition takes a new event type number while static data is initialised.
wxDEFINE_EVENT(EVT_CMDLINE_TEXT, wxCommandEvent);
wxDEFINE_EVENT(EVT_CMDLINE_WHEEL, wxCommandEvent);
wxDEFINE_EVENT(EVT_HISTORY_MESSAGE, wxCommandEvent);
wxDEFINE_EVENT(EVT_PROMPT_TEXT, wxCommandEvent);
wxDEFINE_EVENT(EVT_VIEW_ZOOM_ALL, wxCommandEvent);
wxDEFINE_EVENT(EVT_VIEW_ZOOM_WINDOW, wxCommandEvent);
wxDEFINE_EVENT(EVT_VIEW_ZOOM, wxCommandEvent);
wxDEFINE_EVENT(EVT_STATUS_TEXT, wxCommandEvent);
wxDEFINE_EVENT(EVT_SELECTION_DATA, wxCommandEvent);
wxDEFINE_EVENT(EVT_FOCUS_CMDLINE, wxCommandEvent);
wxDEFINE_EVENT(EVT_VIEW_REFRESH, wxCommandEvent);
wxDEFINE_EVENT(EVT_SNAP_REFRESH, wxCommandEvent);
wxDEFINE_EVENT(EVT_SNAP_TOGGLE, wxCommandEvent);

// ProcessEvent runs the handlers before returning, so their effects are in place when the call
// ends; a null target drops the event.
void SendFrameEvent(wxEvtHandler* target, wxEventType type, const wxString& text, int value) {
    if (!target) return;
    wxCommandEvent event(type, 0);
    event.SetString(text);
    event.SetInt(value);
    target->ProcessEvent(event);
}

void SendMenuCommand(wxEvtHandler* target, int id, int value, const wxString& text) {
    if (!target) return;
    // A wxEVT_MENU event with the given id reaches the same handlers as a menu pick with that id,
    // with value and text as extra data.
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetInt(value);
    event.SetString(text);
    target->ProcessEvent(event);
}
