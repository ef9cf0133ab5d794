// Reading OBJ: the hand-written fixture pair, small files for each way faces, lists and
// materials are written, and whole loads from disk with their history lines.
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include "model/group_store.h"
#include "obj_fixture.h"

namespace {

using P = std::array<double, 3>;
using N = std::array<float, 3>;
using UV = std::array<float, 2>;

// Compares the three corners in order, so it also checks the winding and the starting corner of
// each triangle.
void ExpectCorners(const Triangle& t, const P& a, const P& b, const P& c) {
    EXPECT_EQ(ObjCorner(t, 0), a);
    EXPECT_EQ(ObjCorner(t, 1), b);
    EXPECT_EQ(ObjCorner(t, 2), c);
}

void ExpectNormals(const Triangle& t, const N& n) {
    for (int k = 0; k < 3; ++k) EXPECT_EQ(ObjNormal(t, k), n) << "corner " << k;
}

TEST(ObjReader, FixturePair) {
    TestModel m;
    // An entry already in the list shifts the fixture's images to positions 1 and 2. A triangle's
    // texture is its image's position plus one, with 0 meaning untextured, so the textures below
    // are 2 and 3.
    m.doc.TextureFiles.Add("/models/other.png");
    const wxString dir = ObjFixtureDir();
    ObjContent content;
    wxString refusal;
    const ObjLibraryReader fromDisk = [&](const wxString& name, std::vector<uint8_t>& bytes) {
        return ZkvReadFile(dir + name, bytes);
    };
    // The fixture directory stands in for /models/, and the library reader reads each named
    // library from beside the fixture.
    ASSERT_TRUE(ObjFile::Parse(ObjFixture("textured_box.obj"), dir, fromDisk, content, refusal)) << refusal;
    // Build returns the number of triangles it made: 2 + 4 + 1 across the three groups.
    EXPECT_EQ(ObjFile::Build(content, m.store, m.doc.TextureFiles, m.doc.OriginOffset), 7u);
    EXPECT_EQ(content.skippedFaces, 0u);
    EXPECT_TRUE(content.missingLibraries.empty());

    // The path and options of map_Kd give way to the file name beside the OBJ file; the second
    // map_Kd of a material is not its image.
    ASSERT_EQ(m.doc.TextureFiles.GetCount(), 3u);
    EXPECT_EQ(m.doc.TextureFiles[1], dir + "wood.png");
    EXPECT_EQ(m.doc.TextureFiles[2], dir + "stone.jpg");

    ASSERT_EQ(m.store.GetCount(), 3);
    const Group& box = *m.store.Item(0);
    const Group& roof = *m.store.Item(1);
    const Group& plain = *m.store.Item(2);
    ASSERT_EQ(box.triangles.GetCount(), 2);
    ASSERT_EQ(roof.triangles.GetCount(), 4);
    ASSERT_EQ(plain.triangles.GetCount(), 1);

    // The quad after "usemtl wood": its texture coordinates come from the vt lines that follow
    // the normal.
    for (const Triangle& t : box.triangles) {
        EXPECT_EQ(t.texture, 2);
        ExpectNormals(t, {0, 0, 1});
    }
    ExpectCorners(box.triangles[0], {-1, -1, 0}, {1, -1, 0}, {1, 1, 0});
    ExpectCorners(box.triangles[1], {-1, -1, 0}, {1, 1, 0}, {-1, 1, 0});
    EXPECT_EQ(ObjUv(box.triangles[0], 1), (UV{1, 0}));
    EXPECT_EQ(ObjUv(box.triangles[0], 2), (UV{1, 1}));
    EXPECT_EQ(ObjUv(box.triangles[1], 2), (UV{0, 1}));

    // The pentagon of relative indices fans from its first corner; "s 1" keeps the next face,
    // whose corners have no texture field, in the group.
    for (const Triangle& t : roof.triangles) {
        EXPECT_EQ(t.texture, 3);
        ExpectNormals(t, {0, 0, -1});
    }
    ExpectCorners(roof.triangles[0], {0, 0, 1}, {2, 0, 1}, {3, 1, 1});
    ExpectCorners(roof.triangles[1], {0, 0, 1}, {3, 1, 1}, {1, 2, 1});
    ExpectCorners(roof.triangles[2], {0, 0, 1}, {1, 2, 1}, {-1, 1, 1});
    // The fourth triangle is the face that follows "s 1"; its corners have no texture field, so
    // each gets (0, 0).
    ExpectCorners(roof.triangles[3], {0, 0, 1}, {3, 1, 1}, {-1, 1, 1});
    for (int k = 0; k < 3; ++k) EXPECT_EQ(ObjUv(roof.triangles[3], k), (UV{0, 0}));

    // The continued face of a material without an image: untextured, its own normal.
    EXPECT_EQ(plain.triangles[0].texture, 0);
    ExpectCorners(plain.triangles[0], {-1, -1, 0}, {1, -1, 0}, {1, 1, 0});
    ExpectNormals(plain.triangles[0], {0, 0, 1});

    // Every colour of every group is white, whether textured or not.
    for (const Group* g : {&box, &roof, &plain})
        for (const Colour& c : g->colours) EXPECT_TRUE(c.r == 1 && c.g == 1 && c.b == 1);
}

// Each small file is read and built into a fresh model; check looks at the groups made.
struct SmallFile {
    const char* what;
    std::string text;
    // Expected triangle counts, one per group, in the order the groups are stored.
    std::vector<int> trianglesPerGroup;
    // May be null when the counts alone are the check.
    std::function<void(const GroupStore&, const ObjContent&)> check;
};

TEST(ObjReader, SmallFiles) {
    const std::string square = "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\n";
    const std::vector<SmallFile> files = {
        {"relative indices count back from the vertices read so far",
         square + "f -4 -3 -2\nv 9 9 9\n",
         {1},
         [](const GroupStore& s, const ObjContent&) {
             // -4 to -2 refer to vertices 1 to 3 of the four read so far; the vertex added after
             // the face does not shift them.
             ExpectCorners(s.Item(0)->triangles[0], {0, 0, 0}, {1, 0, 0}, {1, 1, 0});
         }},
        {"a pentagon is a fan of three triangles",
         square + "v -1 0.5 0\nf 1 2 3 4 5\n",
         {3},
         [](const GroupStore& s, const ObjContent&) {
             const auto& t = s.Item(0)->triangles;
             ExpectCorners(t[0], {0, 0, 0}, {1, 0, 0}, {1, 1, 0});
             ExpectCorners(t[1], {0, 0, 0}, {1, 1, 0}, {0, 1, 0});
             ExpectCorners(t[2], {0, 0, 0}, {0, 1, 0}, {-1, 0.5, 0});
         }},
        {"s lines keep a run of faces; usemtl, g and any other line end it",
         square + "f 1 2 3\ns 1\nf 1 3 4\ns off\nf 2 3 4\nusemtl a\nf 1 2 3\ng part\nf 1 2 3\n# done\nf 1 2 4\n",
         {3, 1, 1, 1},
         nullptr},
        {"1//1 gives texture coordinates (0, 0) and the file's normals",
         square + "vt 0.5 0.5\nvn 0 0.6 0.8\nf 1//1 2//1 3//1\n",
         {1},
         [](const GroupStore& s, const ObjContent&) {
             const Triangle& t = s.Item(0)->triangles[0];
             ExpectNormals(t, {0, 0.6f, 0.8f});
             for (int k = 0; k < 3; ++k) EXPECT_EQ(ObjUv(t, k), (UV{0, 0}));
         }},
        {"a face without normals gets its own; one corner without a normal is enough",
         square + "vn 1 0 0\nf 1//1 3//1 2\n",
         {1},
         [](const GroupStore& s, const ObjContent&) { ExpectNormals(s.Item(0)->triangles[0], {0, 0, -1}); }},
        {"vn before vt, vt of one number, then faces",
         square + "vn 0 0 1\nvt 0.25\nvt 0.5 0.75 0.1\nf 1/2/1 2/1/1 3/-1/-1\n",
         {1},
         [](const GroupStore& s, const ObjContent&) {
             // vt 1 is (0.25, 0), with its missing second number read as 0. vt 2 is (0.5, 0.75),
             // with its third number dropped. Index -1 is the last vt read, which is vt 2.
             const Triangle& t = s.Item(0)->triangles[0];
             EXPECT_EQ(ObjUv(t, 0), (UV{0.5f, 0.75f}));
             EXPECT_EQ(ObjUv(t, 1), (UV{0.25f, 0}));
             EXPECT_EQ(ObjUv(t, 2), (UV{0.5f, 0.75f}));
         }},
        {"a continued face, blanks and tabs between numbers, a Latin-1 comment",
         "# caf\xe9 cr\xe8me\nv 1  2\t3\n  v 4 5 6  \nv\t7 8 10\nv 0 0 0 # a comment\nf 1 2 \\\n 3\n",
         {1},
         [](const GroupStore& s, const ObjContent& c) {
             // The Latin-1 comment is not refused as text. The continued face joins its lines, and
             // the trailing comment leaves the fourth vertex intact.
             ExpectCorners(s.Item(0)->triangles[0], {1, 2, 3}, {4, 5, 6}, {7, 8, 10});
             EXPECT_EQ(c.vertices.size(), 4u);
         }},
        {"coordinates are doubles",
         "v 1234567.891 -0.1 1e-5\nv 1 0 0\nv 0 1 0\nf 1 2 3\n",
         {1},
         [](const GroupStore& s, const ObjContent&) {
             // Exact equality with the literals shows that no float rounding took place.
             EXPECT_EQ(ObjCorner(s.Item(0)->triangles[0], 0), (P{1234567.891, -0.1, 1e-5}));
         }},
        {"faces with an index outside its list or under three corners are skipped",
         "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 9\nf 0 1 2\nf -9 1 2\nf 1 2\nf 1 2 3\nf 1/1 2 3\nf 1//0 2 3\n"
         "f 1 2 99999999999999999999999\nf 1/ 2/ 3//\n",
         {2},
         [](const GroupStore&, const ObjContent& c) { EXPECT_EQ(c.skippedFaces, 7u); }},
        {"usemtl right after the normals still names the texture",
         "mtllib m.mtl\n" + square + "vn 0 0 1\nusemtl wood\nf 1//1 2//1 3//1\nusemtl none\nf 1 2 3\n",
         {1, 1},
         [](const GroupStore& s, const ObjContent& c) {
             ASSERT_EQ(c.textures.size(), 1u);
             EXPECT_EQ(c.textures[0], "/models/wood.png");
             EXPECT_EQ(s.Item(0)->triangles[0].texture, 1);
             // "none" names no material in the library, so its face is untextured.
             EXPECT_EQ(s.Item(1)->triangles[0].texture, 0);
         }},
    };
    for (const SmallFile& f : files) {
        SCOPED_TRACE(f.what);
        TestModel m;
        ObjContent content;
        wxString refusal;
        // Every file gets the same library reader, but only one of them names m.mtl.
        ASSERT_TRUE(ObjRead(m, ObjBytes(f.text), ObjLibraries({{"m.mtl", "newmtl wood\nmap_Kd wood.png\n"}}), &refusal,
                            &content))
            << refusal;
        ASSERT_EQ(m.store.GetCount(), static_cast<int>(f.trianglesPerGroup.size()));
        for (size_t g = 0; g < f.trianglesPerGroup.size(); ++g)
            EXPECT_EQ(m.store.Item(static_cast<int>(g))->triangles.GetCount(), f.trianglesPerGroup[g]) << "group " << g;
        if (f.check) f.check(m.store, content);
    }
}

// The file and its library may each be in any encoding: a material named with a non-ASCII
// letter is found across them.
TEST(ObjReader, EncodingsOfFileAndLibrary) {
    const std::string body = "mtllib m.mtl\nv 0 0 0\nv 1 0 0\nv 0 1 0\nusemtl caf\xc3\xa9\nf 1 2 3\n";
    std::string utf16 = "\xff\xfe";
    // Placing a zero after each Latin-1 byte gives UTF-16LE, where each code unit equals the
    // character.
    for (char c : std::string("mtllib m.mtl\nv 0 0 0\nv 1 0 0\nv 0 1 0\nusemtl caf\xe9\nf 1 2 3\n")) {
        utf16 += c;
        utf16 += '\0';
    }
    const std::string latin1Library = "newmtl caf\xe9\nmap_Kd \xe9t\xe9.png\n";
    const std::string utf8Library = "\xef\xbb\xbfnewmtl caf\xc3\xa9\nmap_Kd \xc3\xa9t\xc3\xa9.png\n";
    // The three cases are a UTF-8 file without BOM with a Latin-1 library, UTF-8 with BOM on both
    // sides, and a UTF-16LE file with a Latin-1 library.
    const std::pair<std::string, std::string> cases[] = {
        {body, latin1Library}, {"\xef\xbb\xbf" + body, utf8Library}, {utf16, latin1Library}};
    for (const auto& [obj, mtl] : cases) {
        TestModel m;
        wxString refusal;
        ASSERT_TRUE(ObjRead(m, ObjBytes(obj), ObjLibraries({{"m.mtl", mtl}}), &refusal)) << refusal;
        ASSERT_EQ(m.doc.TextureFiles.GetCount(), 1u);
        // In every case the image name decodes to the same non-ASCII path.
        EXPECT_EQ(m.doc.TextureFiles[0], wxString::FromUTF8("/models/\xc3\xa9t\xc3\xa9.png"));
        ASSERT_EQ(m.store.GetCount(), 1);
        EXPECT_EQ(m.store.Item(0)->triangles[0].texture, 1);
    }
}

class ObjLoad : public ScratchDirTest {
protected:
    ObjLoad() : ScratchDirTest("objload") {}

    // The file is written in binary mode so that CRLF line ends reach the reader unchanged; the
    // full path is returned.
    wxString Put(const wxString& name, const std::string& text) {
        wxFFile f(Path(name), "wb");
        EXPECT_TRUE(f.IsOpened());
        f.Write(text.data(), text.size());
        return Path(name);
    }
};

TEST_F(ObjLoad, ReportsWhatItReadAndWhatIsMissing) {
    const wxString path = Put("part.obj",
                              "mtllib x.mtl\r\nv 1 2 3\r\nv 2 2 3\r\nv 1 3 3\r\nusemtl wood\r\n"
                              "f 1 2 9\r\nf 0 1 2\r\nf -9 1 2\r\nf 1 2\r\nf 1 2 3\r\n");
    TestModel m;
    m.doc.StartDirectory = "/elsewhere/";
    ObjHistory history;
    ObjFile file;
    file.SetTarget(&history);
    int hooks = 0;
    // The hook runs once, before the build, and is told whether anything will be added. It sets
    // the origin offset here, which the build then uses.
    const int result = file.Load(path, &m.doc, nullptr, [&](bool addsAnything) {
        ++hooks;
        EXPECT_TRUE(addsAnything);
        m.doc.OriginOffset[0] = 1, m.doc.OriginOffset[1] = 2, m.doc.OriginOffset[2] = 3;
    });
    // Load returns 0 when the file was read, even with a missing library and skipped faces.
    EXPECT_EQ(result, 0);
    EXPECT_EQ(hooks, 1);
    // The skipped faces are index 9, index 0, -9 and the two-corner face. The lines come in this
    // order: the library failure, then the count, then the skips.
    EXPECT_EQ(history.Texts, (std::vector<wxString>{"Open Materials file failed (x.mtl)", "1 triangles loaded",
                                                     "4 faces skipped"}));
    // StartDirectory becomes the directory of the loaded file.
    EXPECT_EQ(m.doc.StartDirectory, Path(""));
    EXPECT_TRUE(m.doc.TextureFiles.IsEmpty());
    ASSERT_EQ(m.store.GetCount(), 1);
    const Triangle& t = m.store.Item(0)->triangles[0];
    EXPECT_EQ(t.texture, 0);
    // The origin offset is taken after the hook that may change it.
    ExpectCorners(t, {0, 0, 0}, {1, 0, 0}, {0, 1, 0});
}

TEST_F(ObjLoad, LibraryBesideTheFileWhateverDirectoryItNames) {
    // The map_Kd option and its argument, and the backslash directory, are dropped, leaving only
    // WoodGrain.png beside the OBJ file.
    Put("box.mtl", "newmtl wood\r\nmap_Kd -bm 0.5 maps\\WoodGrain.png\r\n");
    // mtllib names another directory, but the library is taken from the file's own directory by
    // file name alone.
    const wxString path = Put("box.obj", "mtllib ..\\libs\\box.mtl\nv 0 0 0\nv 1 0 0\nv 0 1 0\nusemtl wood\nf 1 2 3\n");
    TestModel m;
    ObjHistory history;
    ObjFile file;
    file.SetTarget(&history);
    ASSERT_EQ(file.Load(path, &m.doc, nullptr), 0);
    ASSERT_EQ(m.doc.TextureFiles.GetCount(), 1u);
    EXPECT_EQ(m.doc.TextureFiles[0], Path("WoodGrain.png"));
    EXPECT_EQ(m.store.Item(0)->triangles[0].texture, 1);

    // Inserted again, the file's texture is the one already listed.
    ASSERT_EQ(file.Load(path, &m.doc, nullptr), 0);
    EXPECT_EQ(m.doc.TextureFiles.GetCount(), 1u);
    EXPECT_EQ(m.store.Item(1)->triangles[0].texture, 1);
}

TEST_F(ObjLoad, RefusedOrUnreadableFileChangesNothing) {
    TestModel m;
    Group* old = m.store.NewGroup();
    old->SetName("kept");
    m.doc.StartDirectory = "/elsewhere/";
    m.doc.TextureFiles.Add("/elsewhere/a.png");
    Put("lib.mtl", "newmtl wood\nmap_Kd wood.png\n");
    const wxString refused = Put("bad.obj", "mtllib lib.mtl\nv 0 0 0\nv nan 0 0\nv 0 1 0\nusemtl wood\nf 1 2 3\n");
    ObjHistory history;
    ObjFile file;
    file.SetTarget(&history);
    bool hooked = false;
    const BeforeBuild hook = [&](bool) { hooked = true; };
    EXPECT_EQ(file.Load(refused, &m.doc, nullptr, hook), -3);
    EXPECT_EQ(file.LastRefusal(), "line 3: not a finite number");
    // A file that cannot be read returns -1.
    EXPECT_EQ(file.Load(Path("missing.obj"), &m.doc, nullptr, hook), -1);
    // Neither failure calls the hook or sends history, and the store, StartDirectory and image
    // list keep what they had before.
    EXPECT_FALSE(hooked);
    EXPECT_TRUE(history.Texts.empty());
    EXPECT_EQ(m.store.GetCount(), 1);
    EXPECT_EQ(m.doc.StartDirectory, "/elsewhere/");
    EXPECT_EQ(m.doc.TextureFiles.GetCount(), 1u);
}

}  // namespace
