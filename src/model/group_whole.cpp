// Operations of the store on whole groups: transform flags, moving, scaling and rotating groups
// or copies of them through their placements, deleting with the tree kept whole, emptying the
// store and exploding groups into another.
#include <algorithm>
#include <vector>

#include "model/group_placement.h"
#include "model/group_store.h"
#include "model/matrix.h"
#include "model/placement_range.h"

namespace {

bool IsIdentity(const double m[16]) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if (m[4 * c + r] != (c == r ? 1.0 : 0.0)) return false;
    return true;
}

}  // namespace

void GroupStore::SetTransformTarget(uint8_t value, const IndexArray* list, int toRoot) {
    // Each group's root is its parent's, found from the top down, so that marking the roots of a
    // deep chain's groups does not walk the chain from each of them.
    std::vector<Group*> rootOf;
    if (toRoot) {
        rootOf.resize(static_cast<size_t>(groups.GetCount()));
        for (const TreeStep& step : ParentsFirst()) {
            Group* g = groups.Ptr(step.pos);
            if (step.parentPos >= 0) {
                g = rootOf[static_cast<size_t>(step.parentPos)];
            } else if (step.parentPos == kParentNotBefore) {
                // Bounded by the store's size, so a damaged parent chain cannot hold the walk.
                for (int steps = 0; g->parent != nullptr && steps < groups.GetCount(); ++steps) g = g->parent;
            }
            rootOf[static_cast<size_t>(step.pos)] = g;
        }
    }
    auto mark = [&](int pos) {
        Group* g = toRoot ? rootOf[static_cast<size_t>(pos)] : groups.Ptr(pos);
        g->wholeGroupTransform = value;
    };
    if (list == nullptr) {
        for (int i = 0; i < groups.GetCount(); ++i) mark(i);
    } else {
        for (int pos : *list) mark(pos);
    }
}

void GroupStore::ForEachRenumber(const IndexArray& list, int flags) {
    for (int pos : list) groups[pos].Renumber(flags);
}

void GroupStore::Unhook(Group* g) {
    Group* const oldFirst = firstRoot;
    // A root leaving the end of the list hands the end to the root before it; the head's own
    // next link still leads on when the walk starts at g.
    if (tail_ == g) tail_ = g->parent == nullptr && g != firstRoot ? g->prev : nullptr;
    Group* children = g->Detach();
    if (oldFirst != nullptr && children != nullptr) {
        Group* last = LastRoot();
        last->next = children;
        children->prev = last;
    }
    if (g == oldFirst) {
        firstRoot = g->next;
        if (firstRoot != nullptr) firstRoot->prev = nullptr;
    }
    if (tail_ == g) tail_ = nullptr;
    ids_.Remove(g->id);
    firstAtValid_ = false;
}

int GroupStore::DeleteGroup(Group* g, int renumber) {
    if (g == nullptr) return groups.GetCount();
    const int pos = PositionOf(*g);
    if (pos < 0) return groups.GetCount();
    Unhook(g);
    groups.RemoveAt(pos);
    if (renumber) Renumber();
    return groups.GetCount();
}

int GroupStore::DeleteGroups(IndexArray& list) {
    // Highest position first keeps the remaining positions valid. The groups leave the tree one
    // by one in that order, and the table in one pass at the end.
    std::sort(list.begin(), list.end(), [](int a, int b) { return a > b; });
    const int n = groups.GetCount();
    std::vector<char> doomed(static_cast<size_t>(n), 0);
    for (int pos : list) {
        if (pos < 0) continue;
        // The group now at pos: every group below it is still there, so it is the first one
        // left from pos on (another than pos's own only when the list repeats a position).
        int at = pos;
        while (at < n && doomed[static_cast<size_t>(at)]) ++at;
        if (at >= n) continue;
        Unhook(groups.Ptr(at));
        doomed[static_cast<size_t>(at)] = 1;
    }
    groups.RemoveFlagged(doomed);
    list.clear();
    return Renumber();
}

void GroupStore::MoveGroups(const IndexArray* list, const double vector[3], int copy) {
    auto move = [&](Group* g) {
        g->Move(vector);
        g->SavePosition();
    };
    if (list == nullptr) {
        for (int i = 0; i < groups.GetCount(); ++i)
            if (groups[i].wholeGroupTransform != 0) move(groups.Ptr(i));
    } else if (copy) {
        for (int pos : *list) move(NewGroupFrom(groups[pos], nullptr, nullptr, nullptr, nullptr));
    } else {
        for (int pos : *list) move(groups.Ptr(pos));
    }
    UpdateWorldMatrices();
}

void GroupStore::ScaleGroups(const IndexArray* list, double factor, const double base[3], int axisMask,
                             int copy) {
    auto scale = [&](Group* g) {
        g->ScaleAbout(factor, base, axisMask);
        g->SavePosition();
        const double origin[3] = {0, 0, 0};
        g->Scale(factor, origin, axisMask, nullptr, nullptr, nullptr, nullptr, 0, 0);
    };
    if (list == nullptr) {
        for (int i = 0; i < groups.GetCount(); ++i)
            if (groups[i].wholeGroupTransform != 0) scale(groups.Ptr(i));
    } else if (copy) {
        for (int pos : *list) scale(NewGroupFrom(groups[pos], nullptr, nullptr, nullptr, nullptr));
    } else {
        for (int pos : *list) scale(groups.Ptr(pos));
    }
    UpdateWorldMatrices();
}

void GroupStore::RotateGroups(const IndexArray& list, const double rotation[3], const double pivot[3], int axis,
                              int copy) {
    for (int pos : list) {
        Group* g = groups.Ptr(pos);
        if (copy) {
            // The copy turns as its source would, about its local axis when the source is
            // linked, and then stays a root.
            Group* c = NewGroupFrom(*g, nullptr, nullptr, nullptr, nullptr);
            c->parent = g->parent;
            c->RotateAbout(rotation, pivot, axis);
            c->MatrixToAngles();
            c->SavePosition();
            c->parent = nullptr;
        } else {
            g->RotateAbout(rotation, pivot, axis);
            g->MatrixToAngles();
            if (g->parent == nullptr) g->SavePosition();
        }
    }
    UpdateWorldMatrices();
}

int GroupStore::Explode(IndexArray& list, Group& target, int snapLines) {
    // Elements land where they are seen: through their group's world placement, brought into the
    // target's own frame when the target is a placed group of the store. The main drawing is
    // drawn unplaced.
    double targetInverse[16], world[16];
    Mat4Identity(targetInverse);
    if (groups.Index(target) >= 0) {
        WorldPlacement(target, world);
        Mat4RigidInverse(world, targetInverse);
    }
    // Elements carried past the range of numbers are merged all the same (the merge takes any
    // number, and an arc turned off the planes becomes a fixed count of segments); the model's
    // range check after the command gives the whole change back.
    // Merging moves no group, so every placement is worked out once up front: a list down a deep
    // chain then costs a step a group.
    const std::vector<double> worlds = list.empty() ? std::vector<double>() : WorldPlacements(*this);
    for (int pos : list) {
        Group& g = groups[pos];
        double placement[16];
        Mat4Multiply(targetInverse, &worlds[16 * static_cast<size_t>(pos)], placement);
        const bool placed = !IsIdentity(placement);
        target.Merge(g, snapLines == 1 ? 1 : 0, placed ? placement : nullptr);
    }
    return DeleteGroups(list);
}

void GroupStore::ExplodeOne(Group& g, Group& target, int snapLines) {
    target.Merge(g, snapLines == 1 ? 1 : 0);
    DeleteGroup(&g, 1);
}

void GroupStore::Clear() {
    // Cameras first, each freed as a camera (the destructor is virtual).
    groups.RemoveIf([](const Group& g) { return g.type != 0; });
    groups.DoEmpty();
    firstRoot = nullptr;
    tail_ = nullptr;
    ids_.Clear();
    firstAtValid_ = false;
}
