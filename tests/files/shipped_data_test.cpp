// The model data files shipped in the data directory: the stroke font "stdtext" and the camera
// glyph, read by the program's own loaders.
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "../model/test_font.h"
#include "dxf_fixture.h"
#include "files/zkv_file.h"
#include "model/cad_text.h"
#include "model/camera.h"
#include "model/data_dir.h"
#include "model/font_file.h"
#include "model/vector_font.h"
#include "text_strokes.h"

namespace {

// The codes the font carries: printable ASCII and Latin-1 from the no-break space on.
std::vector<int> FontCodes() {
    std::vector<int> codes;
    for (int c = 32; c <= 126; ++c) codes.push_back(c);
    for (int c = 0xA0; c <= 0xFF; ++c) codes.push_back(c);
    return codes;
}

TEST(ShippedData, FontFileIsLaidOutAsTheLoaderNeeds) {
    ZkvContent font;
    ASSERT_EQ(ZkvFile::ReadBinaryFile(DataDir::File("/stdtext.zkv"), font), ZkvFile::kRead);
    EXPECT_TRUE(font.objects.front().lines.empty());  // the main drawing holds nothing
    std::vector<int> ids;
    for (size_t i = 1; i < font.objects.size(); ++i) {
        const ZkvObjectRecord& g = font.objects[i];
        SCOPED_TRACE(g.id);
        ids.push_back(static_cast<int>(g.id));
        EXPECT_EQ(g.kind, 0u);
        const auto snaps = std::count_if(g.lineAttrs.begin(), g.lineAttrs.end(),
                                         [](const ZkvLineAttrRecord& a) { return a.snap != 0; });
        EXPECT_EQ(snaps, 1);
        for (size_t v = 0; v < g.vertices.size(); v += 3) {
            EXPECT_EQ(g.vertices[v + 2], 0.0);  // flat
            EXPECT_GE(g.vertices[v], 0.0);      // the pen starts at x 0
        }
        // The snap line runs along the baseline from the pen's start.
        for (size_t k = 0; k < g.lineAttrs.size(); ++k) {
            if (g.lineAttrs[k].snap == 0) continue;
            const uint32_t a = g.lines[k * kZkvLineRefs], b = g.lines[k * kZkvLineRefs + 1];
            EXPECT_EQ(g.vertices[a * 3], 0.0);
            EXPECT_EQ(g.vertices[a * 3 + 1], 0.0);
            EXPECT_EQ(g.vertices[b * 3 + 1], 0.0);
        }
    }
    std::vector<int> expected = FontCodes();
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(ids, expected);
}

TEST(ShippedData, EveryGlyphHasAnAdvanceAndStrokes) {
    GlyphTable table;
    ASSERT_TRUE(LoadFontFile("stdtext", table));
    for (int code : FontCodes()) {
        SCOPED_TRACE(code);
        const Glyph& g = table[static_cast<size_t>(code)];
        EXPECT_GT(g.advance, 0.0);
        if (code == ' ' || code == 0xA0)
            EXPECT_EQ(g.LineCount(), 0);
        else
            EXPECT_GT(g.LineCount(), 0);
    }
    // A capital stands on the baseline and reaches height 1.
    const Glyph& h = table['H'];
    double low = 1e9, high = -1e9;
    for (int i = 0; i < h.PointCount(); ++i) {
        low = std::min(low, h.points[static_cast<size_t>(i) * 3 + 1]);
        high = std::max(high, h.points[static_cast<size_t>(i) * 3 + 1]);
    }
    EXPECT_DOUBLE_EQ(low, 0.0);
    EXPECT_DOUBLE_EQ(high, 1.0);
}

TEST(ShippedData, TextIsLaidOutWithTheShippedFont) {
    InstallFontFileLoader();
    GlyphTable table;
    ASSERT_TRUE(LoadFontFile("stdtext", table));
    Vertex at;
    Colour white;
    CadText text;
    text.Set(&at, 1, 0, 2, 0, 2.0, &white, "stdtext");
    text.SetText("AB");
    ASSERT_TRUE(text.Layout());
    EXPECT_DOUBLE_EQ(text.width, 2 * (table['A'].advance + table['B'].advance));
    EXPECT_DOUBLE_EQ(text.totalHeight, 2.0);
    EXPECT_FALSE(StrokesOf(text).empty());
}

// "%%p" in a DXF text reads as the plus-minus sign, and the shipped font draws it where the text
// begins: a tolerance is not lost to a blank.
TEST(ShippedData, PlusMinusCodeOfADxfTextIsDrawn) {
    FontTestScope scope;
    GlyphTable table;
    ASSERT_TRUE(LoadFontFile("stdtext", table));
    GlobalFont().Install("stdtext", table);
    const double zero[3] = {0, 0, 0};
    DxfContent content;
    DxfRefusal refusal;
    ASSERT_TRUE(DxfFile::Parse(DxfBytes("0\nSECTION\n2\nENTITIES\n0\nTEXT\n40\n2\n1\n%%p0,5\n0\nENDSEC\n0\nEOF\n"),
                               zero, content, refusal));
    Group group;
    DxfFile::Build(content, group);
    ASSERT_EQ(group.texts.GetCount(), 1);
    const CadText& text = group.texts[0];
    ASSERT_EQ(text.text, wxString(wchar_t(0xB1)) + "0,5");
    const Glyph& plusMinus = table[0xB1];
    ASSERT_GT(plusMinus.LineCount(), 0);
    // Every stroke of the sign lies within the first advance, before the pen reaches the 0.
    const double firstAdvance = plusMinus.advance * 2;
    const auto strokes = StrokesOf(text);
    const auto first = std::count_if(strokes.begin(), strokes.end(), [&](const TextStroke& s) {
        return std::max(s.a[0], s.b[0]) < firstAdvance && std::min(s.a[0], s.b[0]) >= 0;
    });
    EXPECT_EQ(first, plusMinus.LineCount());
}

TEST(ShippedData, CameraGlyphScalesWithTheCameraScale) {
    const wxString path = DataDir::File("/camera.zkv");
    Camera one, two;
    ASSERT_EQ(one.LoadBinary(path, 1.0f), 0);
    ASSERT_EQ(two.LoadBinary(path, 2.0f), 0);
    ASSERT_GT(one.lines.GetCount(), 12);  // more than the box alone
    ASSERT_EQ(one.lines.GetCount(), two.lines.GetCount());
    for (int i = 0; i < one.lines.GetCount(); ++i) {
        for (auto end : {&Line::v1, &Line::v2}) {
            const Vertex& a = *(one.lines[i].*end);
            const Vertex& b = *(two.lines[i].*end);
            EXPECT_EQ(b.x, 2 * a.x);
            EXPECT_EQ(b.y, 2 * a.y);
            EXPECT_EQ(b.z, 2 * a.z);
        }
        EXPECT_EQ(one.lines[i].c1->r, two.lines[i].c1->r);
    }
    // The lens reaches out along +Y, the mark up along +Z.
    double maxY = 0, maxZ = 0;
    for (const Vertex& v : one.iv) {
        maxY = std::max(maxY, v.y);
        maxZ = std::max(maxZ, v.z);
    }
    EXPECT_GT(maxY, 0.5);
    EXPECT_GT(maxZ, 0.5);
}

}  // namespace
