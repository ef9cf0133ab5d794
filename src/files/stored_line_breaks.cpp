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

size_t TextUnitCount(const wxString& text) {
    size_t units = 0;
    for (auto it = text.begin(); it != text.end(); ++it, ++units) {
        auto next = it;
        ++next;
        if (next == text.end()) continue;
        const wxUniChar c = *it;
        // A raw CR LF is one break as well.
        if ((c == '\\' && *next == 'n') || (c == '\r' && *next == '\n')) it = next;
    }
    return units;
}
