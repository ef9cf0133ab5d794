// The six-decimal text of the exchange formats and its reading.
#include "model/six_decimals.h"

#include <charconv>

namespace {

// The longest text is that of the largest double: 309 digits, a sign, the point and six more.
constexpr size_t kLongest = 320;

size_t Write(double v, char* buf, ZeroSign zero) {
    const auto written = std::to_chars(buf, buf + kLongest, v, std::chars_format::fixed, 6);
    size_t n = static_cast<size_t>(written.ptr - buf);
    if (zero == ZeroSign::kDropped && std::string_view(buf, n) == "-0.000000") {
        std::char_traits<char>::move(buf, buf + 1, n - 1);
        --n;
    }
    return n;
}

}  // namespace

void AppendSixDecimals(double v, std::string& out, ZeroSign zero) {
    char buf[kLongest];
    out.append(buf, Write(v, buf, zero));
}

double ReadSixDecimals(std::string_view text) {
    double v = 0;
    std::from_chars(text.data(), text.data() + text.size(), v);
    return v;
}

double SixDecimals(double v, ZeroSign zero) {
    char buf[kLongest];
    return ReadSixDecimals(std::string_view(buf, Write(v, buf, zero)));
}
