// Multi-line texts brought in from DXF: their formatting codes read into plain text and the text
// wrapped to the box width with the stroke font's advances, before the character that overflows.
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
    std::wstring wrapped;
    wrapped.reserve(n + n / 8);
    size_t kept = 0;  // the start of the characters that fit and are not yet copied
    for (size_t start = 0;;) {
        // The run ends at a line break of the text, which is kept, or before the character
        // that takes it past the box.
        const TextLine run = MeasureTextLine(font->glyphs, c, n, start, h,
                                             [boxWidth](unsigned, double, double after) { return after <= boxWidth; });
        if (run.end >= n) break;
        if (IsTextBreak(c, run.end, n)) {
            start = run.end + 2;
            continue;
        }
        // The overflowing character starts the next line and is not counted there; a blank
        // becomes the break.
        wrapped.append(c + kept, run.end - kept);
        wrapped += L"\\n";
        kept = c[run.end] == ' ' ? run.end + 1 : run.end;
        start = run.end + 1;
    }
    wrapped.append(c + kept, n - kept);
    text = wxString(wrapped);
}
