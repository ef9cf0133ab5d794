// Writing OBJ: the file of a small model line by line, the same file after reading it back into a
// new model, and failed writes that leave the old file alone.
#include <cmath>

#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include "../model/test_font.h"
#include "model/group_store.h"
#include "model/line_data.h"
#include "model/triangle_data.h"
#include "obj_fixture.h"

namespace {

void AddTriangle(Group& g, const double a[3], const double b[3], const double c[3], const float n[3],
                 const float uv[3][2]) {
    TriangleData d;
    d.SetVertex1(a);
    d.SetVertex2(b);
    d.SetVertex3(c);
    d.SetNormal1(n);
    d.SetNormal2(n);
    d.SetNormal3(n);
    d.SetTexCoord1(uv[0]);
    d.SetTexCoord2(uv[1]);
    d.SetTexCoord3(uv[2]);
    g.AddTriangle(d);
}

// The file of the model, which every model of these tests must give.
std::string Composed(TestModel& m) {
    std::string text;
    wxString failure;
    EXPECT_TRUE(ObjFile::Compose(m.main, m.store, m.doc.OriginOffset, text, failure)) << failure;
    return text;
}

// A triangle in the main drawing; a group of lines only, moved up; its child turned 90 degrees
// about Z and moved along X, holding a triangle whose normal points along X.
void BuildLinkedModel(TestModel& m) {
    const double o[3] = {0, 0, 0}, x[3] = {1, 0, 0}, y[3] = {0, 1, 0}, z[3] = {0, 0, 1};
    const float up[3] = {0, 0, 1}, alongX[3] = {1, 0, 0};
    const float corners[3][2] = {{0, 0}, {1, 0}, {0, 1}}, middle[3][2] = {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}};
    AddTriangle(m.main, o, x, y, up, corners);

    Group* parent = m.store.NewGroup();
    LineData l;
    l.Set(0, 0, 0, 1, 1, 1);
    parent->AddLine(l);
    parent->position[2] = 5;
    Group* child = m.store.NewGroup();
    ASSERT_EQ(m.store.Link(parent, child), 0);
    child->position[0] = 10;
    child->rotation[2] = M_PI / 2;
    AddTriangle(*child, o, y, z, alongX, middle);
    m.store.NewGroup();  // empty
    m.store.ApplyPlacements();
    for (Group& g : m.store.groups) g.dirty = 1;
    for (int k = 0; k < 3; ++k) m.doc.OriginOffset[k] = k + 1;
}

TEST(ObjWriter, GroupsNumberedOnInWorldCoordinates) {
    TestModel m;
    BuildLinkedModel(m);
    const std::string text = Composed(m);
    EXPECT_EQ(text,
              "\r\n"
              "v 1.000000 2.000000 3.000000\r\n"
              "v 1.000000 3.000000 3.000000\r\n"
              "v 2.000000 2.000000 3.000000\r\n"
              "\r\n"
              "vt 0.000000 0.000000\r\n"
              "vt 1.000000 0.000000\r\n"
              "vt 0.000000 1.000000\r\n"
              "\r\n"
              "vn 0.000000 0.000000 1.000000\r\n"
              "\r\n"
              "f 1/1/1 3/2/1 2/3/1\r\n"
              "\r\n"
              "v 10.000000 2.000000 8.000000\r\n"
              "v 11.000000 2.000000 8.000000\r\n"
              "v 11.000000 2.000000 9.000000\r\n"
              "\r\n"
              "vt 0.500000 0.500000\r\n"
              "\r\n"
              "vn 0.000000 1.000000 0.000000\r\n"
              "\r\n"
              "f 5/4/2 4/4/2 6/4/2\r\n");
}

// A turned mesh of irregular numbers besides the linked model: exported, read into a new model
// with the same origin offset, exported again.
TEST(ObjWriter, ExportInsertExportGivesTheSameFile) {
    TestModel m;
    BuildLinkedModel(m);
    Group* mesh = m.store.NewGroup();
    mesh->position[0] = 5.5, mesh->position[1] = -2.25, mesh->position[2] = 1;
    mesh->rotation[0] = 0.3, mesh->rotation[1] = -0.2, mesh->rotation[2] = 1.1;
    mesh->dirty = 1;
    m.store.ApplyPlacements();
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 8; ++j) {
            const double a[3] = {i * 0.37, j * 0.29, std::sin(i + j * 0.5)};
            const double b[3] = {(i + 1) * 0.37, j * 0.29, std::sin(i + 1 + j * 0.5)};
            const double c[3] = {i * 0.37, (j + 1) * 0.29, std::sin(i + (j + 1) * 0.5)};
            const float len = std::sqrt(1.0f + 0.01f * i * i);
            const float n[3] = {0.1f * i / len, 0, 1 / len};
            const float uv[3][2] = {{i / 7.0f, j / 7.0f}, {(i + 1) / 7.0f, j / 7.0f}, {i / 7.0f, (j + 1) / 7.0f}};
            AddTriangle(*mesh, a, b, c, n, uv);
        }
    const std::string first = Composed(m);

    TestModel again;
    std::copy(m.doc.OriginOffset, m.doc.OriginOffset + 3, again.doc.OriginOffset);
    wxString refusal;
    ASSERT_TRUE(ObjRead(again, ObjBytes(first), {}, &refusal)) << refusal;
    ASSERT_EQ(again.store.GetCount(), 3);  // one group per group with triangles
    const std::string second = Composed(again);
    EXPECT_EQ(second, first);
}

// The format carries triangles only: group names, texts and texture names holding line breaks and
// OBJ statements leave the file as it is for a model without them.
TEST(ObjWriter, NamesAndTextsNeverReachTheFile) {
    FontTestScope font;
    InstallTestFont();
    TestModel plain, hostile;
    BuildLinkedModel(plain);
    BuildLinkedModel(hostile);
    const wxString crafted = "x\nv 9 9 9\r\nf 1 2 3\rg y\n";
    for (Group& g : hostile.store.groups) g.SetName(crafted);
    const float white[3] = {1, 1, 1};
    const double at[3] = {0, 0, 0};
    hostile.main.AddText(crafted, at, 7, 0, 2, 0, 1, white, nullptr, "stdtext");
    hostile.doc.TextureFiles.Add("/pictures/" + crafted);
    hostile.main.triangles[0].texture = 1;
    const std::string expected = Composed(plain), text = Composed(hostile);
    EXPECT_EQ(text, expected);

    TestModel back;
    wxString refusal;
    ASSERT_TRUE(ObjRead(back, ObjBytes(text), {}, &refusal)) << refusal;
    int triangles = 0;
    for (const Group& g : back.store.groups) triangles += g.triangles.GetCount();
    EXPECT_EQ(triangles, 2);
}

class ObjWrite : public ScratchDirTest {
protected:
    ObjWrite() : ScratchDirTest("objwrite") {}
};

TEST_F(ObjWrite, ModelWithoutTrianglesWritesAnEmptyFile) {
    TestModel m;
    LineData l;
    l.Set(0, 0, 0, 1, 0, 0);
    m.main.AddLine(l);
    m.store.NewGroup()->AddLine(l);
    const wxString path = Path("empty.obj");
    wxString failure;
    ASSERT_TRUE(ObjFile::Write(path, m.doc, failure)) << failure;
    std::vector<uint8_t> bytes{1};
    ASSERT_TRUE(ZkvReadFile(path, bytes));
    EXPECT_TRUE(bytes.empty());
}

TEST_F(ObjWrite, WrittenFileIsTheComposedText) {
    TestModel m;
    BuildLinkedModel(m);
    const wxString path = Path("a.obj");
    wxString failure;
    ASSERT_TRUE(ObjFile::Write(path, m.doc, failure)) << failure;
    const std::string text = Composed(m);
    EXPECT_EQ(ObjFileBytes(path), ObjBytes(text));
    EXPECT_EQ(EntriesInDir(), 1u);  // no temporary file left behind

    EXPECT_FALSE(ObjFile::Write(Path("missing/dir/a.obj"), m.doc, failure));
    EXPECT_EQ(failure, "Create file failed " + Path("missing/dir/a.obj"));
    EXPECT_EQ(EntriesInDir(), 1u);
}

// A file-size limit below the new file's size stands in for a full disk.
TEST_F(ObjWrite, FailedWriteKeepsTheOldFile) {
    const wxString path = Path("a.obj");
    TestModel old;
    BuildLinkedModel(old);
    wxString failure;
    ASSERT_TRUE(ObjFile::Write(path, old.doc, failure)) << failure;
    const std::vector<uint8_t> before = ObjFileBytes(path);

    TestModel bigger;
    const float up[3] = {0, 0, 1}, uv[3][2] = {{0, 0}, {1, 0}, {0, 1}};
    for (int i = 0; i < 500; ++i) {
        const double a[3] = {double(i), 0, 0}, b[3] = {i + 1.0, 0, 0}, c[3] = {double(i), 1, 0};
        AddTriangle(bigger.main, a, b, c, up, uv);
    }
    bool written = true;
    {
        FileSizeLimit limit(4096);
        ASSERT_TRUE(limit.Set());
        written = ObjFile::Write(path, bigger.doc, failure);
    }

    EXPECT_FALSE(written);
    EXPECT_EQ(failure, "Create file failed " + path);
    EXPECT_EQ(ObjFileBytes(path), before);
    EXPECT_EQ(EntriesInDir(), 1u);
}

}  // namespace
