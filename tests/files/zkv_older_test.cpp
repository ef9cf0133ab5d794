// The older native versions: the text 4.0 writer and reader round trip, the version lines, the
// tagged binary 4.0b as another writer lays it out, and the history line of a refused file.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <string>

#include <gtest/gtest.h>
#include <wx/event.h>
#include <wx/file.h>
#include <wx/filename.h>

#include "../model/test_font.h"
#include "document/frame_events.h"
#include "files/dxf_file.h"
#include "files/zkv_older_parse.h"
#include "model/camera.h"
#include "model/circle_segments.h"
#include "model/line_data.h"
#include "model/triangle_data.h"
#include "tagged40b_file.h"
#include "time_limit.h"
#include "zkv_test_model.h"

namespace {

std::vector<uint8_t> Bytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

int ParseText(const std::string& text, ZkvOlderContent& content, const double* offset = nullptr) {
    static const double kZero[3] = {0, 0, 0};
    ZkvParseError error;
    return ZkvFile::ParseText40(Bytes(text), offset ? offset : kZero, content, error);
}

// Parses and builds into the model as Open does once the file read.
int ReadText(TestModel& m, const std::string& text, const wxString& dir = "/models/") {
    ZkvOlderContent content;
    const int result = ParseText(text, content, m.doc.OriginOffset);
    if (result == ZkvFile::kRead) ZkvFile::BuildOlder(content, dir, m.store, m.doc.TextureFiles);
    return result;
}

void ExpectPoint(const Vertex* v, double x, double y, double z) {
    ASSERT_NE(v, nullptr);
    EXPECT_NEAR(v->x, x, 1e-6);
    EXPECT_NEAR(v->y, y, 1e-6);
    EXPECT_NEAR(v->z, z, 1e-6);
}

// A model holding the format's edge cases: the current group's elements, a moved and named
// group (a comma in the name), an arc in the Y-Z plane, an unnamed empty group, a camera,
// textures and an origin offset.
struct EdgeModel : TestModel {
    EdgeModel() {
        doc.OriginOffset[0] = 1;
        doc.OriginOffset[1] = 2;
        doc.OriginOffset[2] = 3;
        doc.TextureFiles.Add("/pictures/a.png");
        doc.TextureFiles.Add("/pictures/b.png");
        LineData l;
        l.Set(0, 0, 0, 1, 2, 3);
        l.SetColour1(1, 0, 0);
        l.SetColour2(0, 1, 0);
        l.snap = 1;
        main.AddLine(l);
        TriangleData t;
        t.SetVertex1(0, 0, 0);
        t.SetVertex2(1, 0, 0);
        t.SetVertex3(0, 1, 0);
        t.ComputeFlatNormal();
        t.SetTexCoord2(1, 0.25f);
        t.SetTexture(2);
        main.AddTriangle(t);
        const float white[3] = {1, 1, 1};
        const double at[3] = {5, 5, 0};
        main.AddText("A,B\\nC", at, 7, 1, 0, 30, 2, white, nullptr, "stdtext");
        const double c[3] = {1, 1, 0}, s[3] = {3, 1, 0}, e[3] = {1, 3, 0};
        main.AddArc(c, s, s, 2, white, nullptr);
        main.AddArc(c, s, e, 2, white, nullptr);

        Group* walls = store.NewGroup();  // id 300
        walls->SetName("walls, north");
        walls->position[0] = 10;
        walls->dirty = 1;
        l.Set(0, 0, 0, 1, 0, 0);
        l.snap = 0;
        walls->AddLine(l);
        const double yc[3] = {0, 0, 0}, ys[3] = {0, 2, 0}, ye[3] = {0, 0, 2};
        walls->AddArc(yc, ys, ye, 0, white, nullptr);
        store.SetGroupId(*store.NewGroup(), 500);
        Camera* cam = store.NewCamera();
        store.SetGroupId(*cam, 501);
        cam->SetName("cam");
        store.ApplyPlacements();
    }
};

}  // namespace

TEST(ZkvText40, WritesTheModelFlattenedAsRows) {
    EdgeModel m;
    const std::string text = ZkvFile::WriteText40(m.doc, 1, 9);
    // The Y-Z arc, which the format would bring back in X-Y, is written as its segments: lines of
    // its group, counted with them.
    const int n = CircleSegmentsInUse();
    const std::string head =
        "ver3data=4.0\r\nnumlines=" + std::to_string(2 + n) +
        "\r\nnumtriangles=1\r\nnumtextures=2\r\n[TEXTURES]\r\na.png\r\nb.png\r\n[END]\r\n"
        "[GROUP]\r\n[SIZE]\r\n0,1,1,1,2,0\r\n300," + std::to_string(1 + n) + ",0,0,0,0\r\n500,0,0,0,0,0\r\n501,0,0,0,0,0\r\n"
        "[NAMES]\r\nwalls, north,\r\ncam,\r\n[ID]\r\n300,1\r\n501,2\r\n[END]\r\n[LINES]\r\n"
        "1.000000,2.000000,3.000000,2.000000,4.000000,6.000000,1.000000,0.000000,0.000000,0.000000,1.000000,"
        "0.000000,1,0\r\n"
        "11.000000,2.000000,3.000000,12.000000,2.000000,3.000000,1.000000,1.000000,1.000000,1.000000,1.000000,"
        "1.000000,0,300\r\n11.000000,4.000000,3.000000,";
    EXPECT_EQ(text.substr(0, head.size()), head);
    EXPECT_NE(text.find(",11.000000,2.000000,5.000000,1.000000,1.000000,1.000000,1.000000,1.000000,1.000000,0,300\r\n"
                        "[END]\r\n[TRIANGLES]"),
              std::string::npos);
    EXPECT_NE(text.find("[ARCS]\r\n"), std::string::npos);
    EXPECT_EQ(text.find(",300\r\n", text.find("[ARCS]")), std::string::npos) << "no arc row of the group";
    EXPECT_NE(text.find("\r\nA,B\\nC,6.000000,7.000000,3.000000,7,1,0,30.000000,2.000000,1.000000,1.000000,"
                        "1.000000,0,stdtext\r\n"),
              std::string::npos);
    const std::string tail =
        "[SETTINGS]\r\n[PAGE]\r\n0.000000,0.000000,0.000000,0.000000,1,9,1.000000,0.046512,1.000000\r\n"
        "[ORIGIN_OFFSET]\r\n1.000000,2.000000,3.000000\r\n[END]\r\n";
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
}

TEST(ZkvText40, ReadsBackWhatItWrites) {
    EdgeModel m;
    const std::string first = ZkvFile::WriteText40(m.doc, 0, 1);

    TestModel r;
    r.doc.OriginOffset[0] = 1;
    r.doc.OriginOffset[1] = 2;
    r.doc.OriginOffset[2] = 3;
    r.doc.TextureFiles.Add("/models/b.png");
    ASSERT_EQ(ReadText(r, first), ZkvFile::kRead);
    EXPECT_EQ(r.main.lines.GetCount(), 0);  // the current group's rows go to a group of their own
    ASSERT_EQ(r.store.GetCount(), 4);
    const Group& root = *r.store.Item(0);
    const Group& walls = *r.store.Item(1);
    EXPECT_EQ(root.GetId(), 300);
    EXPECT_EQ(walls.GetId(), 301);  // 300 was taken by then
    EXPECT_EQ(walls.GetName(), "walls");
    EXPECT_EQ(r.store.Item(2)->GetId(), 500);
    EXPECT_EQ(r.store.Item(2)->GetName(), "");
    EXPECT_EQ(r.store.Item(3)->GetId(), 501);
    EXPECT_EQ(r.store.Item(3)->GetName(), "cam");
    EXPECT_EQ(r.store.Item(3)->type, 0);
    EXPECT_EQ(r.store.FirstRoot(), &root);
    EXPECT_EQ(r.store.LastRoot(), r.store.Item(3));

    // Textures: b.png was listed already, a.png is added.
    ASSERT_EQ(r.doc.TextureFiles.size(), 2u);
    EXPECT_EQ(r.doc.TextureFiles[1], "/models/a.png");
    ASSERT_EQ(root.triangles.GetCount(), 1);
    EXPECT_EQ(root.triangles[0].texture, 1);
    EXPECT_FLOAT_EQ(root.triangles[0].t[1]->v, 0.25f);
    EXPECT_FLOAT_EQ(root.triangles[0].n[0]->z, 1.0f);

    ASSERT_EQ(root.lines.GetCount(), 1);
    ExpectPoint(root.lines[0].v2, 1, 2, 3);
    EXPECT_EQ(root.lineAttrs[0].snap, 1);
    EXPECT_EQ(root.snapLines.GetCount(), 1);
    EXPECT_FLOAT_EQ(root.lines[0].c2->g, 1.0f);
    ASSERT_EQ(root.texts.GetCount(), 1);
    const CadText& text = root.texts[0];
    EXPECT_EQ(text.text, "A,B\\nC");
    EXPECT_EQ(text.alignment, 7);
    EXPECT_EQ(text.flip, 1);
    EXPECT_EQ(text.plane, 0);
    EXPECT_DOUBLE_EQ(text.angle, 30);
    EXPECT_EQ(text.style, "stdtext");
    ExpectPoint(text.insertion, 5, 5, 0);
    ASSERT_EQ(root.arcs.GetCount(), 2);
    EXPECT_TRUE(root.arcs[0].IsCircle());
    EXPECT_NEAR(root.arcs[1].GetAngle(2) - root.arcs[1].GetAngle(1), M_PI / 2, 1e-9);

    // The moved group comes back in world coordinates, its Y-Z arc as the segments along it.
    ExpectPoint(walls.lines[0].v1, 10, 0, 0);
    EXPECT_EQ(walls.arcs.GetCount(), 0);
    ASSERT_EQ(walls.lines.GetCount(), 1 + CircleSegmentsInUse());
    ExpectPoint(walls.lines[1].v1, 10, 2, 0);
    ExpectPoint(walls.lines[walls.lines.GetCount() - 1].v2, 10, 0, 2);

    // Written again and read into an empty model, the file comes back byte for byte.
    const std::string second = ZkvFile::WriteText40(r.doc, 0, 1);
    TestModel again;
    for (int i = 0; i < 3; ++i) again.doc.OriginOffset[i] = r.doc.OriginOffset[i];
    ASSERT_EQ(ReadText(again, second), ZkvFile::kRead);
    EXPECT_EQ(ZkvFile::WriteText40(again.doc, 0, 1), second);
}

// Strings from files of other programs: raw line breaks, blanks at the ends, tags and rows of the
// format, NUL characters. Every value reads back, a raw break as the stored one, and nothing in a
// string becomes a row or a section of its own.
TEST(ZkvText40, HostileStringsReadBackWithoutAddingRows) {
    FontTestScope font;
    InstallTestFont();
    const std::string row = "0,0,0,1,1,1,1,1,1,1,1,1,0,0";
    struct Case {
        std::string text, style;  // as stored, UTF-8
        std::string textBack, styleBack;
    };
    const Case cases[] = {
        {"A\nB", "stdtext", "A\\nB", "stdtext"},
        {"A\r\nB\rC\n", "stdtext", "A\\nB\\nC\\n", "stdtext"},
        {"  A,B  ", "  my style  ", "  A,B  ", "  my style  "},
        {"A\n[END]\n[LINES]\n" + row + "\n[END]\n[TEXT]\nB", "st\nyle", "A\\n[END]\\n[LINES]\\n" + row + "\\n[END]\\n[TEXT]\\nB",
         "st yle"},
        {std::string("A\0B", 3), "stdtext", std::string("A\0B", 3), "stdtext"},
        {"X", "a,b", "X", "a b"},
    };
    TestModel m;
    const float white[3] = {1, 1, 1};
    const double at[3] = {1, 2, 3};
    for (const Case& c : cases)
        m.main.AddText(wxString::FromUTF8(c.text.data(), c.text.size()), at, 7, 0, 2, 0, 2, white, nullptr,
                       wxString::FromUTF8(c.style));
    const char* const names[] = {"  walls  ", "a\nb", "[ID]", "c\r\n[END]"};
    for (const char* name : names) {
        LineData l;
        l.Set(0, 0, 0, 1, 0, 0);
        Group* g = m.store.NewGroup();
        g->SetName(name);
        g->AddLine(l);
    }
    const std::string arcRow = "1,1,0,3,1,0,1,3,0,1,1,1,0";
    for (const std::string& name : {std::string("[END]"), std::string("[ARCS]"), arcRow, std::string("[END]"),
                                    std::string(" x y.png "), std::string("p\nq.png")})
        m.doc.TextureFiles.Add("/pictures/" + wxString::FromUTF8(name));

    const std::string file = ZkvFile::WriteText40(m.doc, 0, 1);
    TestModel r;
    ASSERT_EQ(ReadText(r, file), ZkvFile::kRead);
    ASSERT_EQ(r.store.GetCount(), 5);
    const Group& root = *r.store.Item(0);
    EXPECT_EQ(root.lines.GetCount(), 0);
    EXPECT_EQ(root.arcs.GetCount(), 0);
    ASSERT_EQ(root.texts.GetCount(), static_cast<int>(std::size(cases)));
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(root.texts[i].text.utf8_string(), cases[i].textBack) << i;
        EXPECT_EQ(root.texts[i].GetStyle().utf8_string(), cases[i].styleBack) << i;
    }
    const char* const namesBack[] = {"  walls  ", "a b", "[ID]", "c  [END]"};
    for (int i = 0; i < 4; ++i) {
        const Group& g = *r.store.Item(i + 1);
        EXPECT_EQ(g.GetName(), namesBack[i]) << i;
        EXPECT_EQ(g.lines.GetCount(), 1) << i;
        EXPECT_EQ(g.arcs.GetCount(), 0) << i;
    }
    const char* const texturesBack[] = {"[END]", "[ARCS]", "1,1,0,3,1,0,1,3,0,1,1,1,0", "[END]", " x y.png ",
                                        "p q.png"};
    ASSERT_EQ(r.doc.TextureFiles.size(), std::size(texturesBack));
    for (size_t i = 0; i < std::size(texturesBack); ++i)
        EXPECT_EQ(r.doc.TextureFiles[i], wxString("/models/") + texturesBack[i]) << i;
}

TEST(ZkvText40, EmptyCurrentGroupMakesNoRootGroup) {
    TestModel m;
    const std::string text = ZkvFile::WriteText40(m.doc, 0, 1);
    EXPECT_NE(text.find("[SIZE]\r\n0,0,0,0,0,0\r\n[NAMES]\r\n"), std::string::npos);
    EXPECT_NE(text.find("[TEXTURES]\r\n[END]"), std::string::npos);
    TestModel r;
    ASSERT_EQ(ReadText(r, text), ZkvFile::kRead);
    EXPECT_EQ(r.store.GetCount(), 0);
    // A root row that promises elements but gets none leaves no group behind.
    ASSERT_EQ(ReadText(r, "ver3data=4.0\nn\nn\nn\n[GROUP]\n[SIZE]\n0,1,0,0,0,0\n[NAMES]\n[ID]\n[END]\n"),
              ZkvFile::kRead);
    EXPECT_EQ(r.store.GetCount(), 0);
}

// Empty root groups between kept ones: each held its id while the groups were made, so the kept
// groups carry the ids and the order they had when the empty ones were deleted one by one.
TEST(ZkvText40, GroupsBetweenEmptyRootGroupsKeepTheirIdsAndOrder) {
    const std::string empty = "[GROUP]\n[SIZE]\n0,1,0,0,0,0\n[NAMES]\n[ID]\n[END]\n";
    auto line = [](int group) { return "[LINES]\n0,0,0,1,1,1,1,1,1,1,1,1,0," + std::to_string(group) + "\n[END]\n"; };
    const std::string text = "ver3data=4.0\nn\nn\nn\n" + empty +
                             "[GROUP]\n[SIZE]\n0,1,0,0,0,0\n5,0,0,0,0,0\n[NAMES]\nfive,\n[ID]\n5,1\n[END]\n" +
                             line(0) + empty + "[GROUP]\n[SIZE]\n0,1,0,0,0,0\n[NAMES]\n[ID]\n[END]\n" + line(0) +
                             empty + "[GROUP]\n[SIZE]\n0,0,0,0,0,0\n301,0,0,0,0,0\n[NAMES]\n[ID]\n[END]\n" +
                             empty + line(900) + empty;
    TestModel m;
    m.store.NewGroup()->SetName("before");
    ASSERT_EQ(ReadText(m, text), ZkvFile::kRead);
    struct Kept {
        int id;
        const char* name;
        int lines;
    };
    // The store's group keeps 300; the dropped groups held 301, 303 and 305 when 301 was asked
    // for again.
    const Kept kept[] = {{300, "before", 0}, {302, "", 1}, {5, "five", 0}, {304, "", 1}, {306, "", 0}, {900, "", 1}};
    ASSERT_EQ(m.store.GetCount(), static_cast<int>(std::size(kept)));
    const Group* root = m.store.FirstRoot();
    for (size_t i = 0; i < std::size(kept); ++i) {
        SCOPED_TRACE(i);
        const Group* g = m.store.Item(static_cast<int>(i));
        EXPECT_EQ(g->GetId(), kept[i].id);
        EXPECT_EQ(g->GetName(), kept[i].name);
        EXPECT_EQ(g->lines.GetCount(), kept[i].lines);
        EXPECT_EQ(g->index, static_cast<int>(i));
        EXPECT_EQ(g->parent, nullptr);
        EXPECT_EQ(root, g) << "the root list follows the store";
        root = root != nullptr ? root->next : nullptr;
    }
    EXPECT_EQ(root, nullptr);
}

// Which reader answers what, by the first line.
TEST(ZkvOlderVersionLine, SortsFilesByTheirFirstLine) {
    struct Case {
        std::string bytes;
        int text40, tagged40b;
    };
    const Case cases[] = {
        {"ver3data=4.0\r\n", ZkvFile::kRead, ZkvFile::kBadVersion},
        {"\xef\xbb\xbfver3data=4.0\n", ZkvFile::kRead, ZkvFile::kBadVersion},
        {"ver3data=4.0b\n", ZkvFile::kBadVersion, ZkvFile::kDamaged},  // no room for its header
        {"ver3data=4.0b\r\n", ZkvFile::kBadVersion, ZkvFile::kBadVersion},
        {"ver3data=4.00\n", ZkvFile::kBadVersion, ZkvFile::kBadVersion},
        {"ver3data=3.0\n", ZkvFile::kBadVersion, ZkvFile::kBadVersion},
        {"ver3data=\n", ZkvFile::kBadVersion, ZkvFile::kBadVersion},
        {"", ZkvFile::kBadVersion, ZkvFile::kBadVersion},
        {"abc\n", ZkvFile::kNotZkv, ZkvFile::kNotZkv},
        {"ver3data=x\n", ZkvFile::kNotZkv, ZkvFile::kNotZkv},
        {"0\nSECTION\n2\nENTITIES\n", ZkvFile::kNotZkv, ZkvFile::kNotZkv},
        {std::string("ZKV1\x00\x00\xa0\x40", 8), ZkvFile::kNotZkv, ZkvFile::kNotZkv},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        ZkvOlderContent content;
        ZkvParseError error;
        const double offset[3] = {0, 0, 0};
        EXPECT_EQ(ZkvFile::ParseText40(Bytes(c.bytes), offset, content, error), c.text40);
        EXPECT_EQ(ZkvFile::ParseTagged40b(Bytes(c.bytes), offset, content, error), c.tagged40b);
    }
}

// A text 4.0 file as UTF-16 with its byte-order mark reads as the same file in UTF-8.
TEST(ZkvText40, ReadsUtf16WithItsMark) {
    const std::string utf8 = "ver3data=4.0\r\nn\r\nn\r\nn\r\n[GROUP]\r\n[SIZE]\r\n0,0,0,0,0,0\r\n7,0,0,0,0,0\r\n"
                             "[NAMES]\r\nd\xc3\xa9p\xc3\xb4t,\r\n[ID]\r\n7,1\r\n[END]\r\n";
    const wxString text = wxString::FromUTF8(utf8.c_str());
    std::string utf16 = "\xff\xfe";
    for (wxUniChar c : text) {
        utf16 += static_cast<char>(c.GetValue() & 0xff);
        utf16 += static_cast<char>(c.GetValue() >> 8);
    }
    TestModel m;
    ASSERT_EQ(ReadText(m, utf16), ZkvFile::kRead);
    ASSERT_EQ(m.store.GetCount(), 1);
    EXPECT_EQ(m.store.Item(0)->GetId(), 7);
    EXPECT_EQ(m.store.Item(0)->GetName(), wxString::FromUTF8("d\xc3\xa9p\xc3\xb4t"));
}

// Rows the writer never writes: ids no group row declared, [ID] pairs that name nothing, an
// id at the top of the range twice.
TEST(ZkvText40, GroupIdsOfOtherWriters) {
    const std::string text =
        "ver3data=4.0\nnumlines=3\nnumtriangles=0\nnumtextures=0\n"
        "[GROUP]\n[SIZE]\n0,0,0,0,0,0\n2147483647,1,0,0,0,0\n2147483647,1,0,0,0,0\n"
        "[NAMES]\nfirst,\n[ID]\n2147483647,1\n99,1\n2147483647,5\n[END]\n"
        "[LINES]\n"
        "0,0,0,1,0,0,1,1,1,1,1,1,0,0\n"  // group 0 without a root group: dropped
        "0,0,0,2,0,0,1,1,1,1,1,1,0,2147483647\n"
        "0,0,0,3,0,0,1,1,1,1,1,1,0,42\n"
        "0,0,0,4,0,0,1,1,1,1,1,1,0,42\n"
        "[END]\n";
    TestModel m;
    ASSERT_EQ(ReadText(m, text), ZkvFile::kRead);
    ASSERT_EQ(m.store.GetCount(), 3);
    EXPECT_EQ(m.store.Item(0)->GetId(), 2147483647);
    EXPECT_EQ(m.store.Item(0)->GetName(), "first");
    EXPECT_EQ(m.store.Item(0)->lines.GetCount(), 1);
    EXPECT_EQ(m.store.Item(1)->GetId(), 300);  // nothing free past the largest id
    EXPECT_EQ(m.store.Item(1)->lines.GetCount(), 0);
    EXPECT_EQ(m.store.Item(2)->GetId(), 42);  // undeclared: a group of its own
    EXPECT_EQ(m.store.Item(2)->lines.GetCount(), 2);
}

namespace {

// Textures, groups 7 (named) and 8, a line, a triangle, a text and an arc.
Tagged40b SampleFile(bool rootRow) {
    Tagged40b f;
    size_t s = f.Section("[TEXTURES]");
    f.U32(2);
    f.Str("C:\\maps\\brick.png");
    f.Str("wood.png");
    f.End(s);
    s = f.Section("[UNKNOWN]");
    f.U32(12345);
    f.End(s);
    s = f.Section("[GROUP]");
    size_t sub = f.Sub("[SIZE]");
    f.U32(3);
    for (uint32_t v : {rootRow ? 1u : 0u, 0u, 0u, 0u, 0u, 0u, 7u, 1u, 0u, 0u, 0u, 0u, 8u, 0u, 1u, 1u, 1u, 0u}) f.U32(v);
    f.End(sub);
    sub = f.Sub("[OTHER]");
    f.U32(1);
    f.End(sub);
    sub = f.Sub("[NAMES]");
    f.U32(1);
    f.Str("caf\xe9\nbar");
    f.End(sub);
    sub = f.Sub("[ID]");
    f.U32(1);
    f.U32(7);
    f.U32(1);
    f.End(sub);
    sub = f.Sub("[END]");
    f.End(sub);
    f.U32(0xdeadbeef);  // after [END]: skipped by the section's length
    f.End(s);
    s = f.Section("[LINES]");
    f.U32(2);
    f.Points({0, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 1});
    f.U32(1);
    f.U32(0);  // group 0
    f.Points({0, 0, 0, 0, 1, 0, 1, 1, 1, 1, 1, 1});
    f.U32(0);
    f.U32(7);
    f.U8(0xff);  // trailing bytes inside the section
    f.End(s);
    s = f.Section("[TRIANGLES]");
    f.U32(1);
    f.Points({0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1});
    f.U32(2);
    f.Points({0, 0, 1, 0, 0, 1});
    f.U32(8);
    f.End(s);
    s = f.Section("[TEXT]");
    f.U32(1);
    f.Str("\xff-X");
    f.Points({2, 2, 0});
    for (uint8_t v : {12, 3, 5}) f.U8(v);  // alignment, flip, plane out of range
    f.Points({0, 1, 1, 1, 1});
    f.U32(8);
    f.Str("stdtext");
    f.End(s);
    s = f.Section("[ARCS]");
    f.U32(1);
    f.Points({1, 1, 5, 3, 1, 0, 1, 3, 9, 0, 0, 1});
    f.U32(8);
    f.End(s);
    return f;
}

}  // namespace

TEST(ZkvTagged40b, ReadsTheFileOfAnotherWriter) {
    for (bool rootRow : {true, false}) {
        SCOPED_TRACE(rootRow ? "root row" : "root row of zeros");
        TestModel m;
        m.doc.OriginOffset[2] = 1;
        m.doc.TextureFiles.Add("/models/wood.png");
        ZkvOlderContent content;
        ZkvParseError error;
        ASSERT_EQ(ZkvFile::ParseTagged40b(SampleFile(rootRow).b, m.doc.OriginOffset, content, error), ZkvFile::kRead)
            << error.at << " " << error.reason;
        ZkvFile::BuildOlder(content, "/models/", m.store, m.doc.TextureFiles);

        const int first = rootRow ? 1 : 0;
        ASSERT_EQ(m.store.GetCount(), first + 2);
        if (rootRow) {
            // The root group stays, with the group-0 line.
            EXPECT_EQ(m.store.Item(0)->GetId(), 300);
            EXPECT_EQ(m.store.Item(0)->lines.GetCount(), 1);
        }
        const Group& g7 = *m.store.Item(first);
        const Group& g8 = *m.store.Item(first + 1);
        EXPECT_EQ(g7.GetId(), 7);
        EXPECT_EQ(g7.GetName(), wxString::FromUTF8("caf\xc3\xa9 bar"));
        ASSERT_EQ(g7.lines.GetCount(), 1);
        ExpectPoint(g7.lines[0].v2, 0, 1, -1);
        EXPECT_EQ(g8.GetId(), 8);
        ASSERT_EQ(m.doc.TextureFiles.size(), 2u);
        EXPECT_EQ(m.doc.TextureFiles[1], "/models/brick.png");
        ASSERT_EQ(g8.triangles.GetCount(), 1);
        EXPECT_EQ(g8.triangles[0].texture, 1);  // wood.png, listed already
        ASSERT_EQ(g8.texts.GetCount(), 1);
        EXPECT_EQ(g8.texts[0].text, wxString::FromUTF8("\xc3\xbf-X"));
        EXPECT_EQ(g8.texts[0].alignment, 1);
        EXPECT_EQ(g8.texts[0].flip, 1);
        EXPECT_EQ(g8.texts[0].plane, 2);
        ASSERT_EQ(g8.arcs.GetCount(), 1);
        ExpectPoint(g8.arcs[0].start, 3, 1, 4);  // in the X-Y plane at the centre's z
    }
}

namespace {

// The one text of a model read from a file, wherever the reader put it.
const CadText* OnlyText(TestModel& m) {
    std::vector<const CadText*> found;
    for (const CadText& t : m.main.texts) found.push_back(&t);
    for (int i = 0; i < m.store.GetCount(); ++i)
        for (const CadText& t : m.store.Item(i)->texts) found.push_back(&t);
    return found.size() == 1 ? found[0] : nullptr;
}

}  // namespace

// A raw line break (LF, CR or CR LF) in a text of a binary 5.0 or 4.0b file is read as the
// stored break: the text shows as many lines as DXF export writes TEXTs, and a 4.0 save and
// reopen gives the text back as it was opened.
TEST(ZkvOlder, RawLineBreaksInTextsAreReadAsTheStoredBreak) {
    FontTestScope font;
    InstallTestFont();
    struct Case {
        std::string raw, stored;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"A\nB", "A\\nB", {"A", "B"}},
        {"A\rB", "A\\nB", {"A", "B"}},
        {"A\r\nB", "A\\nB", {"A", "B"}},
        {"A\n\r\nB\r", "A\\n\\nB\\n", {"A", "", "B", ""}},
        {"A\\nB\nA", "A\\nB\\nA", {"A", "B", "A"}},
    };
    const double height = 2;
    for (const Case& c : cases) {
        for (const bool binary : {true, false}) {
            SCOPED_TRACE(testing::PrintToString(c.raw) + (binary ? " in 5.0" : " in 4.0b"));
            TestModel m;
            if (binary) {
                TestModel writer;
                const float white[3] = {1, 1, 1};
                const double at[3] = {2, 2, 0};
                // The writer stores the text as it is given, as other programs' writers do.
                writer.main.AddText(wxString::FromUTF8(c.raw), at, 1, 0, 2, 0, height, white, nullptr, "stdtext");
                ASSERT_EQ(m.Read(writer.Write()), ZkvFile::kRead);
            } else {
                ZkvOlderContent content;
                ZkvParseError error;
                ASSERT_EQ(ZkvFile::ParseTagged40b(TextFile40b(c.raw), m.doc.OriginOffset, content, error),
                          ZkvFile::kRead)
                    << error.reason;
                ZkvFile::BuildOlder(content, "/models/", m.store, m.doc.TextureFiles);
            }
            const CadText* text = OnlyText(m);
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(text->text.utf8_string(), c.stored);

            // On screen: the lines 1.3 heights apart.
            const size_t n = c.lines.size();
            EXPECT_NEAR(text->totalHeight, height + 1.3 * height * static_cast<double>(n - 1), 1e-9);

            // Exported: one TEXT per line the text shows.
            std::string dxf;
            wxString failure;
            ASSERT_TRUE(DxfFile::Compose(m.main, m.store, m.doc.OriginOffset, dxf, failure));
            DxfContent exported;
            DxfRefusal refusal;
            ASSERT_TRUE(
                DxfFile::Parse(std::vector<uint8_t>(dxf.begin(), dxf.end()), m.doc.OriginOffset, exported, refusal));
            ASSERT_EQ(exported.texts.size(), n);
            for (size_t i = 0; i < n; ++i) EXPECT_EQ(exported.texts[i].text.utf8_string(), c.lines[i]) << i;

            // Saved as 4.0 and opened again: the same text.
            TestModel reopened;
            ASSERT_EQ(ReadText(reopened, ZkvFile::WriteText40(m.doc, 0, 1)), ZkvFile::kRead);
            const CadText* back = OnlyText(reopened);
            ASSERT_NE(back, nullptr);
            EXPECT_EQ(back->text, text->text);
            EXPECT_DOUBLE_EQ(back->totalHeight, text->totalHeight);
        }
    }
}

namespace {

class HistoryLines : public wxEvtHandler {
public:
    bool ProcessEvent(wxEvent& event) override {
        if (event.GetEventType() == EVT_HISTORY_MESSAGE)
            Texts.push_back(static_cast<wxCommandEvent&>(event).GetString());
        return true;
    }
    std::vector<wxString> Texts;
};

}  // namespace

// A refused file says where and why in one history line, and the model stays as it was.
TEST(ZkvOlder, RefusedFileNamesItsPlace) {
    const wxString dir = wxFileName::GetTempDir() + "/marbolt-older-refused/";
    wxFileName::Mkdir(dir, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    struct Case {
        std::string bytes;
        const char* line;
    };
    const Case cases[] = {
        {"ver3data=4.0\nn\nn\nn\n[LINES]\n0,0,0,1,1,1,1,1,1,1,1,1,0,0\nnan,0,0,1,1,1,1,1,1,1,1,1,0,0\n[END]\n",
         "Error: bad.zkv line 7: a number is not finite or out of range"},
        {"ver3data=4.0\nn\nn\nn\n[ARCS]\n0,0,0,1,1\n[END]\n", "Error: bad.zkv line 6: the row does not read"},
        {"ver3data=4.0\nn\nn\nn\n[TEXT]\nA,0,0,0,1,0,2,0,1,1,1,1,0,stdtext\n",
         "Error: bad.zkv line 5: [TEXT] has no end"},
        {"ver3data=4.0\nn\nn\nn\n[LINES]\n0,0,0,1,1,1,1e39,1,1,1,1,1,0,0\n[END]\n",
         "Error: bad.zkv line 6: a number is not finite or out of range"},
        {std::string("ver3data=4.0b\n\0\0\0\0\0\x05\0\0\0", 24), "Error: bad.zkv byte 19: the length is out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const wxString path = dir + "bad.zkv";
        {
            wxFile out(path, wxFile::write);
            out.Write(c.bytes.data(), c.bytes.size());
        }
        EdgeModel m;
        const std::string before = ZkvFile::WriteText40(m.doc, 0, 1);
        HistoryLines frame;
        ZkvFile file;
        file.SetTarget(&frame);
        const int text = file.LoadText40(path, m.doc, nullptr);
        const int tagged = file.LoadTagged40b(path, m.doc, nullptr);
        EXPECT_TRUE(text == ZkvFile::kDamaged || tagged == ZkvFile::kDamaged);
        ASSERT_EQ(frame.Texts.size(), 1u);
        EXPECT_EQ(frame.Texts[0], c.line);
        EXPECT_EQ(ZkvFile::WriteText40(m.doc, 0, 1), before);
        EXPECT_EQ(m.doc.StartDirectory, "");
    }
    wxFileName::Rmdir(dir, wxPATH_RMDIR_RECURSIVE);
}

// Export tells the history how many arcs it wrote as segments, and says nothing when it wrote
// none so.
TEST(ZkvText40, ExportTellsTheArcsWrittenAsSegments) {
    const wxString dir = wxFileName::GetTempDir() + "/marbolt-older-export/";
    wxFileName::Mkdir(dir, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    EdgeModel m;
    // Turned a quarter about x, the group's Y-Z arc stays in Y-Z; a circle of its own in X-Z
    // lands in X-Y.
    Group& walls = *m.store.Item(0);
    const float white[3] = {1, 1, 1};
    const double c[3] = {0, 0, 0}, s[3] = {0, 0, 3};
    walls.AddArc(c, s, s, 1, white, nullptr);
    walls.rotation[0] = M_PI / 2;
    walls.AnglesToMatrix();
    walls.dirty = 1;
    m.store.ApplyPlacements();
    for (const bool turned : {true, false}) {
        SCOPED_TRACE(turned ? "turned" : "arcs in X-Y only");
        if (!turned) walls.arcs.Clear();
        HistoryLines frame;
        ZkvFile file;
        file.SetTarget(&frame);
        ASSERT_TRUE(file.ExportText40(dir + "out.zkv", m.doc, 0, 1, nullptr));
        if (turned) {
            ASSERT_EQ(frame.Texts.size(), 1u);
            EXPECT_EQ(frame.Texts[0], "ZKV 4.0 keeps arcs in the X-Y plane only; arcs written as line segments: 1");
        } else {
            EXPECT_TRUE(frame.Texts.empty());
        }
    }
    wxFileName::Rmdir(dir, wxPATH_RMDIR_RECURSIVE);
}

namespace {

size_t Find(const std::vector<uint8_t>& b, const std::string& s) {
    return static_cast<size_t>(std::search(b.begin(), b.end(), s.begin(), s.end()) - b.begin());
}

// A damaged file is refused whole: the content given stays as it was.
void ExpectRefused(int result, const ZkvOlderContent& content) {
    EXPECT_EQ(result, ZkvFile::kDamaged);
    EXPECT_EQ(content.groups.size(), 1u);
}

ZkvOlderContent Sentinel() {
    ZkvOlderContent c;
    c.groups.resize(1);
    return c;
}

}  // namespace

TEST(ZkvTagged40bHostile, DamagedFilesAreRefusedWhole) {
    const std::vector<uint8_t> base = SampleFile(true).b;
    const size_t size = Find(base, "[SIZE]") + 6;    // its length field
    const size_t names = Find(base, "[NAMES]") + 11;  // the first name's length
    const size_t lines = Find(base, "[LINES]") + 7;   // the line count
    struct Case {
        const char* name;
        std::function<void(std::vector<uint8_t>&)> damage;
    };
    const Case cases[] = {
        {"L 0", [](auto& b) { PutU32(b, 19, 0); }},
        {"L past the end", [](auto& b) { PutU32(b, 19, static_cast<uint32_t>(b.size())); }},
        {"L' 0", [&](auto& b) { PutU32(b, size, 0); }},
        {"L' past its section", [&](auto& b) { PutU32(b, size, 0x10000); }},
        {"R 0", [&](auto& b) { PutU32(b, size + 4, 0); }},
        {"R 0xFFFFFFFF", [&](auto& b) { PutU32(b, size + 4, 0xffffffff); }},
        {"N 0xFFFFFFFF", [&](auto& b) { PutU32(b, lines, 0xffffffff); }},
        {"string -1", [&](auto& b) { b[names] = 0xff, b[names + 1] = 0xff; }},
        {"string 300", [&](auto& b) { b[names] = 300 & 0xff, b[names + 1] = 1; }},
        {"bytes after the last section", [](auto& b) { b.push_back(1); }},
        {"no [END]",
         [](auto& b) {
             Tagged40b f;
             const size_t s = f.Section("[GROUP]");
             const size_t sub = f.Sub("[SIZE]");
             f.U32(1);
             for (int i = 0; i < 6; ++i) f.U32(0);
             f.End(sub);
             f.End(s);
             b = f.b;
         }},
        {"nan",
         [&](auto& b) {
             const auto first = b.begin() + static_cast<long>(lines) + 4;  // the first coordinate
             std::fill(first, first + 8, 0xff);
         }},
    };
    WithinTimeLimit([&] {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            std::vector<uint8_t> bytes = base;
            c.damage(bytes);
            ZkvOlderContent content = Sentinel();
            ZkvParseError error;
            const double offset[3] = {0, 0, 0};
            ExpectRefused(ZkvFile::ParseTagged40b(bytes, offset, content, error), content);
            EXPECT_FALSE(error.reason.empty());
        }
        // Cut at every byte: refused, or read when the cut falls between sections.
        std::vector<size_t> between;
        for (size_t at = 19; at < base.size(); at += GetU32(base, at)) between.push_back(at);
        for (size_t n = 0; n < base.size(); ++n) {
            const std::vector<uint8_t> cut(base.begin(), base.begin() + static_cast<long>(n));
            ZkvOlderContent content = Sentinel();
            ZkvParseError error;
            const double offset[3] = {0, 0, 0};
            const int result = ZkvFile::ParseTagged40b(cut, offset, content, error);
            if (n < 14) {
                EXPECT_NE(result, ZkvFile::kRead) << n;
            } else if (result == ZkvFile::kRead) {
                EXPECT_NE(std::find(between.begin(), between.end(), n), between.end()) << n;
            } else {
                ExpectRefused(result, content);
            }
        }
    });
}

TEST(ZkvText40Hostile, DamagedFilesAreRefusedWhole) {
    EdgeModel m;
    const std::string text = ZkvFile::WriteText40(m.doc, 0, 1);
    const std::string row = "0,0,0,1,1,1,1,1,1,1,1,1,0,0\n";
    auto withLines = [](const std::string& rows) { return "ver3data=4.0\nn\nn\nn\n[LINES]\n" + rows + "[END]\n"; };
    std::string manyGroups = "ver3data=4.0\nn\nn\nn\n[GROUP]\n[SIZE]\n0,0,0,0,0,0\n";
    for (size_t i = 0; i <= ZkvOlder::kMaxGroups; ++i) manyGroups += std::to_string(1000 + i) + ",0,0,0,0,0\n";
    manyGroups += "[NAMES]\n[ID]\n[END]\n";
    const std::string cases[] = {
        withLines("0,0,0,1,1\n"),                                  // a short row
        withLines("0,0,0,1,1,1,1,1,1,1,1,1,0,99999999999\n"),      // an int out of range
        withLines("0,0,0,1e999,1,1,1,1,1,1,1,1,0,0\n"),            // a double out of range
        withLines("inf,0,0,1,1,1,1,1,1,1,1,1,0,0\n"),
        withLines(row + row.substr(0, 10)),                         // no [END]
        "ver3data=4.0\nn\nn\nn\n[TEXT]\n" + std::string(70000, 'x') + ",0,0,0,1,0,2,0,1,1,1,1,0,stdtext\n[END]\n",
        "ver3data=4.0\nn\nn\nn\n[GROUP]\n[SIZE]\n0,0,0,0,0,0\n5,0,0,0,0,0\n",
        "ver3data=4.0\nn\nn\nn\n[NAMES]\n[TEXTURES]\nx.png\n",
        "ver3data=4.0\nn\nn\nn\n[LINES]\n\xff\xfe,0,0\n[END]\n",
        manyGroups,
    };
    WithinTimeLimit([&] {
        for (const std::string& c : cases) {
            SCOPED_TRACE(c.substr(0, 80));
            ZkvOlderContent content = Sentinel();
            ExpectRefused(ParseText(c, content), content);
        }
        // Cut after every line: read when the cut falls outside a section, else refused.
        size_t at = 0;
        int read = 0;
        while ((at = text.find('\n', at)) != std::string::npos) {
            ++at;
            ZkvOlderContent content = Sentinel();
            const int result = ParseText(text.substr(0, at), content);
            if (result == ZkvFile::kRead)
                ++read;
            else
                ExpectRefused(result, content);
        }
        EXPECT_GT(read, 4);
    });
}

// Files typed by hand and laid out by another writer read through the file object as Insert
// reads them, into a model that already holds a group.
TEST(ZkvOlder, ReadsTheFixtures) {
    TestModel m;
    m.store.SetGroupId(*m.store.NewGroup(), 310);
    ZkvFile file;
    ASSERT_EQ(file.LoadText40(MARBOLT_FIXTURE_DIR "/older_text.zkv", m.doc, nullptr), ZkvFile::kRead);
    EXPECT_EQ(m.doc.StartDirectory, wxString(MARBOLT_FIXTURE_DIR "/"));
    ASSERT_EQ(m.store.GetCount(), 3);
    const Group& root = *m.store.Item(1);
    const Group& fence = *m.store.Item(2);
    EXPECT_EQ(root.GetId(), 300);
    EXPECT_EQ(root.texts.GetCount(), 1);
    EXPECT_EQ(root.texts[0].text, "North, gate");
    EXPECT_EQ(fence.GetId(), 311);  // 310 was taken
    EXPECT_EQ(fence.GetName(), "fence");
    EXPECT_EQ(fence.lines.GetCount(), 2);
    EXPECT_EQ(fence.snapLines.GetCount(), 1);
    ASSERT_EQ(fence.triangles.GetCount(), 1);
    EXPECT_EQ(fence.triangles[0].texture, 1);
    EXPECT_EQ(m.doc.TextureFiles[0], wxString(MARBOLT_FIXTURE_DIR "/grass.jpg"));
    EXPECT_EQ(fence.arcs.GetCount(), 1);

    ASSERT_EQ(file.LoadTagged40b(MARBOLT_FIXTURE_DIR "/older_tagged.zkv", m.doc, nullptr), ZkvFile::kRead);
    ASSERT_EQ(m.store.GetCount(), 4);
    const Group& tagged = *m.store.Item(3);
    EXPECT_EQ(tagged.GetId(), 401);
    EXPECT_EQ(tagged.GetName(), wxString::FromUTF8("t\xc3\xaat"));
    EXPECT_EQ(tagged.triangles.GetCount(), 1);
    EXPECT_EQ(tagged.triangles[0].texture, 2);
    EXPECT_EQ(tagged.lines.GetCount(), 1);
    EXPECT_EQ(tagged.texts.GetCount(), 1);
    EXPECT_TRUE(tagged.arcs.GetCount() == 1 && tagged.arcs[0].IsCircle());
    EXPECT_EQ(m.doc.TextureFiles[1], wxString(MARBOLT_FIXTURE_DIR "/tiles.bmp"));
}
