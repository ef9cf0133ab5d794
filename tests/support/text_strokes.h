// The strokes of a laid-out text gathered into a list, for tests that look at where they lie.
#pragma once

#include <array>
#include <vector>

#include "model/cad_text.h"

struct TextStroke {
    std::array<double, 3> a, b;  // the two ends in the text frame (u, v, w)
};

inline std::vector<TextStroke> StrokesOf(const CadText& text) {
    std::vector<TextStroke> out;
    text.ForEachStroke([&out](const double* a, const double* b) {
        out.push_back({{a[0], a[1], a[2]}, {b[0], b[1], b[2]}});
    });
    return out;
}

// Every stroke end, in the order the strokes come.
inline std::vector<std::array<double, 3>> StrokeEndsOf(const CadText& text) {
    std::vector<std::array<double, 3>> out;
    for (const TextStroke& s : StrokesOf(text)) {
        out.push_back(s.a);
        out.push_back(s.b);
    }
    return out;
}
