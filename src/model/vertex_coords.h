// Coordinates of a pooled vertex by axis number (0 x, 1 y, 2 z), for the kernels that work in
// the in-plane axes of a coordinate plane.
#pragma once

#include "model/records.h"

namespace vertex_coords {

inline double Get(const Vertex& v, int axis) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); }

inline void Set(Vertex& v, int axis, double value) {
    if (axis == 0)
        v.x = value;
    else if (axis == 1)
        v.y = value;
    else
        v.z = value;
}

inline void ToArray(const Vertex& v, double out[3]) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}

inline void FromArray(Vertex& v, const double p[3]) {
    v.x = p[0];
    v.y = p[1];
    v.z = p[2];
}

}  // namespace vertex_coords
