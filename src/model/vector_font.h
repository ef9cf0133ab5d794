// The stroke font: 256 glyphs, one for each character up to U+00FF (GlyphCode). The global font
// holds the style read last; every style read is also kept as a LoadedFont that texts share.
#pragma once

#include <array>
#include <functional>
#include <memory>

#include <wx/string.h>

#include "model/glyph.h"

using GlyphTable = std::array<Glyph, 256>;

class VectorFont {
public:
    wxString name;  // the style in memory
    GlyphTable glyphs;

    // 1 when the font of the style is in place, 0 when it cannot be had (a message has then
    // been shown). Only a bare name is accepted: not empty, no '/', '\\' or NUL, not "." or "..".
    int Load(const wxString& style);

    // True for a style whose loading failed before; Load answers 0 for it without a message.
    bool HasFailed(const wxString& style) const;

    // Puts a glyph table in place under a style name (the file loader and tests use it).
    void Install(const wxString& style, const GlyphTable& table);
};

// The global font, created empty on first use and never destroyed.
VectorFont& GlobalFont();

// A style's glyphs as texts keep them: read once, shared by every text of the style, so a text
// holds no strokes of its own and makes them from these when it is drawn, picked or printed.
struct LoadedFont {
    GlyphTable glyphs;
    std::array<double, 256> reach{};  // the largest magnitude of each glyph's coordinates
};

// The font of a style, read through the global font the first time and kept; null when it cannot
// be had, having shown "Font not Found" the first time. Installing a style's glyphs or a file
// loader forgets the kept fonts, so later texts take the new glyphs.
std::shared_ptr<const LoadedFont> StyleFont(const wxString& style);

// True for a style name that can name a font file in the data directory.
bool IsBareFontName(const wxString& style);

// Reads the font of a style into a scratch table that carries the current advances; returns
// true on success, having shown its own message on failure. The native-file reader installs
// itself here; until one is installed every style not already in memory fails. A style that
// failed answers 0 at once on later requests; installing a loader forgets those failures.
using FontFileLoader = std::function<bool(const wxString& style, GlyphTable& table)>;
FontFileLoader SetFontFileLoader(FontFileLoader loader);

// Where the font code's failure messages go (a modal box in the program, a recorder in tests).
// Returns the previous sink.
using FontMessageSink = std::function<void(const wxString& message, const wxString& caption)>;
FontMessageSink SetFontMessageSink(FontMessageSink sink);
void ShowFontMessage(const wxString& message, const wxString& caption);
