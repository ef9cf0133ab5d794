// Button faces for colours kept as floats.
#include "document/face_colour.h"

#include <cmath>

namespace {

unsigned char FaceComponent(float c) {
    const float v = std::trunc(c * 255.0f);
    if (!std::isfinite(v)) return 0;
    // Wraps modulo 256: 1.5 gives 382.5, truncated to 382, kept as 126; -0.01 gives -2, kept as
    // 254.
    float wrapped = std::fmod(v, 256.0f);
    if (wrapped < 0) wrapped += 256.0f;
    return static_cast<unsigned char>(wrapped);
}

}  // namespace

wxColour FaceColour(const float rgb[3]) {
    return wxColour(FaceComponent(rgb[0]), FaceComponent(rgb[1]), FaceComponent(rgb[2]), 255);
}
