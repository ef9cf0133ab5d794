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

locale_t CLocale() {
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return cLocale;
}

// One value through a printf format with the C locale in force on this thread only.
template <typename T>
wxString FormatC(const char* format, T value) {
    const locale_t previous = uselocale(CLocale());
    char buffer[512];
    const int n = std::snprintf(buffer, sizeof buffer, format, value);
    uselocale(previous);
    if (n < 0) return wxString();
    if (static_cast<size_t>(n) < sizeof buffer) return wxString::FromAscii(buffer);
    // "%lf" of a huge value runs to over 300 digits.
    std::string big(static_cast<size_t>(n) + 1, '\0');
    uselocale(CLocale());
    std::snprintf(big.data(), big.size(), format, value);
    uselocale(previous);
    big.resize(static_cast<size_t>(n));
    return wxString::FromAscii(big.c_str());
}

// The shortest "%g" form of a finite value that reads back as the value.
wxString ShortestText(double value) {
    for (int digits = 1; digits < 17; ++digits) {
        const std::string format = "%." + std::to_string(digits) + "g";
        const wxString text = FormatC(format.c_str(), value);
        double back = 0;
        if (ParseNumber(text, back) && back == value) return text;
    }
    return FormatC("%.17g", value);
}

bool IsDigit(wxUniChar c) { return c >= '0' && c <= '9'; }

}  // namespace

bool ParseNumber(const wxString& text, double& out) {
    if (text.empty()) return false;
    const std::string utf8 = text.ToStdString(wxConvUTF8);
    char* end = nullptr;
    errno = 0;
    const double value = strtod_l(utf8.c_str(), &end, CLocale());
    if (end != utf8.c_str() + utf8.size() || errno == ERANGE || !std::isfinite(value)) return false;
    out = value;
    return true;
}

bool ParseLeadingNumber(const wxString& text, double& out) {
    const std::string utf8 = text.ToStdString(wxConvUTF8);
    char* end = nullptr;
    errno = 0;
    const double value = strtod_l(utf8.c_str(), &end, CLocale());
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
    if (end != utf8.c_str() + utf8.size() || errno == ERANGE || value < INT32_MIN || value > INT32_MAX)
        return false;
    out = static_cast<int32_t>(value);
    return true;
}

wxString FormatReal(double value) { return FormatC("%lf", value); }
wxString FormatFloat(double value) { return FormatC("%f", value); }
wxString FormatInteger(long value) { return FormatC("%ld", value); }

wxString ShortenLongNumbers(const wxString& text) {
    constexpr size_t kLongestWhole = 15;
    wxString out;
    size_t i = 0;
    const size_t n = text.length();
    while (i < n) {
        if (!IsDigit(text[i])) {
            out += text[i++];
            continue;
        }
        size_t end = i;
        while (end < n && IsDigit(text[end])) ++end;
        // Digits after a point are a fraction, however many.
        if (end - i <= kLongestWhole || (i > 0 && text[i - 1] == '.')) {
            out += text.Mid(i, end - i);
            i = end;
            continue;
        }
        // The fraction follows a point, or a comma where the locale writes one.
        wxString number = text.Mid(i, end - i);
        if (end + 1 < n && (text[end] == '.' || text[end] == ',') && IsDigit(text[end + 1])) {
            size_t fraction = end + 1;
            while (fraction < n && IsDigit(text[fraction])) ++fraction;
            number += "." + text.Mid(end + 1, fraction - end - 1);
            end = fraction;
        }
        // A sign before the digits is already in out and stays there.
        double value = 0;
        out += ParseNumber(number, value) ? ShortestText(value) : text.Mid(i, end - i);
        i = end;
    }
    return out;
}
