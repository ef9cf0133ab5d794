// An in-memory "stdtext" font for tests that lay texts out, and a scope that gives the global
// font, its file loader and its message sink back as they were when the test ends.
#pragma once

#include <utility>
#include <vector>

#include <wx/string.h>

#include "model/vector_font.h"

// Glyph 'A': three points, two strokes, advance 5 (a text "A" of height 2 is 10 wide).
inline Glyph TestGlyphA() {
    Glyph g;
    g.advance = 5;
    g.points = {0, 0, 0, 0.5, 1, 0, 1, 0, 0};
    g.linePairs = {0, 1, 1, 2};
    return g;
}

inline void InstallTestFont() {
    GlyphTable table;
    table['A'] = TestGlyphA();
    GlobalFont().Install("stdtext", table);
}

// Records the font messages of one test and puts the global font state back afterwards.
class FontTestScope {
public:
    std::vector<std::pair<wxString, wxString>> messages;  // (message, caption)

    FontTestScope() : savedName_(GlobalFont().name), savedGlyphs_(GlobalFont().glyphs) {
        savedSink_ = SetFontMessageSink([this](const wxString& m, const wxString& c) { messages.emplace_back(m, c); });
        savedLoader_ = SetFontFileLoader(nullptr);
    }
    ~FontTestScope() {
        SetFontMessageSink(savedSink_);
        SetFontFileLoader(savedLoader_);
        GlobalFont().Install(savedName_, savedGlyphs_);
    }
    FontTestScope(const FontTestScope&) = delete;
    FontTestScope& operator=(const FontTestScope&) = delete;

private:
    wxString savedName_;
    GlyphTable savedGlyphs_;
    FontMessageSink savedSink_;
    FontFileLoader savedLoader_;
};
