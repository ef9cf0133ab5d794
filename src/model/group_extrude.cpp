// Extrusion of the listed triangles and lines of a group along a vector: the triangles move to
// the top, the outline and each line sweep walls of two triangles, and on request a reversed
// copy of the triangles stays as the base.
#include <unordered_map>
#include <utility>

#include "model/group.h"
#include "model/line_data.h"
#include "model/triangle_data.h"

namespace {

struct EdgeKey {
    const Vertex* a;
    const Vertex* b;
    bool operator==(const EdgeKey& o) const { return a == o.a && b == o.b; }
};

struct EdgeHash {
    size_t operator()(const EdgeKey& k) const {
        const size_t h = std::hash<const Vertex*>()(k.a);
        return h ^ (std::hash<const Vertex*>()(k.b) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2));
    }
};

// An edge named by its two records, in either order.
EdgeKey Undirected(const Vertex* p, const Vertex* q) {
    return std::less<const Vertex*>()(p, q) ? EdgeKey{p, q} : EdgeKey{q, p};
}

void CornerData(const Triangle& t, int k, double p[3], float c[3], float uv[2]) {
    p[0] = t.v[k]->x;
    p[1] = t.v[k]->y;
    p[2] = t.v[k]->z;
    c[0] = t.c[k]->r;
    c[1] = t.c[k]->g;
    c[2] = t.c[k]->b;
    uv[0] = t.t[k]->u;
    uv[1] = t.t[k]->v;
}

}  // namespace

void Group::AddFlippedCopy(const double* /*vector*/, const IndexArray& triangleList) {
    // Corners taken 0, 2, 1 with negated normals: the copy faces the other way.
    static const int order[3] = {0, 2, 1};
    for (int pos : triangleList) {
        const Triangle src = triangles[pos];
        TriangleData d;
        d.state = 1;
        d.texture = src.texture;
        double p[3][3];
        float c[3][3], uv[3][2], n[3][3];
        for (int i = 0; i < 3; ++i) {
            const int k = order[i];
            CornerData(src, k, p[i], c[i], uv[i]);
            n[i][0] = -src.n[k]->x;
            n[i][1] = -src.n[k]->y;
            n[i][2] = -src.n[k]->z;
        }
        d.SetVertex1(p[0]); d.SetVertex2(p[1]); d.SetVertex3(p[2]);
        d.SetColour1(c[0]); d.SetColour2(c[1]); d.SetColour3(c[2]);
        d.SetNormal1(n[0]); d.SetNormal2(n[1]); d.SetNormal3(n[2]);
        d.SetTexCoord1(uv[0]); d.SetTexCoord2(uv[1]); d.SetTexCoord3(uv[2]);
        AddTriangle(d);
    }
}

void Group::ComputeBoundaryEdges(const IndexArray& triangleList) {
    // How many listed triangles hold each edge, so the test costs one pass, not one per pair.
    std::unordered_map<EdgeKey, int, EdgeHash> uses;
    uses.reserve(triangleList.size() * 3);
    for (int pos : triangleList) {
        const Triangle& t = triangles[pos];
        for (int k = 0; k < 3; ++k) ++uses[Undirected(t.v[k], t.v[(k + 1) % 3])];
    }
    for (int pos : triangleList) {
        Triangle& t = triangles[pos];
        t.index = 0;
        for (int k = 0; k < 3; ++k)
            if (uses[Undirected(t.v[k], t.v[(k + 1) % 3])] < 2) t.index |= 1 << k;
    }
}

void Group::ClearEdgesOnLines(const IndexArray& lineList, const IndexArray& triangleList) {
    if (lineList.empty()) return;
    std::unordered_map<EdgeKey, int, EdgeHash> covered;
    covered.reserve(lineList.size());
    for (int pos : lineList) covered[Undirected(lines[pos].v1, lines[pos].v2)] = 1;
    auto under = [&](const Vertex* p, const Vertex* q) { return covered.count(Undirected(p, q)) != 0; };
    for (int pos : triangleList) {
        const Triangle& t = triangles[pos];
        ElemAttr& attr = triangleAttrs[pos];
        if ((attr.state & 0x10) && under(t.v[0], t.v[1])) attr.state &= 0x6F;
        if ((attr.state & 0x20) && under(t.v[1], t.v[2])) attr.state &= 0x5F;
        if ((attr.state & 0x40) && under(t.v[2], t.v[0])) attr.state &= 0x3F;
    }
}

void Group::ExtrudeSides(const double vector[3], IndexArray& lineList, IndexArray& triangleList, int counter) {
    MarkSelectedVertices(0, lineList, 1);
    MarkSelectedVertices(0, triangleList, 2);
    ComputeBoundaryEdges(triangleList);
    ClearEdgesOnLines(lineList, triangleList);

    auto raised = [&](const double p[3], double out[3]) {
        for (int i = 0; i < 3; ++i) out[i] = p[i] + vector[i];
    };

    // Walls of the triangles' outline. Wall corners repeat the source corner's colour and
    // texture coordinate at both heights.
    const int triCount = static_cast<int>(triangleList.size());
    for (int i = 0; i < triCount; ++i) {
        const Triangle src = triangles[triangleList[static_cast<size_t>(i)]];
        const int bits = src.index;
        if (bits == 0) continue;
        for (int e = 0; e < 3; ++e) {
            if (!(bits & (1 << e))) continue;
            double P[3], Q[3], Pt[3], Qt[3];
            float cP[3], cQ[3], uvP[2], uvQ[2];
            CornerData(src, e, P, cP, uvP);
            CornerData(src, (e + 1) % 3, Q, cQ, uvQ);
            raised(P, Pt);
            raised(Q, Qt);
            struct C {
                const double* p;
                const float* c;
                const float* uv;
            };
            const C q{Q, cQ, uvQ}, p{P, cP, uvP}, pt{Pt, cP, uvP}, qt{Qt, cQ, uvQ};
            const bool even = (counter + i) % 2 == 0;
            const C walls[2][3] = {
                {q, even ? pt : qt, p},
                {pt, even ? q : p, qt},
            };
            for (const auto& w : walls) {
                TriangleData d;
                d.state = 1;
                d.texture = src.texture;
                d.SetVertex1(w[0].p); d.SetVertex2(w[1].p); d.SetVertex3(w[2].p);
                d.SetColour1(w[0].c); d.SetColour2(w[1].c); d.SetColour3(w[2].c);
                d.SetTexCoord1(w[0].uv); d.SetTexCoord2(w[1].uv); d.SetTexCoord3(w[2].uv);
                d.ComputeFlatNormal();
                AddTriangle(d);
            }
        }
    }

    // Walls of the lines: u runs from 0 at the second end to 1 at the first, v from 0 at the
    // old position to 1 at the new one.
    const int lineCount = static_cast<int>(lineList.size());
    for (int j = 0; j < lineCount; ++j) {
        const Line& l = lines[lineList[static_cast<size_t>(j)]];
        const double A[3] = {l.v1->x, l.v1->y, l.v1->z};
        const double B[3] = {l.v2->x, l.v2->y, l.v2->z};
        double At[3], Bt[3];
        raised(A, At);
        raised(B, Bt);
        const float cA[3] = {l.c1->r, l.c1->g, l.c1->b};
        const float cB[3] = {l.c2->r, l.c2->g, l.c2->b};
        struct C {
            const double* p;
            const float* c;
            float u, v;
        };
        const C b{B, cB, 0, 0}, bt{Bt, cB, 0, 1}, a{A, cA, 1, 0}, at{At, cA, 1, 1};
        const bool even = (counter + j) % 2 == 0;
        const C evenWalls[2][3] = {{b, bt, a}, {at, a, bt}};
        const C oddWalls[2][3] = {{b, at, a}, {at, b, bt}};
        for (const auto& w : even ? evenWalls : oddWalls) {
            TriangleData d;
            d.state = 1;
            d.texture = 0;
            d.SetVertex1(w[0].p); d.SetVertex2(w[1].p); d.SetVertex3(w[2].p);
            d.SetColour1(w[0].c); d.SetColour2(w[1].c); d.SetColour3(w[2].c);
            d.SetTexCoord1(w[0].u, w[0].v); d.SetTexCoord2(w[1].u, w[1].v); d.SetTexCoord3(w[2].u, w[2].v);
            d.ComputeFlatNormal();
            AddTriangle(d);
        }
    }

    // The lines' moved copies take their places in the selection; the old lines stay as the
    // bottom edges of their walls.
    for (int& pos : lineList) {
        const Line& l = lines[pos];
        LineAttr& attr = lineAttrs[pos];
        attr.state = 1;
        LineData d;
        const double A[3] = {l.v1->x, l.v1->y, l.v1->z};
        const double B[3] = {l.v2->x, l.v2->y, l.v2->z};
        double At[3], Bt[3];
        raised(A, At);
        raised(B, Bt);
        d.SetP1(At);
        d.SetP2(Bt);
        d.SetColour1(l.c1->r, l.c1->g, l.c1->b);
        d.SetColour2(l.c2->r, l.c2->g, l.c2->b);
        d.snap = attr.snap;
        d.state = 2;
        AddLine(d);
        pos = lines.GetCount() - 1;
    }

    // The listed triangles themselves move to the top; unlisted neighbours keep the old corners.
    for (int pos : triangleList) {
        Triangle& t = triangles[pos];
        for (int k = 0; k < 3; ++k)
            t.v[k] = AddVertex(t.v[k]->x + vector[0], t.v[k]->y + vector[1], t.v[k]->z + vector[2]);
    }

    PurgeVertices();
    MarkSelectedVertices(1, lineList, 1);
    MarkSelectedVertices(1, triangleList, 2);
}
