// Reading a real number at the start of a text.
#include "files/real_scan.h"

#include <charconv>
#include <cmath>

RealScan ScanRealStart(std::string_view text, double& value, size_t& used) {
    double v = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    used = static_cast<size_t>(r.ptr - text.data());
    if (r.ec == std::errc::invalid_argument) return RealScan::kNone;
    if (r.ec == std::errc::result_out_of_range) {
        // from_chars cannot tell an underflow from an overflow; the sign of the exponent can.
        const size_t e = text.find_first_of("eE");
        if (e != std::string_view::npos && e + 1 < text.size() && text[e + 1] == '-') {
            value = 0;
            return RealScan::kValue;
        }
        return RealScan::kNotFinite;
    }
    if (!std::isfinite(v)) return RealScan::kNotFinite;
    value = v;
    return RealScan::kValue;
}
