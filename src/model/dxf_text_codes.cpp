// The codes inside DXF text values read into plain text, and text written back as plain ASCII.
#include "model/dxf_text_codes.h"

#include <cstdint>
#include <string>

namespace {

// The stored line break of a text.
const wchar_t* const kBreak = L"\\n";

int HexDigit(wchar_t c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The value of "\U+XXXX" at s[i], or -1.
long HexEscapeAt(const wchar_t* s, size_t n, size_t i) {
    if (n - i < 7 || s[i] != '\\' || s[i + 1] != 'U' || s[i + 2] != '+') return -1;
    long v = 0;
    for (size_t k = i + 3; k < i + 7; ++k) {
        const int d = HexDigit(s[k]);
        if (d < 0) return -1;
        v = v * 16 + d;
    }
    return v;
}

// A \U+XXXX escape at s[i], or a pair of them naming one character by its surrogate halves:
// the character appended and the units used, or 0 when none names a character (NUL, a lone
// half), which then stays as written.
size_t UnicodeEscape(const wchar_t* s, size_t n, size_t i, std::wstring& out) {
    const long v = HexEscapeAt(s, n, i);
    if (v <= 0 || (v >= 0xDC00 && v <= 0xDFFF)) return 0;
    if (v < 0xD800 || v > 0xDBFF) {
        out += static_cast<wchar_t>(v);
        return 7;
    }
    const long low = HexEscapeAt(s, n, i + 7);
    if (low < 0xDC00 || low > 0xDFFF) return 0;
    out += static_cast<wchar_t>(0x10000 + ((v - 0xD800) << 10) + (low - 0xDC00));
    return 14;
}

// A percent code at s[i]: what it stands for appended and the units used, or 0 when there is
// none.
size_t PercentCode(const wchar_t* s, size_t n, size_t i, std::wstring& out) {
    if (n - i < 3 || s[i] != '%' || s[i + 1] != '%') return 0;
    switch (s[i + 2]) {
        case 'd':
        case 'D':
            out += wchar_t(0xB0);  // degree sign
            return 3;
        case 'p':
        case 'P':
            out += wchar_t(0xB1);  // plus-minus sign
            return 3;
        case 'c':
        case 'C':
            out += wchar_t(0xD8);  // the diameter sign is written as this letter
            return 3;
        case '%':
            out += '%';
            return 3;
        case 'u':
        case 'U':
        case 'o':
        case 'O':
        case 'k':
        case 'K':
            return 3;  // underline, overline and strike switches: the strokes have none
        default:
            break;
    }
    if (n - i < 5) return 0;
    unsigned v = 0;
    for (size_t k = i + 2; k < i + 5; ++k) {
        if (s[k] < '0' || s[k] > '9') return 0;
        v = v * 10 + static_cast<unsigned>(s[k] - '0');
    }
    if (v == 0) return 0;
    out += static_cast<wchar_t>(v);
    return 5;
}

// The index after the ';' that ends a code's argument from s[i] on; the end when none does.
size_t PastSemicolon(const wchar_t* s, size_t n, size_t i) {
    while (i < n && s[i] != ';') ++i;
    return i < n ? i + 1 : n;
}

// A backslash code at s[i], with s[i + 1] present: its text appended, the index after it
// returned. A backslash that starts no code is kept as a character.
size_t BackslashCode(const wchar_t* s, size_t n, size_t i, std::wstring& out) {
    switch (s[i + 1]) {
        case '\\':
        case '{':
        case '}':
            out += s[i + 1];
            return i + 2;
        case 'P':
        case 'N':  // a column break: the text has one column
            out += kBreak;
            return i + 2;
        case '~':
            out += ' ';
            return i + 2;
        case 'L':
        case 'l':
        case 'O':
        case 'o':
        case 'K':
        case 'k':
            return i + 2;
        case 'A':
        case 'C':
        case 'c':
        case 'F':
        case 'f':
        case 'H':
        case 'p':
        case 'Q':
        case 'T':
        case 'W':
            return PastSemicolon(s, n, i + 2);
        case 'S': {
            // A stack of two parts over a bar, a slash or a caret reads as a fraction.
            size_t k = i + 2;
            for (; k < n && s[k] != ';'; ++k) out += (s[k] == '^' || s[k] == '#') ? wchar_t('/') : s[k];
            return k < n ? k + 1 : n;
        }
        case 'U':
            if (const size_t used = UnicodeEscape(s, n, i, out)) return i + used;
            break;
        default:
            break;
    }
    out += '\\';
    return i + 1;
}

}  // namespace

wxString DxfTextFromValue(const wxString& value) {
    const wchar_t* s = value.wc_str();
    const size_t n = value.length();
    std::wstring out;
    out.reserve(n);
    for (size_t i = 0; i < n;) {
        size_t used = 0;
        if (s[i] == '\\') used = UnicodeEscape(s, n, i, out);
        else if (s[i] == '%') used = PercentCode(s, n, i, out);
        if (used) {
            i += used;
            continue;
        }
        out += s[i++];
    }
    return wxString(out);
}

wxString DxfMTextFromValue(const wxString& value) {
    const wchar_t* s = value.wc_str();
    const size_t n = value.length();
    std::wstring out;
    out.reserve(n);
    for (size_t i = 0; i < n;) {
        const wchar_t c = s[i];
        if (c == '\\' && i + 1 < n) {
            i = BackslashCode(s, n, i, out);
            continue;
        }
        if (c == '{' || c == '}') {
            ++i;
            continue;
        }
        // Control characters in caret form: a line feed, a tab, and "^ " for the caret itself.
        if (c == '^' && i + 1 < n && (s[i + 1] == 'J' || s[i + 1] == 'I' || s[i + 1] == ' ')) {
            if (s[i + 1] == 'J') out += kBreak;
            else out += s[i + 1] == 'I' ? L' ' : L'^';
            i += 2;
            continue;
        }
        if (c == '%') {
            if (const size_t used = PercentCode(s, n, i, out)) {
                i += used;
                continue;
            }
        }
        out += c;
        ++i;
    }
    return wxString(out);
}

std::string DxfValueFromText(const wxString& line) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(line.length());
    auto escape = [&](uint32_t v) {
        out += "\\U+";
        for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(v >> shift) & 0xF];
    };
    const size_t n = line.length();
    for (size_t i = 0; i < n; ++i) {
        const uint32_t v = line[i].GetValue();
        const bool inPercentRun = v == '%' && ((i + 1 < n && line[i + 1] == '%') || (i > 0 && line[i - 1] == '%'));
        if (inPercentRun) {
            // Two percent signs start a code; each sign of such a run goes out as the code of one.
            out += "%%%";
        } else if (v < 0x80) {
            out += static_cast<char>(v);
        } else if (v <= 0xFFFF) {
            escape(v);
        } else if (v <= 0x10FFFF) {
            escape(0xD800 + ((v - 0x10000) >> 10));
            escape(0xDC00 + ((v - 0x10000) & 0x3FF));
        } else {
            out += '?';
        }
    }
    return out;
}
