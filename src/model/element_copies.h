// New elements made from listed ones with their points transformed: the copy forms of the move,
// rotate and scale kernels and the mirror kernel. point(const Vertex&, double out[3]) gives a
// new position, normal(const Normal&, float out[3]) a new normal.
#pragma once

#include "model/group.h"
#include "model/line_data.h"
#include "model/triangle_data.h"

namespace element_copies {

// Keeps the colours and the snap value; state 1, no selection blocks.
template <typename Point>
void AddLineCopy(Group& g, int i, Point point) {
    const Line& l = g.lines[i];
    LineData d;
    point(*l.v1, d.p1);
    point(*l.v2, d.p2);
    d.SetColour1(l.c1->r, l.c1->g, l.c1->b);
    d.SetColour2(l.c2->r, l.c2->g, l.c2->b);
    d.snap = g.lineAttrs[i].snap;
    d.state = 1;
    g.AddLine(d);
}

// Each corner keeps its colour and texture coordinate; reversed takes the corners in the order
// 0, 2, 1 so that a reflected triangle keeps its facing. State 1, no selection blocks.
template <typename Point, typename NormalOf>
void AddTriangleCopy(Group& g, int i, Point point, NormalOf normal, bool reversed) {
    const Triangle& t = g.triangles[i];
    TriangleData d;
    double* p[3] = {d.p1, d.p2, d.p3};
    float* c[3] = {d.c1, d.c2, d.c3};
    float* n[3] = {d.normal1, d.normal2, d.normal3};
    float* uv[3] = {d.uv1, d.uv2, d.uv3};
    static const int kForward[3] = {0, 1, 2};
    static const int kReversed[3] = {0, 2, 1};
    const int* order = reversed ? kReversed : kForward;
    for (int k = 0; k < 3; ++k) {
        const int from = order[k];
        point(*t.v[from], p[k]);
        c[k][0] = t.c[from]->r;
        c[k][1] = t.c[from]->g;
        c[k][2] = t.c[from]->b;
        normal(*t.n[from], n[k]);
        uv[k][0] = t.t[from]->u;
        uv[k][1] = t.t[from]->v;
    }
    d.state = 1;
    d.texture = t.texture;
    g.AddTriangle(d);
}

// The copy form of AddText on a new insertion vertex; the caller adjusts angle, flip or height
// and updates the box.
template <typename Point>
CadText* AddTextCopy(Group& g, int i, Point point) {
    double p[3];
    point(*g.texts[i].insertion, p);
    CadText* copy = g.AddText(g.texts[i], g.textAttrs[i]);
    copy->insertion = g.AddVertex(p);
    return copy;
}

// The copy form of AddArc on new records (one for start and end of a full circle).
// swapEnds makes the new start from the old end and the new end from the old start.
template <typename Point>
Arc* AddArcCopy(Group& g, int i, Point point, bool swapEnds) {
    const Arc& source = g.arcs[i];
    double c[3], s[3], e[3];
    point(*source.centre, c);
    point(*source.start, s);
    point(*source.end, e);
    const bool circle = source.IsCircle();
    Arc* copy = g.AddArc(source, g.arcAttrs[i]);
    copy->centre = g.AddVertex(c);
    if (circle) {
        copy->start = copy->end = g.AddVertex(s);
    } else {
        copy->start = g.AddVertex(swapEnds ? e : s);
        copy->end = g.AddVertex(swapEnds ? s : e);
    }
    return copy;
}

}  // namespace element_copies
