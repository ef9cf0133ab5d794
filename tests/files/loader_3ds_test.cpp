// Inserting 3DS files: the fixture written as exporters write, then the rules for materials,
// texture coordinates, names and faces on small files made here.
#include <algorithm>

#include "files/file_name_case.h"
#include "loader_3ds_fixture.h"
#include "model/group.h"
#include "model/group_store.h"

namespace {

// Load and, on success, BuildGroups, as File > Insert calls them.
struct Insert {
    TestModel model;
    HistoryLines history;
    std::vector<bool> hooks;  // what each beforeBuild call was told
    int result = 1;

    int Run(const wxString& path) {
        Loader3ds loader;
        loader.SetTarget(&history);
        result = loader.Load(path, &model.doc, nullptr, [this](bool adds) { hooks.push_back(adds); });
        if (result == 0) loader.BuildGroups(&model.doc, nullptr);
        return result;
    }

    bool Said(const wxString& line) const {
        return std::find(history.Texts.begin(), history.Texts.end(), line) != history.Texts.end();
    }
};

// Parse and Build on a file image, into a fresh model.
struct Built {
    TestModel model;
    Loader3dsContent content;
    wxString refusal;
    bool ok = false;

    explicit Built(const Bytes& bytes) {
        ok = Loader3ds::Parse(bytes, content, refusal);
        if (ok) Loader3ds::Build(content, "/models/", model.doc);
    }
    Group& At(int pos) { return *model.store.Item(pos); }
};

void ExpectCorner(const Triangle& t, int k, double x, double y, double z) {
    EXPECT_DOUBLE_EQ(t.v[k]->x, x);
    EXPECT_DOUBLE_EQ(t.v[k]->y, y);
    EXPECT_DOUBLE_EQ(t.v[k]->z, z);
}

TEST(Loader3dsFixture, TwoMeshesBecomeTwoWhiteSmoothedRootGroups) {
    const wxString path = wxString(MARBOLT_FIXTURE_DIR) + "/two_meshes.3ds";
    const wxString dir = wxFileName(path).GetPath(wxPATH_GET_VOLUME | wxPATH_GET_SEPARATOR);
    Insert insert;
    Group* before = insert.model.store.NewGroup();
    insert.model.doc.TextureFiles.Add("/elsewhere/stone.png");
    insert.model.doc.OriginOffset[0] = 1;
    insert.model.doc.OriginOffset[1] = 2;
    insert.model.doc.OriginOffset[2] = 3;

    ASSERT_EQ(insert.Run(path), 0);
    EXPECT_EQ(insert.hooks, std::vector<bool>{true});

    GroupStore& store = insert.model.store;
    ASSERT_EQ(store.GetCount(), 3);
    Group& box = *store.Item(1);
    Group& pyramid = *store.Item(2);
    EXPECT_EQ(before->next, &box);  // the new groups end the root list
    EXPECT_EQ(box.next, &pyramid);
    EXPECT_EQ(store.LastRoot(), &pyramid);
    EXPECT_EQ(box.index, 1);
    EXPECT_EQ(pyramid.index, 2);
    ASSERT_EQ(box.triangles.GetCount(), 12);
    ASSERT_EQ(pyramid.triangles.GetCount(), 6);

    // The box's material maps "MAPS\BRICK.JPG": its last component beside the file read.
    ASSERT_EQ(insert.model.doc.TextureFiles.size(), 2u);
    EXPECT_EQ(insert.model.doc.TextureFiles[1], dir + "BRICK.JPG");
    EXPECT_EQ(insert.model.doc.StartDirectory, dir);
    for (const Triangle& t : box.triangles) EXPECT_EQ(t.texture, 2);
    for (const Triangle& t : pyramid.triangles) EXPECT_EQ(t.texture, 0);  // "Glass" has no map

    // White whatever the materials' diffuse colours; every point less the origin offset.
    for (Group* g : {&box, &pyramid})
        for (const Triangle& t : g->triangles)
            for (const Colour* c : t.c) {
                EXPECT_EQ(c->r, 1.0f);
                EXPECT_EQ(c->g, 1.0f);
                EXPECT_EQ(c->b, 1.0f);
            }
    const Triangle& first = box.triangles[0];  // face (0, 2, 1)
    ExpectCorner(first, 0, -1, -2, -3);
    ExpectCorner(first, 1, 1, 0, -3);
    ExpectCorner(first, 2, 1, -2, -3);
    // Each corner takes the pair of its vertex.
    EXPECT_EQ(first.t[0]->u, 0.0f);
    EXPECT_EQ(first.t[1]->u, 1.0f);
    EXPECT_EQ(first.t[1]->v, 1.0f);
    EXPECT_EQ(first.t[2]->v, 0.0f);
    // Smoothed: the corner at the box's origin averages two bottom, two front and one side face.
    const Normal* n = first.n[0];
    EXPECT_NEAR(n->x, -1.0 / 3, 1e-6);
    EXPECT_NEAR(n->y, -2.0 / 3, 1e-6);
    EXPECT_NEAR(n->z, -2.0 / 3, 1e-6);

    // The camera object and the keyframer add nothing.
    EXPECT_TRUE(insert.Said("Loading 3DS file..."));
    EXPECT_TRUE(insert.Said("Objects loaded=2"));
    EXPECT_TRUE(insert.Said("Triangles Total=18"));
}

TEST(Loader3dsFixture, InsertedTwiceReusesItsTextureEntry) {
    const wxString path = wxString(MARBOLT_FIXTURE_DIR) + "/two_meshes.3ds";
    Insert insert;
    ASSERT_EQ(insert.Run(path), 0);
    ASSERT_EQ(insert.Run(path), 0);
    ASSERT_EQ(insert.model.store.GetCount(), 4);
    EXPECT_EQ(insert.model.doc.TextureFiles.size(), 1u);
    EXPECT_EQ(insert.model.store.Item(2)->triangles[0].texture, 1);
}

TEST(Loader3ds, MaterialsGiveTextureNumbers) {
    struct Case {
        const char* name;
        Bytes file;
        std::vector<int> textures;  // per group
        std::vector<wxString> paths;
    };
    const Bytes tri = Vertices({{{0, 0, 0}}, {{1, 0, 0}}, {{0, 1, 0}}});
    const Case cases[] = {
        {"no face material group", File3ds(Material("M", "m.png"), Object("A", tri, Faces({{0, 1, 2}}))), {0}, {}},
        {"a material the file does not hold",
         File3ds(Material("M", "m.png"), Object("A", tri, Faces({{0, 1, 2}}, FaceMaterial("N")))), {0}, {}},
        {"a material without a map", File3ds(Material("M"), Object("A", tri, Faces({{0, 1, 2}}, FaceMaterial("M")))),
         {0}, {}},
        {"names compare case-sensitively",
         File3ds(Material("M", "m.png"), Object("A", tri, Faces({{0, 1, 2}}, FaceMaterial("m")))), {0}, {}},
        {"the last material of a name wins",
         File3ds(Material("M", "first.png"), Material("M", "C:/maps\\last.png"),
                 Object("A", tri, Faces({{0, 1, 2}}, FaceMaterial("M")))),
         {1}, {"/models/last.png"}},
        {"the last face material group names the mesh's material",
         File3ds(Material("M", "m.png"), Material("N", "n.png"),
                 Object("A", tri, Faces({{0, 1, 2}}, FaceMaterial("N"), FaceMaterial("M")))),
         {1}, {"/models/m.png"}},
        {"two meshes of one material share its entry",
         File3ds(Material("M", "tex/m.png"), Object("A", tri, Faces({{0, 1, 2}}, FaceMaterial("M"))),
                 Object("B", tri, Faces({{0, 1, 2}}, FaceMaterial("M")))),
         {1, 1}, {"/models/m.png"}},
        {"a map name ending in a separator names no file",
         File3ds(Material("M", "maps\\"), Object("A", tri, Faces({{0, 1, 2}}, FaceMaterial("M")))), {0}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Built b(c.file);
        ASSERT_TRUE(b.ok) << b.refusal;
        ASSERT_EQ(b.model.store.GetCount(), static_cast<int>(c.textures.size()));
        for (size_t i = 0; i < c.textures.size(); ++i)
            EXPECT_EQ(b.At(static_cast<int>(i)).triangles[0].texture, c.textures[i]);
        EXPECT_EQ(std::vector<wxString>(b.model.doc.TextureFiles.begin(), b.model.doc.TextureFiles.end()), c.paths);
        EXPECT_EQ(b.model.doc.StartDirectory, c.paths.empty() ? wxString() : wxString("/models/"));
    }
}

// Old files name their maps in capitals while the pictures beside them are in small letters:
// when the exact name is missing, a file beside the 3DS file whose name differs only in letter
// case is the texture, the first in character order when several are.
TEST(Loader3ds, MapNamedInAnotherLetterCaseFindsTheFileBesideIt) {
    struct Case {
        const char* name;
        std::string map;
        std::vector<const char*> files;  // beside the 3DS file
        const char* texture;             // the entry made, in that folder
    };
    const Case cases[] = {
        {"capitals in the file", "IMAGE1.JPG", {"image1.jpg"}, "image1.jpg"},
        {"small letters in the file", "image1.jpg", {"Image1.JPG"}, "Image1.JPG"},
        {"a stored folder", "C:\\MAPS\\IMAGE1.JPG", {"image1.jpg"}, "image1.jpg"},
        {"the exact name first", "IMAGE1.JPG", {"image1.jpg", "IMAGE1.JPG"}, "IMAGE1.JPG"},
        {"several in other cases", "IMAGE1.JPG", {"image1.jpg", "Image1.jpg", "image1.JPG"}, "Image1.jpg"},
        {"none differs only in case", "IMAGE1.JPG", {"image1.jpeg", "image11.jpg", "mage1.jpg"}, "IMAGE1.JPG"},
    };
    const Bytes tri = Vertices({{{0, 0, 0}}, {{1, 0, 0}}, {{0, 1, 0}}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Temp3ds file(File3ds(Material("M", c.map), Object("A", tri, Faces({{0, 1, 2}}, FaceMaterial("M")))));
        for (const char* name : c.files) {
            wxFFile picture(file.Dir() + name, "wb");
            ASSERT_TRUE(picture.IsOpened());
        }
        Insert insert;
        ASSERT_EQ(insert.Run(file.Path()), 0);
        ASSERT_EQ(insert.model.doc.TextureFiles.size(), 1u);
        EXPECT_EQ(insert.model.doc.TextureFiles[0], file.Dir() + c.texture);
        ASSERT_EQ(insert.model.store.GetCount(), 1);
        EXPECT_EQ(insert.model.store.Item(0)->triangles[0].texture, 1);
    }
}

// A scene of many meshes, each mapped by a name in capitals, lists the folder beside it once for
// the whole read, not once a mesh: a folder of thousands of files took a tenth of a second a list.
TEST(Loader3ds, ManyMapsInAnotherLetterCaseListTheFolderOnce) {
    constexpr int kMeshes = 40;
    const Bytes tri = Vertices({{{0, 0, 0}}, {{1, 0, 0}}, {{0, 1, 0}}});
    Bytes scene;
    for (int i = 0; i < kMeshes; ++i) {
        const std::string n = std::to_string(i);
        const Bytes material = Material("M" + n, "IMAGE" + n + ".JPG");
        scene.insert(scene.end(), material.begin(), material.end());
    }
    for (int i = 0; i < kMeshes; ++i) {
        const std::string n = std::to_string(i);
        const Bytes object = Object("O" + n, tri, Faces({{0, 1, 2}}, FaceMaterial("M" + n)));
        scene.insert(scene.end(), object.begin(), object.end());
    }
    Temp3ds file(File3ds(scene));
    // One exact name among them needs no listing of its own.
    for (int i = 0; i < kMeshes; ++i) {
        wxFFile picture(file.Dir() + (i == 7 ? wxString("IMAGE7.JPG") : wxString::Format("image%d.jpg", i)), "wb");
        ASSERT_TRUE(picture.IsOpened());
    }
    const long before = FilesAnyCase::Listings();
    Insert insert;
    ASSERT_EQ(insert.Run(file.Path()), 0);
    EXPECT_EQ(FilesAnyCase::Listings() - before, 1);
    ASSERT_EQ(insert.model.doc.TextureFiles.size(), static_cast<size_t>(kMeshes));
    for (int i = 0; i < kMeshes; ++i)
        EXPECT_EQ(insert.model.doc.TextureFiles[i],
                  file.Dir() + (i == 7 ? wxString("IMAGE7.JPG") : wxString::Format("image%d.jpg", i)));
}

TEST(Loader3ds, CornersPastTheCoordinateListGetZero) {
    const Bytes file = File3ds(Object("A", Vertices({{{0, 0, 0}}, {{1, 0, 0}}, {{0, 1, 0}}}),
                                      TexCoords({{{0.25f, 0.5f}}, {{0.75f, 1}}}), Faces({{2, 1, 0}})));
    Built b(file);
    ASSERT_TRUE(b.ok) << b.refusal;
    const Triangle& t = b.At(0).triangles[0];
    EXPECT_EQ(t.t[0]->u, 0.0f);
    EXPECT_EQ(t.t[0]->v, 0.0f);
    EXPECT_EQ(t.t[1]->u, 0.75f);
    EXPECT_EQ(t.t[2]->v, 0.5f);
}

TEST(Loader3ds, FacesPastTheVerticesAreSkippedAndCounted) {
    const Bytes file = File3ds(Object("A", Vertices({{{0, 0, 0}}, {{1, 0, 0}}, {{0, 1, 0}}}),
                                      Faces({{0, 1, 2}, {0, 3, 1}, {65535, 0, 1}, {2, 0, 1}})),
                               Object("B", Faces({{0, 1, 2}})));  // faces before any vertex list
    Temp3ds temp(file);
    Insert insert;
    ASSERT_EQ(insert.Run(temp.Path()), 0);
    ASSERT_EQ(insert.model.store.GetCount(), 1);  // B has no face left: no group
    const Group& a = *insert.model.store.Item(0);
    ASSERT_EQ(a.triangles.GetCount(), 2);
    ExpectCorner(a.triangles[1], 0, 0, 1, 0);
    EXPECT_TRUE(insert.Said("3 faces skipped"));
    EXPECT_TRUE(insert.Said("Objects loaded=2"));
    EXPECT_TRUE(insert.Said("Triangles Total=2"));
}

TEST(Loader3ds, LongNamesAreCutAndWhatFollowsThemRead) {
    const std::string longName(300, 'q');
    const Bytes tri = Vertices({{{0, 0, 0}}, {{1, 0, 0}}, {{0, 1, 0}}});
    // A 300-character object name, and a material named alike in both places: both are cut to
    // 254 characters, so they still match.
    Built b(File3ds(Material(longName, "m.png"), Object(longName, tri, Faces({{0, 1, 2}}, FaceMaterial(longName)))));
    ASSERT_TRUE(b.ok) << b.refusal;
    ASSERT_EQ(b.model.store.GetCount(), 1);
    EXPECT_EQ(b.content.materials[0].name, wxString(254, 'q'));
    EXPECT_EQ(b.At(0).triangles[0].texture, 1);

    // A name that runs to the end of its chunk without a zero.
    Bytes unterminated = Chunk(k3dsMaterial, Chunk(k3dsMaterialName, Bytes{'a', 'b'}));
    Built c(File3ds(unterminated));
    ASSERT_TRUE(c.ok) << c.refusal;
    EXPECT_EQ(c.content.materials[0].name, "ab");
}

TEST(Loader3ds, NamesAreLatin1) {
    const Bytes name = {'c', 0xE9, 'u', 0};
    Built b(File3ds(Chunk(k3dsMaterial, Chunk(k3dsMaterialName, name),
                          Chunk(k3dsTextureMap, Chunk(k3dsMapFile, Bytes{0xE9, '.', 'j', 'p', 'g', 0})))));
    ASSERT_TRUE(b.ok) << b.refusal;
    EXPECT_EQ(b.content.materials[0].name, wxString::FromUTF8("c\xC3\xA9u"));
    EXPECT_EQ(b.content.materials[0].mapFile, wxString::FromUTF8("\xC3\xA9.jpg"));
}

TEST(Loader3ds, CancellingKeepsTheGroupsMade) {
    Loader3dsContent content;
    wxString refusal;
    ASSERT_TRUE(Loader3ds::Parse(File3ds(Triangle3ds("A"), Triangle3ds("B"), Triangle3ds("C")), content, refusal));
    TestModel model;
    std::vector<int> told;
    const Loader3dsTotals totals = Loader3ds::Build(content, "/models/", model.doc, [&](int mesh) {
        told.push_back(mesh);
        return false;
    });
    EXPECT_EQ(told, std::vector<int>{1});
    ASSERT_EQ(model.store.GetCount(), 1);
    EXPECT_EQ(totals.groups, 1);
    EXPECT_EQ(totals.triangles, 1);
}

TEST(Loader3ds, ProgressCancelsTheParseWithoutAReason) {
    Loader3dsContent content;
    content.materials.emplace_back();
    wxString refusal = "unchanged";
    int calls = 0;
    EXPECT_FALSE(Loader3ds::Parse(Fixture3ds("two_meshes.3ds"), content, refusal, [&](int percent) {
        EXPECT_GE(percent, 0);
        EXPECT_LE(percent, 100);
        return ++calls < 2;
    }));
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(refusal.empty());
    EXPECT_EQ(content.materials.size(), 1u);
}

TEST(Loader3ds, AFileWithoutMeshesAddsNothingAndSaysSo) {
    Temp3ds temp(File3ds(Material("M", "m.png"), Chunk(k3dsObject, Str("Light01"), Chunk(0x4600, F32s({0, 0, 0})))));
    Insert insert;
    ASSERT_EQ(insert.Run(temp.Path()), 0);
    EXPECT_EQ(insert.hooks, std::vector<bool>{false});
    EXPECT_EQ(insert.model.store.GetCount(), 0);
    EXPECT_TRUE(insert.model.doc.TextureFiles.empty());
    EXPECT_TRUE(insert.Said("Objects loaded=0"));
}

}  // namespace
