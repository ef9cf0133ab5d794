// Damaged and hostile OBJ files: refused at the line that is wrong with nothing changed, and
// every parse finishes.
#include "files/zkv_older_parse.h"
#include "model/group_store.h"
#include "obj_fixture.h"
#include "time_limit.h"

namespace {

// Each case pairs a text with the exact refusal, whose line number counts CRLF as one line break
// and names the line where a continued line began. The "vn 1e39" case shows that normals are read
// as float, so a value past the float range counts as not finite.
TEST(ObjHostile, RefusedAtTheLineThatIsWrong) {
    const std::pair<std::string, const char*> cases[] = {
        {"v 0 0 0\nv nan 0 0\nv 0 1 0\nf 1 2 3\n", "line 2: not a finite number"},
        {"v 1e999 0 0\n", "line 1: not a finite number"},
        {"v 0 0 -inf\n", "line 1: not a finite number"},
        {"vn 1e39 0 0\n", "line 1: not a finite number"},
        {"vt 0.5 nan\n", "line 1: not a finite number"},
        {"# two lines\r\nv 1 2\r\n", "line 2: number missing"},
        {"vt\n", "line 1: number missing"},
        {"vn 0 0 z\n", "line 1: not a number"},
        {"v 1,5 2 3\n", "line 1: not a number"},
        {"v 0 0 0\nv 1 \\\n  nan 3\n", "line 2: not a finite number"},
        {"\xff\xfev", "line 1: not a text file"},
        // UTF-32 values that are no characters: past U+10FFFF, a surrogate.
        {std::string("\0\0\xfe\xff\xff\x07\x01l", 8), "line 1: not a text file"},
        {std::string("\xff\xfe\0\0\0\xd8\0\0", 8), "line 1: not a text file"},
    };
    for (const auto& [text, reason] : cases) {
        SCOPED_TRACE(text);
        ObjContent content;
        content.skippedFaces = 77;
        wxString refusal;
        EXPECT_FALSE(ObjFile::Parse(ObjBytes(text), "/models/", {}, content, refusal));
        EXPECT_EQ(refusal, reason);
        EXPECT_EQ(content.skippedFaces, 77u);  // left as it was
    }
}

// Returning false from the progress callback cancels the parse. Parse then returns false with an
// empty refusal, which tells a cancel apart from a refusal, and keeps no vertices it had already
// read. The 20000 lines give the parse room to report progress more than once.
TEST(ObjHostile, ProgressCancels) {
    std::string text;
    for (int i = 0; i < 20000; ++i) text += "v 1 2 3\n";
    ObjContent content;
    wxString refusal = "unset";
    int calls = 0;
    EXPECT_FALSE(ObjFile::Parse(ObjBytes(text), "/models/", {}, content, refusal, [&](int percent) {
        EXPECT_GE(percent, 0);
        EXPECT_LE(percent, 100);
        // The first call gives 1 < 2 and the parse goes on; the second gives 2 < 2 and it stops,
        // so exactly two calls are made.
        return ++calls < 2;
    }));
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(refusal.empty());
    EXPECT_TRUE(content.vertices.empty());
}

// Every cut of the fixture pair reads or is refused, and builds only what it holds.
TEST(ObjHostile, CutAtEveryOffset) {
    const std::vector<uint8_t> obj = ObjFixture("textured_box.obj");
    const std::vector<uint8_t> mtl = ObjFixture("textured_box.mtl");
    WithinTimeLimit([&] {
        // The cut runs from 0 to the full size inclusive, and the library is cut at cut %
        // (mtl.size() + 1), so both the empty and the whole library occur.
        for (size_t cut = 0; cut <= obj.size(); ++cut) {
            const std::vector<uint8_t> head(obj.begin(), obj.begin() + static_cast<std::ptrdiff_t>(cut));
            const std::vector<uint8_t> library(mtl.begin(), mtl.begin() + static_cast<std::ptrdiff_t>(cut % (mtl.size() + 1)));
            const ObjLibraryReader read = [&](const wxString&, std::vector<uint8_t>& bytes) {
                bytes = library;
                return true;
            };
            TestModel m;
            ObjContent content;
            wxString refusal;
            // A refused head is allowed; only heads that parse are built and checked.
            if (!ObjFile::Parse(head, "/models/", read, content, refusal)) continue;
            // Seven triangles and two images are what the whole pair builds, so no shorter head
            // may build more.
            EXPECT_LE(ObjFile::Build(content, m.store, m.doc.TextureFiles, m.doc.OriginOffset), 7u);
            EXPECT_LE(m.doc.TextureFiles.GetCount(), 2u);
        }
    });
}

// The same content is reused across the parses below, and each count matches only that parse's
// text, so Parse replaces what content held before. The face of 100000 alternating corners gives
// 100000 - 2 triangles. A 2^64 index, one past -2^64, and a texture index of -0 each make their
// face skipped.
TEST(ObjHostile, LargeAndStrangeFilesFinish) {
    std::string manyCorners = "v 0 0 0\nv 1 0 0\nv 0 1 0\nf";
    for (int i = 0; i < 100000; ++i) manyCorners += i % 2 ? " 2" : " 3";
    std::string continued = "v 0 0 0 \\\n";
    for (int i = 0; i < 100000; ++i) continued += "\\\n";
    std::string libraries;
    for (int i = 0; i < 5000; ++i) libraries += "mtllib same.mtl\nusemtl m\n";
    const std::string noise = std::string(100000, '\r') + std::string(1000, '\0') + std::string(1000, '/');
    const std::string hugeIndices = "v 0 0 0\nf 18446744073709551616 1 1\nf -18446744073709551617 1 1\nf 1/-0/1 1 1\n";

    WithinTimeLimit([&] {
        ObjContent content;
        wxString refusal;
        ASSERT_TRUE(ObjFile::Parse(ObjBytes(manyCorners), "/models/", {}, content, refusal));
        EXPECT_EQ(content.TriangleCount(), 99998u);

        ASSERT_TRUE(ObjFile::Parse(ObjBytes(continued), "/models/", {}, content, refusal));
        EXPECT_EQ(content.vertices.size(), 1u);

        int reads = 0;
        const ObjLibraryReader counted = [&](const wxString&, std::vector<uint8_t>& bytes) {
            ++reads;
            bytes = ObjBytes("newmtl m\nmap_Kd m.png\n");
            return true;
        };
        ASSERT_TRUE(ObjFile::Parse(ObjBytes(libraries), "/models/", counted, content, refusal));
        EXPECT_EQ(reads, 1);  // a library is read once however often it is named
        EXPECT_EQ(content.textures.size(), 1u);

        ASSERT_TRUE(ObjFile::Parse(ObjBytes(noise), "/models/", {}, content, refusal));
        EXPECT_TRUE(content.groups.empty());

        ASSERT_TRUE(ObjFile::Parse(ObjBytes(hugeIndices), "/models/", {}, content, refusal));
        EXPECT_EQ(content.skippedFaces, 3u);
    });
}

// Each group costs the model far more than its line of text, so a file may make only so many.
TEST(ObjHostile, TooManyGroupsRefused) {
    std::string text = "v 0 0 0\nv 1 0 0\nv 0 1 0\n";
    for (size_t i = 0; i <= ZkvOlder::kMaxGroups; ++i) text += "f 1 2 3\ng\n";
    WithinTimeLimit([&] {
        ObjContent content;
        wxString refusal;
        EXPECT_FALSE(ObjFile::Parse(ObjBytes(text), "/models/", {}, content, refusal));
        EXPECT_EQ(refusal, wxString::Format("line %zu: too many groups", 4 + 2 * ZkvOlder::kMaxGroups));
    });
}

}  // namespace
