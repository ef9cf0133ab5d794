// Stroke glyphs in font units (1 is the capital height, the baseline at y 0, the pen starting
// at x 0), read from Hershey font files in their ".jhf" form.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

using StrokePoint = std::array<double, 2>;
using Stroke = std::vector<StrokePoint>;  // a polyline drawn with the pen down

struct StrokeGlyph {
    double advance = 0;
    std::vector<Stroke> strokes;
};

// Character code (ISO-8859-1) -> glyph.
using StrokeFont = std::map<int, StrokeGlyph>;

// Reads a ".jhf" font whose lines are the codes 32 to 126 in order and then the degree sign
// (176). Each line: a 5-column glyph number, a 3-column pair count, then that many pairs of
// characters, each character minus 'R' a coordinate; the first pair is the left and right
// bound, " R" lifts the pen. Coordinates map to x' = (x - left) / 21, y' = (9 - y) / 21. False
// with a message naming the first malformed line.
bool ReadJhfFont(const std::string& path, StrokeFont& font, std::string& error);

// Reads every line of a ".jhf" file as a glyph, in the file's order, in the units above. False
// with a message naming the first malformed line.
bool ReadJhfGlyphs(const std::string& path, std::vector<StrokeGlyph>& glyphs, std::string& error);
