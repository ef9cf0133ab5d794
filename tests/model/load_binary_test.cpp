// Loading a camera's glyph from a model file: scaling, reloading, registration with the owning
// viewport, and damaged files.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "model/camera.h"
#include "model/viewport.h"
#include "zkv_fixture.h"

namespace {

// A cube of side 2 about the origin: its 8 corners in the writer's order (x, then y, then z
// ascending) and its 12 edges, coloured alternately red and green.
FixtureGroup Cube() {
    FixtureGroup g;
    for (double x : {-1.0, 1.0})
        for (double y : {-1.0, 1.0})
            for (double z : {-1.0, 1.0}) g.vertices.push_back({x, y, z});
    g.colours = {{1, 0, 0}, {0, 1, 0}};
    uint32_t colour = 0;
    for (uint32_t a = 0; a < 8; ++a)
        for (uint32_t bit : {1u, 2u, 4u})
            if ((a & bit) == 0) {
                g.lines.push_back({a, a | bit, colour, 1 - colour});
                colour = 1 - colour;
            }
    return g;
}

// Two triangles sharing an edge, with normals, texture coordinates and a texture number.
FixtureGroup Quad() {
    FixtureGroup g;
    g.vertices = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 0}};
    g.colours = {{0.5f, 0.5f, 0.5f}};
    g.normals = {{0, 0, 1}, {0, 0, -1}};
    g.texCoords = {{0, 0}, {1, 0}, {1, 1}};
    g.triangles = {{0, 2, 3, 0, 0, 0, 0, 0, 1, 0, 1, 2, 7}, {0, 3, 1, 0, 0, 0, 1, 1, 1, 2, 1, 0, 3}};
    return g;
}

class LoadBinaryTest : public ::testing::Test {
protected:
    // Writes a file of the given objects into the data directory.
    wxString Put(const wxString& name, const std::vector<FixtureGroup>& groups) {
        ZkvFixture f;
        for (const FixtureGroup& g : groups) f.AddGroup(g);
        return dir.Put(name, f.Finish());
    }

    // Every line of the camera joins the file's vertices at the line's positions times s, with
    // the file's colours, and is a plain line in state 1.
    static void ExpectLinesOf(const FixtureGroup& file, const Camera& c, double s) {
        ASSERT_EQ(static_cast<int>(file.lines.size()), c.lines.GetCount());
        ASSERT_EQ(c.lines.GetCount(), c.lineAttrs.GetCount());
        EXPECT_EQ(static_cast<int>(file.vertices.size()), c.iv.GetCount());
        for (int i = 0; i < c.lines.GetCount(); ++i) {
            SCOPED_TRACE(i);
            const Line& l = c.lines[i];
            const auto& f = file.lines[static_cast<size_t>(i)];
            const Vertex* ends[2] = {l.v1, l.v2};
            const Colour* colours[2] = {l.c1, l.c2};
            for (int e = 0; e < 2; ++e) {
                const auto& p = file.vertices[f[e]];
                EXPECT_EQ(p[0] * s, ends[e]->x);
                EXPECT_EQ(p[1] * s, ends[e]->y);
                EXPECT_EQ(p[2] * s, ends[e]->z);
                EXPECT_EQ(file.colours[f[2 + e]][0], colours[e]->r);
                EXPECT_EQ(file.colours[f[2 + e]][1], colours[e]->g);
                EXPECT_GE(c.iv.Index(ends[e]), 0);  // a record of the camera's own pool
            }
            EXPECT_EQ(i, l.index);
            EXPECT_EQ(0, c.lineAttrs[i].snap);
            EXPECT_EQ(1, c.lineAttrs[i].state);
            EXPECT_EQ(0, c.lineAttrs[i].blockIds[0]);
        }
        EXPECT_EQ(0, c.snapLines.GetCount());
    }

    TempDataDir dir;
};

TEST_F(LoadBinaryTest, LinesJoinTheFilesVerticesTimesTheScale) {
    const wxString path = Put("cube.zkv", {Cube()});
    // A negative or zero scale reverses or collapses the sorted order of the vertices; the
    // lines must still join the vertices the file names.
    for (float s : {2.0f, 1.0f, -1.0f, 0.0f, -0.5f}) {
        SCOPED_TRACE(s);
        Camera c;
        ASSERT_EQ(0, c.LoadBinary(path, s));
        ExpectLinesOf(Cube(), c, s);
        EXPECT_EQ(2, c.colours.GetCount());
        EXPECT_EQ(0, c.triangles.GetCount());
    }
}

TEST_F(LoadBinaryTest, TrianglesResolveEveryCornerAndDropTheTextureNumber) {
    const FixtureGroup quad = Quad();
    const wxString path = Put("quad.zkv", {quad});
    Camera c;
    ASSERT_EQ(0, c.LoadBinary(path, 1.0f));
    ASSERT_EQ(2, c.triangles.GetCount());
    ASSERT_EQ(2, c.triangleAttrs.GetCount());
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const Triangle& t = c.triangles[i];
        const auto& f = quad.triangles[static_cast<size_t>(i)];
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(quad.vertices[f[k]][0], t.v[k]->x);
            EXPECT_EQ(quad.vertices[f[k]][1], t.v[k]->y);
            EXPECT_EQ(quad.normals[f[6 + k]][2], t.n[k]->z);
            EXPECT_EQ(quad.texCoords[f[9 + k]][0], t.t[k]->u);
            EXPECT_EQ(quad.texCoords[f[9 + k]][1], t.t[k]->v);
            EXPECT_EQ(0.5f, t.c[k]->r);
        }
        EXPECT_EQ(0, t.texture);
        EXPECT_EQ(i, t.index);
        EXPECT_EQ(1, c.triangleAttrs[i].state);
    }
    EXPECT_EQ(2, c.normals.GetCount());
    EXPECT_EQ(3, c.texCoords.GetCount());
}

TEST_F(LoadBinaryTest, OnlyTheFirstObjectIsRead) {
    FixtureGroup second = Cube();
    second.lines.resize(3);
    const wxString path = Put("two.zkv", {Quad(), second});
    Camera c;
    ASSERT_EQ(0, c.LoadBinary(path, 1.0f));
    EXPECT_EQ(0, c.lines.GetCount());
    EXPECT_EQ(2, c.triangles.GetCount());
    EXPECT_EQ(4, c.iv.GetCount());
}

TEST_F(LoadBinaryTest, ReloadGivesExactlyTheFilesRecords) {
    const wxString path = Put("cube.zkv", {Cube()});
    Camera c;
    ASSERT_EQ(0, c.LoadBinary(path, 2.0f));
    ASSERT_EQ(0, c.ReloadMesh(1.0f));
    EXPECT_EQ(path, c.meshFile);
    ExpectLinesOf(Cube(), c, 1.0);
    EXPECT_EQ(2, c.colours.GetCount());
}

TEST_F(LoadBinaryTest, MissingFile) {
    const wxString path = Put("cube.zkv", {Cube()});
    Camera c;
    ASSERT_EQ(0, c.LoadBinary(path, 1.0f));
    // A load that cannot open its file leaves the tables as they were.
    EXPECT_EQ(-1, c.LoadBinary(dir.Path() + "/nothere.zkv", 1.0f));
    EXPECT_EQ(12, c.lines.GetCount());
    EXPECT_EQ(8, c.iv.GetCount());
    // A reload empties the glyph first, so a mesh file that has gone leaves none.
    wxRemoveFile(path);
    EXPECT_EQ(-1, c.ReloadMesh(1.0f));
    EXPECT_EQ(0, c.lines.GetCount());
    EXPECT_EQ(0, c.lineAttrs.GetCount());
    EXPECT_EQ(0, c.iv.GetCount());
    EXPECT_EQ(0, c.colours.GetCount());
    EXPECT_EQ(-1, c.LoadBinary(dir.Path(), 1.0f));  // a directory is no file
}

TEST_F(LoadBinaryTest, LoadingRegistersTheCameraWithItsViewport) {
    const wxString path = Put("cube.zkv", {Cube()});
    Viewport vps[kViewportCount];
    Camera c;
    c.SetViewport(&vps[1]);
    ASSERT_EQ(0, c.LoadBinary(path, 1.0f));
    EXPECT_EQ(&c, vps[1].ViewCamera);
    EXPECT_EQ(1, c.IsActive());
    EXPECT_EQ(path, c.meshFile);

    // Even a glyph that cannot be read still records the path and registers the camera.
    Camera d;
    d.SetViewport(&vps[3]);
    EXPECT_EQ(-1, d.LoadBinary("/nonexistent/camera.zkv", 1.0f));
    EXPECT_EQ(&d, vps[3].ViewCamera);
    EXPECT_EQ("/nonexistent/camera.zkv", d.meshFile);
}

TEST_F(LoadBinaryTest, FileWithoutAnObjectGivesAnEmptyGlyph) {
    ZkvFixture f;
    const wxString path = dir.Put("empty.zkv", f.Finish());
    Camera c;
    EXPECT_EQ(0, c.LoadBinary(path, 1.0f));
    EXPECT_EQ(0, c.iv.GetCount());
    EXPECT_EQ(0, c.lines.GetCount());
}

TEST_F(LoadBinaryTest, DamagedMeshes) {
    struct Case {
        const char* name;
        std::function<void(std::vector<uint8_t>&, const FixtureMarks&)> damage;
        int lines;  // lines loaded; 0 also means no vertex
    };
    const std::vector<Case> cases = {
        {"vertex count 0x7fffffff",
         [](auto& b, const auto& m) { PatchU32(b, m.vertexCount, 0x7fffffff); }, 0},
        {"colour count 0xffffffff",
         [](auto& b, const auto& m) { PatchU32(b, m.vertexCount + 4 + 8 * 24, 0xffffffff); }, 0},
        {"line count 0x7fffffff",
         [](auto& b, const auto& m) { PatchU32(b, m.lineCount, 0x7fffffff); }, 0},
        {"line to vertex 8 of 8", [](auto& b, const auto& m) { PatchU32(b, m.lines + 4, 8); }, 11},
        {"line to colour 2 of 2", [](auto& b, const auto& m) { PatchU32(b, m.lines + 16 + 12, 2); },
         11},
        {"first object not an object", [](auto& b, const auto& m) { PatchU32(b, m.object, 0x12100); },
         0},
        {"object length 0", [](auto& b, const auto& m) { PatchU32(b, m.object + 4, 0); }, 0},
        {"object past the end", [](auto& b, const auto& m) { PatchU32(b, m.object + 4, 1u << 30); },
         0},
        {"header length 7", [](auto& b, const auto& m) { PatchU32(b, m.header + 4, 7); }, 0},
        {"placement past its object",
         [](auto& b, const auto& m) { PatchU32(b, m.placement + 4, 4000); }, 0},
        {"geometry length 0", [](auto& b, const auto& m) { PatchU32(b, m.geometry + 4, 0); }, 0},
        {"geometry shorter than its tables",
         [](auto& b, const auto& m) { PatchU32(b, m.geometry + 4, 8 + 4 + 8 * 24); }, 0},
        {"model chunk length 3", [](auto& b, const auto&) { PatchU32(b, 12, 3); }, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ZkvFixture f;
        const FixtureMarks m = f.AddGroup(Cube());
        std::vector<uint8_t> bytes = f.Finish();
        k.damage(bytes, m);
        const wxString path = dir.Put("damaged.zkv", bytes);
        Camera c;
        EXPECT_EQ(0, c.LoadBinary(path, 1.0f));
        EXPECT_EQ(k.lines, c.lines.GetCount());
        EXPECT_EQ(k.lines, c.lineAttrs.GetCount());
        EXPECT_EQ(k.lines == 0 ? 0 : 8, c.iv.GetCount());
    }
}

TEST_F(LoadBinaryTest, TriangleReferencesOutsideTheirTablesAreSkipped) {
    // Second triangle: normal 2 of 2, then texture coordinate 3 of 3.
    for (size_t field : {7u, 11u}) {
        SCOPED_TRACE(field);
        FixtureGroup quad = Quad();
        quad.triangles[1][field] = field == 7 ? 2 : 3;
        const wxString path = Put("quad.zkv", {quad});
        Camera c;
        ASSERT_EQ(0, c.LoadBinary(path, 1.0f));
        ASSERT_EQ(1, c.triangles.GetCount());
        EXPECT_EQ(1, c.triangleAttrs.GetCount());
        EXPECT_EQ(1.0, c.triangles[0].v[1]->x);  // the first triangle stands
    }
}

// A mesh holding a value that is no finite number, or that the scale takes beyond range, is
// dropped whole.
TEST_F(LoadBinaryTest, ValuesThatAreNoNumberDropTheMesh) {
    FixtureGroup nan = Cube();
    nan.vertices[3][1] = std::nan("");
    FixtureGroup huge = Cube();
    huge.vertices[5][2] = 1e308;
    FixtureGroup badNormal = Quad();
    badNormal.normals[1][0] = std::numeric_limits<float>::infinity();
    for (const FixtureGroup& g : {nan, huge, badNormal}) {
        Camera c;
        ASSERT_EQ(0, c.LoadBinary(Put("bad.zkv", {g}), 10.0f));
        EXPECT_EQ(0, c.iv.GetCount());
        EXPECT_EQ(0, c.lines.GetCount());
        EXPECT_EQ(0, c.triangles.GetCount());
    }
}

TEST_F(LoadBinaryTest, FileCutAtEveryLength) {
    ZkvFixture f;
    const FixtureMarks m = f.AddGroup(Cube());
    const std::vector<uint8_t> whole = f.Finish();
    for (size_t n = 0; n < whole.size(); ++n) {
        const wxString path =
            dir.Put("cut.zkv", std::vector<uint8_t>(whole.begin(), whole.begin() + static_cast<long>(n)));
        Camera c;
        ASSERT_EQ(0, c.LoadBinary(path, 1.0f)) << n;
        // A mesh cut short is dropped whole.
        const int expected = n >= m.end ? 12 : 0;
        ASSERT_EQ(expected, c.lines.GetCount()) << n;
        ASSERT_EQ(expected == 0 ? 0 : 8, c.iv.GetCount()) << n;
    }
}

}  // namespace
