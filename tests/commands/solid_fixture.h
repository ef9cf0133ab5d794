// The headless engine with what the box and sphere tests read back: where a group's vertices
// lie in the world, and a stored group to edit.
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

#include "../engine/engine_fixture.h"

struct Span {
    double lo[3], hi[3];
};

// The bounding box of a group's vertices taken through its world matrix (or as stored).
inline Span WorldSpan(const Group& g, bool throughWorld = true) {
    Span s;
    for (int i = 0; i < 3; ++i) {
        s.lo[i] = std::numeric_limits<double>::infinity();
        s.hi[i] = -std::numeric_limits<double>::infinity();
    }
    const double* m = g.worldMatrix;
    for (const Vertex& v : g.iv) {
        double p[3] = {v.x, v.y, v.z};
        if (throughWorld) {
            for (int r = 0; r < 3; ++r) p[r] = m[r] * v.x + m[4 + r] * v.y + m[8 + r] * v.z + m[12 + r];
        }
        for (int i = 0; i < 3; ++i) {
            s.lo[i] = std::min(s.lo[i], p[i]);
            s.hi[i] = std::max(s.hi[i], p[i]);
        }
    }
    return s;
}

inline void ExpectSpan(const Span& s, const double lo[3], const double hi[3]) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(s.lo[i], lo[i], 1e-9) << "axis " << i;
        EXPECT_NEAR(s.hi[i], hi[i], 1e-9) << "axis " << i;
    }
}
