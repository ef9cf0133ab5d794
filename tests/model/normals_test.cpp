// Flat and mean normals, reversing elements and swapping the diagonal of a quad.
#include <gtest/gtest.h>

#include <cmath>

#include "kernel_fixture.h"
#include "model/point_ops.h"
#include "test_font.h"

using namespace kernel_fixture;

namespace {

void ExpectNormal(const Normal* n, float x, float y, float z, const char* what) {
    EXPECT_NEAR(n->x, x, 1e-6) << what;
    EXPECT_NEAR(n->y, y, 1e-6) << what;
    EXPECT_NEAR(n->z, z, 1e-6) << what;
}

TEST(NormalsTest, FlatNormalsFollowCornerOrder) {
    struct Case {
        P a, b, c;
        float n[3];
    };
    const Case cases[] = {
        {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 0, -1}},
        {{0, 0, 0}, {0, 0, 3}, {0, 4, 0}, {-1, 0, 0}},
        {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {0, 0, 0}},  // degenerate: the zero normal
    };
    Group g;
    const float up[3] = {0.3f, 0.3f, 0.3f};
    for (const Case& c : cases) AddTri(g, c.a, c.b, c.c, up);
    g.TriNormals({0, 1, 2, 3});
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 3; ++k) ExpectNormal(g.triangles[i].n[k], cases[i].n[0], cases[i].n[1], cases[i].n[2], "flat");
    // The normal every corner had before is gone after the purge.
    for (const Normal& n : g.normals) EXPECT_NE(n.x, 0.3f);
}

// Normals Triangle and the triangle command share one flat normal: a face whose products over-
// or underflow a float still gets its unit normal, never a number that is not finite nor the
// zero normal of a face without area.
TEST(NormalsTest, FlatNormalsOfHugeAndTinyFaces) {
    for (const double size : {1e-30, 1e-20, 1e10, 1e20, 1e150, 1e300}) {
        SCOPED_TRACE(size);
        Group g;
        const float none[3] = {0, 0, 0};
        AddTri(g, {0, 0, 0}, {size, 0, 0}, {0, size, 0}, none);
        AddTri(g, {0, 0, 0}, {0, 0, size}, {0, size, 0}, none);
        g.TriNormals({0, 1});
        ExpectNormal(g.triangles[0].n[0], 0, 0, 1, "Normals Triangle");
        ExpectNormal(g.triangles[1].n[2], -1, 0, 0, "Normals Triangle");
        TriangleData t;
        t.SetVertex1(0, 0, 0);
        t.SetVertex2(size, 0, 0);
        t.SetVertex3(0, size, 0);
        t.ComputeFlatNormal();
        const float up[3] = {0, 0, 1};
        for (int k = 0; k < 3; ++k) EXPECT_EQ(t.normal3[k], up[k]) << "the triangle command";
    }
}

// A face of any size keeps a unit normal in its own direction: near 1e-11 the float squares of
// the products fall below the float range although the products themselves do not.
TEST(NormalsTest, FlatNormalIsUnitAtEveryScale) {
    const double a[3] = {0, 0, 0};
    const double dir[3] = {6 / std::sqrt(46.0), -3 / std::sqrt(46.0), 1 / std::sqrt(46.0)};
    for (int exponent = -20; exponent <= 20; ++exponent) {
        for (const double mantissa : {1.0, 2.5, 5.25}) {
            const double size = mantissa * std::pow(10.0, exponent);
            SCOPED_TRACE(size);
            // (1, 2, 0) x (0, 1, 3) = (6, -3, 1)
            const double b[3] = {size, 2 * size, 0};
            const double c[3] = {0, size, 3 * size};
            float n[3];
            point_ops::FlatNormal(a, b, c, n);
            const double length = std::sqrt(double(n[0]) * n[0] + double(n[1]) * n[1] + double(n[2]) * n[2]);
            EXPECT_NEAR(length, 1.0, 1e-6);
            for (int k = 0; k < 3; ++k) EXPECT_NEAR(n[k], dir[k], 1e-6);
        }
    }
    // A sliver whose product squares to nothing even in double still has an area and a facing.
    for (const double thin : {1e-160, 1e-200, 1e-300}) {
        SCOPED_TRACE(thin);
        const double b[3] = {1, 0, 0}, c[3] = {1, thin, 0};
        float n[3];
        point_ops::FlatNormal(a, b, c, n);
        EXPECT_EQ(n[0], 0);
        EXPECT_EQ(n[1], 0);
        EXPECT_EQ(n[2], 1);
    }
}

TEST(NormalsTest, MeanNormalsAtSharedVertices) {
    Group g;
    const float up[3] = {0, 0, 1}, side[3] = {0, 1, 0};
    AddTri(g, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, up);
    AddTri(g, {1, 0, 0}, {0, 0, 0}, {0, 0, -1}, side);
    g.MeanNormals({0, 1});
    const Triangle& a = g.triangles[0];
    const Triangle& b = g.triangles[1];
    const float h = static_cast<float>(1 / std::sqrt(2.0));
    ExpectNormal(a.n[0], 0, h, h, "shared (0,0,0)");
    ExpectNormal(a.n[1], 0, h, h, "shared (1,0,0)");
    EXPECT_EQ(a.n[0], b.n[1]);
    EXPECT_EQ(a.n[1], b.n[0]);
    ExpectNormal(a.n[2], 0, 0, 1, "unshared keeps its own");
    ExpectNormal(b.n[2], 0, 1, 0, "unshared keeps its own");
    // Each shared vertex has a record of its own even though both are equal.
    EXPECT_NE(a.n[0], a.n[1]);
}

TEST(NormalsTest, UnlistedTrianglesNeitherCountNorChange) {
    Group g;
    const float up[3] = {0, 0, 1}, side[3] = {1, 0, 0}, down[3] = {0, 0, -1};
    AddTri(g, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, up);
    AddTri(g, {0, 0, 0}, {0, 1, 0}, {0, 0, 1}, side);
    AddTri(g, {0, 0, 0}, {-1, 0, 0}, {0, -1, 0}, down);
    g.MeanNormals({0, 1});
    const float h = static_cast<float>(1 / std::sqrt(2.0));
    ExpectNormal(g.triangles[0].n[0], h, 0, h, "listed pair only");
    for (int k = 0; k < 3; ++k) ExpectNormal(g.triangles[2].n[k], 0, 0, -1, "unlisted");
}

TEST(NormalsTest, HubSharedByMoreThan255Triangles) {
    // A fan of 300 triangles around one hub: the hub ends with one normal, the normalised sum.
    Group g;
    const int count = 300;
    double sum[3] = {0, 0, 0};
    for (int i = 0; i < count; ++i) {
        const double a0 = 2 * M_PI * i / count, a1 = 2 * M_PI * (i + 1) / count;
        const float n[3] = {static_cast<float>(0.5 * std::cos(a0)), static_cast<float>(0.5 * std::sin(a0)), 1.0f};
        sum[0] += n[0];
        sum[1] += n[1];
        sum[2] += n[2];
        AddTri(g, {0, 0, 1}, {std::cos(a0), std::sin(a0), 0}, {std::cos(a1), std::sin(a1), 0}, n);
    }
    IndexArray all;
    for (int i = 0; i < count; ++i) all.push_back(i);
    g.MeanNormals(all);
    const Normal* hub = g.triangles[0].n[0];
    for (int i = 0; i < count; ++i) ASSERT_EQ(g.triangles[i].n[0], hub) << "triangle " << i;
    const double len = std::sqrt(sum[0] * sum[0] + sum[1] * sum[1] + sum[2] * sum[2]);
    EXPECT_NEAR(hub->x, sum[0] / len, 1e-5);
    EXPECT_NEAR(hub->y, sum[1] / len, 1e-5);
    EXPECT_NEAR(hub->z, sum[2] / len, 1e-5);
    EXPECT_NEAR(Length(*hub), 1.0, 1e-6);
    // Rim vertices are shared by two neighbours and end unit length too.
    EXPECT_NEAR(Length(*g.triangles[5].n[1]), 1.0, 1e-6);
    EXPECT_EQ(g.triangles[5].n[1], g.triangles[4].n[2]);
}

TEST(NormalsTest, SmoothAllCoversEveryTriangle) {
    Group g;
    const float up[3] = {0, 0, 1}, side[3] = {0, 1, 0};
    AddTri(g, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, up);
    AddTri(g, {1, 0, 0}, {0, 0, 0}, {0, 0, -1}, side);
    g.SmoothAllNormals();
    const float h = static_cast<float>(1 / std::sqrt(2.0));
    ExpectNormal(g.triangles[1].n[0], 0, h, h, "all");
    EXPECT_EQ(g.normals.GetCount(), 4);
}

TEST(NormalsTest, FlipReversesEachKind) {
    Group g;
    AddLine(g, {0, 0, 0}, {1, 0, 0}, 0, 1, 0, 0);
    LineData d;
    d.Set(0, 0, 0, 0, 1, 0);
    d.SetColour2(0, 0, 1);
    g.AddLine(d);
    TriangleData t;
    t.SetVertex1(0, 0, 0); t.SetVertex2(1, 0, 0); t.SetVertex3(0, 1, 0);
    t.SetColour1(1, 0, 0); t.SetColour2(0, 1, 0); t.SetColour3(0, 0, 1);
    t.SetNormal1(0, 0, 1); t.SetNormal2(0, 0.6f, 0.8f); t.SetNormal3(0.6f, 0, 0.8f);
    t.SetTexCoord1(0, 0); t.SetTexCoord2(1, 0); t.SetTexCoord3(0, 1);
    g.AddTriangle(t);
    const double c[3] = {0, 0, 0}, s[3] = {1, 0, 0}, e[3] = {0, 1, 0};
    const float white[3] = {1, 1, 1};
    g.AddArc(c, s, e, 2, white, nullptr);

    const Line before = g.lines[1];
    g.Flip({1}, {0}, {}, {0});
    EXPECT_EQ(g.lines[1].v1, before.v2);
    EXPECT_EQ(g.lines[1].v2, before.v1);
    EXPECT_EQ(g.lines[1].c1, before.c2);
    EXPECT_TRUE(At(g.lines[0].v1, 0, 0, 0)) << "an unlisted line keeps its direction";

    const Triangle& tr = g.triangles[0];
    EXPECT_TRUE(At(tr.v[1], 0, 1, 0));
    EXPECT_TRUE(At(tr.v[2], 1, 0, 0));
    EXPECT_EQ(tr.c[1]->b, 1.0f);
    EXPECT_EQ(tr.c[2]->g, 1.0f);
    EXPECT_EQ(tr.t[1]->v, 1.0f);
    ExpectNormal(tr.n[0], 0, 0, -1, "corner 0");
    ExpectNormal(tr.n[1], -0.6f, 0, -0.8f, "corner 1 took corner 2's");
    ExpectNormal(tr.n[2], 0, -0.6f, -0.8f, "corner 2 took corner 1's");

    // The quarter arc now runs over the other three quarters.
    Arc& arc = g.arcs[0];
    EXPECT_TRUE(At(arc.start, 0, 1, 0));
    EXPECT_NEAR(arc.GetAngle(1), M_PI / 2, 1e-12);
    EXPECT_NEAR(arc.GetAngle(2), 2 * M_PI, 1e-12);

    g.Flip({1}, {}, {}, {0});
    EXPECT_EQ(g.lines[1].v1, before.v1);
    EXPECT_EQ(g.lines[1].c1, before.c1);
    EXPECT_TRUE(At(g.arcs[0].start, 1, 0, 0));
}

TEST(NormalsTest, FlipTogglesTextMirror) {
    FontTestScope font;
    InstallTestFont();
    Group g;
    const double at[3] = {0, 0, 0};
    const float white[3] = {1, 1, 1};
    CadText* text = g.AddText("A", at, 7, 0, 2, 0, 1, white, nullptr, "stdtext");
    const double before = text->Corners()[1].x;
    ASSERT_NE(before, 0) << "the text was laid out";
    g.Flip({}, {}, {0}, {});
    EXPECT_EQ(text->flip, 1);
    EXPECT_NE(text->Corners()[1].x, before) << "the box was rebuilt mirrored";
    g.Flip({}, {}, {0}, {});
    EXPECT_EQ(text->flip, 0);
    EXPECT_EQ(text->Corners()[1].x, before);
}

TEST(NormalsTest, FlipQuadSwapsTheDiagonal) {
    Group g;
    const P A{0, 0, 0}, B{1, 1, 0}, C{0, 1, 0}, D{1, 0, 0};
    AddTri(g, A, B, C);
    AddTri(g, B, A, D);
    EXPECT_EQ(g.FlipQuad({0, 1}), 0);
    const Triangle& s = g.triangles[0];
    const Triangle& r = g.triangles[1];
    EXPECT_TRUE(At(s.v[0], 0, 0, 0) && At(s.v[1], 1, 0, 0) && At(s.v[2], 0, 1, 0)) << "S = (A, D, C)";
    EXPECT_TRUE(At(r.v[0], 1, 1, 0) && At(r.v[1], 0, 1, 0) && At(r.v[2], 1, 0, 0)) << "R = (B, C, D)";
    // Both keep their facing: counter-clockwise in XY as before.
    EXPECT_GT(TwiceAreaXY(s), 0);
    EXPECT_GT(TwiceAreaXY(r), 0);
    // Corner data travels with the vertex: D's texture coordinate came from R's corner 2.
    EXPECT_EQ(s.t[1]->u, 0.0f);
    EXPECT_EQ(s.t[1]->v, 1.0f);
}

TEST(NormalsTest, FlipQuadRefusesTrianglesWithoutCommonEdge) {
    Group g;
    AddTri(g, {0, 0, 0}, {1, 0, 0}, {0, 1, 0});
    AddTri(g, {0, 0, 0}, {-1, 0, 0}, {0, -1, 0});
    const Triangle before0 = g.triangles[0], before1 = g.triangles[1];
    EXPECT_EQ(g.FlipQuad({0, 1}), -1);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(g.triangles[0].v[k], before0.v[k]);
        EXPECT_EQ(g.triangles[1].v[k], before1.v[k]);
    }
}

}  // namespace
