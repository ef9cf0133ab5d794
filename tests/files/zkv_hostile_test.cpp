// Damaged model files: each is refused as a whole and the model open before stays as it was;
// values the program can live with are brought into range. Every parse runs against a clock so
// that a reader that stops advancing fails the test instead of hanging it.
#include <functional>

#include <gtest/gtest.h>

#include "model/camera.h"
#include "model/line_data.h"
#include "model/placement_range.h"
#include "model/triangle_data.h"
#include "time_limit.h"
#include "zkv_test_model.h"

namespace {

// Runs one parse under WithinTimeLimit. result starts at kRead, so if the lambda never stores a
// code, a caller that expects a refusal sees kRead and fails instead of passing.
int ParseWithinTimeLimit(const std::vector<uint8_t>& bytes, ZkvContent& content) {
    int result = ZkvFile::kRead;
    WithinTimeLimit([&] { result = ZkvFile::ParseBinary(bytes, content); });
    return result;
}

// Positions in the file written for the base model below.
struct Offsets {
    // Fixed start of the main drawing's header. BaseFile finds every other position from the
    // length and count fields in the written bytes.
    size_t mainHeader = 44;
    // Zero until BaseFile fills it in from the bytes it has just written.
    size_t mainGeometry = 0;
    size_t firstLine = 0;     // the main drawing's first line record
    size_t textCount = 0;     // the count of the main drawing's text string
    size_t object1 = 0;       // the first stored object's chunk
    size_t object2 = 0;
    size_t view = 0;
};

// The main drawing with a line and a text, two stored groups, a camera.
std::vector<uint8_t> BaseFile(Offsets& at) {
    TestModel m;
    LineData l;
    l.Set(0, 0, 0, 1, 2, 3);
    m.main.AddLine(l);
    const double p[3] = {5, 5, 0};
    const float c[3] = {1, 1, 1};
    // The characters MARK are what BaseFile later searches for to find this text's count.
    m.main.AddText("MARK", p, 1, 0, 2, 0, 1, c, nullptr, "nofont");
    m.store.NewGroup()->AddLine(l);
    m.store.NewGroup();
    m.store.NewCamera();
    std::vector<uint8_t> b = m.Write();

    // The main header's length sits 4 bytes into it and counts from its start. The geometry
    // follows that length and 60 more bytes. If the length were 200, mainGeometry would be 44 +
    // 200 + 60 = 304.
    at.mainGeometry = at.mainHeader + GetU32(b, at.mainHeader + 4) + 60;
    // The geometry's four arrays each start with a u32 count, followed by that many records of 24,
    // 12, 12 and 8 bytes. g steps over each array in turn. With two vertices, the first step adds
    // 4 + 2 * 24 = 52.
    size_t g = at.mainGeometry + 8;
    g += 4 + 24 * GetU32(b, g);  // vertices
    g += 4 + 12 * GetU32(b, g);  // colours
    g += 4 + 12 * GetU32(b, g);  // normals
    g += 4 + 8 * GetU32(b, g);   // texture coordinates
    // The line count comes next, and the first line record follows its 4 bytes.
    at.firstLine = g + 4;
    const std::string mark = "MARK";
    // The text's length word lies just before its characters, so the count is 4 bytes before the
    // first MARK. std::search finds the first match, so this relies on no earlier bytes spelling
    // MARK.
    at.textCount = static_cast<size_t>(std::search(b.begin(), b.end(), mark.begin(), mark.end()) - b.begin()) - 4;
    // Each object chunk keeps its own length 4 bytes in, counted from its start, so object2 begins
    // exactly where object1 ends.
    at.object1 = 36 + GetU32(b, 40);
    at.object2 = at.object1 + GetU32(b, at.object1 + 4);
    // The model chunk starts at 8 with its length at 12. The view chunk begins right after it,
    // which is also the one cut length the cut-file test expects to read.
    at.view = 8 + GetU32(b, 12);
    return b;
}

// Link fields of an object's header: previous, next, parent, first child.
size_t LinkAt(size_t object, int which) { return object + 16 + 4 + 4 + 4 + 64 + 8 + 4 * static_cast<size_t>(which); }

// Each case damages a fresh copy of the base file in one way. The parse must not return kRead.
// content is preset with firstRoot 77, and it must keep that value and gain no objects, so a
// refusal leaves no half-read state behind. Any refusal code passes here.
TEST(ZkvHostile, DamagedFilesAreRefusedAndTheModelStays) {
    Offsets at;
    const std::vector<uint8_t> base = BaseFile(at);
    struct Case {
        const char* name;
        std::function<void(std::vector<uint8_t>&)> damage;
    };
    const Case cases[] = {
        {"empty file", [](auto& b) { b.clear(); }},
        {"header only", [](auto& b) { b.resize(8); b.push_back(0); }},
        {"model chunk length 0", [](auto& b) { PutU32(b, 12, 0); }},
        {"model chunk length 7", [](auto& b) { PutU32(b, 12, 7); }},
        {"model chunk past the end", [](auto& b) { PutU32(b, 12, static_cast<uint32_t>(b.size())); }},
        {"view chunk past the end", [&](auto& b) { PutU32(b, at.view + 4, 1455); }},
        {"view chunk too short", [&](auto& b) { PutU32(b, at.view + 4, 1453); b.pop_back(); }},
        {"no model chunk", [&](auto& b) { b.erase(b.begin() + 8, b.begin() + static_cast<long>(at.view)); }},
        {"two model chunks",
         [&](auto& b) {
             // Copies the whole model chunk, from byte 8 up to the view chunk, and inserts the
             // copy right after the original, so the file holds it twice.
             std::vector<uint8_t> model(b.begin() + 8, b.begin() + static_cast<long>(at.view));
             b.insert(b.begin() + static_cast<long>(at.view), model.begin(), model.end());
         }},
        {"N 0", [](auto& b) { PutU32(b, 28, 0); }},
        {"N 0xFFFFFFFF", [](auto& b) { PutU32(b, 28, 0xffffffff); }},
        {"N one too many", [](auto& b) { PutU32(b, 28, GetU32(b, 28) + 1); }},
        {"T 0xFFFFFFFF", [](auto& b) { PutU32(b, 32, 0xffffffff); }},
        {"first root = stored count", [](auto& b) { PutU32(b, 24, GetU32(b, 28) - 1); }},
        {"first root -2", [](auto& b) { PutU32(b, 24, static_cast<uint32_t>(-2)); }},
        {"vertex ref = count", [&](auto& b) { PutU32(b, at.firstLine, GetU32(b, at.mainGeometry + 8)); }},
        {"colour ref huge", [&](auto& b) { PutU32(b, at.firstLine + 12, 0xffffffff); }},
        {"vertex count 0x7FFFFFF0", [&](auto& b) { PutU32(b, at.mainGeometry + 8, 0x7ffffff0); }},
        {"string count 0x7FFFFFF0", [&](auto& b) { PutU32(b, at.textCount, 0x7ffffff0); }},
        {"string count past its chunk", [&](auto& b) { PutU32(b, at.textCount, GetU32(b, at.textCount) + 11); }},
        // Main drawing header: 124 fixed bytes, one line attribute (8), one text attribute (4).
        {"block count 0x7FFFFFF0", [&](auto& b) { PutU32(b, at.mainHeader + 8 + 124 + 8 + 4, 0x7ffffff0); }},
        {"main drawing a camera", [&](auto& b) { PutU32(b, at.mainHeader + 8, 1); }},
        {"kind 7", [&](auto& b) { PutU32(b, at.object1 + 16, 7); }},
        {"header id unexpected", [&](auto& b) { PutU32(b, at.object1 + 8, 0x12101); }},
        {"geometry id unexpected", [&](auto& b) { PutU32(b, at.mainGeometry, 0x12241); }},
        {"header overruns its object",
         [&](auto& b) { PutU32(b, at.object1 + 12, GetU32(b, at.object1 + 4)); }},
        {"object overruns the model", [&](auto& b) { PutU32(b, at.object2 + 4, 0x10000); }},
        {"link = stored count", [&](auto& b) { PutU32(b, LinkAt(at.object1, 2), 3); }},
        {"link below -1", [&](auto& b) { PutU32(b, LinkAt(at.object1, 1), static_cast<uint32_t>(-5)); }},
        {"group its own parent", [&](auto& b) { PutU32(b, LinkAt(at.object1, 2), 0); }},
        {"parent cycle",
         [&](auto& b) {
             // Field 2 of LinkAt is the parent. Each object names the other, so no parent chain
             // reaches a root. Following these links without a check would loop until the clock
             // fails the test.
             PutU32(b, LinkAt(at.object1, 2), 1);
             PutU32(b, LinkAt(at.object2, 2), 0);
         }},
        {"sibling cycle",
         [&](auto& b) {
             // Field 1 is the next link. Two siblings pointing at each other form a ring that has
             // no end.
             PutU32(b, LinkAt(at.object1, 1), 1);
             PutU32(b, LinkAt(at.object2, 1), 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each case, so no case sees the damage left by the one before.
        std::vector<uint8_t> bytes = base;
        c.damage(bytes);
        ZkvContent content;
        content.firstRoot = 77;  // untouched by a refused file
        EXPECT_NE(ParseWithinTimeLimit(bytes, content), ZkvFile::kRead);
        EXPECT_EQ(content.firstRoot, 77);
        EXPECT_TRUE(content.objects.empty());
    }
}

TEST(ZkvHostile, AttributeCountsMustMatchTheirElements) {
    TestModel m;
    LineData l;
    l.Set(0, 0, 0, 1, 0, 0);
    m.main.AddLine(l);
    m.main.lineAttrs.Add(LineAttr{});  // one attribute more than there are lines
    ZkvContent content;
    EXPECT_EQ(ParseWithinTimeLimit(m.Write(), content), ZkvFile::kDamaged);
}

TEST(ZkvHostile, FileCutAnywhereIsRefused) {
    Offsets at;
    const std::vector<uint8_t> base = BaseFile(at);
    WithinTimeLimit([&] {
        // n runs from 0, the empty file, up to one byte short of the whole file, so every proper
        // prefix is parsed once. One clock covers the whole loop.
        for (size_t n = 0; n < base.size(); ++n) {
            const std::vector<uint8_t> cut(base.begin(), base.begin() + static_cast<long>(n));
            ZkvContent content;
            const int result = ZkvFile::ParseBinary(cut, content);
            // Cut right after the model chunk it is a complete file without view settings.
            if (n == at.view)
                EXPECT_EQ(result, ZkvFile::kRead);
            else
                EXPECT_NE(result, ZkvFile::kRead) << "cut at " << n;
        }
    });
}

// A model's written bytes stand for its whole state. After a refused Read, Write must return the
// same bytes, and the texture list must keep its one entry.
TEST(ZkvHostile, RefusedOpenLeavesTheModelAsItWas) {
    TestModel m;
    LineData l;
    l.Set(0, 0, 0, 1, 0, 0);
    m.main.AddLine(l);
    m.store.NewGroup();
    m.doc.TextureFiles.Add("/a/b.png");
    m.doc.PageCount = 3;
    const std::vector<uint8_t> before = m.Write();

    Offsets at;
    std::vector<uint8_t> bad = BaseFile(at);
    // Overwrites the first line's vertex reference in the base file, the same field the vertex ref
    // case damages. Read must answer kDamaged.
    PutU32(bad, at.firstLine, 0x1000);
    EXPECT_EQ(m.Read(bad), ZkvFile::kDamaged);
    EXPECT_EQ(m.Write(), before);
    EXPECT_EQ(m.doc.TextureFiles.GetCount(), 1u);
}

// A text is laid out stroke by stroke: one longer than 65,536 characters reads, counted as the
// model holds it, and the model's range check that ends every read refuses it.
TEST(ZkvHostile, TextLongerThanTheLimitIsRefused) {
    // The test expects 65,536 to pass the range check and 65,537 to be refused, which pins the
    // limit at that step. Both lengths must still read.
    for (const size_t length : {size_t{65536}, size_t{65537}}) {
        TestModel m;
        const double p[3] = {5, 5, 0};
        const float c[3] = {1, 1, 1};
        // wxString(ch, n) repeats the character n times.
        m.main.AddText(wxString('A', length), p, 1, 0, 2, 0, 1, c, nullptr, "nofont");
        const std::vector<uint8_t> file = m.Write();
        TestModel reader;
        ASSERT_EQ(reader.Read(file), ZkvFile::kRead);
        ASSERT_EQ(reader.main.texts.GetCount(), 1);
        // The length must come back exactly, so a long text is neither cut short nor padded by the
        // reader.
        EXPECT_EQ(reader.main.texts[0].text.length(), length);
        EXPECT_EQ(ModelRangeFault(&reader.main, reader.store, nullptr, nullptr, reader.doc.OriginOffset),
                  length == 65536 ? RangeFault::kNone : RangeFault::kTextLength);
    }
}

// A wrong magic, a wrong version and an unopenable path each give their own code, not one shared
// refusal. content is reused because only the codes are checked.
TEST(ZkvHostile, WrongMagicAndVersionAreToldApart) {
    Offsets at;
    std::vector<uint8_t> b = BaseFile(at);
    ZkvContent content;
    std::vector<uint8_t> other = b;
    // Changing byte 3 spoils the magic while leaving the version bytes as written.
    other[3] = '2';
    EXPECT_EQ(ZkvFile::ParseBinary(other, content), ZkvFile::kNotZkv);
    other = b;
    other[6] = 0x80;  // 4.0
    EXPECT_EQ(ZkvFile::ParseBinary(other, content), ZkvFile::kBadVersion);
    // A path that cannot be opened is told apart from a file that opens but fails to parse.
    EXPECT_EQ(ZkvFile::ReadBinaryFile("/nonexistent/dir/m.zkv", content), ZkvFile::kCannotOpen);
}

// Out-of-range values that are brought into range instead of refusing the file.
TEST(ZkvHostile, ValuesAreClampedIntoRange) {
    // Each clamp overwrites a few bytes of one written file and reads it back. The read must
    // succeed, and the check sees either the value brought into range or the value the reader
    // already had.
    TestModel m;
    const double c[3] = {0, 0, 0}, s[3] = {1, 0, 0};
    const float white[3] = {1, 1, 1};
    m.main.AddArc(c, s, s, 2, white, nullptr);
    m.main.AddText("TXQZ", c, 1, 0, 2, 0, 1, white, nullptr, "nofont");
    Camera* cam = m.store.NewCamera();
    cam->SetViewport(&m.viewports[1]);
    std::vector<uint8_t> base = m.Write();
    Offsets at;  // positions in this file
    // Same derivation as in BaseFile, applied to this file's layout.
    at.mainGeometry = at.mainHeader + GetU32(base, at.mainHeader + 4) + 60;
    const size_t view = 8 + GetU32(base, 12);
    // The camera is the only stored object, so it sits where BaseFile finds its first object.
    const size_t camera = 36 + GetU32(base, 40);
    const size_t cameraViewportByte = camera + 16 + 100 + 24 + 1;
    const std::string mark = "TXQZ";
    const size_t textString =
        static_cast<size_t>(std::search(base.begin() + static_cast<long>(at.mainGeometry), base.end(),
                                        mark.begin(), mark.end()) - base.begin());
    // Walks back from the text's characters, past its 4-byte length, 16 bytes and 3 more, to reach
    // the plane byte. The alignment byte directly follows it.
    const size_t textPlane = textString - 4 - 16 - 3;
    const size_t arcPlane = textPlane - 8 - 4 - 1;  // the arc's plane byte, before the text count

    // These asserts check that the derived offsets land on the fields they name before any clamp
    // is applied: each must hold the value the written model gave it.
    ASSERT_EQ(base[cameraViewportByte], 1);
    ASSERT_EQ(base[textPlane + 1], 1);  // alignment

    struct Clamp {
        const char* name;
        // Offset at which bytes is copied over the file. The file keeps its size.
        size_t at;
        std::vector<uint8_t> bytes;
        std::function<void(TestModel&)> check;
    };
    const Clamp clamps[] = {
        {"active viewport 9 -> 0", view + 8 + 117, {9},
         [](TestModel& r) { EXPECT_EQ(r.active, &r.viewports[0]); }},
        {"camera byte 0x40 -> none", cameraViewportByte, {0x40},
         [](TestModel& r) { EXPECT_EQ(static_cast<Camera*>(r.store.Item(0))->GetViewport(), nullptr); }},
        {"camera byte 4 -> none", cameraViewportByte, {4},
         [](TestModel& r) { EXPECT_EQ(static_cast<Camera*>(r.store.Item(0))->GetViewport(), nullptr); }},
        {"page count 0 -> 1", view + 8 + 112, {0, 0, 0, 0}, [](TestModel& r) { EXPECT_EQ(r.doc.PageCount, 1); }},
        {"page count 10^9 -> 100", view + 8 + 112, {0x00, 0xca, 0x9a, 0x3b},
         [](TestModel& r) { EXPECT_EQ(r.doc.PageCount, 100); }},
        {"camera scale 0 -> current", view + 8 + 16, {0, 0, 0, 0},
         [](TestModel& r) { EXPECT_EQ(r.doc.CameraScale, 2.5f); }},
        {"camera scale NaN -> current", view + 8 + 16, {0, 0, 0xc0, 0x7f},
         [](TestModel& r) { EXPECT_EQ(r.doc.CameraScale, 2.5f); }},
        {"stored viewport index ignored", view + 8 + 118 + 332 + 304, {9, 0, 0, 0},
         [](TestModel& r) { EXPECT_EQ(r.viewports[1].ViewportIndex, 1); }},
        {"arc plane 7 -> 2", arcPlane, {7}, [](TestModel& r) { EXPECT_EQ(r.main.arcs[0].plane, 2); }},
        {"text plane 3 -> 2", textPlane, {3}, [](TestModel& r) { EXPECT_EQ(r.main.texts[0].plane, 2); }},
        {"alignment 0 -> 1", textPlane + 1, {0}, [](TestModel& r) { EXPECT_EQ(r.main.texts[0].alignment, 1); }},
        {"alignment 10 -> 1", textPlane + 1, {10}, [](TestModel& r) { EXPECT_EQ(r.main.texts[0].alignment, 1); }},
    };
    for (const Clamp& c : clamps) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> bytes = base;
        std::copy(c.bytes.begin(), c.bytes.end(), bytes.begin() + static_cast<long>(c.at));
        TestModel r;
        // A value other than the reader's default, so the cases ending in current can tell the
        // stored scale was ignored and this one kept.
        r.doc.CameraScale = 2.5f;
        // A clamp never refuses the file, so every case must still read.
        ASSERT_EQ(r.Read(bytes), ZkvFile::kRead);
        c.check(r);
    }
}

// Triangles with textures 999, 1000 and -1 are written with an empty texture list. When read back,
// 999 is kept, while 1000 and -1 become 0.
TEST(ZkvHostile, TextureNumberOutsideTheListRangeBecomesNone) {
    TestModel m;
    TriangleData t;
    t.SetVertex2(1, 0, 0);
    t.SetVertex3(0, 1, 0);
    for (int texture : {999, 1000, -1}) {
        t.texture = texture;
        m.main.AddTriangle(t);
    }
    TestModel r;
    ASSERT_EQ(r.Read(m.Write()), ZkvFile::kRead);
    ASSERT_EQ(r.main.triangles.GetCount(), 3);
    EXPECT_EQ(r.main.triangles[0].texture, 999);
    EXPECT_EQ(r.main.triangles[1].texture, 0);
    EXPECT_EQ(r.main.triangles[2].texture, 0);
}

TEST(ZkvHostile, TextureNamesKeepOnlyTheirLastComponent) {
    TestModel m;
    m.doc.TextureFiles.Add("/x/y.png");
    std::vector<uint8_t> b = m.Write();
    const std::string up = "../../etc/x.png";
    // The test takes byte 36 as the start of the first texture name, ended by a zero byte. The
    // longer relative path and its terminator are written there.
    std::copy(up.begin(), up.end(), b.begin() + 36);
    b[36 + up.size()] = 0;
    TestModel r;
    // Read is given the file's own path. The expected name keeps only x.png and joins it to that
    // path's directory, so the leading parent steps are dropped.
    ASSERT_EQ(r.Read(b, "/models/m.zkv"), ZkvFile::kRead);
    ASSERT_EQ(r.doc.TextureFiles.GetCount(), 1u);
    EXPECT_EQ(r.doc.TextureFiles[0], "/models/x.png");
}

}  // namespace
