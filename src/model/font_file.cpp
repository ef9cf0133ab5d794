// The stroke-font reader. A font is a model file; only the lines of each group and the first
// snap flag among its line attributes matter here.
#include "model/font_file.h"

#include <cmath>

#include <wx/filename.h>
#include <wx/intl.h>

#include "model/data_dir.h"
#include "model/zkv_chunks.h"

namespace {

// Fields of a group's header chunk after the kind and id: draw flags, name, two reserved
// words, four links and the snap-line count.
constexpr size_t kHeaderSkipToLineAttrs = 4 + kZkvNameSize + 8 + 16 + 4;
// The triangle, reserved, arc and text attribute counts after the line-attribute count.
constexpr size_t kOtherAttrCounts = 16;
constexpr size_t kLineAttrSize = 8;   // snap flag and four block ids
constexpr size_t kVertexSize = 24;
constexpr size_t kColourSize = 12;
constexpr size_t kNormalSize = 12;
constexpr size_t kTexCoordSize = 8;
constexpr size_t kLineSize = 16;      // two vertex and two colour positions

// Skips a counted table of fixed-size records; false when the count does not fit.
bool SkipTable(ZkvReader& in, size_t recordSize) {
    uint32_t n;
    return in.ReadU32(n) && in.Fits(n, recordSize) && in.Skip(n * recordSize);
}

// Whether every point and the advance of a glyph lie within the bound on glyph units.
bool WithinGlyphUnits(const Glyph& g) {
    if (!(std::fabs(g.advance) <= kMaxGlyphUnits)) return false;
    for (double p : g.points)
        if (!(std::fabs(p) <= kMaxGlyphUnits)) return false;
    return true;
}

// Reads one object chunk's body as a glyph. A group that is damaged or names no glyph leaves
// the table as it was; the caller goes on with the next object.
void ReadGlyphObject(ZkvReader object, GlyphTable& table) {
    ZkvChunk header;
    if (!object.ReadChunk(header)) return;
    ZkvReader rec = object.Body(header);
    uint32_t kind, code, attrCount;
    if (!rec.ReadU32(kind) || !rec.ReadU32(code) || code > 255) return;
    if (!rec.Skip(kHeaderSkipToLineAttrs) || !rec.ReadU32(attrCount)) return;
    if (attrCount == 0) return;  // a group without lines gives no glyph
    if (!rec.Skip(kOtherAttrCounts) || !rec.Fits(attrCount, kLineAttrSize)) return;

    // K: the 1-based position of the first snap line, 0 when there is none.
    uint32_t snapAt = 0;
    for (uint32_t k = 1; k <= attrCount; ++k) {
        uint32_t flag;
        rec.ReadU32(flag);
        if (flag != 0) {
            snapAt = k;
            break;
        }
        rec.Skip(4);
    }

    object.SeekTo(header.end);
    ZkvChunk placement;
    if (!object.ReadChunk(placement)) return;
    ZkvReader place = object.Body(placement);
    ZkvChunk geometry;
    if (!place.Skip(kZkvPlacementFixedSize) || !place.ReadChunk(geometry)) return;
    ZkvReader geo = place.Body(geometry);

    uint32_t vertexCount;
    if (!geo.ReadU32(vertexCount) || !geo.Fits(vertexCount, kVertexSize)) return;
    std::vector<double> points(static_cast<size_t>(vertexCount) * 3);
    for (double& p : points) geo.ReadF64(p);
    // A point that is no number would spread through every text laid out with the glyph.
    for (double p : points)
        if (!std::isfinite(p)) return;
    uint32_t lineCount;
    if (!SkipTable(geo, kColourSize) || !SkipTable(geo, kNormalSize) ||
        !SkipTable(geo, kTexCoordSize) || !geo.ReadU32(lineCount) ||
        !geo.Fits(lineCount, kLineSize))
        return;
    if (snapAt > lineCount) return;  // the snap flag names a line the group does not have

    // The snap line gives the advance even when it is the group's only line (a blank), and
    // lines that name points outside the group are left out.
    Glyph& glyph = table[code];
    std::vector<int> pairs;
    pairs.reserve(static_cast<size_t>(lineCount - (snapAt != 0 ? 1 : 0)) * 2);
    double advance = glyph.advance;
    for (uint32_t k = 1; k <= lineCount; ++k) {
        uint32_t a, b;
        geo.ReadU32(a);
        geo.ReadU32(b);
        geo.Skip(8);  // colour positions
        if (a >= vertexCount || b >= vertexCount) continue;
        if (k == snapAt) {
            advance = points[b * 3] - points[a * 3];
            continue;
        }
        pairs.push_back(static_cast<int>(a));
        pairs.push_back(static_cast<int>(b));
    }
    if (!std::isfinite(advance)) return;
    glyph.points = std::move(points);
    glyph.linePairs = std::move(pairs);
    glyph.advance = advance;
}

}  // namespace

bool ReadFontGlyphs(const std::vector<uint8_t>& bytes, GlyphTable& table) {
    // Read aside, each glyph empty with its advance, so that a damaged font changes nothing.
    GlyphTable read;
    for (size_t i = 0; i < read.size(); ++i) read[i].advance = table[i].advance;
    ZkvReader file(bytes);
    ZkvChunk model, textures;
    if (file.Skip(kZkvFileHeaderSize) && file.ReadCutChunk(model)) {
        ZkvReader objects = file.Body(model);
        // Objects follow the texture list; anything else (or a damaged frame) ends the walk.
        if (objects.ReadChunk(textures) && objects.SeekTo(textures.end)) {
            ZkvChunk object;
            while (objects.ReadChunk(object) && object.id == kZkvObjectChunk) {
                ReadGlyphObject(objects.Body(object), read);
                objects.SeekTo(object.end);
            }
        }
    }
    // A glyph far beyond a character's size would lay texts out past the range of numbers.
    for (const Glyph& g : read)
        if (!WithinGlyphUnits(g)) return false;
    table.swap(read);
    return true;
}

bool LoadFontFile(const wxString& style, GlyphTable& table) {
    std::vector<uint8_t> bytes;
    if (!IsBareFontName(style) ||
        !ZkvReadFile(DataDir::Get() + wxFILE_SEP_PATH + style + ".zkv", bytes)) {
        ShowFontMessage(_("Open failed"), _("Fatal error"));
        return false;
    }
    if (!ZkvIsVersion5(bytes)) {
        ShowFontMessage(_("Font file: ZKV version error"), _("Fatal error"));
        return false;
    }
    if (!ReadFontGlyphs(bytes, table)) {
        ShowFontMessage(_("Font file: damaged"), _("Fatal error"));
        return false;
    }
    return true;
}

void InstallFontFileLoader() { SetFontFileLoader(LoadFontFile); }
