// Fuzz target of the DXF reader: parse, build a good parse into a scratch group with a font of
// unit-wide glyphs, abort on any coordinate that is not a finite number.
#include <cmath>
#include <cstdlib>

#include <wx/init.h>

#include "files/dxf_file.h"
#include "model/group.h"
#include "model/vector_font.h"

namespace {

bool Finite(const Vertex& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

void CheckGroup(const Group& g) {
    for (const Vertex& v : g.iv)
        if (!Finite(v)) std::abort();
    for (const Arc& a : g.arcs) {
        ArcPoints points = a.Points();
        for (int i = 0; i < points.GetCount(); ++i)
            if (!Finite(points.Next())) std::abort();
    }
    for (const CadText& t : g.texts) {
        for (const Vertex& c : t.corners)
            if (!Finite(c)) std::abort();
        for (const Vertex& p : t.strokePoints)
            if (!Finite(p)) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static wxInitializer init;
    SetFontMessageSink([](const wxString&, const wxString&) {});
    GlyphTable glyphs;
    for (Glyph& g : glyphs) {
        g.points = {0, 0, 0, 1, 1, 0};
        g.linePairs = {0, 1};
    }
    GlobalFont().Install("stdtext", glyphs);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> bytes(data, data + size);
    const double offset[3] = {1, -2, 0.5};
    DxfContent content;
    DxfRefusal refusal;
    if (!DxfFile::Parse(bytes, offset, content, refusal)) return 0;
    Group scratch;
    DxfFile::Build(content, scratch);
    CheckGroup(scratch);
    return 0;
}
