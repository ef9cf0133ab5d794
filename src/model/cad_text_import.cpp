// Multi-line texts brought in from DXF: their remaining formatting codes cleaned and the text
// wrapped at blanks to the box width with the stroke font's advances.
#include <wx/intl.h>

#include "model/cad_text.h"
#include "model/vector_font.h"

namespace {

unsigned LowByte(wxUniChar c) { return c.GetValue() & 0xFF; }

}  // namespace

void CadText::ImportMText(double h, double boxWidth) {
    for (const char* code : {"{", "}", "\\C2;", "\\C4;"}) text.Replace(code, "");
    static const std::pair<const char*, unsigned> kEscapes[] = {
        {"\\U+00B2", 0xB2}, {"\\U+00B3", 0xB3}, {"\\U+00C1", 0xC1}, {"\\U+00C9", 0xC9}, {"\\U+00CD", 0xCD},
        {"\\U+00D3", 0xD3}, {"\\U+00DA", 0xDA}, {"\\U+00E1", 0xE1}, {"\\U+00E9", 0xE9}, {"\\U+00ED", 0xED},
        {"\\U+00F3", 0xF3}, {"\\U+00FA", 0xFA}, {"\\U+00D1", 0xD1}, {"\\U+00F1", 0xF1},
    };
    for (const auto& [escape, code] : kEscapes) text.Replace(escape, wxString(wxUniChar(code)));
    text.Replace("\\P", "\\n");
    const wxString cleaned = text;
    if (boxWidth == 0 || !(boxWidth / h > 1)) return;

    VectorFont& font = GlobalFont();
    const bool knownFailure = font.HasFailed(style);
    if (!font.Load(style)) {
        if (!knownFailure) ShowFontMessage(wxGetTranslation("Font not Found"), wxGetTranslation("Fatal error"));
        return;
    }
    wxString wrapped;
    double lineWidth = 0;
    bool inCode = false;
    for (auto it = cleaned.begin(); it != cleaned.end(); ++it) {
        const wxUniChar c = *it;
        auto next = it;
        ++next;
        if (!inCode && LowByte(c) == '\\' && next != cleaned.end()) {
            // A line break of the text is kept and starts the next line's width.
            if (LowByte(*next) == 'n') {
                wrapped += c;
                wrapped += *next;
                lineWidth = 0;
                it = next;
                continue;
            }
            if (LowByte(*next) == 'f') {
                inCode = true;
                continue;
            }
        }
        if (inCode) {
            if (c == ';') inCode = false;
            continue;
        }
        lineWidth += h * font.glyphs[LowByte(c)].advance;
        if (lineWidth <= boxWidth) {
            wrapped += c;
            continue;
        }
        wrapped += "\\n";
        if (c != ' ') wrapped += c;
        lineWidth = 0;
    }
    text = wrapped;
}
