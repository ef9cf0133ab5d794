// Wrap texture through the engine: the start edge, the layout across shared vertices, options and
// the faults of degenerate input; the sweep equals the one that restarts at the first position.
#include <algorithm>
#include <cmath>
#include <set>

#include "command_fixture.h"

namespace {

// Drives wraptex through CommandTest and compares the engine's layout with the restarting
// reference sweep below.
class WrapTest : public CommandTest {
protected:
    // Picks the triangle as the view does: a click on a selected one takes it off the list.
    void Pick(int triangle) {
        // The pick carries the triangle index and whether the click selected it.
        SelData pick;
        pick.kind = 2;
        pick.index = triangle;
        auto& list = Document.SelectedTriangles;
        auto at = std::find(list.begin(), list.end(), triangle);
        if (at != list.end()) {
            list.erase(at);
            pick.selected = 0;
        } else {
            list.push_back(triangle);
            pick.selected = 1;
        }
        Engine->SetSelData(pick, "setSelData");
    }
    // Corners not yet mapped: a record no layout makes. A corner on the record (0, 0) would count
    // as laid out from the start.
    static void Unmapped(Group& g) {
        // Every corner points at one shared (-1,-1) record, so a corner the layout never reaches
        // reads -1 afterwards.
        TexCoord* none = g.AddTexCoord(-1.0f, -1.0f);
        for (Triangle& t : g.triangles) t.t[0] = t.t[1] = t.t[2] = none;
        g.PurgeTexCoords();
    }
    // Float records are compared within a tolerance, 1e-6 unless given.
    void ExpectUV(int triangle, int corner, double u, double v, double tolerance = 1e-6) {
        const TexCoord& t = *Drawing.triangles[triangle].t[corner];
        EXPECT_NEAR(t.u, u, tolerance) << triangle << "." << corner;
        EXPECT_NEAR(t.v, v, tolerance) << triangle << "." << corner;
    }
};

TEST_F(WrapTest, StartEdgeAndTheNextTriangle) {
    struct Case {
        const char* name;
        std::vector<const char*> options;
        std::vector<double> corners;
        double uv[3][2];
    };
    // Scale 1 maps the start edge, v0 to v1 of length 2, to (0,0)-(1,0), so the factor is 1/2 and
    // the third corner, 1 across the edge, lands at (0,0.5); rotation 90 turns the edge to (0,1)
    // and that corner to (-0.5,0); the rising edge of length 3 at scale 3 gives factor 1.
    const Case cases[] = {
        {"scale 1", {}, {0, 0, 0, 2, 0, 0, 0, 1, 0}, {{0, 0}, {1, 0}, {0, 0.5}}},
        {"rotation 90", {"r", "90"}, {0, 0, 0, 2, 0, 0, 0, 1, 0}, {{0, 0}, {0, 1}, {-0.5, 0}}},
        {"rising edge", {"s", "3"}, {0, 0, 0, 0, 0, 3, 1, 0, 0}, {{0, 0}, {3, 0}, {0, 1}}},
    };
    for (const Case& c : cases) {
        Drawing.Clear();
        Document.SelectedTriangles.clear();
        // Scale and rotation persist in the engine between runs, so each case resets them.
        Engine->WrapTexScale = 1;
        Engine->WrapTexRotation = 0;
        const std::vector<double>& p = c.corners;
        Triangle3({p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8]});
        Unmapped(Drawing);
        Type("wraptex");
        for (const char* option : c.options) Type(option);
        // Options are typed before the pick, and the pick of the start triangle ends the command.
        Pick(0);
        EXPECT_FALSE(Engine->IsRunning()) << c.name;
        for (int k = 0; k < 3; ++k) ExpectUV(0, k, c.uv[k][0], c.uv[k][1]);
        // The start triangle stays selected.
        EXPECT_EQ(Document.SelectedTriangles, IndexArray{0}) << c.name;
    }
}

// Triangle 1 shares (2,0,0) and (0,1,0) with triangle 0 and takes their (1,0) and (0,0.5); its
// free corner (2,1,0) unfolds to (1,0.5). Triangle 2 touches neither, so its own (0.25,0.25) and
// the -1 elsewhere stay.
TEST_F(WrapTest, SharedEdgeUnfoldsOnTheFarSideAndUnconnectedStay) {
    Triangle3({0, 0, 0, 2, 0, 0, 0, 1, 0});
    Triangle3({2, 0, 0, 2, 1, 0, 0, 1, 0});
    Triangle3({9, 9, 0, 10, 9, 0, 9, 10, 0});
    Unmapped(Drawing);
    Drawing.triangles[2].t[0] = Drawing.AddTexCoord(0.25f, 0.25f);
    Type("wraptex");
    EXPECT_EQ(Events.Prompt(), "Warp texture [Scale<1.000000>/Rotation<0.000000>] select start triangle:");
    Pick(0);
    ExpectUV(1, 0, 1, 0);
    ExpectUV(1, 1, 1, 0.5);
    ExpectUV(1, 2, 0, 0.5);
    ExpectUV(2, 0, 0.25, 0.25);
    ExpectUV(2, 1, -1, -1);
}

TEST_F(WrapTest, DegenerateInput) {
    Triangle3({0, 0, 0, 0, 0, 0, 0, 1, 0});
    Unmapped(Drawing);
    TypeAll({"wp", "s"});
    // Zero, a number too small and one beyond a float's range are each rejected as scales.
    for (const char* bad : {"0", "1e-50", "1e39"}) {
        Events.Log.clear();
        Type(bad);
        EXPECT_EQ(Events.LastHistory(), "Data reject") << bad;
    }
    // A point gets its own message rather than Data reject.
    Type("1,2");
    EXPECT_EQ(Events.LastHistory(), "Only numeric values are accepted");
    Type("2");
    EXPECT_EQ(Engine->WrapTexScale, 2);
    // A pick of something else, or of a position outside the table, is ignored.
    SelData line;
    line.kind = 1;
    Engine->SetSelData(line, "setSelData");
    SelData outside;
    outside.kind = 2;
    outside.index = 7;
    Engine->SetSelData(outside, "setSelData");
    EXPECT_TRUE(Engine->IsRunning());
    // The start triangle's first two corners coincide, so its edge has zero length: the error
    // leaves every corner at -1 and adds no record beyond the shared one.
    Pick(0);
    EXPECT_EQ(Events.LastHistory(), "**Error** start edge of zero length");
    ExpectUV(0, 1, -1, -1);
    EXPECT_EQ(Drawing.texCoords.GetCount(), 1);

    // A flat triangle in the sweep is skipped; nothing becomes NaN.
    Drawing.Clear();
    Document.SelectedTriangles.clear();
    Triangle3({0, 0, 0, 1, 0, 0, 0, 1, 0});
    Triangle3({1, 0, 0, 2, 0, 0, 0, 1, 0});
    // Two corners at (1,0,0) make this triangle flat; corner 0 takes the (1,0) laid for that
    // point, but its layout is skipped, so corner 2 stays -1.
    Triangle3({1, 0, 0, 1, 0, 0, 5, 5, 0});
    Unmapped(Drawing);
    Engine->WrapTexScale = 1;
    Type("wraptex");
    Pick(0);
    for (int t = 0; t < 3; ++t)
        for (int k = 0; k < 3; ++k) {
            EXPECT_TRUE(std::isfinite(Drawing.triangles[t].t[k]->u)) << t << "." << k;
            EXPECT_TRUE(std::isfinite(Drawing.triangles[t].t[k]->v)) << t << "." << k;
        }
    // The start edge (0,0,0)-(1,0,0) of length 1 at scale 1 maps one unit to one, so (2,0,0) in
    // triangle 1 lands at (2,0).
    ExpectUV(1, 1, 2, 0);
    ExpectUV(2, 0, 1, 0);
    ExpectUV(2, 2, -1, -1);
}

// The sweep as first written: after every layout it starts again at position 0.
void LiteralSweep(Group& g, const IndexArray& list, double scale, double rotation) {
    // Only records this sweep creates count as laid; the shared -1 record never does.
    std::set<const TexCoord*> marked;
    auto tri = [&](size_t p) -> Triangle& { return g.triangles[list[p]]; };
    // The last listed triangle is the start; its edge v0 to v1 maps to (0,0) and scale times (cos,
    // sin) of the rotation, and factor turns model length into texture length.
    Triangle& start = tri(list.size() - 1);
    const double ex = start.v[1]->x - start.v[0]->x, ey = start.v[1]->y - start.v[0]->y,
                 ez = start.v[1]->z - start.v[0]->z;
    const float s = static_cast<float>(scale);
    const float rho = static_cast<float>(rotation * M_PI / 180.0);
    const double factor = s / std::sqrt(ex * ex + ey * ey + ez * ez);
    start.t[0] = g.AddTexCoord(0.0f, 0.0f);
    start.t[1] = g.AddTexCoord(static_cast<float>(s * std::cos(rho)), static_cast<float>(s * std::sin(rho)));
    marked.insert(start.t[0]);
    marked.insert(start.t[1]);
    std::set<size_t> skipped;
    // i starts at the start triangle, which has exactly its two edge corners laid, so its third
    // corner is placed first; the loop ends when a pass finds no ready triangle.
    for (size_t i = list.size() - 1; i < list.size();) {
        Triangle& t = tri(i);
        int laid = 0, k = -1;
        for (int c = 0; c < 3; ++c) {
            if (marked.count(t.t[c])) ++laid;
            else k = c;
        }
        // Triangles with fewer or all three corners laid, or already found flat, are passed over.
        if (laid != 2 || skipped.count(i)) {
            ++i;
            continue;
        }
        // ia and ib follow k round the triangle, so the laid edge runs from corner k+1 to corner
        // k+2.
        const int ia = (k + 1) % 3, ib = (k + 2) % 3;
        const Vertex &a = *t.v[ia], &b = *t.v[ib], &c = *t.v[k];
        const double e[3] = {b.x - a.x, b.y - a.y, b.z - a.z};
        const double w[3] = {c.x - a.x, c.y - a.y, c.z - a.z};
        const double edge = std::sqrt(e[0] * e[0] + e[1] * e[1] + e[2] * e[2]);
        const double du = static_cast<double>(t.t[ib]->u) - t.t[ia]->u;
        const double dv = static_cast<double>(t.t[ib]->v) - t.t[ia]->v;
        const double m = std::sqrt(du * du + dv * dv);
        // A zero edge in the model or in texture space would divide by zero; such a triangle is
        // marked and never tried again.
        if (edge == 0 || m == 0) {
            skipped.insert(i);
            ++i;
            continue;
        }
        // along is the third corner's distance along the edge and across its distance from the
        // edge's line, never negative, so the new corner always lies left of the mapped edge: for
        // the start case with along 0, across 1, du 1, dv 0, m 1 and factor 1/2, it gives (0,
        // 0.5).
        const double along = (e[0] * w[0] + e[1] * w[1] + e[2] * w[2]) / edge;
        const double x[3] = {e[1] * w[2] - e[2] * w[1], e[2] * w[0] - e[0] * w[2], e[0] * w[1] - e[1] * w[0]};
        const double across = std::sqrt(x[0] * x[0] + x[1] * x[1] + x[2] * x[2]) / edge;
        t.t[k] = g.AddTexCoord(static_cast<float>(t.t[ia]->u + factor * (along * du - across * dv) / m),
                               static_cast<float>(t.t[ia]->v + factor * (along * dv + across * du) / m));
        marked.insert(t.t[k]);
        // Every listed corner on the same Vertex object as one of these three takes its record
        // unless it already has a laid one; vertices match by pointer, not by position.
        for (int corner = 0; corner < 3; ++corner)
            for (size_t q = 0; q < list.size(); ++q)
                for (int j = 0; j < 3; ++j)
                    if (tri(q).v[j] == t.v[corner] && !marked.count(tri(q).t[j])) tri(q).t[j] = t.t[corner];
        // Restarting at the front means the earliest listed triangle that has become ready is
        // always laid next.
        i = 0;
    }
    g.PurgeTexCoords();
}

TEST_F(WrapTest, SweepOrderEqualsTheRestartingSweep) {
    // A 6 x 6 grid of cells on a bumpy sheet, two triangles a cell, listed in a scrambled order
    // and with alternating diagonals so that the order of layout shows in the result.
    Group literal;
    std::vector<int> order;
    // 29 and 72 share no factor, so i * 29 mod 72 lists each cell number once, scrambled.
    for (int i = 0; i < 72; ++i) order.push_back((i * 29) % 72);
    for (Group* g : {&Drawing, &literal}) {
        // Heights from 0 to 0.4 in steps of 0.1 keep the sheet off a single plane.
        auto z = [](int x, int y) { return 0.1 * ((x * 7 + y * 3) % 5); };
        for (int cell : order) {
            // The cell number gives column (cell/2)%6, row cell/12 and which half; the diagonal
            // flips on alternate cells.
            const int cx = (cell / 2) % 6, cy = cell / 12, half = cell % 2;
            const bool flip = (cx + cy) % 2 == 1;
            int p[3][2];
            if (!flip) {
                if (half == 0) p[0][0] = cx, p[0][1] = cy, p[1][0] = cx + 1, p[1][1] = cy, p[2][0] = cx + 1, p[2][1] = cy + 1;
                else p[0][0] = cx, p[0][1] = cy, p[1][0] = cx + 1, p[1][1] = cy + 1, p[2][0] = cx, p[2][1] = cy + 1;
            } else {
                if (half == 0) p[0][0] = cx, p[0][1] = cy, p[1][0] = cx + 1, p[1][1] = cy, p[2][0] = cx, p[2][1] = cy + 1;
                else p[0][0] = cx + 1, p[0][1] = cy, p[1][0] = cx + 1, p[1][1] = cy + 1, p[2][0] = cx, p[2][1] = cy + 1;
            }
            TriangleData data;
            data.SetVertex1(p[0][0], p[0][1], z(p[0][0], p[0][1]));
            data.SetVertex2(p[1][0], p[1][1], z(p[1][0], p[1][1]));
            data.SetVertex3(p[2][0], p[2][1], z(p[2][0], p[2][1]));
            g->AddTriangle(data);
        }
    }
    Unmapped(Drawing);
    Unmapped(literal);
    IndexArray list;
    for (int i = 0; i < 72; ++i) list.push_back(i);
    // The swap puts triangle 20 at the last position, 71, which LiteralSweep takes as its start
    // and WrapTexture is given.
    std::swap(list[20], list.back());
    LiteralSweep(literal, list, 1.5, 30);
    EXPECT_EQ(Drawing.WrapTexture(list, 71, 1.5, 30), 0);
    int moved = 0;
    for (int t = 0; t < 72; ++t)
        for (int k = 0; k < 3; ++k) {
            // Exact float equality: each corner must be laid from the same edge in the same order
            // in both sweeps.
            EXPECT_EQ(Drawing.triangles[t].t[k]->u, literal.triangles[t].t[k]->u) << t << "." << k;
            EXPECT_EQ(Drawing.triangles[t].t[k]->v, literal.triangles[t].t[k]->v) << t << "." << k;
            moved += Drawing.triangles[t].t[k]->u != -1.0f;
        }
    // More than 150 of the 216 corners left -1, so the comparison is not between two unmapped
    // sheets.
    EXPECT_GT(moved, 150);
}

}  // namespace
