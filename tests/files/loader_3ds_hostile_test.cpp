// Damaged and hostile 3DS files: each is refused whole with the byte where it went wrong, and an
// Insert of it changes nothing of the document. Every parse runs against a clock, so that a
// reader that walks backwards or never advances fails the test instead of hanging it.
#include <limits>

#include "loader_3ds_fixture.h"
#include "model/group_store.h"
#include "time_limit.h"

namespace {

// Main and editor headers come first: an editor's first child starts here.
constexpr size_t kFirstChild = 12;
// The first child of the mesh of an object named "A" that is the editor's first child.
constexpr size_t kFirstMeshChild = kFirstChild + 6 + 2 + 6;

// Builds the refusal text the loader is expected to give, so At(12, "chunk shorter than its
// header") reads "byte 12: chunk shorter than its header".
wxString At(size_t byte, const char* why) { return wxString::Format("byte %d: %s", static_cast<int>(byte), why); }

// A material whose body is depth texture-map chunks, each inside the one before, with a map file
// at the bottom. The material's header is at byte 12 and each texture map's header six bytes
// deeper, so the 17th texture map starts at byte 12 + 6 * 17 = 114.
Bytes Nested(int depth) {
    Bytes inner = Chunk(k3dsMapFile, Str("deep.png"));
    for (int i = 0; i < depth; ++i) inner = Chunk(k3dsTextureMap, inner);
    return Chunk(k3dsMaterial, inner);
}

TEST(Loader3dsHostile, RefusedAtTheByteAndNothingChanges) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        Bytes file;
        wxString refusal;
    };
    // Each case gives a file image and the exact refusal expected. In the NaN case, the offset
    // past the mesh's first child skips its 6-byte header, the 2-byte count and the 4-byte x,
    // which lands on the y value. The infinite case skips 8 bytes, one whole pair, and lands on
    // the second pair's u.
    const Case cases[] = {
        {"first chunk an editor", Chunk(k3dsEditor, Triangle3ds()), "not a 3DS file"},
        {"an empty file", Bytes{}, "not a 3DS file"},
        {"the main id alone", U16(k3dsMain), At(0, "chunk header cut short")},
        {"main chunk past the end of the file", ChunkWithLength(k3dsMain, 1000, Chunk(k3dsEditor)),
         At(0, "chunk runs past its parent")},
        {"length 0", File3ds(ChunkWithLength(k3dsObject, 0)), At(kFirstChild, "chunk shorter than its header")},
        {"length 5", File3ds(ChunkWithLength(k3dsObject, 5)), At(kFirstChild, "chunk shorter than its header")},
        {"an object past the editor", File3ds(ChunkWithLength(k3dsObject, 100, Str("A"))),
         At(kFirstChild, "chunk runs past its parent")},
        {"a vertex list past its mesh, inside the file",
         File3ds(Object("A", ChunkWithLength(k3dsVertexList, 40, U16(0))), Triangle3ds("B")),
         At(kFirstMeshChild, "chunk runs past its parent")},
        {"three bytes left in the editor", File3ds(Triangle3ds(), Bytes{1, 2, 3}),
         At(kFirstChild + Triangle3ds().size(), "chunk header cut short")},
        {"diffuse colour of 10 bytes", File3ds(Chunk(k3dsMaterial, ChunkWithLength(k3dsDiffuse, 10, Bytes(4, 0)))),
         At(kFirstChild + 6, "colour chunk too short")},
        {"0xFFFF vertices in 20 bytes", File3ds(Object("A", Chunk(k3dsVertexList, U16(0xFFFF), Bytes(12, 0)))),
         At(kFirstMeshChild, "count runs past its chunk")},
        {"a vertex list without its count", File3ds(Object("A", Chunk(k3dsVertexList))),
         At(kFirstMeshChild, "count runs past its chunk")},
        {"two faces in room for one", File3ds(Object("A", Chunk(k3dsFaceList, U16(2), Bytes(8, 0)))),
         At(kFirstMeshChild, "count runs past its chunk")},
        {"three pairs in room for two", File3ds(Object("A", Chunk(k3dsTexCoords, U16(3), F32s({0, 0, 1, 1})))),
         At(kFirstMeshChild, "count runs past its chunk")},
        {"a NaN coordinate", File3ds(Object("A", Vertices({{{0, nan, 0}}}))),
         At(kFirstMeshChild + 6 + 2 + 4, "coordinate not a finite number")},
        {"an infinite texture coordinate", File3ds(Object("A", TexCoords({{{0, 0}}, {{inf, 0}}}))),
         At(kFirstMeshChild + 6 + 2 + 8, "texture coordinate not a finite number")},
        {"texture maps nested 40 deep", File3ds(Nested(40)), At(kFirstChild + 6 * 17, "chunks nested too deep")},
    };
    WithinTimeLimit([&] {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            Temp3ds temp(c.file);
            TestModel model;
            // The document holds a group, a texture entry and a start directory before the load,
            // so the checks below can show that a refusal left each one as it was.
            Group* kept = model.store.NewGroup();
            model.doc.TextureFiles.Add("/elsewhere/stone.png");
            model.doc.StartDirectory = "/elsewhere/";
            HistoryLines history;
            Loader3ds loader;
            loader.SetTarget(&history);
            bool hooked = false;
            // The beforeBuild hook must not run when the file is refused.
            EXPECT_EQ(loader.Load(temp.Path(), &model.doc, nullptr, [&](bool) { hooked = true; }), Loader3ds::kRefused);
            EXPECT_EQ(loader.LastRefusal(), c.refusal);
            EXPECT_FALSE(hooked);
            EXPECT_EQ(loader.BuildGroups(&model.doc, nullptr), 0);  // a stray call builds nothing
            ASSERT_EQ(model.store.GetCount(), 1);
            EXPECT_EQ(model.store.Item(0), kept);
            EXPECT_EQ(kept->triangles.GetCount(), 0);
            EXPECT_EQ(model.doc.TextureFiles.size(), 1u);
            EXPECT_EQ(model.doc.StartDirectory, "/elsewhere/");
        }
    });
}

TEST(Loader3dsHostile, NestingUpToTheLimitIsRead) {
    Loader3dsContent content;
    wxString refusal;
    // Sixteen texture maps deep parses, while forty in the cases above fails at the 17th, so the
    // nesting limit falls between the 16th and 17th maps.
    ASSERT_TRUE(Loader3ds::Parse(File3ds(Nested(16)), content, refusal)) << refusal;
    EXPECT_EQ(content.materials[0].mapFile, "deep.png");
}

TEST(Loader3dsHostile, FileCutAtEveryOffsetIsRefused) {
    // The fixture is over a thousand bytes, so cutting it at every length ends the image inside
    // headers, counts and values alike, from the empty file at end 0 upward.
    const Bytes whole = Fixture3ds("two_meshes.3ds");
    ASSERT_GT(whole.size(), 1000u);
    WithinTimeLimit([&] {
        for (size_t end = 0; end < whole.size(); ++end) {
            // The cast gives the iterator arithmetic a signed offset.
            const Bytes cut(whole.begin(), whole.begin() + static_cast<long>(end));
            Loader3dsContent content;
            // The content starts with one material, so a refused parse is seen to leave its output
            // as it was given, not partly filled.
            content.materials.emplace_back();
            wxString refusal;
            ASSERT_FALSE(Loader3ds::Parse(cut, content, refusal)) << end;
            EXPECT_FALSE(refusal.empty()) << end;
            EXPECT_EQ(content.materials.size(), 1u) << end;
            EXPECT_TRUE(content.meshes.empty()) << end;
        }
        Loader3dsContent content;
        wxString refusal;
        // The whole image parses, so each refusal above comes from the cut alone.
        EXPECT_TRUE(Loader3ds::Parse(whole, content, refusal)) << refusal;
    });
}

TEST(Loader3dsHostile, BytesAfterTheMainChunkAreIgnored) {
    Bytes file = File3ds(Triangle3ds());
    // Three 0xFF bytes follow the main chunk; the parse goes only as far as the main chunk's own
    // length, so they are never read.
    Append(file, Bytes{0xFF, 0xFF, 0xFF});
    Loader3dsContent content;
    wxString refusal;
    ASSERT_TRUE(Loader3ds::Parse(file, content, refusal)) << refusal;
    EXPECT_EQ(content.meshes.size(), 1u);
}

TEST(Loader3dsHostile, AFileThatCannotBeOpened) {
    TestModel model;
    Loader3ds loader;
    bool hooked = false;
    // A path that cannot be opened returns kCannotOpen rather than kRefused, runs no hook and adds
    // no group.
    EXPECT_EQ(loader.Load("/nonexistent/scene.3ds", &model.doc, nullptr, [&](bool) { hooked = true; }),
              Loader3ds::kCannotOpen);
    EXPECT_FALSE(hooked);
    EXPECT_EQ(model.store.GetCount(), 0);
}

}  // namespace
