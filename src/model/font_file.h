// Reading a stroke font from its model file in the data directory: one group per glyph, the
// group id the character code, the lines the strokes, the snap line the advance.
#pragma once

#include <cstdint>
#include <vector>

#include <wx/string.h>

#include "model/vector_font.h"

// The largest magnitude of a glyph coordinate or advance, in glyph units (1 is the character
// height; a real font's glyphs lie within a few units). A text laid out with such glyphs stays
// within height × this bound × its length, so every text the readers' range check lets through
// lays out to finite numbers; a font beyond it is damaged.
constexpr double kMaxGlyphUnits = 1e6;

// Reads the font of a style (a bare name) from the data directory into a scratch table whose
// advances are the current ones. A file that cannot be opened shows "Open failed", one without
// the magic or version 5.0 "Font file: ZKV version error", one with a glyph beyond
// kMaxGlyphUnits "Font file: damaged"; each returns false and leaves the table alone. Damaged
// groups are skipped and what was read before a damaged chunk frame stands.
bool LoadFontFile(const wxString& style, GlyphTable& table);

// Reads the glyphs of a model file held in memory into the table (no message, no checks of
// the magic or version): every glyph is cleared first, keeping its advance. False, with the
// table as it was, when a glyph's coordinate or advance lies beyond kMaxGlyphUnits.
bool ReadFontGlyphs(const std::vector<uint8_t>& bytes, GlyphTable& table);

// Makes the global font read its styles from files; called once at start-up.
void InstallFontFileLoader();
