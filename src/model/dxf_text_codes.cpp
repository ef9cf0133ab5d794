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

// Whether c follows a caret to name a control character: ^@ is NUL, ^A to ^Z are 1 to 26 (^J
// the line feed, ^I the tab), ^[ ^\ ^] ^^ ^_ are 27 to 31.
bool IsControlLetter(wchar_t c) { return c >= '@' && c <= '_'; }

// A caret code at s[i]: ^J appended as the stored line break, "^ " as the caret, another
// control character as a blank; the units used, or 0 when the caret starts no code.
size_t CaretCode(const wchar_t* s, size_t n, size_t i, std::wstring& out) {
    if (n - i < 2) return 0;
    const wchar_t c = s[i + 1];
    if (c == ' ') out += '^';
    else if (c == 'J') out += kBreak;
    else if (IsControlLetter(c)) out += ' ';
    else return 0;
    return 2;
}

// The index after the ';' that ends a code's argument from s[i] on; the end when none does.
size_t PastSemicolon(const wchar_t* s, size_t n, size_t i) {
    while (i < n && s[i] != ';') ++i;
    return i < n ? i + 1 : n;
}

// What a code's number may hold: digits only (a colour), or a real number, with an x after it
// when it may be a factor (height, width, tracking).
enum class NumberKind { kWhole, kReal, kRealOrFactor };

// The index after a code's number from s[i] on and the ';' that may end it. A code written
// without its ';' ends at its number, so the text after it is kept.
size_t PastNumber(const wchar_t* s, size_t n, size_t i, NumberKind kind) {
    size_t k = i;
    auto digits = [&] {
        const size_t start = k;
        while (k < n && s[k] >= '0' && s[k] <= '9') ++k;
        return k > start;
    };
    if (kind == NumberKind::kWhole) {
        digits();
    } else {
        if (k < n && (s[k] == '+' || s[k] == '-')) ++k;
        bool any = digits();
        if (k < n && s[k] == '.') {
            ++k;
            any = digits() || any;
        }
        if (!any) {
            k = i;
        } else {
            if (k < n && (s[k] == 'e' || s[k] == 'E')) {
                const size_t mantissaEnd = k++;
                if (k < n && (s[k] == '+' || s[k] == '-')) ++k;
                if (!digits()) k = mantissaEnd;
            }
            if (kind == NumberKind::kRealOrFactor && k < n && s[k] == 'x') ++k;
        }
    }
    return k < n && s[k] == ';' ? k + 1 : k;
}

// A stack from s[i] (after \S) to its ';': its parts appended as a/b, whichever divider (/, #,
// ^) joined them; only the first divider divides, so later ones, escaped dividers, semicolons
// and backslashes are characters; the index after the ';' returned.
size_t Stack(const wchar_t* s, size_t n, size_t i, std::wstring& out) {
    size_t k = i;
    bool divided = false;
    while (k < n && s[k] != ';') {
        const wchar_t c = s[k];
        if (c == '\\' && k + 1 < n) {
            if (const size_t used = UnicodeEscape(s, n, k, out)) {
                k += used;
            } else {
                out += s[k + 1];
                k += 2;
            }
            continue;
        }
        if (c == '^' && k + 1 < n && (s[k + 1] == ' ' || IsControlLetter(s[k + 1]))) {
            // "^ " is the caret divider written so that it is no control character, and past the
            // divider the caret; a control character has no place in a one-line stack.
            if (s[k + 1] != ' ') {
                out += ' ';
            } else {
                out += divided ? '^' : '/';
                divided = true;
            }
            k += 2;
            continue;
        }
        const bool divider = c == '/' || c == '^' || c == '#';
        out += divider && !divided ? wchar_t('/') : c;
        divided = divided || divider;
        ++k;
    }
    return k < n ? k + 1 : n;
}

// A formatting code of a multi-line text at s[i]: its text appended and the index after it
// returned, or i when the backslash starts no code and stays a character.
size_t BackslashCode(const wchar_t* s, size_t n, size_t i, std::wstring& out) {
    if (n - i < 2) return i;
    switch (s[i + 1]) {
        case '\\':
        case '{':
        case '}':
            out += s[i + 1];
            return i + 2;
        case 'P':
        case 'N':  // a column break: the text has one column
        case 'X':  // the break a dimension's text takes at its line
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
        case 'A': {
            const size_t k = i + 2 < n && s[i + 2] >= '0' && s[i + 2] <= '9' ? i + 3 : i + 2;
            return k < n && s[k] == ';' ? k + 1 : k;
        }
        case 'C':
        case 'c':
            return PastNumber(s, n, i + 2, NumberKind::kWhole);
        case 'Q':
            return PastNumber(s, n, i + 2, NumberKind::kReal);
        case 'H':
        case 'T':
        case 'W':
            return PastNumber(s, n, i + 2, NumberKind::kRealOrFactor);
        case 'F':
        case 'f':
        case 'p':
            return PastSemicolon(s, n, i + 2);
        case 'S':
            return Stack(s, n, i + 2, out);
        case 'U':
            return i + UnicodeEscape(s, n, i, out);
        default:
            return i;
    }
}

// A value as it reads: the codes of every text, and those of multi-line texts when mtext.
wxString DecodeValue(const wxString& value, bool mtext) {
    const wchar_t* s = value.wc_str();
    const size_t n = value.length();
    std::wstring out;
    out.reserve(n);
    for (size_t i = 0; i < n;) {
        size_t next = i;
        switch (s[i]) {
            case '\\':
                next = mtext ? BackslashCode(s, n, i, out) : i + UnicodeEscape(s, n, i, out);
                break;
            case '{':
            case '}':
                if (mtext) next = i + 1;
                break;
            case '^':
                next = i + CaretCode(s, n, i, out);
                break;
            case '%':
                next = i + PercentCode(s, n, i, out);
                break;
            default:
                break;
        }
        if (next == i) out += s[next++];
        i = next;
    }
    return wxString(out);
}

}  // namespace

wxString DxfTextFromValue(const wxString& value) { return DecodeValue(value, false); }

wxString DxfMTextFromValue(const wxString& value) { return DecodeValue(value, true); }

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
        } else if (v == '^') {
            // A caret and the letter after it name a control character; "^ " is the caret.
            out += "^ ";
        } else if (v == '\\' && i + 2 < n && line[i + 1] == 'U' && line[i + 2] == '+') {
            // Typed before "U+", the backslash would start an escape of the characters after it.
            escape(v);
        } else if (v < 0x80) {
            out += static_cast<char>(v);
        } else if (v <= 0xFFFF && (v < 0xD800 || v > 0xDFFF)) {
            escape(v);
        } else if (v > 0xFFFF && v <= 0x10FFFF) {
            escape(0xD800 + ((v - 0x10000) >> 10));
            escape(0xDC00 + ((v - 0x10000) & 0x3FF));
        } else {
            out += '?';  // a lone surrogate half or no character at all
        }
    }
    return out;
}
