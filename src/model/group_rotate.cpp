// The rotate kernel: turning listed elements about an axis parallel to a coordinate axis through
// a base point, in place, as copies, or broken away from their neighbours.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "model/element_copies.h"
#include "model/group.h"
#include "model/kernel_lists.h"
#include "model/vertex_coords.h"
#include "model/vertex_mover.h"

namespace {

// Rotation (c, s, len) in the plane of an axis: any axis above 1 turns x and y.
class Turn {
public:
    Turn(const double rotation[3], const double base[3], int axis)
        : c_(rotation[0]), s_(rotation[1]), len_(rotation[2]), ax_(AxesOfPlane(axis)) {
        for (int i = 0; i < 3; ++i) base_[i] = base[i];
    }

    void Point(const Vertex& p, double out[3]) const {
        vertex_coords::ToArray(p, out);
        const double du = out[ax_.u] - base_[ax_.u];
        const double dv = out[ax_.v] - base_[ax_.v];
        out[ax_.u] = base_[ax_.u] + (du * c_ - dv * s_) / len_;
        out[ax_.v] = base_[ax_.v] + (dv * c_ + du * s_) / len_;
    }
    void InPlace(Vertex& p) const {
        double out[3];
        Point(p, out);
        vertex_coords::FromArray(p, out);
    }
    void NormalOf(const Normal& n, float out[3]) const {
        const float in[3] = {n.x, n.y, n.z};
        for (int i = 0; i < 3; ++i) out[i] = in[i];
        const double nu = in[ax_.u], nv = in[ax_.v];
        out[ax_.u] = static_cast<float>((nu * c_ - nv * s_) / len_);
        out[ax_.v] = static_cast<float>((nv * c_ + nu * s_) / len_);
    }

private:
    double c_, s_, len_;
    PlaneAxes ax_;
    double base_[3];
};

// The turned corners' normals. A record that only turned corners use is turned in place; one
// that other corners share gives the turned corners a record of the turned value. The pool is
// re-keyed once at the end instead of taking every record out and putting it back, and no record
// is made or freed for a normal that merely turns.
void TurnNormals(Group& g, const IndexArray& list, const Turn& turn) {
    const int count = g.triangles.GetCount();
    std::vector<uint8_t> listed(static_cast<size_t>(count), 0);
    ForEachListed(list, count, [&](int i) { listed[static_cast<size_t>(i)] = 1; });
    // duplicate counts the corners that will not turn; -1 marks a record turned in place.
    for (int i = 0; i < count; ++i)
        if (!listed[static_cast<size_t>(i)])
            for (Normal* n : g.triangles[i].n) ++n->duplicate;
    std::vector<Normal**> shared;
    for (int i = 0; i < count; ++i) {
        if (!listed[static_cast<size_t>(i)]) continue;
        for (Normal*& n : g.triangles[i].n) {
            if (n->duplicate > 0) {
                shared.push_back(&n);
            } else if (n->duplicate == 0) {
                float out[3];
                turn.NormalOf(*n, out);
                n->x = out[0], n->y = out[1], n->z = out[2];
                n->duplicate = -1;
            }
        }
    }
    auto merged = g.normals.Rekey([](const Normal& n) { return n.duplicate == -1; });
    if (!merged.empty()) {
        std::unordered_map<const Normal*, Normal*> survivor;
        survivor.reserve(merged.size());
        for (const auto& m : merged) survivor.emplace(m.first.get(), m.second);
        for (Triangle& t : g.triangles)
            for (Normal*& n : t.n) {
                auto it = survivor.find(n);
                if (it != survivor.end()) n = it->second;
            }
    }
    for (Normal** corner : shared) {
        float out[3];
        turn.NormalOf(**corner, out);
        *corner = g.AddNormal(out);
    }
    for (Normal& n : g.normals) n.duplicate = 0;
}

}  // namespace

void Group::RotateCopy(const double rotation[3], const double base[3], double angle, int axis,
                       const IndexArray& lineList, const IndexArray& triangleList, const IndexArray& textList,
                       const IndexArray& arcList, int type, int arcAngles) {
    if (type < 0 || type > 2) return;
    const Turn turn(rotation, base, axis);
    auto point = [&](const Vertex& v, double out[3]) { turn.Point(v, out); };
    auto normal = [&](const Normal& n, float out[3]) { turn.NormalOf(n, out); };
    // Texts and arcs compare their plane with the axis as given: an axis above 2 matches none.
    auto turnText = [&](CadText& t) {
        if (t.plane == axis) t.angle += angle;
    };
    auto turnNormals = [&](Triangle& t) {
        for (Normal*& n : t.n) {
            float out[3];
            turn.NormalOf(*n, out);
            n = AddNormal(out);
        }
    };

    if (type == 1) {
        ForEachListed(lineList, lines.GetCount(), [&](int i) { element_copies::AddLineCopy(*this, i, point); });
        ForEachListed(triangleList, triangles.GetCount(),
                      [&](int i) { element_copies::AddTriangleCopy(*this, i, point, normal, false); });
        ForEachListed(textList, texts.GetCount(),
                      [&](int i) { turnText(*element_copies::AddTextCopy(*this, i, point)); });
        ForEachListed(arcList, arcs.GetCount(), [&](int i) {
            if (arcs[i].plane == axis) element_copies::AddArcCopy(*this, i, point, false);
        });
        return;
    }

    if (type == 2) {
        auto turned = [&](Vertex* v) {
            double p[3];
            turn.Point(*v, p);
            return AddVertex(p);
        };
        ForEachListed(lineList, lines.GetCount(), [&](int i) {
            lines[i].v1 = turned(lines[i].v1);
            lines[i].v2 = turned(lines[i].v2);
        });
        ForEachListed(triangleList, triangles.GetCount(), [&](int i) {
            for (Vertex*& v : triangles[i].v) v = turned(v);
            turnNormals(triangles[i]);
        });
        ForEachListed(textList, texts.GetCount(), [&](int i) {
            texts[i].insertion = turned(texts[i].insertion);
            turnText(texts[i]);
        });
        ForEachListed(arcList, arcs.GetCount(), [&](int i) {
            Arc& a = arcs[i];
            if (a.plane != axis) return;
            const bool circle = a.IsCircle();
            a.centre = turned(a.centre);
            a.start = turned(a.start);
            a.end = circle ? a.start : turned(a.end);
        });
        PurgeVertices();
        PurgeNormals();
        return;
    }

    if (arcAngles) for (Arc& a : arcs) a.UpdateAngles();

    // Arcs that must stay get private records at their old places: a marked centre alone stays
    // (the arc keeps its ends and centre), and an arc turned out of its own plane stays whole.
    for (Arc& a : arcs) {
        const bool c = a.centre->grip != 0, s = a.start->grip != 0, e = a.end->grip != 0;
        if (!c && !s && !e) continue;
        auto privateCopy = [&](Vertex* v) {
            const double p[3] = {v->x, v->y, v->z};
            return AddVertexTagged(p, 0);
        };
        if (c && !s && !e) {
            a.centre = privateCopy(a.centre);
        } else if (a.plane != axis) {
            const bool circle = a.IsCircle();
            a.centre = privateCopy(a.centre);
            a.start = privateCopy(a.start);
            a.end = circle ? a.start : privateCopy(a.end);
        }
    }

    VertexMover mover(*this);
    for (Arc& a : arcs) {
        if (a.centre->grip) mover.Gather(a.centre);
        if (a.start->grip) mover.Gather(a.start);
        if (!a.IsCircle() && a.end->grip) mover.Gather(a.end);
    }
    ForEachListed(lineList, lines.GetCount(), [&](int i) {
        mover.Gather(lines[i].v1);
        mover.Gather(lines[i].v2);
    });
    ForEachListed(triangleList, triangles.GetCount(), [&](int i) {
        for (Vertex* v : triangles[i].v) mover.Gather(v);
    });
    ForEachListed(textList, texts.GetCount(), [&](int i) { mover.Gather(texts[i].insertion); });
    mover.TakeOutGathered();

    auto turnBack = [&](Vertex* v) {
        if (!VertexMover::Waiting(v)) return;
        turn.InPlace(*v);
        mover.PutBack(v);
    };
    mover.EditArcs(turnBack, [&](const Arc& a, double c[3], double s[3], double e[3]) {
        return a.GripRotate(rotation, base, axis, c, s, e);
    });
    ForEachListed(lineList, lines.GetCount(), [&](int i) {
        turnBack(lines[i].v1);
        turnBack(lines[i].v2);
    });
    ForEachListed(triangleList, triangles.GetCount(), [&](int i) {
        for (Vertex* v : triangles[i].v) turnBack(v);
    });
    TurnNormals(*this, triangleList, turn);
    ForEachListed(textList, texts.GetCount(), [&](int i) { turnBack(texts[i].insertion); });
    mover.Finish();
    ForEachListed(textList, texts.GetCount(), [&](int i) { turnText(texts[i]); });
    PurgeVertices();
}
