// Take-out and put-back of moved vertex records with the merges re-pointed in one pass.
#include "model/vertex_mover.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "model/group.h"
#include "model/pool_keys.h"

// Fails for null or for a record the pool does not give up. A taken record is marked, so Gather
// skips it and Finish knows to put it back.
bool VertexMover::TakeOut(Vertex* v) {
    if (v == nullptr || !group_.iv.TakeOut(v)) return false;
    v->mark = 1;
    taken_.push_back(v);
    return true;
}

// The mark stops a vertex from being gathered twice, or gathered after it was taken out.
void VertexMover::Gather(Vertex* v) {
    if (v == nullptr || v->mark != 0) return;
    v->mark = 1;
    gathered_.push_back(v);
}

void VertexMover::TakeOutGathered() {
    using Key = PoolKey<Vertex>;
    std::vector<std::pair<Key, Vertex*>> order;
    order.reserve(gathered_.size());
    for (Vertex* v : gathered_) order.emplace_back(Key::Of(*v), v);
    // Orders the take-outs by pool key, with ties broken by address, so the order does not depend
    // on the order of gathering.
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
        const int c = a.first.Compare(b.first);
        return c != 0 ? c < 0 : std::less<Vertex*>()(a.second, b.second);
    });
    for (const auto& entry : order) {
        Vertex* v = entry.second;
        // A record the pool refuses loses its mark, so Finish will not put it back.
        if (group_.iv.TakeOut(v))
            taken_.push_back(v);
        else
            v->mark = 0;
    }
    gathered_.clear();
}

Vertex* VertexMover::PutBack(Vertex* v) {
    v->mark = 0;
    v->duplicate = 0;
    // Callers must use the returned pointer, since an equal record already in the pool wins over
    // v.
    if (Vertex* equal = group_.iv.Find(*v)) {
        // Stays out of the pool, still owned by it, until its users are re-pointed.
        merged_.emplace(v, equal);
        return equal;
    }
    return group_.iv.Reinsert(v);
}

Vertex* VertexMover::Resolve(Vertex* v) const {
    // Maps one step only, from a merged record to the record that was in the pool.
    if (merged_.empty()) return v;
    auto it = merged_.find(v);
    return it == merged_.end() ? v : it->second;
}

void VertexMover::Finish() {
    // Only records still marked and not merged go back. Users are then re-pointed before the
    // merged records are reinserted, which frees them, so no line, triangle, arc or text keeps a
    // freed vertex.
    for (Vertex* v : taken_)
        if (v->mark != 0 && merged_.count(v) == 0) PutBack(v);
    taken_.clear();
    if (merged_.empty()) return;
    auto fix = [this](Vertex*& p) { p = Resolve(p); };
    for (Line& l : group_.lines) {
        fix(l.v1);
        fix(l.v2);
    }
    for (Triangle& t : group_.triangles)
        for (Vertex*& corner : t.v) fix(corner);
    for (Arc& a : group_.arcs) {
        fix(a.centre);
        fix(a.start);
        fix(a.end);
    }
    for (CadText& t : group_.texts) fix(t.insertion);
    // With an equal record in the pool, putting it back frees it.
    for (auto& entry : merged_) group_.iv.Reinsert(entry.first);
    merged_.clear();
}

void VertexMover::EditArcs(const std::function<void(Vertex*)>& moveBack, const ArcEdit& edit) {
    for (Arc& a : group_.arcs) {
        for (Vertex** field : {&a.centre, &a.start, &a.end}) {
            *field = Resolve(*field);
            if ((*field)->grip) moveBack(*field);
        }
        // Resolved again because moveBack may have merged the vertex it moved.
        a.centre = Resolve(a.centre);
        a.start = Resolve(a.start);
        a.end = Resolve(a.end);
        double c[3], st[3], e[3];
        const int bits = edit(a, c, st, e);
        const bool circle = a.IsCircle();
        // The end is set before the start, so for a circle bit 2 overrides it. For example, with
        // bits 6 the end first gets e, then takes the new start vertex.
        if (bits & 4) a.end = group_.AddVertex(e);
        if (bits & 2) {
            a.start = group_.AddVertex(st);
            if (circle) a.end = a.start;
        }
        if (bits & 1) a.centre = group_.AddVertex(c);
    }
}
