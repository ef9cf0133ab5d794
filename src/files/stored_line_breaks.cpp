// Raw line breaks in texts read from files, turned into the stored break.
#include "files/stored_line_breaks.h"

wxString StoredLineBreaks(const wxString& text) {
    if (text.find_first_of("\r\n") == wxString::npos) return text;
    wxString out;
    out.reserve(text.length() + 8);
    for (auto it = text.begin(); it != text.end(); ++it) {
        const wxUniChar c = *it;
        if (c != '\r' && c != '\n') {
            out += c;
            continue;
        }
        out += "\\n";
        auto next = it;
        if (c == '\r' && ++next != text.end() && *next == '\n') it = next;
    }
    return out;
}
