// The one walk over a text's lines that the layout, the strokes, the range check and the MTEXT
// wrap share: which glyph draws a character, where a line ends and where its pen stands.
#pragma once

#include <cstddef>
#include <type_traits>

#include "model/vector_font.h"

// The glyph that draws a character: its own code up to U+00FF, and beyond that '?', the
// character the ZKV formats store for it. No character is ever taken by its low bits.
inline unsigned GlyphCode(wchar_t c) {
    const auto code = static_cast<std::make_unsigned_t<wchar_t>>(c);
    return code <= 0xFF ? static_cast<unsigned>(code) : unsigned{'?'};
}

// Whether position i of a text's n characters starts a stored line break: a backslash and an
// 'n', both whole characters.
inline bool IsTextBreak(const wchar_t* s, size_t i, size_t n) {
    return s[i] == L'\\' && i + 1 < n && s[i + 1] == L'n';
}

// A measured run of a line: its end and the pen position there.
struct TextLine {
    size_t end = 0;    // the stored break, the text's end or the character take() refused
    double width = 0;  // the sum of the advances times the height of the characters before end
};

// Walks the characters from start to the next stored break or the text's end. Each character
// moves the pen by its glyph's advance times h; take(code, before, after) sees its glyph code and
// the pen before and after it, and a false answer ends the run before that character.
template <class Take>
TextLine MeasureTextLine(const GlyphTable& glyphs, const wchar_t* s, size_t n, size_t start, double h,
                         Take&& take) {
    TextLine line{start, 0};
    for (; line.end < n && !IsTextBreak(s, line.end, n); ++line.end) {
        const unsigned code = GlyphCode(s[line.end]);
        const double after = line.width + glyphs[code].advance * h;
        if (!take(code, line.width, after)) break;
        line.width = after;
    }
    return line;
}

// The whole line that starts at start.
inline TextLine MeasureTextLine(const GlyphTable& glyphs, const wchar_t* s, size_t n, size_t start, double h) {
    return MeasureTextLine(glyphs, s, n, start, h, [](unsigned, double, double) { return true; });
}
