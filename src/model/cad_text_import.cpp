// Multi-line texts brought in from DXF: their formatting codes read into plain text and the text
// wrapped at blanks to the box width with the stroke font's advances.
#include <array>
#include <string>

#include "model/cad_text.h"
#include "model/dxf_text_codes.h"
#include "model/vector_font.h"

void CadText::ImportMText(double h, double boxWidth) {
    text = DxfMTextFromValue(text);
    if (boxWidth == 0 || !(boxWidth / h > 1)) return;

    const std::shared_ptr<const LoadedFont> font = StyleFont(style);
    if (!font) return;
    const wchar_t* c = text.wc_str();
    const size_t n = text.length();
    // Each glyph's width at this height, worked out once for the whole text.
    std::array<double, 256> step;
    for (size_t k = 0; k < step.size(); ++k) step[k] = h * font->glyphs[k].advance;
    std::wstring wrapped;
    wrapped.reserve(n + n / 8);
    double lineWidth = 0;
    size_t kept = 0;  // the start of the characters that fit and are not yet copied
    for (size_t i = 0; i < n; ++i) {
        // A line break of the text is kept and starts the next line's width.
        if (IsTextBreak(c, i, n)) {
            lineWidth = 0;
            ++i;
            continue;
        }
        lineWidth += step[c[i] & 0xFF];
        if (lineWidth <= boxWidth) continue;
        wrapped.append(c + kept, i - kept);
        wrapped += L"\\n";
        kept = c[i] == ' ' ? i + 1 : i;
        lineWidth = 0;
    }
    wrapped.append(c + kept, n - kept);
    text = wxString(wrapped);
}