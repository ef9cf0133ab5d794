// The stroke font loader: read the glyphs of a font file, check every point and segment, and lay
// a text out with them; a font refused as damaged changes nothing.
#include "fuzz_model.h"
#include "model/font_file.h"

namespace {

void AbortBeyondGlyphUnits(double v) {
    AbortUnlessFinite(v);
    if (std::fabs(v) > kMaxGlyphUnits) std::abort();
}

void CheckGlyphs(const GlyphTable& table) {
    for (const Glyph& g : table) {
        AbortBeyondGlyphUnits(g.advance);
        if (g.points.size() % 3 != 0 || g.linePairs.size() % 2 != 0) std::abort();
        for (double v : g.points) AbortBeyondGlyphUnits(v);
        for (int p : g.linePairs)
            if (p < 0 || p >= g.PointCount()) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzStart();
    const std::vector<uint8_t> bytes(data, data + size);
    GlyphTable table;
    if (!ReadFontGlyphs(bytes, table)) {
        // A damaged font is refused whole: the table is as it was made.
        for (const Glyph& g : table)
            if (g.advance != 1.0 || !g.points.empty() || !g.linePairs.empty()) std::abort();
        return 0;
    }
    CheckGlyphs(table);
    GlobalFont().Install("fuzzfont", table);
    Group g;
    const double at[3] = {1, 2, 3};
    const float white[3] = {1, 1, 1};
    const CadText* t = g.AddText("Ag\\nz0~", at, 5, 0, 2, 30, 2.5, white, nullptr, "fuzzfont");
    t->ForEachStroke([](const double* a, const double* b) {
        for (int k = 0; k < 3; ++k) {
            AbortUnlessFinite(a[k]);
            AbortUnlessFinite(b[k]);
        }
    });
    return 0;
}
