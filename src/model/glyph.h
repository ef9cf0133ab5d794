// One character of a stroke font: points in glyph units (1 is the character height), the
// segments between them and the pen step to the next character.
#pragma once

#include <vector>

struct Glyph {
    double advance = 1.0;
    std::vector<double> points;  // x, y, z per point
    std::vector<int> linePairs;  // two point positions per segment

    int PointCount() const { return static_cast<int>(points.size() / 3); }
    int LineCount() const { return static_cast<int>(linePairs.size() / 2); }
    // Drops points and segments; the advance stays.
    void Clear() {
        points.clear();
        linePairs.clear();
    }
};
