// The Latin-1 glyphs beyond ASCII and the degree sign: taken from the other Hershey sets where
// they have the sign, put together from strokes of the Roman glyphs otherwise.
#pragma once

#include <string>

#include "stroke_glyphs.h"

// The glyphs of the other Hershey sets the Latin-1 signs use, each in the units of the font.
struct HersheySigns {
    StrokeGlyph plusMinus, times, divide;  // mathlow.jhf
    StrokeGlyph mu;                        // greeks.jhf, the Greek small letter
    StrokeGlyph section, chevron;          // symbolic.jhf: the section sign and a caret
    StrokeGlyph circle;                    // markers.jhf
};

// Reads the signs from mathlow.jhf, greeks.jhf, symbolic.jhf and markers.jhf in a directory of
// Hershey fonts. False with a message when a file is missing or malformed.
bool ReadHersheySigns(const std::string& dir, HersheySigns& signs, std::string& error);

// Adds every code from 160 to 255 that the font lacks to a font read from rowmans.jhf. The
// accented capitals and small letters of Spanish and the superscripts two and three come first,
// composed as they always were. False when a glyph they are made of is missing.
bool AddComposedGlyphs(StrokeFont& font, const HersheySigns& signs, std::string& error);
