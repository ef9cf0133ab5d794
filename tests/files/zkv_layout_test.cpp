// The byte layout the writer produces: chunk positions and lengths, fixed name fields and the
// sizes that follow from the record counts.
#include <gtest/gtest.h>

#include "model/camera.h"
#include "model/line_data.h"
#include "model/triangle_data.h"
#include "zkv_test_model.h"

namespace {

TEST(ZkvLayout, EmptyModelChunksSitWhereTheFormatPutsThem) {
    TestModel m;
    const std::vector<uint8_t> b = m.Write();
    ASSERT_EQ(b.size(), 1738u);
    EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "ZKV1");
    EXPECT_EQ(GetU32(b, 4), 0x40A00000u);  // 5.0f: bytes 00 00 A0 40

    struct Frame {
        size_t at;
        uint32_t id, length;
    };
    const Frame frames[] = {
        {8, 0x10000, 276},   {16, 0x11000, 20}, {36, 0x12000, 248}, {44, 0x12100, 136},
        {180, 0x12200, 104}, {240, 0x12240, 44}, {284, 0x20000, 1454},
    };
    for (const Frame& f : frames) {
        EXPECT_EQ(GetU32(b, f.at), f.id) << "at " << f.at;
        EXPECT_EQ(GetU32(b, f.at + 4), f.length) << "at " << f.at;
    }
    EXPECT_EQ(static_cast<int32_t>(GetU32(b, 24)), -1);  // no first root
    EXPECT_EQ(GetU32(b, 28), 1u);                         // N: the main drawing only
    EXPECT_EQ(GetU32(b, 32), 0u);                         // T
    // Each viewport record repeats the paper id in its reserved word.
    EXPECT_EQ(GetU32(b, 372), 1u);
    for (size_t at : {694u, 1026u, 1358u, 1690u}) EXPECT_EQ(GetU32(b, at), GetU32(b, 372)) << at;
}

TEST(ZkvLayout, CameraObjectAdds218Bytes) {
    TestModel m;
    const size_t empty = m.Write().size();
    m.store.NewCamera();
    const std::vector<uint8_t> b = m.Write();
    EXPECT_EQ(b.size(), empty + 218);
    EXPECT_EQ(GetU32(b, 12), 276u + 218u);  // the model chunk covers it
    EXPECT_EQ(GetU32(b, 284), 0x12000u);    // right after the main drawing
    EXPECT_EQ(GetU32(b, 288), 218u);
    EXPECT_EQ(GetU32(b, 292), 0x12100u);
    EXPECT_EQ(GetU32(b, 296), 150u);
    EXPECT_EQ(GetU32(b, 292 + 150), 0x12200u);
    EXPECT_EQ(GetU32(b, 292 + 154), 60u);
}

TEST(ZkvLayout, ChunkSizesFollowTheRecordCounts) {
    TestModel m;
    Group& g = m.main;
    LineData l;
    l.Set(0, 0, 0, 1, 0, 0);
    g.AddLine(l);
    l.Set(1, 0, 0, 1, 1, 0);
    l.SetColour2(1, 0, 0);
    g.AddLine(l);
    TriangleData t;
    t.SetVertex1(0, 0, 0);
    t.SetVertex2(1, 0, 0);
    t.SetVertex3(0, 1, 5);
    t.ComputeFlatNormal();
    g.AddTriangle(t);
    const double c[3] = {0, 0, 0}, s[3] = {2, 0, 0};
    const float white[3] = {1, 1, 1};
    const uint8_t blocks[4] = {3, 7, 0, 0};
    g.AddArc(c, s, s, 2, white, blocks);
    g.SetBlockName(3, "three");
    g.SetBlockName(9, "unused");  // named, but no element carries it: not written
    g.Renumber(15);
    const size_t vertices = static_cast<size_t>(g.iv.GetCount());
    const size_t colours = static_cast<size_t>(g.colours.GetCount());
    const size_t normals = static_cast<size_t>(g.normals.GetCount());
    const size_t uvs = static_cast<size_t>(g.texCoords.GetCount());

    const std::vector<uint8_t> b = m.Write();
    const size_t header = 44, placement = header + GetU32(b, header + 4), geometry = placement + 60;
    EXPECT_EQ(GetU32(b, header + 4), 136u + 2 * 8 + 4 + 4 + 2 * 65);
    EXPECT_EQ(GetU32(b, header + 8 + 100 + 4), 2u);  // line attributes
    EXPECT_EQ(GetU32(b, geometry), 0x12240u);
    EXPECT_EQ(GetU32(b, geometry + 4), 44 + 24 * vertices + 12 * colours + 12 * normals + 8 * uvs + 2 * 16 + 52 + 17);
    EXPECT_EQ(GetU32(b, placement + 4), 52 + 8 + GetU32(b, geometry + 4));
    // The block list names ids 3 and 7 in ascending order; 9 is not among them.
    const size_t list = header + 136 - 4 + 2 * 8 + 4 + 4;
    EXPECT_EQ(GetU32(b, list), 2u);
    EXPECT_EQ(b[list + 4], 3);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[list + 5])), "three");
    EXPECT_EQ(b[list + 4 + 65], 7);
}

TEST(ZkvLayout, TextureNamesAreFileNamesInFixedFields) {
    const wxString exact(wxUniChar('x'), 60);   // 60 + ".png" = 64 bytes, no terminator
    const wxString longer(wxUniChar('y'), 70);  // cut to its first 64 bytes
    TestModel m;
    m.doc.TextureFiles.Add("/some/dir/" + exact + ".png");
    m.doc.TextureFiles.Add("/other/" + longer + ".png");
    m.doc.TextureFiles.Add("relative/brick.jpg");
    const std::vector<uint8_t> b = m.Write();
    EXPECT_EQ(GetU32(b, 20), 20u + 3 * 64);
    EXPECT_EQ(GetU32(b, 32), 3u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[36]), 64), exact + ".png");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[100]), 64), std::string(64, 'y'));

    TestModel back;
    ASSERT_EQ(back.Read(b, "/models/m.zkv"), ZkvFile::kRead);
    ASSERT_EQ(back.doc.TextureFiles.GetCount(), 3u);
    EXPECT_EQ(back.doc.TextureFiles[0], "/models/" + exact + ".png");
    EXPECT_EQ(back.doc.TextureFiles[1], "/models/" + wxString(wxUniChar('y'), 64));
    EXPECT_EQ(back.doc.TextureFiles[2], "/models/brick.jpg");
}

TEST(ZkvLayout, UnknownTopLevelChunkIsSkippedAndTheViewStillRead) {
    TestModel m;
    m.doc.BackgroundColour = {0.25f, 0.5f, 0.75f};
    std::vector<uint8_t> b = m.Write();
    // A chunk of another id between the model and the view chunk.
    const std::vector<uint8_t> extra = {0x34, 0x12, 0, 0, 12, 0, 0, 0, 1, 2, 3, 4};
    b.insert(b.begin() + 284, extra.begin(), extra.end());
    TestModel back;
    ASSERT_EQ(back.Read(b), ZkvFile::kRead);
    EXPECT_EQ(back.doc.BackgroundColour.b, 0.75f);
}

TEST(ZkvLayout, StringsAreOneByteACharacter) {
    EXPECT_EQ(ZkvLatin1Bytes(wxString::FromUTF8("a\xe2\x82\xac" "b\xc3\xa9")),
              (std::vector<uint8_t>{'a', '?', 'b', 0xe9}));
    EXPECT_TRUE(ZkvLatin1Bytes("").empty());
}

}  // namespace
