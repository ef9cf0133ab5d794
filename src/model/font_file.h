// Reading a stroke font from its model file in the data directory: one group per glyph, the
// group id the character code, the lines the strokes, the snap line the advance.
#pragma once

#include <cstdint>
#include <vector>

#include <wx/string.h>

#include "model/vector_font.h"

// Reads the font of a style (a bare name) from the data directory into a scratch table whose
// advances are the current ones. A file that cannot be opened shows "Open failed", one without
// the magic or version 5.0 "Font file: ZKV version error"; both return false and leave the table
// alone. Damaged groups are skipped and what was read before a damaged chunk frame stands.
bool LoadFontFile(const wxString& style, GlyphTable& table);

// Reads the glyphs of a model file held in memory into the table (no message, no checks of
// the magic or version): every glyph is cleared first, keeping its advance.
void ReadFontGlyphs(const std::vector<uint8_t>& bytes, GlyphTable& table);

// Makes the global font read its styles from files; called once at start-up.
void InstallFontFileLoader();
