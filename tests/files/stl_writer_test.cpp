// Writing STL: the file of an empty model, world positions of placed groups and cameras coming
// back through a read, and failed writes that leave the old file alone.
#include <cmath>
#include <cstring>

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include "files/stl_file.h"
#include "model/camera.h"
#include "model/triangle_data.h"
#include "model/zkv_chunks.h"
#include "zkv_test_model.h"

namespace {

class StlWrite : public ScratchDirTest {
protected:
    StlWrite() : ScratchDirTest("stlwrite") {}
};

void AddTriangle(Group& g, const double a[3], const double b[3], const double c[3]) {
    TriangleData d;
    d.SetVertex1(a);
    d.SetVertex2(b);
    d.SetVertex3(c);
    g.AddTriangle(d);
}

TEST_F(StlWrite, EmptyModelIsTheHeaderAndACountOfZero) {
    TestModel m;
    wxString failure;
    ASSERT_TRUE(StlFile::Write(Path("empty.stl"), m.doc, failure)) << failure;
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(ZkvReadFile(Path("empty.stl"), bytes));
    std::vector<uint8_t> expected(84, 0);
    std::memcpy(expected.data(), "VCG", 3);
    EXPECT_EQ(bytes, expected);
}

// A child group turned a quarter about Z under a moved parent, a camera with its glyph and an
// origin offset: read back into a new model with the same offset, every corner is where the
// model showed it.
TEST_F(StlWrite, ReadBackGivesWorldPositions) {
    TestModel m;
    for (int k = 0; k < 3; ++k) m.doc.OriginOffset[k] = k + 1;
    const double o0[3] = {0, 0, 0}, x1[3] = {1, 0, 0}, y1[3] = {0, 1, 0}, z1[3] = {0, 0, 1};
    AddTriangle(m.main, o0, x1, y1);
    Group* parent = m.store.NewGroup();
    Group* child = m.store.NewGroup();
    AddTriangle(*child, o0, x1, z1);  // facing -Y before the turn, +X after it
    ASSERT_EQ(m.store.Link(parent, child), 0);
    parent->position[0] = 5;
    child->rotation[2] = M_PI / 2;
    Camera* camera = m.store.NewCamera();
    camera->position[1] = -10;
    // The shipped glyph is drawn in lines; a camera's triangles travel like any group's.
    const double g1[3] = {0.5, 0.25, 0}, g2[3] = {-0.5, 0.25, 0}, g3[3] = {0, 0.5, 1};
    AddTriangle(*camera, g1, g2, g3);
    m.store.ApplyPlacements();
    for (Group* g : {parent, child, static_cast<Group*>(camera)}) g->dirty = 1;  // as placement edits leave them

    wxString failure;
    ASSERT_TRUE(StlFile::Write(Path("a.stl"), m.doc, failure)) << failure;
    EXPECT_EQ(EntriesInDir(), 1u);

    TestModel back;
    for (int k = 0; k < 3; ++k) back.doc.OriginOffset[k] = k + 1;
    StlFile file;
    ASSERT_EQ(file.Load(Path("a.stl"), &back.doc, nullptr, {}), 1) << file.LastRefusal();
    ASSERT_EQ(back.main.triangles.GetCount(), 2 + camera->triangles.GetCount());

    auto expectCorner = [](const Vertex* v, double x, double y, double z, const char* what) {
        EXPECT_NEAR(v->x, x, 1e-5) << what;
        EXPECT_NEAR(v->y, y, 1e-5) << what;
        EXPECT_NEAR(v->z, z, 1e-5) << what;
    };
    const Triangle& main = back.main.triangles[0];
    expectCorner(main.v[1], 1, 0, 0, "main drawing");
    EXPECT_NEAR(main.n[0]->z, 1, 1e-6);
    const Triangle& turned = back.main.triangles[1];
    expectCorner(turned.v[0], 5, 0, 0, "child, origin");
    expectCorner(turned.v[1], 5, 1, 0, "child, x turned onto y");
    expectCorner(turned.v[2], 5, 0, 1, "child, z kept");
    EXPECT_NEAR(turned.n[0]->x, 1, 1e-6);
    EXPECT_NEAR(turned.n[0]->y, 0, 1e-6);
    EXPECT_NEAR(turned.n[0]->z, 0, 1e-6);
    for (int i = 0; i < camera->triangles.GetCount(); ++i) {
        const Triangle& glyph = camera->triangles[i];
        const Triangle& read = back.main.triangles[2 + i];
        for (int k = 0; k < 3; ++k)
            expectCorner(read.v[k], glyph.v[k]->x, glyph.v[k]->y - 10, glyph.v[k]->z, "camera glyph");
    }
}

// Written, read and written again, a file comes back byte for byte.
TEST_F(StlWrite, RewriteOfAReadFileIsTheSameFile) {
    TestModel m;
    const double a[3] = {0.1, 0.2, 0.3}, b[3] = {4.5, -1, 2}, c[3] = {-3, 7.25, 1e6};
    AddTriangle(m.main, a, b, c);
    AddTriangle(m.main, c, b, a);
    Group* g = m.store.NewGroup();
    g->rotation[0] = 0.3;
    g->position[2] = -2;
    AddTriangle(*g, a, c, b);
    m.store.ApplyPlacements();
    g->dirty = 1;
    wxString failure;
    ASSERT_TRUE(StlFile::Write(Path("1.stl"), m.doc, failure));
    TestModel second;
    StlFile file;
    ASSERT_EQ(file.Load(Path("1.stl"), &second.doc, nullptr, {}), 1);
    ASSERT_TRUE(StlFile::Write(Path("2.stl"), second.doc, failure));
    TestModel third;
    ASSERT_EQ(file.Load(Path("2.stl"), &third.doc, nullptr, {}), 1);
    ASSERT_TRUE(StlFile::Write(Path("3.stl"), third.doc, failure));
    std::vector<uint8_t> two, three;
    ASSERT_TRUE(ZkvReadFile(Path("2.stl"), two));
    ASSERT_TRUE(ZkvReadFile(Path("3.stl"), three));
    EXPECT_EQ(two.size(), 84u + 3 * 50);
    EXPECT_EQ(two, three);
}

// A corner past the float range, placed there by its group or by the origin offset, would be
// written as an infinity that no reader takes: no file is written.
TEST_F(StlWrite, CornerPastTheFloatRangeWritesNothing) {
    const double o0[3] = {0, 0, 0}, x1[3] = {1, 0, 0}, y1[3] = {0, 1, 0};
    for (const int where : {0, 1, 2}) {
        SCOPED_TRACE(where);
        TestModel m;
        if (where == 0) {
            const double far[3] = {0, -1e39, 0};
            AddTriangle(m.main, o0, x1, far);
        } else {
            Group* g = m.store.NewGroup();
            AddTriangle(*g, o0, x1, y1);
            g->position[2] = 4e38;
            g->dirty = 1;
            m.store.ApplyPlacements();
            if (where == 2) {
                g->position[2] = 3e38;
                m.store.ApplyPlacements();
                m.doc.OriginOffset[2] = 1e38;
            }
        }
        const wxString path = Path("far.stl");
        wxString failure;
        EXPECT_FALSE(StlFile::Write(path, m.doc, failure));
        EXPECT_EQ(failure, "Nothing exported: " + path + " would hold a point beyond the numbers of STL");
        EXPECT_EQ(EntriesInDir(), 0u);
    }
}

TEST_F(StlWrite, UncreatableFileIsRefused) {
    TestModel m;
    wxString failure;
    const wxString path = Path("missing/dir/a.stl");
    EXPECT_FALSE(StlFile::Write(path, m.doc, failure));
    EXPECT_EQ(failure, "Create file failed " + path);
    EXPECT_EQ(EntriesInDir(), 0u);
}

// A file-size limit below the new file's size stands in for a full disk.
TEST_F(StlWrite, FailedWriteKeepsTheOldFile) {
    const wxString path = Path("a.stl");
    TestModel old;
    wxString failure;
    ASSERT_TRUE(StlFile::Write(path, old.doc, failure));
    std::vector<uint8_t> before;
    ASSERT_TRUE(ZkvReadFile(path, before));

    TestModel bigger;
    const double a[3] = {0, 0, 0}, b[3] = {1, 0, 0};
    for (int i = 0; i < 200; ++i) {
        const double c[3] = {0, 1, static_cast<double>(i)};
        AddTriangle(bigger.main, a, b, c);
    }
    bool written = true;
    {
        FileSizeLimit limit(4096);
        ASSERT_TRUE(limit.Set());
        written = StlFile::Write(path, bigger.doc, failure);
    }

    EXPECT_FALSE(written);
    EXPECT_EQ(failure, "Create file failed " + path);
    std::vector<uint8_t> after;
    ASSERT_TRUE(ZkvReadFile(path, after));
    EXPECT_EQ(after, before);
    EXPECT_EQ(EntriesInDir(), 1u);
}

}  // namespace
