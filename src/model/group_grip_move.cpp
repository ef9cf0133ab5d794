// Grip marks, and the move kernel: translating listed elements in place (every element sharing
// a moved record follows it), as copies, or broken away from their neighbours.
#include <vector>

#include "model/element_copies.h"
#include "model/group.h"
#include "model/kernel_lists.h"
#include "model/vertex_coords.h"
#include "model/vertex_mover.h"

namespace {

bool At(const Vertex* v, const double p[3]) { return v->x == p[0] && v->y == p[1] && v->z == p[2]; }

void Translate(Vertex& v, const double d[3]) {
    v.x += d[0];
    v.y += d[1];
    v.z += d[2];
}

void Plus(const Vertex& v, const double d[3], double out[3]) {
    out[0] = v.x + d[0];
    out[1] = v.y + d[1];
    out[2] = v.z + d[2];
}

}  // namespace

void Group::MarkVerticesAt(uint8_t value, const double point[3], const IndexArray& lineList,
                           const IndexArray& triangleList, const IndexArray& textList, const IndexArray& arcList) {
    bool lineFirstEnd = false;
    for (int pos : lineList) {
        if (pos < 0 || pos >= lines.GetCount()) continue;
        Line& l = lines[pos];
        const bool first = At(l.v1, point), second = At(l.v2, point);
        if (first) l.v1->grip = value;
        if (second) l.v2->grip = value;
        if (first || second) {
            lineFirstEnd = first;
            break;
        }
    }
    bool arcMatched = false;
    for (int pos : arcList) {
        if (pos < 0 || pos >= arcs.GetCount()) continue;
        Arc& a = arcs[pos];
        const bool s = At(a.start, point), e = At(a.end, point);
        if (s) a.start->grip = value;
        if (e) a.end->grip = value;
        if (s || e) {
            arcMatched = true;
            break;
        }
    }
    for (int pos : textList) {
        if (pos < 0 || pos >= texts.GetCount()) continue;
        if (At(texts[pos].insertion, point)) {
            texts[pos].insertion->grip = value;
            break;
        }
    }
    // Records are shared, so a mark found on a line or an arc is already on the triangles' corner.
    if (lineFirstEnd || arcMatched) return;
    for (int pos : triangleList) {
        if (pos < 0 || pos >= triangles.GetCount()) continue;
        bool any = false;
        for (Vertex* v : triangles[pos].v)
            if (At(v, point)) {
                v->grip = value;
                any = true;
            }
        if (any) break;
    }
}

void Group::MarkSelectedVertices(uint8_t value, const IndexArray& list, int kind) {
    switch (kind) {
    case 1:
        ForEachListed(list, lines.GetCount(), [&](int i) { lines[i].v1->grip = lines[i].v2->grip = value; });
        break;
    case 2:
        ForEachListed(list, triangles.GetCount(), [&](int i) {
            for (Vertex* v : triangles[i].v) v->grip = value;
        });
        break;
    case 6:
        ForEachListed(list, texts.GetCount(), [&](int i) { texts[i].insertion->grip = value; });
        break;
    case 7:
        ForEachListed(list, arcs.GetCount(), [&](int i) {
            arcs[i].centre->grip = value;
            arcs[i].start->grip = value;
            arcs[i].end->grip = value;
        });
        break;
    default:
        break;
    }
}

void Group::MarkAllVertices(uint8_t value) {
    for (Vertex& v : iv) v.grip = value;
}

void Group::MoveCopy(const double vector[3], const IndexArray* lineList, const IndexArray* triangleList,
                     const IndexArray* textList, const IndexArray* arcList, int type, int arcAngles) {
    if (type < 0 || type > 2) return;
    const IndexArray none;
    const IndexArray& ls = lineList ? *lineList : none;
    const IndexArray& ts = triangleList ? *triangleList : none;
    const IndexArray& xs = textList ? *textList : none;
    const IndexArray& as = arcList ? *arcList : none;

    if (type == 1) {
        auto point = [&](const Vertex& v, double out[3]) { Plus(v, vector, out); };
        auto sameNormal = [](const Normal& n, float out[3]) {
            out[0] = n.x;
            out[1] = n.y;
            out[2] = n.z;
        };
        ForEachListed(ls, lines.GetCount(), [&](int i) { element_copies::AddLineCopy(*this, i, point); });
        ForEachListed(ts, triangles.GetCount(),
                      [&](int i) { element_copies::AddTriangleCopy(*this, i, point, sameNormal, false); });
        ForEachListed(xs, texts.GetCount(), [&](int i) { element_copies::AddTextCopy(*this, i, point); });
        ForEachListed(as, arcs.GetCount(), [&](int i) { element_copies::AddArcCopy(*this, i, point, false); });
        return;
    }

    if (type == 2) {
        // The listed elements leave their records (which do not move) for new ones.
        auto moved = [&](Vertex* v) {
            double p[3];
            Plus(*v, vector, p);
            return AddVertex(p);
        };
        ForEachListed(ls, lines.GetCount(), [&](int i) {
            lines[i].v1 = moved(lines[i].v1);
            lines[i].v2 = moved(lines[i].v2);
        });
        ForEachListed(ts, triangles.GetCount(), [&](int i) {
            for (Vertex*& v : triangles[i].v) v = moved(v);
        });
        ForEachListed(xs, texts.GetCount(), [&](int i) { texts[i].insertion = moved(texts[i].insertion); });
        ForEachListed(as, arcs.GetCount(), [&](int i) {
            Arc& a = arcs[i];
            a.centre = moved(a.centre);
            const bool circle = a.IsCircle();
            a.start = moved(a.start);
            a.end = circle ? a.start : moved(a.end);
        });
        PurgeVertices();
        return;
    }

    if (CoversWholeGroup(lineList, triangleList, textList, arcList, lines.GetCount(), triangles.GetCount(),
                         texts.GetCount(), arcs.GetCount())) {
        // Every record moves by the same vector, referenced or not.
        std::vector<Vertex*> all;
        all.reserve(static_cast<size_t>(iv.GetCount()));
        for (Vertex& v : iv) all.push_back(&v);
        VertexMover mover(*this);
        for (Vertex* v : all) mover.TakeOut(v);
        for (Vertex* v : all) {
            Translate(*v, vector);
            mover.PutBack(v);
        }
        mover.Finish();
        return;
    }

    if (arcAngles) for (Arc& a : arcs) a.UpdateAngles();
    VertexMover mover(*this);

    // An arc whose centre is marked but not both of its ends keeps its centre where it is: it
    // gets a fresh record there once the old one is out, and the old one moves with the other
    // elements that use it.
    std::vector<Arc*> keepCentre;
    for (Arc& a : arcs) {
        if (a.centre->grip && !(a.start->grip && a.end->grip)) {
            mover.Gather(a.centre);
            keepCentre.push_back(&a);
        } else if (a.centre->grip && a.start->grip && a.end->grip) {
            mover.Gather(a.centre);
        }
        if (a.start->grip) mover.Gather(a.start);
        if (a.end->grip) mover.Gather(a.end);
    }
    ForEachListed(ls, lines.GetCount(), [&](int i) {
        mover.Gather(lines[i].v1);
        mover.Gather(lines[i].v2);
    });
    ForEachListed(ts, triangles.GetCount(), [&](int i) {
        for (Vertex* v : triangles[i].v) mover.Gather(v);
    });
    ForEachListed(xs, texts.GetCount(), [&](int i) { mover.Gather(texts[i].insertion); });
    mover.TakeOutGathered();
    // The pool holds one record per point, so the fresh centre can equal no record that was
    // still waiting to leave it: adding it after every take-out gives the same record.
    for (Arc* a : keepCentre) a->centre = AddVertex(a->centre->x, a->centre->y, a->centre->z);

    auto moveBack = [&](Vertex* v) {
        if (!VertexMover::Waiting(v)) return;
        Translate(*v, vector);
        mover.PutBack(v);
    };
    mover.EditArcs(moveBack, [&](const Arc& a, double c[3], double s[3], double e[3]) {
        return a.GripMove(vector, c, s, e);
    });
    ForEachListed(ls, lines.GetCount(), [&](int i) {
        moveBack(lines[i].v1);
        moveBack(lines[i].v2);
    });
    ForEachListed(ts, triangles.GetCount(), [&](int i) {
        for (Vertex* v : triangles[i].v) moveBack(v);
    });
    ForEachListed(xs, texts.GetCount(), [&](int i) { moveBack(texts[i].insertion); });
    mover.Finish();
    PurgeVertices();
}
