// Turning a profile line about an axis: the surface between its positions, the lines left at
// the inner positions, smooth normals and the diagonal counter.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "kernel_fixture.h"

using namespace kernel_fixture;

namespace {

const double kOrigin[3] = {0, 0, 0};

TEST(RevolveTest, CylinderOfEightSteps) {
    Group g;
    AddLine(g, {1, 0, 0}, {1, 0, 1}, 0, 0.5f, 0.5f, 0.5f);
    Line& profile = g.lines[0];
    Vertex* p1 = profile.v1;
    Vertex* p2 = profile.v2;
    int counter = 0;
    g.Revolve(profile, kOrigin, 8, 360, &counter, 2);
    EXPECT_EQ(g.triangles.GetCount(), 16);
    EXPECT_EQ(g.lines.GetCount(), 8) << "the profile and 7 inner positions";
    EXPECT_EQ(counter, 8);
    EXPECT_EQ(g.iv.GetCount(), 16) << "no vertex of the removed end positions is left behind";
    // The inner lines stand at 45-degree steps.
    for (int k = 1; k < 8; ++k) {
        const Vertex* v = g.lines[k].v1;
        EXPECT_NEAR(std::atan2(v->y, v->x), std::remainder(k * M_PI / 4, 2 * M_PI), 1e-12) << k;
        EXPECT_EQ(v->z, 0.0);
        EXPECT_EQ(g.lines[k].v2->z, 1.0);
    }
    // The last step closes onto the profile's own records.
    int usesOfProfile = 0;
    for (const Triangle& t : g.triangles) {
        // The face normal of the winding; the corner normals lie on its side.
        const double ax = t.v[1]->x - t.v[0]->x, ay = t.v[1]->y - t.v[0]->y, az = t.v[1]->z - t.v[0]->z;
        const double bx = t.v[2]->x - t.v[0]->x, by = t.v[2]->y - t.v[0]->y, bz = t.v[2]->z - t.v[0]->z;
        const double fx = ay * bz - az * by, fy = az * bx - ax * bz;
        for (int k = 0; k < 3; ++k) {
            usesOfProfile += (t.v[k] == p1 || t.v[k] == p2);
            const Normal& n = *t.n[k];
            EXPECT_NEAR(Length(n), 1.0, 1e-6);
            EXPECT_EQ(n.z, 0.0f) << "horizontal";
            // Smooth: the normal runs along the radius through its own vertex.
            const double r = std::hypot(t.v[k]->x, t.v[k]->y);
            EXPECT_NEAR(std::fabs(n.x * t.v[k]->x / r + n.y * t.v[k]->y / r), 1.0, 1e-6);
            EXPECT_GT(n.x * fx + n.y * fy, 0);
            EXPECT_EQ(t.texture, 0);
            EXPECT_EQ(t.c[k]->r, 0.5f);
        }
    }
    EXPECT_EQ(usesOfProfile, 6) << "the first and the last quad each put three corners on it";
}

TEST(RevolveTest, ProfileKeepingOneCoordinateIsNotOnTheAxis) {
    // Turned by 90 degrees, (1, -1) becomes (1, 1): the x coordinate stays although the point is
    // far from the axis. Every step must still be a quad with horizontal normals.
    Group g;
    AddLine(g, {1, -1, 0}, {1, -1, 1});
    int counter = 0;
    g.Revolve(g.lines[0], kOrigin, 4, 360, &counter, 2);
    EXPECT_EQ(g.triangles.GetCount(), 8);
    for (const Triangle& t : g.triangles)
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(t.n[k]->z, 0.0f);
            EXPECT_NEAR(Length(*t.n[k]), 1.0, 1e-6);
        }
    // Quarter turns use the exact triples: the inner positions carry no rounding.
    EXPECT_TRUE(At(g.lines[1].v1, 1, 1, 0));
    EXPECT_TRUE(At(g.lines[2].v1, -1, 1, 0));
    EXPECT_TRUE(At(g.lines[3].v1, -1, -1, 0));
}

TEST(RevolveTest, CountsBelowOneAddNothing) {
    for (double n : {0.0, 0.5, -1.0, std::numeric_limits<double>::quiet_NaN()}) {
        Group g;
        AddLine(g, {1, 0, 0}, {1, 0, 1});
        AddLine(g, {3, 0, 0}, {4, 0, 0});
        int counter = 5;
        g.Revolve(g.lines[0], kOrigin, n, 360, &counter, 2);
        EXPECT_EQ(g.lines.GetCount(), 2) << n;
        EXPECT_EQ(g.iv.GetCount(), 4) << n;
        EXPECT_EQ(g.triangles.GetCount(), 0) << n;
        EXPECT_EQ(counter, 5) << n;
    }
}

TEST(RevolveTest, CountIsTruncated) {
    Group a, b;
    AddLine(a, {1, 0, 0}, {1, 0, 1});
    AddLine(b, {1, 0, 0}, {1, 0, 1});
    int ca = 0, cb = 0;
    a.Revolve(a.lines[0], kOrigin, 6.9, 360, &ca, 2);
    b.Revolve(b.lines[0], kOrigin, 6, 360, &cb, 2);
    EXPECT_EQ(a.triangles.GetCount(), b.triangles.GetCount());
    EXPECT_EQ(a.lines.GetCount(), b.lines.GetCount());
    EXPECT_EQ(ca, cb);
}

TEST(RevolveTest, ConeAboutItsTip) {
    // First end on the Y axis: one triangle per step, the tip shared by every position.
    Group g;
    AddLine(g, {0, 2, 0}, {1, 0, 0});
    int counter = 0;
    g.Revolve(g.lines[0], kOrigin, 6, 360, &counter, 1);
    EXPECT_EQ(g.triangles.GetCount(), 6);
    EXPECT_EQ(counter, 0) << "no quad was built";
    const Vertex* tip = g.lines[0].v1;
    for (int i = 0; i < g.lines.GetCount(); ++i) EXPECT_EQ(g.lines[i].v1, tip);
    for (const Triangle& t : g.triangles) {
        EXPECT_EQ(t.v[0], tip);
        EXPECT_TRUE(t.n[0]->x == 0 && t.n[0]->y == 1 && t.n[0]->z == 0) << "the axis direction";
        EXPECT_TRUE(t.t[0]->u == 0.5f && t.t[0]->v == 1.0f);
        EXPECT_EQ(t.t[1]->v, 0.0f);
        EXPECT_NEAR(Length(*t.n[1]), 1.0, 1e-6);
    }
}

TEST(RevolveTest, SecondEndOnTheAxis) {
    Group g;
    AddLine(g, {1, 0, 0}, {0, 0, 3});
    int counter = 0;
    g.Revolve(g.lines[0], kOrigin, 4, 360, &counter, 2);
    EXPECT_EQ(g.triangles.GetCount(), 4);
    for (const Triangle& t : g.triangles) {
        EXPECT_TRUE(At(t.v[0], 0, 0, 3));
        EXPECT_TRUE(t.n[0]->x == 0 && t.n[0]->y == 0 && t.n[0]->z == -1) << "the reversed axis";
        EXPECT_TRUE(t.t[0]->u == 0.5f && t.t[0]->v == 1.0f);
    }
}

TEST(RevolveTest, OpenSweepLeavesNoLineAlongItsEnd) {
    Group g;
    AddLine(g, {2, 0, 0}, {2, 0, 1});
    int counter = 0;
    g.Revolve(g.lines[0], kOrigin, 2, 90, &counter, 2);
    EXPECT_EQ(g.triangles.GetCount(), 4);
    ASSERT_EQ(g.lines.GetCount(), 2) << "the profile and the 45-degree position";
    const Vertex* mid = g.lines[1].v1;
    EXPECT_NEAR(mid->x, std::sqrt(2.0), 1e-12);
    EXPECT_NEAR(mid->y, std::sqrt(2.0), 1e-12);
    // The open end at 90 degrees is exact and still carries triangles.
    const Vertex* end = g.iv.Find(Vertex{0, 2, 0});
    ASSERT_NE(end, nullptr);
    int uses = 0;
    for (const Triangle& t : g.triangles)
        for (const Vertex* v : t.v) uses += v == end;
    EXPECT_GT(uses, 0);
    EXPECT_EQ(g.iv.GetCount(), 6);
}

TEST(RevolveTest, DiagonalCounterCarriesOver) {
    // The counter is read at the start, advanced by each quad and written back, so a second
    // profile continues where the first stopped.
    Group g;
    AddLine(g, {1, 0, 0}, {1, 0, 1});
    AddLine(g, {1, 0, 1}, {1, 0, 2});
    int counter = 0;
    g.Revolve(g.lines[0], kOrigin, 3, 360, &counter, 2);
    EXPECT_EQ(counter, 3);
    g.Revolve(g.lines[1], kOrigin, 3, 360, &counter, 2);
    EXPECT_EQ(counter, 6);
    ASSERT_EQ(g.triangles.GetCount(), 12);
    // Each quad's first triangle is (A1, A2, B1) for an even counter, (A1, A2, B2) for an odd.
    const struct {
        int triangle;
        double z;
    } firsts[] = {{0, 0.0}, {2, 1.0}, {4, 0.0}, {6, 2.0}, {8, 1.0}, {10, 2.0}};
    for (const auto& f : firsts) EXPECT_EQ(g.triangles[f.triangle].v[2]->z, f.z) << "triangle " << f.triangle;
}

}  // namespace
