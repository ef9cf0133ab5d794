// Faces of more than three corners as CAD programs export them: concave slabs, walls, floor
// plans and bands are cut into triangles inside their outlines, each corner keeping its own
// texture coordinates and normal; broken or huge faces still read, in time, and faces that cross
// themselves are counted.
#include <cmath>

#include <wx/ffile.h>

#include "model/group_store.h"
#include "obj_fixture.h"
#include "outline_checks.h"
#include "time_limit.h"

namespace {

double Area(const std::vector<Uv>& outline) {
    double twice = 0;
    for (size_t i = 0; i < outline.size(); ++i) {
        const Uv &a = outline[i], &b = outline[(i + 1) % outline.size()];
        twice += a[0] * b[1] - b[0] * a[1];
    }
    return std::fabs(twice) / 2;
}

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

// A storey's floor and ceiling, one outline of fourteen corners wound both ways, and a band
// that winds round a centre 24 times: each face is cut into triangles inside it that cover it.
TEST(ObjPolygons, FloorPlanAndSpiralBandAreCutInside) {
    TestModel m;
    wxString refusal;
    ASSERT_TRUE(ObjRead(m, ObjFixture("storey_outline.obj"), {}, &refusal)) << refusal;
    ASSERT_EQ(m.store.GetCount(), 2);
    const std::vector<Uv> plan = {{4, 1}, {6, 0}, {7, 2}, {6, 4}, {7, 7}, {6, 5}, {1, 7},
                                  {0, 6}, {0, 3}, {3, 0}, {2, 2}, {2, 3}, {2, 5}, {5, 3}};
    for (int g = 0; g < 2; ++g) {
        SCOPED_TRACE(g == 0 ? "floor" : "ceiling");
        std::vector<const Triangle*> face;
        for (const Triangle& t : m.store.Item(g)->triangles) {
            face.push_back(&t);
            for (int k = 0; k < 3; ++k) {
                const std::array<double, 3> c = ObjCorner(t, k);
                EXPECT_EQ(c[2], g == 0 ? 0 : 2.7);
                EXPECT_NEAR(ObjUv(t, k)[0], c[0] / 7, 1e-6);
                EXPECT_NEAR(ObjUv(t, k)[1], c[1] / 7, 1e-6);
            }
        }
        ExpectFaceCut(face, 0, 1, g == 0 ? 1 : -1, plan, Area(plan));
    }

    // Written with six decimals, as read back.
    std::vector<Uv> band;
    auto corner = [&band](double a, double r) {
        band.push_back({std::round(r * std::cos(a) * 1e6) / 1e6, std::round(r * std::sin(a) * 1e6) / 1e6});
    };
    for (int i = 0; i < 300; ++i) corner(0.5 * i, 1 + 0.15 * i);
    for (int i = 299; i >= 0; --i) corner(0.5 * i, 1 + 0.12 * M_PI + 0.15 * i);
    std::string text, face = "f";
    char line[96];
    for (size_t i = 0; i < band.size(); ++i) {
        std::snprintf(line, sizeof line, "v %.6f 4 %.6f\n", band[i][0], band[i][1]);
        text += line;
        face += " " + std::to_string(i + 1);
    }
    text += face + "\n";
    TestModel spiral;
    ASSERT_TRUE(ObjRead(spiral, ObjBytes(text), {}, &refusal)) << refusal;
    ASSERT_EQ(spiral.store.GetCount(), 1);
    std::vector<const Triangle*> cut;
    for (const Triangle& t : spiral.store.Item(0)->triangles) cut.push_back(&t);
    SCOPED_TRACE("spiral band");
    ExpectFaceCut(cut, 0, 2, -1, band, Area(band));
}

// A face that crosses itself, one with no area, a concave face of a hundred thousand corners and
// one with twenty thousand needles of two pieces (each middle a place the outline comes back to)
// each give their n - 2 triangles, in time.
TEST(ObjPolygons, BrokenAndHugeFacesRead) {
    std::string saw = "v 0 0 0\nv 100000 0 0\n";
    for (int i = 0; i < 100000; ++i) saw += "v " + std::to_string(i) + (i % 2 ? " 1 0\n" : " 2 0\n");
    saw += "f 2 1";
    for (int i = 0; i < 100000; ++i) saw += " " + std::to_string(i + 3);
    saw += "\n";
    const std::string crossing = "v 0 0 0\nv 1 1 0\nv 1 0 0\nv 0 1 0\nv 2 2 0\nf 1 2 3 4 5 4\nf 1 3 1 3 1\n";
    std::string needles = "v 20001 0 0\nv 20001 5 0\nv 0 5 0\n", face = "f";
    for (int i = 0; i < 20000; ++i) {
        for (int y = 0; y < 3; ++y) needles += "v " + std::to_string(i) + " " + std::to_string(-y) + " 0\n";
        const std::string at = std::to_string(4 + 3 * i), middle = std::to_string(5 + 3 * i);
        face += " " + at + " " + middle + " " + std::to_string(6 + 3 * i) + " " + middle + " " + at;
    }
    needles += face + " 1 2 3\n";
    WithinTimeLimit([&] {
        const std::pair<const std::string*, int> files[] = {
            {&saw, 100000}, {&crossing, 4 + 3}, {&needles, 5 * 20000 + 3 - 2}};
        for (const auto& [text, triangles] : files) {
            TestModel m;
            wxString refusal;
            ASSERT_TRUE(ObjRead(m, ObjBytes(*text), {}, &refusal)) << refusal;
            ASSERT_EQ(m.store.GetCount(), 1);
            EXPECT_EQ(m.store.Item(0)->triangles.GetCount(), triangles);
        }
    });
}

class ObjCrossingFaces : public ScratchDirTest {
protected:
    ObjCrossingFaces() : ScratchDirTest("objcrossing") {}
};

// Faces whose outlines cross themselves, a bow tie and a five-pointed star drawn in one stroke,
// are fanned, and Insert says how many were, in the singular for one.
TEST_F(ObjCrossingFaces, InsertCountsTheFannedFaces) {
    const std::string vertices =
        "v 0 0 0\nv 1 1 0\nv 1 0 0\nv 0 1 0\n"
        "v 1 0 1\nv -0.809 0.588 1\nv 0.309 -0.951 1\nv 0.309 0.951 1\nv -0.809 -0.588 1\n"
        "v 0 0 2\nv 2 0 2\nv 2 1 2\nv 1 1 2\nv 1 2 2\nv 0 2 2\n";
    // Touching faces are cut inside and not counted: two rooms meeting at one corner, a square
    // with an outward needle, and one with two needles overlapping along one line.
    const std::string touching =
        "v 0 0 3\nv 1 0 3\nv 1 1 3\nv 2 1 3\nv 2 2 3\nv 1 2 3\nv 0 1 3\nv 1 -2 3\nv 3 0 3\nv 3 3 3\nv 0 3 3\n"
        "v 1 -1 3\nv 1 -3 3\n";
    const struct {
        std::string text;
        std::vector<wxString> history;
    } cases[] = {
        {vertices + "f 1 2 3 4\nf 5 6 7 8 9\nf 10 11 12 13 14 15\n",
         {"9 triangles loaded", "2 faces cross themselves, cut as fans"}},
        {vertices + "f 1 2 3 4\n", {"2 triangles loaded", "1 face crosses itself, cut as a fan"}},
        {touching + "f 1 2 3 4 5 6 3 7\nf 1 2 8 2 9 10 11\nf 1 2 8 12 13 2 9 10 11\n", {"18 triangles loaded"}},
    };
    for (const auto& c : cases) {
        wxFFile(Path("crossing.obj"), "wb").Write(c.text.data(), c.text.size());
        TestModel m;
        ObjHistory history;
        ObjFile file;
        file.SetTarget(&history);
        EXPECT_EQ(file.Load(Path("crossing.obj"), &m.doc, nullptr, {}), 0);
        EXPECT_EQ(history.Texts, c.history);
    }
}

}  // namespace
