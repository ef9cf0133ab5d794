// History lines of the file objects go to the frame as its own event, processed at once.
#include "files/file_object.h"

#include "document/frame_events.h"

wxEvtHandler* FileObject::SetTarget(wxEvtHandler* target) {
    Target = target;
    return Target;
}

int FileObject::PostHistoryText(const wxString& text) {
    SendFrameEvent(Target, EVT_HISTORY_MESSAGE, text);
    return 0;
}
