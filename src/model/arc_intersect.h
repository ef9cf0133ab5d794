// The records the object snap of a picked arc fills: the snapped point and the running best of
// the crossings it tries. Arc's own intersection and snap operations are declared in arc.h.
#pragma once

#include <cstdint>

// The point the snap settles on; found is nonzero when x, y, z hold one.
struct SnapResult {
    double x = 0, y = 0, z = 0;
    int32_t found = 0;
};

// The nearest crossing so far, by squared screen distance; the caller hands it in zeroed.
struct CrossingAccumulator {
    double best = 0;
    double last = 0;
    int32_t found = 0;
};
