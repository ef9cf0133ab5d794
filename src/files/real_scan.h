// A real number read from the text of a file, without the locale, the same way by every reader.
#pragma once

#include <cstddef>
#include <string_view>

enum class RealScan { kValue, kNone, kNotFinite };

// The number at the start of text; used is how many characters it takes. Only kValue sets value:
// an overflow is not finite, an underflow is 0.
RealScan ScanRealStart(std::string_view text, double& value, size_t& used);
