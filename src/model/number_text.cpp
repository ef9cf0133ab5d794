// Locale-free reading and writing of the numbers shown in text boxes.
#include "model/number_text.h"

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <locale.h>

namespace {

// A single C locale is made on the first call and kept for the rest of the process.
locale_t CLocale() {
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return cLocale;
}

// One value through a printf format with the C locale in force on this thread only.
template <typename T>
wxString FormatC(const char* format, T value) {
    // uselocale switches only this thread; the previous locale is put back before each return.
    const locale_t previous = uselocale(CLocale());
    char buffer[512];
    const int n = std::snprintf(buffer, sizeof buffer, format, value);
    uselocale(previous);
    if (n < 0) return wxString();
    // n leaves out the terminator, so n below the buffer size means the whole text fit.
    if (static_cast<size_t>(n) < sizeof buffer) return wxString::FromAscii(buffer);
    // "%lf" of a huge value runs to over 300 digits.
    std::string big(static_cast<size_t>(n) + 1, '\0');
    // The C locale is set again, because it was undone after the first pass.
    uselocale(CLocale());
    std::snprintf(big.data(), big.size(), format, value);
    uselocale(previous);
    big.resize(static_cast<size_t>(n));
    return wxString::FromAscii(big.c_str());
}

// The shortest "%g" form of a finite value that reads back as the value.
wxString ShortestText(double value) {
    // Precisions 1 to 16 are tried in turn and the first that reads back exactly wins. Example:
    // 0.1 stops at "%.1g".
    for (int digits = 1; digits < 17; ++digits) {
        const std::string format = "%." + std::to_string(digits) + "g";
        const wxString text = FormatC(format.c_str(), value);
        double back = 0;
        if (ParseNumber(text, back) && back == value) return text;
    }
    // Seventeen significant digits always bring a double back.
    return FormatC("%.17g", value);
}

bool IsDigit(wxUniChar c) { return c >= '0' && c <= '9'; }

}  // namespace

bool ParseNumber(const wxString& text, double& out) {
    if (text.empty()) return false;
    const std::string utf8 = text.ToStdString(wxConvUTF8);
    char* end = nullptr;
    errno = 0;
    // The C locale makes '.' the decimal point whatever the user's locale is. Leading white space
    // is skipped by strtod and accepted.
    const double value = strtod_l(utf8.c_str(), &end, CLocale());
    // Any trailing character rejects the text. ERANGE also covers underflow, and "inf" or "nan"
    // read fully but fail the finite test.
    if (end != utf8.c_str() + utf8.size() || errno == ERANGE || !std::isfinite(value)) return false;
    out = value;
    return true;
}

bool ParseLeadingNumber(const wxString& text, double& out) {
    const std::string utf8 = text.ToStdString(wxConvUTF8);
    char* end = nullptr;
    errno = 0;
    const double value = strtod_l(utf8.c_str(), &end, CLocale());
    // Only some leading characters must be read: "12abc" gives 12, and empty text reads nothing
    // and fails.
    if (end == utf8.c_str() || errno == ERANGE || !std::isfinite(value)) return false;
    out = value;
    return true;
}

bool ParseInteger(const wxString& text, int32_t& out) {
    if (text.empty()) return false;
    const std::string utf8 = text.ToStdString(wxConvUTF8);
    // strtoll skips leading white space; a box text with it is not wholly a number.
    if (utf8[0] == ' ' || utf8[0] == '\t' || utf8[0] == '\n') return false;
    char* end = nullptr;
    errno = 0;
    const long long value = strtoll(utf8.c_str(), &end, 10);
    // The text is read as long long, then checked against 32 bits: "3000000000" parses but is
    // rejected.
    if (end != utf8.c_str() + utf8.size() || errno == ERANGE || value < INT32_MIN || value > INT32_MAX)
        return false;
    out = static_cast<int32_t>(value);
    return true;
}

wxString FormatReal(double value) { return FormatC("%lf", value); }
wxString FormatFloat(double value) { return FormatC("%f", value); }
wxString FormatInteger(long value) { return FormatC("%ld", value); }

wxString FormatNumbers(const wxString& format, const std::vector<double>& values) {
    constexpr size_t kLongestWhole = 15;
    const wxString conversions = "fFeEgGaA";
    const wxString modifiers = "-+ #0123456789.lL";
    auto value = values.begin();
    wxString out;
    const size_t n = format.length();
    size_t i = 0;
    while (i < n) {
        if (format[i] != '%') {
            out += format[i++];
            continue;
        }
        // "%%" writes one '%' and takes no value.
        if (i + 1 < n && format[i + 1] == '%') {
            out += '%';
            i += 2;
            continue;
        }
        size_t end = i + 1;
        while (end < n && modifiers.Find(format[end]) != wxNOT_FOUND) ++end;
        // Without a known conversion letter, or once the values run out, the directive through its
        // next character is copied as written, so "%d" stays "%d".
        if (end >= n || conversions.Find(format[end]) == wxNOT_FOUND || value == values.end()) {
            // A conversion of another kind is no value's place.
            const size_t stop = end < n ? end + 1 : n;
            out += format.Mid(i, stop - i);
            i = stop;
            continue;
        }
        const wxString conversion = format.Mid(i, end + 1 - i);
        const double v = *value++;
        const wxString written = wxString::Format(conversion, v);
        // Signs and spaces are skipped before counting whole digits. Example: "%lf" of 1e20 writes
        // 21 digits, more than 15, so "1e+20" is used; "inf" counts 0 and is kept.
        size_t first = 0;
        while (first < written.length() && (written[first] == '-' || written[first] == '+' || written[first] == ' '))
            ++first;
        size_t whole = 0;
        while (first + whole < written.length() && IsDigit(written[first + whole])) ++whole;
        out += whole > kLongestWhole ? ShortestText(v) : written;
        i = end + 1;
    }
    return out;
}
