// Small builders shared by the modelling-kernel tests: lines and triangles added through the
// group's own operations, and the plain vector maths the checks need.
#pragma once

#include <cmath>

#include "model/group.h"
#include "model/line_data.h"
#include "model/triangle_data.h"

namespace kernel_fixture {

struct P {
    double x, y, z;
};

inline void AddLine(Group& g, P a, P b, int snap = 0, float r = 1, float gr = 1, float bl = 1) {
    LineData d;
    d.SetP1(a.x, a.y, a.z);
    d.SetP2(b.x, b.y, b.z);
    d.SetColour1(r, gr, bl);
    d.SetColour2(r, gr, bl);
    d.snap = snap;
    g.AddLine(d);
}

// Lines from each point to the next, the last back to the first.
inline void AddOutline(Group& g, std::initializer_list<P> pts) {
    const P* first = pts.begin();
    for (const P* p = pts.begin(); p != pts.end(); ++p) AddLine(g, *p, (p + 1 == pts.end()) ? *first : *(p + 1));
}

inline void AddTri(Group& g, P a, P b, P c, const float n[3] = nullptr, int texture = 0) {
    TriangleData d;
    d.SetVertex1(a.x, a.y, a.z);
    d.SetVertex2(b.x, b.y, b.z);
    d.SetVertex3(c.x, c.y, c.z);
    d.SetTexCoord1(0, 0);
    d.SetTexCoord2(1, 0);
    d.SetTexCoord3(0, 1);
    d.texture = texture;
    if (n != nullptr) {
        d.SetNormal1(n);
        d.SetNormal2(n);
        d.SetNormal3(n);
    } else {
        d.ComputeFlatNormal();
    }
    g.AddTriangle(d);
}

inline bool At(const Vertex* v, double x, double y, double z) { return v->x == x && v->y == y && v->z == z; }

// Twice the signed area of a triangle in the (x, y) plane.
inline double TwiceAreaXY(const Triangle& t) {
    return (t.v[1]->x - t.v[0]->x) * (t.v[2]->y - t.v[0]->y) - (t.v[2]->x - t.v[0]->x) * (t.v[1]->y - t.v[0]->y);
}

inline double Length(const Normal& n) { return std::sqrt(double(n.x) * n.x + double(n.y) * n.y + double(n.z) * n.z); }

}  // namespace kernel_fixture
