// The main frame's own event types and the command ids that double as notifications.
#pragma once

#include <wx/event.h>

wxDECLARE_EVENT(EVT_CMDLINE_TEXT, wxCommandEvent);
wxDECLARE_EVENT(EVT_CMDLINE_WHEEL, wxCommandEvent);
wxDECLARE_EVENT(EVT_HISTORY_MESSAGE, wxCommandEvent);
wxDECLARE_EVENT(EVT_PROMPT_TEXT, wxCommandEvent);
wxDECLARE_EVENT(EVT_VIEW_ZOOM_ALL, wxCommandEvent);
wxDECLARE_EVENT(EVT_VIEW_ZOOM_WINDOW, wxCommandEvent);
wxDECLARE_EVENT(EVT_VIEW_ZOOM, wxCommandEvent);
wxDECLARE_EVENT(EVT_STATUS_TEXT, wxCommandEvent);
wxDECLARE_EVENT(EVT_SELECTION_DATA, wxCommandEvent);
wxDECLARE_EVENT(EVT_FOCUS_CMDLINE, wxCommandEvent);
wxDECLARE_EVENT(EVT_VIEW_REFRESH, wxCommandEvent);
wxDECLARE_EVENT(EVT_SNAP_REFRESH, wxCommandEvent);
wxDECLARE_EVENT(EVT_SNAP_TOGGLE, wxCommandEvent);

// Menu-command ids the engine, the view and the lists send to the frame.
enum FrameCommandId {
    ID_CLEAR_HISTORY = 125,
    ID_FIT_PRINT_WINDOW = 126,
    ID_SET_INPUT_MODE = 127,
    ID_CANCEL = 143,
    ID_ORTHO = 146,
    ID_FOCUS_COMMAND_LINE = 181,
    ID_GROUP_EDIT_ON = 182,
    ID_GROUP_EDIT_OFF = 183,
    ID_SHOW_PROPERTIES = 212,
    ID_RENAME_GROUP = 213,
    ID_ADD_BLOCK_ROW = 214,
    ID_DESELECT_GROUP_ROWS = 215,
    ID_DESELECT_BLOCK_ROWS = 216,
    ID_REMOVE_BLOCK_ROW = 217,
    ID_CLEAR_BLOCK_ROWS = 218,
    ID_SYNC_VIEW_GROUP = 219,
    ID_RELOAD_BLOCK_ROWS = 220,
    ID_RELOAD_GROUP_ROWS = 221,
    // A property page or a list is about to read what it edits (kEditBegins): the frame ends a
    // waiting command; is about to write (kEditTakesLevel): the frame takes an undo level; or has
    // written (kEditPassesGate): the change passes the engine's gate.
    ID_PAGE_UNDO_LEVEL = 320,
    // An undo gave back another texture list: the view loads its textures again.
    ID_RELOAD_TEXTURES = 321,
};

// The integer of ID_PAGE_UNDO_LEVEL.
enum PageEditStep { kEditTakesLevel = 0, kEditPassesGate = 1, kEditBegins = 2 };

// Window ids other subsystems rely on.
enum FrameWindowId {
    ID_COMMAND_LINE = 112,
    ID_HISTORY = 224,
    ID_GROUP_LIST = 254,
    ID_SELECTION_LIST = 255,
    ID_COLOUR_BUTTON = 223,
    ID_PICK_WINDOW = 291,
};

// Sends a frame event of one of the own types (id 0) to a handler and processes it at once.
void SendFrameEvent(wxEvtHandler* target, wxEventType type, const wxString& text = wxString(),
                    int value = 0);

// Sends a menu-command notification with an id and an integer, processed at once.
void SendMenuCommand(wxEvtHandler* target, int id, int value = 0, const wxString& text = wxString());
