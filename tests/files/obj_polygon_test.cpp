// Faces of more than three corners as CAD programs export them: concave slabs and walls are cut
// into triangles inside their outlines, each corner keeping its own texture coordinates and
// normal; broken or huge faces still read, in time.
#include <cmath>

#include "model/group_store.h"
#include "obj_fixture.h"
#include "outline_checks.h"
#include "time_limit.h"

namespace {


// The triangles of one face, seen along the axis 'along' so that (u, v) = (axis u, axis v):
// each lies inside the outline, is wound as the face (twice its area has the sign 'sense') and
// together they cover its area.
void ExpectFaceCut(const std::vector<const Triangle*>& face, int u, int v, double sense,
                   const std::vector<Uv>& outline, double area) {
    ASSERT_EQ(face.size(), outline.size() - 2);
    double sum = 0;
    for (const Triangle* t : face) {
        Uv p[3];
        for (int k = 0; k < 3; ++k) {
            const std::array<double, 3> c = ObjCorner(*t, k);
            p[k] = {c[static_cast<size_t>(u)], c[static_cast<size_t>(v)]};
        }
        const double twice =
            sense * ((p[1][0] - p[0][0]) * (p[2][1] - p[0][1]) - (p[2][0] - p[0][0]) * (p[1][1] - p[0][1]));
        EXPECT_GT(twice, 0);
        const Uv centroid = {(p[0][0] + p[1][0] + p[2][0]) / 3, (p[0][1] + p[1][1] + p[2][1]) / 3};
        EXPECT_TRUE(InsideOutline(centroid, outline)) << centroid[0] << ", " << centroid[1];
        sum += twice / 2;
    }
    EXPECT_NEAR(sum, area, 1e-9);
}

TEST(ObjPolygons, ConcaveSlabAndNotchedWallAreCutInside) {
    TestModel m;
    wxString refusal;
    ASSERT_TRUE(ObjRead(m, ObjFixture("notched_slab.obj"), {}, &refusal)) << refusal;
    ASSERT_EQ(m.store.GetCount(), 2);

    // The slab: its L-shaped top and bottom, then six rectangular sides of two triangles each.
    const Group& slab = *m.store.Item(0);
    ASSERT_EQ(slab.triangles.GetCount(), 4 + 4 + 12);
    std::vector<const Triangle*> top, bottom;
    for (const Triangle& t : slab.triangles) {
        const double z[3] = {t.v[0]->z, t.v[1]->z, t.v[2]->z};
        if (z[0] == 0.25 && z[1] == 0.25 && z[2] == 0.25) {
            top.push_back(&t);
            for (int k = 0; k < 3; ++k) EXPECT_EQ(ObjNormal(t, k), (std::array<float, 3>{0, 0, 1}));
        } else if (z[0] == 0 && z[1] == 0 && z[2] == 0) {
            bottom.push_back(&t);
            for (int k = 0; k < 3; ++k) EXPECT_EQ(ObjNormal(t, k), (std::array<float, 3>{0, 0, -1}));
        }
    }
    const std::vector<Uv> slabOutline = {{8, 0}, {8, 3}, {4, 3}, {4, 6}, {0, 6}, {0, 0}};
    {
        SCOPED_TRACE("top");
        ExpectFaceCut(top, 0, 1, 1, slabOutline, 36);
    }
    {
        SCOPED_TRACE("bottom");
        ExpectFaceCut(bottom, 0, 1, -1, slabOutline, 36);
    }

    // The wall stands in the plane y = 5 with a door cut from its foot; each corner keeps the
    // texture coordinates written with it, (x / 6, z / 3).
    const Group& wall = *m.store.Item(1);
    std::vector<const Triangle*> face;
    for (const Triangle& t : wall.triangles) {
        face.push_back(&t);
        for (int k = 0; k < 3; ++k) {
            const std::array<double, 3> c = ObjCorner(t, k);
            EXPECT_EQ(c[1], 5);
            EXPECT_NEAR(ObjUv(t, k)[0], c[0] / 6, 1e-6);
            EXPECT_NEAR(ObjUv(t, k)[1], c[2] / 3, 1e-6);
            EXPECT_EQ(ObjNormal(t, k), (std::array<float, 3>{0, -1, 0}));
        }
    }
    SCOPED_TRACE("wall");
    ExpectFaceCut(face, 0, 2, 1, {{0, 0}, {2.5, 0}, {2.5, 2.1}, {3.5, 2.1}, {3.5, 0}, {6, 0}, {6, 3}, {0, 3}},
                  18 - 2.1);
}

// A face that crosses itself, one with no area, and a concave face of a hundred thousand corners
// each give their n - 2 triangles, in time.
TEST(ObjPolygons, BrokenAndHugeFacesRead) {
    std::string saw = "v 0 0 0\nv 100000 0 0\n";
    for (int i = 0; i < 100000; ++i) saw += "v " + std::to_string(i) + (i % 2 ? " 1 0\n" : " 2 0\n");
    saw += "f 2 1";
    for (int i = 0; i < 100000; ++i) saw += " " + std::to_string(i + 3);
    saw += "\n";
    const std::string crossing = "v 0 0 0\nv 1 1 0\nv 1 0 0\nv 0 1 0\nv 2 2 0\nf 1 2 3 4 5 4\nf 1 3 1 3 1\n";
    WithinTimeLimit([&] {
        const std::pair<const std::string*, int> files[] = {{&saw, 100000}, {&crossing, 4 + 3}};
        for (const auto& [text, triangles] : files) {
            TestModel m;
            wxString refusal;
            ASSERT_TRUE(ObjRead(m, ObjBytes(*text), {}, &refusal)) << refusal;
            ASSERT_EQ(m.store.GetCount(), 1);
            EXPECT_EQ(m.store.Item(0)->triangles.GetCount(), triangles);
        }
    });
}

}  // namespace
