#include "document/field_number.h"

#include <limits>

double TextNumber(const wxString& text) {
    double value = 0;
    text.ToDouble(&value);
    return value;
}

float NarrowToFloat(double d) {
    constexpr double kFloatOverflow = 3.4028235677973366e38;
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    if (d >= kFloatOverflow) return kInfinity;
    if (d <= -kFloatOverflow) return -kInfinity;
    return static_cast<float>(d);
}
