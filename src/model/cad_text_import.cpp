// Multi-line texts brought in from DXF: their formatting codes read into plain text and the text
// wrapped at blanks to the box width with the stroke font's advances.
#include "model/cad_text.h"
#include "model/dxf_text_codes.h"
#include "model/vector_font.h"

namespace {

unsigned LowByte(wxUniChar c) { return c.GetValue() & 0xFF; }

}  // namespace

void CadText::ImportMText(double h, double boxWidth) {
    text = DxfMTextFromValue(text);
    const wxString cleaned = text;
    if (boxWidth == 0 || !(boxWidth / h > 1)) return;

    const std::shared_ptr<const LoadedFont> font = StyleFont(style);
    if (!font) return;
    wxString wrapped;
    wrapped.reserve(cleaned.length() + cleaned.length() / 8);
    double lineWidth = 0;
    for (auto it = cleaned.begin(); it != cleaned.end(); ++it) {
        const wxUniChar c = *it;
        auto next = it;
        ++next;
        // A line break of the text is kept and starts the next line's width.
        if (LowByte(c) == '\\' && next != cleaned.end() && LowByte(*next) == 'n') {
            wrapped += c;
            wrapped += *next;
            lineWidth = 0;
            it = next;
            continue;
        }
        lineWidth += h * font->glyphs[LowByte(c)].advance;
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
