// The scale kernel (listed elements or the whole group about a base point on chosen axes, in
// place or as copies) and the stretch kernel (elements at a grip joined to a new position).
#include "model/element_copies.h"
#include "model/group.h"
#include "model/kernel_lists.h"
#include "model/vertex_coords.h"
#include "model/vertex_mover.h"

namespace {

// Only a scale that keeps a circle a circle in its own plane reshapes an arc: all three axes,
// or exactly the arc's two in-plane axes.
bool Fits(const Arc& a, int mask) {
    // Bit a of mask selects axis a. For an arc whose plane has u = 0 and v = 1, only masks 7 and 3
    // fit, so a mask of 1 (x alone) leaves it unfitted.
    const PlaneAxes ax = AxesOfPlane(a.plane);
    return mask == 7 || mask == ((1 << ax.u) | (1 << ax.v));
}

// Copies the vertex, then moves each masked axis to factor times its offset from base. Example:
// base x 1, factor 2, x 4 gives 1 + 2 * 3 = 7, while unmasked axes keep their values.
void ScalePoint(const Vertex& v, const double base[3], double factor, int mask, double out[3]) {
    vertex_coords::ToArray(v, out);
    for (int a = 0; a < 3; ++a)
        if (mask & (1 << a)) out[a] = base[a] + factor * (out[a] - base[a]);
}

// Private records at the arc's old places, so that the scale leaves it where it is.
void KeepArc(Group& g, Arc& a, uint8_t mark) {
    // Each new record carries the given mark. The whole-group path passes 1 so that its scale loop
    // can pass over these records.
    auto keep = [&](Vertex* v) {
        const double p[3] = {v->x, v->y, v->z};
        return g.AddVertexTagged(p, mark);
    };
    // Checked before any record is replaced. A circle then gets a single new record serving as
    // both start and end.
    const bool circle = a.IsCircle();
    a.centre = keep(a.centre);
    a.start = keep(a.start);
    a.end = circle ? a.start : keep(a.end);
}

}  // namespace

void Group::Scale(double factor, const double base[3], int mask, const IndexArray* lineList,
                  const IndexArray* triangleList, const IndexArray* textList, const IndexArray* arcList, int type,
                  int arcAngles) {
    // Only type 0 (in place) and type 1 (copies) do anything; any other type returns untouched.
    if (type != 0 && type != 1) return;
    // A null list stands for an empty one, so later code never checks for null.
    const IndexArray none;
    const IndexArray& ls = lineList ? *lineList : none;
    const IndexArray& ts = triangleList ? *triangleList : none;
    const IndexArray& xs = textList ? *textList : none;
    const IndexArray& as = arcList ? *arcList : none;
    auto point = [&](const Vertex& v, double out[3]) { ScalePoint(v, base, factor, mask, out); };
    auto scaleInPlace = [&](Vertex& v) {
        double out[3];
        point(v, out);
        vertex_coords::FromArray(v, out);
    };
    // Text height follows the factor whatever the mask is, and the text is laid out again.
    auto resize = [&](CadText& t) {
        t.height *= factor;
        t.Layout();
    };

    if (type == 1) {
        // Copies keep their normals unchanged, since a scale is not turned into normals here.
        auto sameNormal = [](const Normal& n, float out[3]) {
            out[0] = n.x;
            out[1] = n.y;
            out[2] = n.z;
        };
        ForEachListed(ls, lines.GetCount(), [&](int i) { element_copies::AddLineCopy(*this, i, point); });
        ForEachListed(ts, triangles.GetCount(),
                      [&](int i) { element_copies::AddTriangleCopy(*this, i, point, sameNormal, false); });
        ForEachListed(xs, texts.GetCount(), [&](int i) { resize(*element_copies::AddTextCopy(*this, i, point)); });
        ForEachListed(as, arcs.GetCount(), [&](int i) {
            // An arc the scale does not fit is not copied at all.
            if (Fits(arcs[i], mask)) element_copies::AddArcCopy(*this, i, point, false);
        });
        return;
    }

    if (CoversWholeGroup(lineList, triangleList, textList, arcList, lines.GetCount(), triangles.GetCount(),
                         texts.GetCount(), arcs.GetCount())) {
        // Arcs the scale does not fit keep private records, marked so that they are not scaled.
        if (mask != 7)
            for (Arc& a : arcs)
                if (!Fits(a, mask)) KeepArc(*this, a, 1);
        // Any vertex with mark set is skipped and its mark cleared. Those are the private arc
        // records KeepArc just made, so they keep their old places.
        std::vector<Vertex*> all;
        all.reserve(static_cast<size_t>(iv.GetCount()));
        for (Vertex& v : iv) {
            if (v.mark)
                v.mark = 0;
            else
                all.push_back(&v);
        }
        // Every collected vertex is taken out before any is scaled. Each is then scaled and put
        // back, and Finish ends the pass.
        VertexMover mover(*this);
        for (Vertex* v : all) mover.TakeOut(v);
        for (Vertex* v : all) {
            scaleInPlace(*v);
            mover.PutBack(v);
        }
        mover.Finish();
        for (CadText& t : texts) resize(t);
        // Only a partial mask can have sent KeepArc to replace arc records, leaving the old ones
        // to purge.
        if (mask != 7) PurgeVertices();
        return;
    }

    // A nonzero arcAngles refreshes the arcs' angles before grips decide what moves.
    if (arcAngles) for (Arc& a : arcs) a.UpdateAngles();
    for (Arc& a : arcs) {
        const bool c = a.centre->grip != 0, s = a.start->grip != 0, e = a.end->grip != 0;
        if (!c && !s && !e) continue;
        // With only the centre gripped, the arc takes a private record at the old centre, so the
        // gripped shared record can move without it.
        if (c && !s && !e) {
            const double p[3] = {a.centre->x, a.centre->y, a.centre->z};
            a.centre = AddVertexTagged(p, 0);
        } else if (!Fits(a, mask)) {
            KeepArc(*this, a, 0);
        }
    }

    VertexMover mover(*this);
    for (Arc& a : arcs) {
        if (a.centre->grip) mover.Gather(a.centre);
        if (a.start->grip) mover.Gather(a.start);
        // A circle's end is not gathered on its own.
        if (!a.IsCircle() && a.end->grip) mover.Gather(a.end);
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

    // Only a record still waiting is scaled, so one gathered through several elements is scaled
    // once.
    auto scaleBack = [&](Vertex* v) {
        if (!VertexMover::Waiting(v)) return;
        scaleInPlace(*v);
        mover.PutBack(v);
    };
    // GripScale supplies the arcs' new centre, start and end from the same factor, base and mask.
    mover.EditArcs(scaleBack, [&](const Arc& a, double c[3], double s[3], double e[3]) {
        return a.GripScale(factor, base, mask, c, s, e);
    });
    ForEachListed(ls, lines.GetCount(), [&](int i) {
        scaleBack(lines[i].v1);
        scaleBack(lines[i].v2);
    });
    ForEachListed(ts, triangles.GetCount(), [&](int i) {
        for (Vertex* v : triangles[i].v) scaleBack(v);
    });
    ForEachListed(xs, texts.GetCount(), [&](int i) { scaleBack(texts[i].insertion); });
    // Finish runs before text heights change, and the purge drops records that no element uses any
    // more.
    mover.Finish();
    ForEachListed(xs, texts.GetCount(), [&](int i) { resize(texts[i]); });
    PurgeVertices();
}

void Group::Stretch(const double gripPoint[3], const double vector[3], const IndexArray& lineList,
                    const IndexArray& triangleList, const IndexArray& textList, const IndexArray& /*arcList*/,
                    int arcAngles) {
    // The joining point is grip plus vector. It is itself marked as a grip, so later grip tests
    // that meet it still treat it as gripped.
    Vertex* dest = AddVertex(gripPoint[0] + vector[0], gripPoint[1] + vector[1], gripPoint[2] + vector[2]);
    dest->grip = 1;
    if (arcAngles) for (Arc& a : arcs) a.UpdateAngles();

    for (Arc& a : arcs) {
        // The centre follows only when all three points are gripped. Otherwise the centre stays
        // and only the ends move.
        if (a.centre->grip && a.start->grip && a.end->grip) a.centre = dest;
        if (a.start->grip) a.start = dest;
        if (a.end->grip) a.end = dest;
        double c[3], s[3], e[3];
        // GripMove returns a bit for each point needing a new record: 4 end, 2 start, 1 centre.
        // The start also sets the end of a circle.
        const int bits = a.GripMove(vector, c, s, e);
        // Tested after the start and end may have been set to dest.
        const bool circle = a.IsCircle();
        if (bits & 4) a.end = AddVertex(e);
        if (bits & 2) {
            a.start = AddVertex(s);
            if (circle) a.end = a.start;
        }
        if (bits & 1) a.centre = AddVertex(c);
    }
    // Listed lines, triangles and texts only change gripped corners, which are pointed at the
    // shared dest.
    ForEachListed(lineList, lines.GetCount(), [&](int i) {
        if (lines[i].v1->grip) lines[i].v1 = dest;
        if (lines[i].v2->grip) lines[i].v2 = dest;
    });
    ForEachListed(triangleList, triangles.GetCount(), [&](int i) {
        for (Vertex*& v : triangles[i].v)
            if (v->grip) v = dest;
    });
    ForEachListed(textList, texts.GetCount(), [&](int i) {
        if (texts[i].insertion->grip) texts[i].insertion = dest;
    });
    PurgeVertices();
}
