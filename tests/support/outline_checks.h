// Plane outlines for the tests of polygon cutting: the even-odd inside test of a point.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

using Uv = std::array<double, 2>;

// Even-odd test against the outline's edges.
inline bool InsideOutline(const Uv& p, const std::vector<Uv>& outline) {
    bool inside = false;
    for (size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
        const Uv& a = outline[i];
        const Uv& b = outline[j];
        if ((a[1] > p[1]) != (b[1] > p[1]) && p[0] < a[0] + (b[0] - a[0]) * (p[1] - a[1]) / (b[1] - a[1]))
            inside = !inside;
    }
    return inside;
}
