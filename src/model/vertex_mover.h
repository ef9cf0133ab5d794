// Moves pooled vertex records in place for the transform kernels: every affected record leaves
// the pool before any is moved, then each goes back and merges with an equal record that stayed
// or has already moved. The users of merged records are re-pointed in one pass at the end rather
// than one pass per merge, so a turn that lands every vertex on an old place stays linear.
#pragma once

#include <functional>
#include <unordered_map>
#include <vector>

#include "model/records.h"

class Arc;
class Group;

class VertexMover {
public:
    explicit VertexMover(Group& group) : group_(group) {}
    VertexMover(const VertexMover&) = delete;
    VertexMover& operator=(const VertexMover&) = delete;
    ~VertexMover() { Finish(); }

    // Takes the record out of the pool and sets its mark; false (nothing done) when it is
    // already out or not a record of the pool.
    bool TakeOut(Vertex* v);
    // Sets the mark of a record still at rest (mark 0) and keeps it for TakeOutGathered.
    void Gather(Vertex* v);
    // Takes the gathered records out in the pool's own order, so that the pool's searches stay
    // in nearby memory; a record that is not in the pool gets its mark back to 0.
    void TakeOutGathered();
    // True while v is out and waits to be moved.
    static bool Waiting(const Vertex* v) { return v->mark != 0; }
    // Puts a moved record back and clears its mark. Returns the record its users stand for from
    // now on: v itself, or the equal record already in the pool.
    Vertex* PutBack(Vertex* v);
    // The record v stands for after the merges so far.
    Vertex* Resolve(Vertex* v) const;
    // Re-points every element from merged records to their survivors, frees the merged records
    // and puts back, unmoved, any record taken out but never put back.
    void Finish();

    // The arc step shared by the in-place kernels: each arc's grip-marked records are moved by
    // moveBack, then the arc's own grip edit gives the points it recomputes (bits 1 centre,
    // 2 start, 4 end), which are pooled; a circle keeps one record for start and end.
    using ArcEdit = std::function<int(const Arc&, double centre[3], double start[3], double end[3])>;
    void EditArcs(const std::function<void(Vertex*)>& moveBack, const ArcEdit& edit);

private:
    Group& group_;
    std::vector<Vertex*> taken_;
    std::vector<Vertex*> gathered_;
    std::unordered_map<Vertex*, Vertex*> merged_;
};
