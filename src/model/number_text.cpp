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
