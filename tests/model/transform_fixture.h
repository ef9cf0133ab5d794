// Builders and checks shared by the transform-kernel tests: elements added through the group's
// own operations and looked up by value.
#pragma once

#include <cmath>
#include <initializer_list>

#include "model/group.h"
#include "model/line_data.h"
#include "model/triangle_data.h"

namespace transform_fixture {

struct Pt {
    double x, y, z;
};

inline void AddLine(Group& g, Pt a, Pt b, int snap = 0) {
    LineData d;
    d.Set(a.x, a.y, a.z, b.x, b.y, b.z);
    d.SetColour1(1, 0, 0);
    d.SetColour2(0, 0, 1);
    d.snap = snap;
    g.AddLine(d);
}

inline void AddTriangle(Group& g, Pt a, Pt b, Pt c, const float normal[3]) {
    TriangleData d;
    d.SetVertex1(a.x, a.y, a.z);
    d.SetVertex2(b.x, b.y, b.z);
    d.SetVertex3(c.x, c.y, c.z);
    d.SetColour1(1, 0, 0);
    d.SetColour2(0, 1, 0);
    d.SetColour3(0, 0, 1);
    d.SetNormal1(normal);
    d.SetNormal2(normal);
    d.SetNormal3(normal);
    d.SetTexCoord1(0, 0);
    d.SetTexCoord2(1, 0);
    d.SetTexCoord3(0, 1);
    d.texture = 3;
    g.AddTriangle(d);
}

inline Arc* AddArc(Group& g, Pt c, Pt s, Pt e, int plane) {
    const double cc[3] = {c.x, c.y, c.z}, ss[3] = {s.x, s.y, s.z}, ee[3] = {e.x, e.y, e.z};
    const float colour[3] = {1, 1, 0};
    return g.AddArc(cc, ss, ee, plane, colour, nullptr);
}

inline Arc* AddCircle(Group& g, Pt c, Pt s, int plane) {
    const double cc[3] = {c.x, c.y, c.z}, ss[3] = {s.x, s.y, s.z};
    const float colour[3] = {1, 1, 0};
    return g.AddArc(cc, ss, ss, plane, colour, nullptr);
}

inline bool At(const Vertex* v, Pt p) { return v->x == p.x && v->y == p.y && v->z == p.z; }
inline bool At(const TextCorner& c, Pt p) { return c.x == p.x && c.y == p.y && c.z == p.z; }

inline bool Near(const Vertex* v, Pt p, double tol = 1e-12) {
    return std::fabs(v->x - p.x) <= tol && std::fabs(v->y - p.y) <= tol && std::fabs(v->z - p.z) <= tol;
}

// The record of the pool at exactly p, or none.
inline Vertex* Find(const Group& g, Pt p) {
    Vertex probe;
    probe.x = p.x;
    probe.y = p.y;
    probe.z = p.z;
    return g.iv.Find(probe);
}

// Every element points at records that the pool lists (nothing dangles or went missing).
inline bool AllReferencesPooled(const Group& g) {
    auto pooled = [&](const Vertex* v) { return v != nullptr && g.iv.Index(v) >= 0; };
    for (const Line& l : g.lines)
        if (!pooled(l.v1) || !pooled(l.v2)) return false;
    for (const Triangle& t : g.triangles)
        for (const Vertex* v : t.v)
            if (!pooled(v)) return false;
    for (const Arc& a : g.arcs)
        if (!pooled(a.centre) || !pooled(a.start) || !pooled(a.end)) return false;
    for (const CadText& t : g.texts)
        if (!pooled(t.insertion)) return false;
    return true;
}

// No two records of the pool hold the same point.
inline bool PoolHasNoEqualPair(const Group& g) {
    for (int i = 1; i < g.iv.GetCount(); ++i) {
        const Vertex& a = g.iv[i - 1];
        const Vertex& b = g.iv[i];
        if (a.x == b.x && a.y == b.y && a.z == b.z) return false;
    }
    return true;
}

// Every record of the pool rests with mark 0.
inline bool MarksClear(const Group& g) {
    for (const Vertex& v : g.iv)
        if (v.mark != 0) return false;
    return true;
}

}  // namespace transform_fixture
