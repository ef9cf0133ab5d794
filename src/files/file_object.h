// What every reader and writer object of the other file formats shares: a string of its own
// (the directory of the file read, for the formats that need one) and the handler that receives
// its history lines. An object lives for one call: made, targeted, used once, deleted.
#pragma once

#include <wx/string.h>

class wxEvtHandler;

class FileObject {
public:
    FileObject() = default;
    virtual ~FileObject() = default;
    FileObject(const FileObject&) = delete;
    FileObject& operator=(const FileObject&) = delete;

    // Set before any other call; returns the handler.
    wxEvtHandler* SetTarget(wxEvtHandler* target);
    // Sends one history line to the target at once.
    int PostHistoryText(const wxString& text);

protected:
    wxString FileString;
    wxEvtHandler* Target = nullptr;
};
