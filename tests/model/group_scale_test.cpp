// Pooling at scale: a large shared-corner mesh, agreement with a plain sorted-insertion pool on a
// random soup, and deleting every other line of a large table.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "model/group.h"
#include "model/line_data.h"
#include "model/triangle_data.h"

namespace {

// The reference pool: a sorted table filled by binary search with a comparator called as
// (new record, table record) that flags an equal record instead of answering 0, then takes the
// new record out again by a second search; colours and uvs by a scan from the front.
struct RefVertex {
    double x, y, z;
    int duplicate = 0;
};
struct RefNormal {
    float x, y, z;
    int duplicate = 0;
};
struct RefColour {
    float r, g, b;
};
struct RefUv {
    float u, v;
};

// Sorted pool by x, then y, then z; the table owns its records and frees them on destruction.
template <typename R>
struct RefSorted {
    std::vector<R*> table;
    // The equal table record met by the last comparison that flagged a duplicate; Add returns it.
    R* lastDuplicate = nullptr;
    ~RefSorted() {
        for (R* r : table) delete r;
    }
    // Uses plain < and >, so -0.0 and 0.0 compare equal. On equal coordinates it returns 0 only
    // for the same pointer. Otherwise it flags a, remembers b and orders the two by address, so
    // the search goes on and ends at an insertion point.
    int Compare(R* a, R* b) {
        if (a->x > b->x) return 1;
        if (a->x < b->x) return -1;
        if (a->y > b->y) return 1;
        if (a->y < b->y) return -1;
        if (a->z > b->z) return 1;
        if (a->z < b->z) return -1;
        if (a == b) return 0;
        a->duplicate = 1;
        lastDuplicate = b;
        return std::less<R*>()(b, a) ? 1 : -1;
    }
    // Returns the matching position only when rec itself is in the table; otherwise it returns the
    // first position whose record sorts after rec.
    size_t Search(R* rec, bool* found) {
        size_t lo = 0, hi = table.size();
        *found = false;
        while (lo < hi) {
            const size_t mid = (lo + hi) / 2;
            const int c = Compare(rec, table[mid]);
            if (c < 0) {
                hi = mid;
            } else if (c > 0) {
                lo = mid + 1;
            } else {
                *found = true;
                return mid;
            }
        }
        return lo;
    }
    // The new copy is inserted at its sorted place. If no comparison met an equal record, it
    // stays. Otherwise a second search finds the copy by its own pointer, erases it and returns
    // the equal record already pooled. Example: adding (1,0,0) twice inserts the second copy
    // beside the first, finds it again, removes it and returns the first.
    R* Add(R value) {
        R* rec = new R(value);
        rec->duplicate = 0;
        bool found;
        table.insert(table.begin() + static_cast<std::ptrdiff_t>(Search(rec, &found)), rec);
        if (rec->duplicate == 0) return rec;
        const size_t own = Search(rec, &found);
        table.erase(table.begin() + static_cast<std::ptrdiff_t>(own));
        delete rec;
        return lastDuplicate;
    }
    // Linear scan by pointer; returns -1 when the record is not in the table.
    int IndexOf(const R* rec) const {
        for (size_t i = 0; i < table.size(); ++i)
            if (table[i] == rec) return static_cast<int>(i);
        return -1;
    }
};

// Returns the first equal entry's position, else appends, so entries keep first-seen order.
template <typename R, typename Eq>
int RefScanAdd(std::vector<R>& table, const R& value, Eq equal) {
    for (size_t i = 0; i < table.size(); ++i)
        if (equal(table[i], value)) return static_cast<int>(i);
    table.push_back(value);
    return static_cast<int>(table.size()) - 1;
}

}  // namespace

// A 707 by 707 cell grid has 708 × 708 = 501264 points, and each point has its own position and
// uv. Sharing must bring both pools down to exactly that count.
TEST(GroupScaleTest, HeightFieldSharesItsCorners) {
    const int cells = 707;
    const int side = cells + 1;
    std::vector<double> height(static_cast<size_t>(side * side));
    for (int j = 0; j < side; ++j)
        for (int i = 0; i < side; ++i)
            height[static_cast<size_t>(j * side + i)] = std::sin(i * 0.05) * std::cos(j * 0.07);
    auto corner = [&](TriangleData& t, int k, int i, int j) {
        const double z = height[static_cast<size_t>(j * side + i)];
        // No colour is set on any corner, so all corners share the single default colour checked
        // below.
        const float n[3] = {static_cast<float>(-std::cos(i * 0.05)), static_cast<float>(std::sin(j * 0.07)), 1.0f};
        const float uv[2] = {static_cast<float>(i) / cells, static_cast<float>(j) / cells};
        const double p[3] = {static_cast<double>(i), static_cast<double>(j), z};
        if (k == 0) { t.SetVertex1(p); t.SetNormal1(n); t.SetTexCoord1(uv); }
        if (k == 1) { t.SetVertex2(p); t.SetNormal2(n); t.SetTexCoord2(uv); }
        if (k == 2) { t.SetVertex3(p); t.SetNormal3(n); t.SetTexCoord3(uv); }
    };
    Group g;
    TriangleData t;
    // Cell (i,j) is split along its diagonal: (i,j)(i+1,j)(i+1,j+1), then (i,j)(i+1,j+1)(i,j+1).
    for (int j = 0; j < cells; ++j)
        for (int i = 0; i < cells; ++i) {
            corner(t, 0, i, j);
            corner(t, 1, i + 1, j);
            corner(t, 2, i + 1, j + 1);
            g.AddTriangle(t);
            corner(t, 0, i, j);
            corner(t, 1, i + 1, j + 1);
            corner(t, 2, i, j + 1);
            g.AddTriangle(t);
        }
    EXPECT_EQ(g.triangles.GetCount(), 2 * cells * cells);
    EXPECT_EQ(g.iv.GetCount(), 501264);
    EXPECT_EQ(g.texCoords.GetCount(), 501264);
    EXPECT_EQ(g.colours.GetCount(), 1);
    // Every corner of one grid point is the same record, found at its sorted place.
    const Triangle& a = g.triangles[0];
    const Triangle& b = g.triangles[1];
    // Both triangles of cell (0,0) start at (0,0), and (1,1) is the first's third corner and the
    // second's second.
    EXPECT_EQ(a.v[0], b.v[0]);
    EXPECT_EQ(a.v[2], b.v[1]);
    EXPECT_EQ(a.t[2], b.t[1]);
    EXPECT_EQ(a.n[0], b.n[0]);
    EXPECT_EQ(g.iv.Index(a.v[0]), 0);  // (0, 0): first by x, then y
    // Points with x=0 come first, ordered by y, and the heights never break a tie because x and y
    // already differ.
    EXPECT_EQ(g.iv.Index(g.triangles[1].v[2]), 1);  // (0, 1)
}

TEST(GroupScaleTest, RandomSoupMatchesThePlainSortedPool) {
    std::mt19937 rng(12345);
    // Few distinct values, so that most corners repeat; -0.0 beside 0.0.
    const double coords[] = {0.0, -0.0, 1.0, -2.5, 1e-9, 3.0, 7.25};
    // With five choices per component, colours, normals and uvs repeat often, which tests the
    // lookups of existing records.
    const float comps[] = {0.0f, -0.0f, 0.5f, 1.0f, 0.25f};
    std::uniform_int_distribution<int> pickC(0, 6), pickF(0, 4);

    Group g;
    RefSorted<RefVertex> refV;
    RefSorted<RefNormal> refN;
    std::vector<RefColour> refC;
    std::vector<RefUv> refT;
    struct RefTriangle {
        const RefVertex* v[3];
        const RefNormal* n[3];
        int c[3], t[3];
    };
    std::vector<RefTriangle> refTris;
    auto eqC = [](const RefColour& a, const RefColour& b) { return a.r == b.r && a.g == b.g && a.b == b.b; };
    auto eqT = [](const RefUv& a, const RefUv& b) { return a.u == b.u && a.v == b.v; };

    for (int k = 0; k < 5000; ++k) {
        double p[3][3];
        float c[3][3], n[3][3], uv[3][2];
        for (int i = 0; i < 3; ++i) {
            for (int a = 0; a < 3; ++a) p[i][a] = coords[pickC(rng)];
            for (int a = 0; a < 3; ++a) c[i][a] = comps[pickF(rng)];
            for (int a = 0; a < 3; ++a) n[i][a] = comps[pickF(rng)];
            for (int a = 0; a < 2; ++a) uv[i][a] = comps[pickF(rng)];
        }
        TriangleData t;
        t.SetVertex1(p[0]); t.SetVertex2(p[1]); t.SetVertex3(p[2]);
        t.SetColour1(c[0]); t.SetColour2(c[1]); t.SetColour3(c[2]);
        t.SetNormal1(n[0]); t.SetNormal2(n[1]); t.SetNormal3(n[2]);
        t.SetTexCoord1(uv[0]); t.SetTexCoord2(uv[1]); t.SetTexCoord3(uv[2]);
        g.AddTriangle(t);

        RefTriangle r;
        for (int i = 0; i < 3; ++i) r.v[i] = refV.Add(RefVertex{p[i][0], p[i][1], p[i][2]});
        for (int i = 0; i < 3; ++i) r.c[i] = RefScanAdd(refC, RefColour{c[i][0], c[i][1], c[i][2]}, eqC);
        for (int i = 0; i < 3; ++i) r.n[i] = refN.Add(RefNormal{n[i][0], n[i][1], n[i][2]});
        for (int i = 0; i < 3; ++i) r.t[i] = RefScanAdd(refT, RefUv{uv[i][0], uv[i][1]}, eqT);
        refTris.push_back(r);
    }
    // Index fields are written here so the comparisons below can read them.
    g.Renumber(0xFF);

    // Equal and of the same sign, so a record pooled for a zero must keep the sign of the first
    // zero added, as the reference does.
    auto sameBits = [](double a, double b) { return std::signbit(a) == std::signbit(b) && a == b; };
    ASSERT_EQ(g.iv.GetCount(), static_cast<int>(refV.table.size()));
    for (int i = 0; i < g.iv.GetCount(); ++i) {
        const RefVertex& r = *refV.table[static_cast<size_t>(i)];
        EXPECT_TRUE(sameBits(g.iv[i].x, r.x) && sameBits(g.iv[i].y, r.y) && sameBits(g.iv[i].z, r.z)) << i;
    }
    ASSERT_EQ(g.normals.GetCount(), static_cast<int>(refN.table.size()));
    for (int i = 0; i < g.normals.GetCount(); ++i) {
        const RefNormal& r = *refN.table[static_cast<size_t>(i)];
        EXPECT_TRUE(sameBits(g.normals[i].x, r.x) && sameBits(g.normals[i].y, r.y) &&
                    sameBits(g.normals[i].z, r.z)) << i;
    }
    ASSERT_EQ(g.colours.GetCount(), static_cast<int>(refC.size()));
    // Colours and uvs must appear in first-seen order, as RefScanAdd builds them.
    for (int i = 0; i < g.colours.GetCount(); ++i) EXPECT_TRUE(eqC(refC[static_cast<size_t>(i)],
        RefColour{g.colours[i].r, g.colours[i].g, g.colours[i].b})) << i;
    ASSERT_EQ(g.texCoords.GetCount(), static_cast<int>(refT.size()));
    for (int i = 0; i < g.texCoords.GetCount(); ++i)
        EXPECT_TRUE(eqT(refT[static_cast<size_t>(i)], RefUv{g.texCoords[i].u, g.texCoords[i].v})) << i;

    ASSERT_EQ(g.triangles.GetCount(), 5000);
    // Differences are summed so that a bad pool gives one failure instead of up to 60000.
    int mismatches = 0;
    for (int k = 0; k < 5000; ++k) {
        const Triangle& t = g.triangles[k];
        const RefTriangle& r = refTris[static_cast<size_t>(k)];
        EXPECT_EQ(t.index, k);
        for (int i = 0; i < 3; ++i) {
            mismatches += t.v[i]->index != refV.IndexOf(r.v[i]);
            mismatches += t.n[i]->index != refN.IndexOf(r.n[i]);
            mismatches += t.c[i]->index != r.c[i];
            mismatches += t.t[i]->index != r.t[i];
        }
    }
    EXPECT_EQ(mismatches, 0);
}

// Each line has its own two ends, (i,0) and (i,1), so the 200000 lines start with 400000 vertices.
TEST(GroupScaleTest, DeletingEveryOtherLineKeepsOrder) {
    const int n = 200000;
    Group g;
    LineData d;
    for (int i = 0; i < n; ++i) {
        d.Set(i, 0, 0, i, 1, 0);
        // Snap lines sit at 1, 1001, 2001 and so on, all odd positions, 200 in all.
        d.snap = i % 1000 == 1 ? 1 : 0;
        g.AddLine(d);
    }
    // Every odd position is put in state 2; the even ones keep their default state, which the loop
    // below expects to be 1.
    for (int i = 1; i < n; i += 2) g.lineAttrs[i].state = 2;
    ASSERT_EQ(g.snapLines.GetCount(), n / 1000);
    g.DeleteSelected(nullptr, nullptr, nullptr, nullptr);
    ASSERT_EQ(g.lines.GetCount(), n / 2);
    ASSERT_EQ(g.lineAttrs.GetCount(), n / 2);
    for (int k = 0; k < n / 2; ++k) {
        ASSERT_EQ(g.lines[k].v1->x, 2.0 * k);
        ASSERT_EQ(g.lineAttrs[k].state, 1);
    }
    EXPECT_EQ(g.snapLines.GetCount(), 0);  // every snap line sat at an odd position
    // The 100000 surviving lines keep two ends each, and the purge frees all the others.
    EXPECT_EQ(g.iv.GetCount(), n);
    // Sorted by x then y, each surviving line at x=2k gives two consecutive records, at positions
    // 2k and 2k+1.
    for (int i = 0; i < g.iv.GetCount(); i += 997) EXPECT_EQ(g.iv[i].x, 2.0 * (i / 2));
}
