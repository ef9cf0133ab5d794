#include "model/text_length.h"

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

bool TextLengthFits(const wxString& text) {
    // Every unit is at least one character, so a text no longer than the limit needs no count.
    return text.length() <= kMaxTextUnits || TextUnitCount(text) <= kMaxTextUnits;
}
