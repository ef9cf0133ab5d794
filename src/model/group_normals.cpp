// Shading and facing of elements without moving a vertex: flat and mean normals, reversing
// lines, triangles, texts and arcs, and swapping the diagonal of a quad of two triangles.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "model/group.h"
#include "model/point_ops.h"

namespace {

// One averaged normal per vertex that corners of two or more of the given triangles use.
void SmoothNormalsOf(Group& g, const std::vector<Triangle*>& tris) {
    // Every use of a vertex by a corner, in list order. A vertex used by corners of two or more
    // entries gets one new normal: the normalised plain sum of those corners' normals. The uses
    // are counted in an int side table, so a vertex shared by any number of triangles (a pole of
    // a sphere, an imported fan) is smoothed like any other.
    struct Use {
        Vertex* v;
        int entry;
        int corner;
    };
    std::vector<Use> uses;
    uses.reserve(tris.size() * 3);
    for (size_t i = 0; i < tris.size(); ++i)
        for (int k = 0; k < 3; ++k) uses.push_back({tris[i]->v[k], static_cast<int>(i), k});
    std::stable_sort(uses.begin(), uses.end(), [](const Use& a, const Use& b) {
        return std::less<const Vertex*>()(a.v, b.v);
    });
    // The new records are made in the order of the first corner that uses each vertex, as a
    // walk over the list in order would make them.
    struct Run {
        size_t from, to;
    };
    std::vector<Run> runs;
    for (size_t i = 0; i < uses.size();) {
        size_t j = i + 1;
        while (j < uses.size() && uses[j].v == uses[i].v) ++j;
        if (uses[j - 1].entry != uses[i].entry) runs.push_back({i, j});
        i = j;
    }
    std::sort(runs.begin(), runs.end(), [&](const Run& a, const Run& b) {
        const Use& ua = uses[a.from];
        const Use& ub = uses[b.from];
        return ua.entry != ub.entry ? ua.entry < ub.entry : ua.corner < ub.corner;
    });
    for (const Run& run : runs) {
        float sum[3] = {0, 0, 0};
        for (size_t i = run.from; i < run.to; ++i) {
            const Normal* n = tris[static_cast<size_t>(uses[i].entry)]->n[uses[i].corner];
            sum[0] += n->x;
            sum[1] += n->y;
            sum[2] += n->z;
        }
        const float len = std::sqrt(sum[0] * sum[0] + sum[1] * sum[1] + sum[2] * sum[2]);
        if (len != 0) {
            sum[0] /= len;
            sum[1] /= len;
            sum[2] /= len;
        }
        // A record of its own even when an equal normal exists.
        Normal value;
        value.x = sum[0];
        value.y = sum[1];
        value.z = sum[2];
        Normal* rec = g.normals.AddUnchecked(value);
        for (size_t i = run.from; i < run.to; ++i)
            tris[static_cast<size_t>(uses[i].entry)]->n[uses[i].corner] = rec;
    }
}

}  // namespace

void Group::TriNormals(const IndexArray& list) {
    for (int pos : list) {
        Triangle& t = triangles[pos];
        float n[3];
        const double a[3] = {t.v[0]->x, t.v[0]->y, t.v[0]->z}, b[3] = {t.v[1]->x, t.v[1]->y, t.v[1]->z},
                     c[3] = {t.v[2]->x, t.v[2]->y, t.v[2]->z};
        point_ops::FlatNormal(a, b, c, n);
        Normal* rec = AddNormal(n[0], n[1], n[2]);
        t.n[0] = t.n[1] = t.n[2] = rec;
    }
    PurgeNormals();
}

void Group::MeanNormals(const IndexArray& list) {
    std::vector<Triangle*> tris;
    tris.reserve(list.size());
    for (int pos : list) tris.push_back(&triangles[pos]);
    SmoothNormalsOf(*this, tris);
    PurgeNormals();
}

void Group::SmoothAllNormals() {
    std::vector<Triangle*> tris;
    tris.reserve(static_cast<size_t>(triangles.GetCount()));
    for (Triangle& t : triangles) tris.push_back(&t);
    SmoothNormalsOf(*this, tris);
    PurgeNormals();
}

void Group::Flip(const IndexArray& lineList, const IndexArray& triangleList, const IndexArray& textList,
                 const IndexArray& arcList) {
    for (int pos : lineList) {
        Line& l = lines[pos];
        std::swap(l.v1, l.v2);
        std::swap(l.c1, l.c2);
    }
    for (int pos : triangleList) {
        Triangle& t = triangles[pos];
        std::swap(t.v[1], t.v[2]);
        std::swap(t.c[1], t.c[2]);
        std::swap(t.n[1], t.n[2]);
        std::swap(t.t[1], t.t[2]);
        for (int k = 0; k < 3; ++k) t.n[k] = AddNormal(-t.n[k]->x, -t.n[k]->y, -t.n[k]->z);
    }
    for (int pos : textList) {
        CadText& text = texts[pos];
        text.flip = text.flip == 0 ? 1 : 0;
    }
    for (int pos : arcList) {
        Arc& a = arcs[pos];
        std::swap(a.start, a.end);
    }
}

void Group::Switch(const IndexArray& lineList, const IndexArray& triangleList, const IndexArray& arcList) {
    for (int pos : lineList) {
        Line& l = lines[pos];
        std::swap(l.v1, l.v2);
        std::swap(l.c1, l.c2);
    }
    for (int pos : triangleList) {
        Triangle& t = triangles[pos];
        std::rotate(t.v, t.v + 1, t.v + 3);
        std::rotate(t.c, t.c + 1, t.c + 3);
        std::rotate(t.n, t.n + 1, t.n + 3);
        std::rotate(t.t, t.t + 1, t.t + 3);
    }
    for (int pos : arcList) {
        Arc& a = arcs[pos];
        std::swap(a.start, a.end);
    }
}

int Group::FlipQuad(const IndexArray& list) {
    if (list.size() < 2) return -1;
    Triangle& s = triangles[list[0]];
    Triangle& r = triangles[list[1]];
    auto cornerOf = [](const Triangle& t, const Vertex* v) {
        for (int k = 0; k < 3; ++k)
            if (t.v[k] == v) return k;
        return -1;
    };
    // Exactly two shared records make a quadrilateral; three (or a repeated corner) do not.
    int shared = 0, freeS = -1, freeR = -1;
    for (int k = 0; k < 3; ++k) {
        if (cornerOf(r, s.v[k]) >= 0)
            ++shared;
        else
            freeS = k;
        if (cornerOf(s, r.v[k]) < 0) freeR = k;
    }
    if (shared != 2 || freeS < 0 || freeR < 0) return -1;
    // The shared edge of s runs from corner d to d + 1; d + 1 takes r's free corner and d stays.
    // In r, the corner holding s's kept vertex takes s's free corner, so both keep their facing
    // whichever way r runs the edge.
    const int d = (freeS + 1) % 3, moved = (d + 1) % 3;
    const int inR = cornerOf(r, s.v[d]);
    const Triangle old = s;
    s.v[moved] = r.v[freeR]; s.c[moved] = r.c[freeR]; s.n[moved] = r.n[freeR]; s.t[moved] = r.t[freeR];
    r.v[inR] = old.v[freeS]; r.c[inR] = old.c[freeS]; r.n[inR] = old.n[freeS]; r.t[inR] = old.t[freeS];
    return 0;
}
