// The group store: creation with id allocation, searches by id, the root list and the rebuilding
// of links and placements after a file or an undo level.
#include "model/group_store.h"

#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "model/camera.h"
#include "model/free_group_id.h"
#include "model/group_placement.h"

namespace {

// The id Add starts its search from, also passed to FreeGroupId as its floor.
constexpr int kFirstStoreId = 300;

bool InTable(int pos, int count) { return pos >= 0 && pos < count; }

}  // namespace

// Registers the id. While the first-position table is valid it is extended, and emplace leaves an
// existing entry alone, so a duplicate id keeps its earliest position.
Group* GroupStore::Append(std::unique_ptr<Group> g) {
    Group* added = groups.Append(std::move(g));
    ids_.Add(added->id);
    if (firstAtValid_) firstAt_.emplace(added->id, groups.GetCount() - 1);
    return added;
}

// The index is set to the group's coming position. After the id is chosen, the group is made the
// last root and remembered as the tail.
Group* GroupStore::Add(std::unique_ptr<Group> g) {
    g->index = groups.GetCount();
    Group* added = Append(std::move(g));
    // The new group counts with the id it was made with while its own id is chosen.
    SetGroupId(*added, NextFreeId(kFirstStoreId));
    added->prev = nullptr;
    added->next = nullptr;
    if (firstRoot == nullptr) {
        firstRoot = added;
    } else {
        Group* last = LastRoot();
        last->next = added;
        added->prev = last;
    }
    tail_ = added;
    return added;
}

// A group made with 0, sent through Add like any other.
Group* GroupStore::NewGroup() { return Add(std::make_unique<Group>(0)); }

Camera* GroupStore::NewCamera() { return static_cast<Camera*>(Add(std::make_unique<Camera>())); }

Group* GroupStore::NewGroupFrom(Group& source, const IndexArray* lines, const IndexArray* triangles,
                                const IndexArray* texts, const IndexArray* arcs) {
    // A list counts only when it is non-null and non-empty. With none listed, the whole source is
    // copied.
    auto listed = [](const IndexArray* l) { return l != nullptr && !l->empty(); };
    if (listed(lines) || listed(triangles) || listed(texts) || listed(arcs))
        return Add(Group::CopyOfListed(source, lines, triangles, texts, arcs));
    return Add(Group::CopyOf(source));
}

int GroupStore::NextFreeId(int start) const { return FreeGroupId(ids_, start, kFirstStoreId); }

// The table is rebuilt lazily after any change that cleared it. For duplicate ids the first
// position wins, and -1 means no group has the id.
int GroupStore::IndexOfId(int groupId) const {
    if (!firstAtValid_) {
        firstAt_.clear();
        firstAt_.reserve(static_cast<size_t>(groups.GetCount()));
        for (int i = 0; i < groups.GetCount(); ++i) firstAt_.emplace(groups[i].id, i);
        firstAtValid_ = true;
    }
    const auto found = firstAt_.find(groupId);
    return found == firstAt_.end() ? -1 : found->second;
}

// A created group is appended with the requested id, but is neither indexed nor linked as a root,
// unlike Add.
int GroupStore::FindOrCreate(int groupId) {
    const int at = IndexOfId(groupId);
    if (at >= 0) return at;
    auto g = std::make_unique<Group>(0);
    g->SetId(groupId);
    Append(std::move(g));
    return groups.GetCount() - 1;
}

// Sets the index but links nothing, so the group is outside the root list until placed.
Group* GroupStore::AppendUnlinked(int groupId) {
    auto g = std::make_unique<Group>(0);
    g->SetId(groupId);
    g->index = groups.GetCount();
    return Append(std::move(g));
}

// The table is cleared because its entries are keyed by the old id.
void GroupStore::SetGroupId(Group& g, int groupId) {
    if (g.id == groupId) return;
    ids_.Remove(g.id);
    g.SetId(groupId);
    ids_.Add(groupId);
    firstAtValid_ = false;
}

// The stored index is used only while it still points at g. Otherwise the position is searched
// for.
int GroupStore::PositionOf(const Group& g) const {
    if (InTable(g.index, groups.GetCount()) && groups.Ptr(g.index) == &g) return g.index;
    return groups.Index(g);
}

int GroupStore::Renumber() {
    for (int i = 0; i < groups.GetCount(); ++i) groups[i].index = i;
    return groups.GetCount();
}

// Out of range clears the head. A new head is marked dirty and the tail forgotten, so LastRoot
// walks from it.
void GroupStore::SetFirstRoot(int pos) {
    if (!InTable(pos, groups.GetCount())) {
        firstRoot = nullptr;
        return;
    }
    firstRoot = groups.Ptr(pos);
    firstRoot->dirty = 1;
    tail_ = nullptr;
}

Group* GroupStore::LastRoot() const {
    // The remembered tail serves while it still sits in the root list: a root that is the head
    // or has a previous root. Anything else starts again from the head.
    Group* last = firstRoot;
    if (tail_ != nullptr && firstRoot != nullptr && tail_->parent == nullptr &&
        (tail_ == firstRoot || tail_->prev != nullptr))
        last = tail_;
    // Bounded by the count, so a damaged chain cannot hold the walk.
    for (int steps = 0; last != nullptr && last->next != nullptr && steps < groups.GetCount(); ++steps)
        last = last->next;
    // Remembered so the next append can start from here.
    tail_ = last;
    return last;
}

// tail_ is not moved to g. The next LastRoot walks on from the old tail through g.
void GroupStore::AppendRoot(Group* g) {
    if (g == nullptr || g == firstRoot) return;
    if (firstRoot == nullptr) {
        firstRoot = g;
        tail_ = g;
        return;
    }
    Group* last = LastRoot();
    last->next = g;
    g->prev = last;
}

// Neighbours and tail status are read before LinkTo changes them, and a result of 0 is taken as
// linked. A child that was the tail hands it to its previous root, or clears it when it was the
// head. A child that was the head hands the head to its next root.
int GroupStore::Link(Group* parent, Group* child, Group* lastChild) {
    Group* after = child->next;
    Group* before = child->prev;
    const bool wasTail = child == tail_;
    const int result = child->LinkTo(parent, lastChild);
    if (result == 0 && wasTail) tail_ = child == firstRoot ? nullptr : before;
    if (child == firstRoot && result == 0) {
        firstRoot = after;
        if (after != nullptr) after->prev = nullptr;
    }
    return result;
}

// Stored link indices count from start. Example: start 10 and parentIndex 3 give position 13,
// while a negative index or one past the count gives null. The sum is widened to 64 bits so a
// large index cannot overflow, and RepairLinks then mends whatever the indices got wrong.
Group* GroupStore::RelinkFromIndices(int start) {
    const int n = groups.GetCount();
    if (start < 0) start = 0;
    auto at = [&](int32_t idx) -> Group* {
        if (idx < 0) return nullptr;
        const int64_t pos = static_cast<int64_t>(start) + idx;
        return pos < n ? groups.Ptr(static_cast<int>(pos)) : nullptr;
    };
    Group* last = nullptr;
    for (int i = start; i < n; ++i) {
        Group* g = groups.Ptr(i);
        g->dirty = 1;
        g->prev = at(g->prevIndex);
        g->parent = at(g->parentIndex);
        g->firstChild = at(g->firstChildIndex);
        g->next = at(g->nextIndex);
        last = g;
    }
    RepairLinks();
    return last;
}

// Walks the tree from the first root, depth first through pending, keeping links that agree. Each
// group not reached is then appended as a root in table order, and its children are walked in
// turn, so every group ends up in the tree exactly once.
void GroupStore::RepairLinks() {
    std::unordered_set<const Group*> reached;
    reached.reserve(static_cast<size_t>(groups.GetCount()));
    std::vector<Group*> pending;  // groups whose children are still to walk

    // Accepts the chain starting at *head while each member is new and agrees with its place;
    // the first member that does not is cut off (and later made a root).
    auto walkChain = [&](Group** head, Group* parent) {
        Group* before = nullptr;
        Group** link = head;
        for (Group* g = *head; g != nullptr; g = g->next) {
            // A group met twice, or one whose parent or previous link disagrees with where it was
            // met, ends the chain there.
            if (reached.count(g) != 0 || g->parent != parent || g->prev != before) {
                *link = nullptr;
                return before;
            }
            reached.insert(g);
            pending.push_back(g);
            before = g;
            link = &g->next;
        }
        return before;
    };
    auto walkChildren = [&]() {
        while (!pending.empty()) {
            Group* g = pending.back();
            pending.pop_back();
            walkChain(&g->firstChild, g);
        }
    };

    // The tail is cleared during the walk and set to the real last root at the end.
    tail_ = nullptr;
    Group* tail = walkChain(&firstRoot, nullptr);
    walkChildren();
    for (Group& g : groups) {
        if (reached.count(&g) != 0) continue;
        g.dirty = 1;
        g.parent = nullptr;
        g.prev = tail;
        g.next = nullptr;
        if (tail != nullptr)
            tail->next = &g;
        else
            firstRoot = &g;
        tail = &g;
        reached.insert(&g);
        walkChain(&g.firstChild, &g);
        walkChildren();
    }
    tail_ = tail;
}

// Lists every group after its parent. Each walk climbs from a group until it meets one already
// listed or reaches a root, then lists the walk top down. Example: 0's parent is 2, 2's parent is
// 1, and 1 is a root; from i = 0 the walk gives steps (0,2), (2,1), (1,-1), listed as (1,-1),
// (2,1), (0,2).
std::vector<GroupStore::TreeStep> GroupStore::ParentsFirst() const {
    const int n = groups.GetCount();
    // A group's index is its position but after edits that have not renumbered yet; those few
    // are found through a table made when first needed.
    std::unordered_map<const Group*, int> positions;
    auto positionOf = [&](const Group* g) {
        if (InTable(g->index, n) && groups.Ptr(g->index) == g) return g->index;
        if (positions.empty())
            for (int i = 0; i < n; ++i) positions.emplace(groups.Ptr(i), i);
        const auto found = positions.find(g);
        return found == positions.end() ? -1 : found->second;
    };
    enum : uint8_t { kWaiting, kOnWalk, kListed };
    std::vector<uint8_t> state(static_cast<size_t>(n), kWaiting);
    std::vector<TreeStep> order;
    order.reserve(static_cast<size_t>(n));
    std::vector<TreeStep> walk;  // from a group up to the first ancestor listed before
    for (int i = 0; i < n; ++i) {
        walk.clear();
        for (int at = i; at >= 0 && state[static_cast<size_t>(at)] == kWaiting;) {
            state[static_cast<size_t>(at)] = kOnWalk;
            const Group* parent = groups.Ptr(at)->parent;
            int parentPos = parent == nullptr ? -1 : positionOf(parent);
            // A parent that is not in the table, or that lies on the current walk (a loop), is
            // reported as kParentNotBefore and ends the climb.
            if (parent != nullptr && (parentPos < 0 || state[static_cast<size_t>(parentPos)] == kOnWalk))
                parentPos = kParentNotBefore;
            walk.push_back({at, parentPos});
            at = parentPos;
        }
        for (auto step = walk.rbegin(); step != walk.rend(); ++step) {
            state[static_cast<size_t>(step->pos)] = kListed;
            order.push_back(*step);
        }
    }
    return order;
}

// Every group's own matrix is rebuilt and its dirty flag cleared before world placements are
// worked out from them.
void GroupStore::ApplyPlacements() {
    for (Group& g : groups) {
        g.ApplyPosition();
        g.AnglesToMatrix();
        g.dirty = 0;
    }
    WorldPlacements(*this, [this](int pos) { return groups[pos].worldMatrix; });
}

// Follows only the root chain, bounded by the group count.
void GroupStore::UpdateWorldMatrices() {
    int steps = 0;
    for (Group* g = firstRoot; g != nullptr && steps < groups.GetCount(); g = g->next, ++steps)
        g->UpdateWorldMatrix();
}

void GroupStore::DrawLinks(const Group::LinkSink& emit) {
    int steps = 0;
    for (Group* g = firstRoot; g != nullptr && steps < groups.GetCount(); g = g->next, ++steps)
        g->DrawLinks(emit);
}

// Only groups of nonzero type that really are cameras reload their mesh.
void GroupStore::UpdateCameras(float cameraScale) {
    for (Group& g : groups)
        if (g.type != 0)
            if (auto* camera = dynamic_cast<Camera*>(&g)) camera->ReloadMesh(cameraScale);
}

int GroupStore::SetAllStates(int newState) {
    for (Group& g : groups) g.state = newState;
    return groups.GetCount();
}

// Out-of-range positions are skipped, but still counted in the returned size.
int GroupStore::SetStates(int newState, const IndexArray& list) {
    for (int pos : list)
        if (InTable(pos, groups.GetCount())) groups[pos].state = newState;
    return static_cast<int>(list.size());
}

// Only the first target is used. With no valid target, a new group is made from the listed
// elements instead.
Group* GroupStore::CopyIntoGroup(Group& source, const IndexArray* lines, const IndexArray* triangles,
                                 const IndexArray* texts, const IndexArray* arcs, const IndexArray* targets) {
    if (targets == nullptr || targets->empty() || !InTable(targets->front(), groups.GetCount()))
        return NewGroupFrom(source, lines, triangles, texts, arcs);
    Group& target = groups[targets->front()];
    static const IndexArray kNone;
    for (int pos : lines ? *lines : kNone)
        if (InTable(pos, source.lines.GetCount())) target.AddLine(source.lines[pos], source.lineAttrs[pos]);
    for (int pos : triangles ? *triangles : kNone)
        if (InTable(pos, source.triangles.GetCount()))
            target.AddTriangle(source.triangles[pos], source.triangleAttrs[pos]);
    // Texts and arcs get points and colours made in the target, one AddVertex per centre, start
    // and end, so they never share the source's records.
    for (int pos : texts ? *texts : kNone) {
        if (!InTable(pos, source.texts.GetCount())) continue;
        const CadText& s = source.texts[pos];
        CadText* t = target.AddText(s, source.textAttrs[pos]);
        t->insertion = target.AddVertex(*s.insertion);
        t->colour = target.AddColour(s.colour->r, s.colour->g, s.colour->b);
    }
    for (int pos : arcs ? *arcs : kNone) {
        if (!InTable(pos, source.arcs.GetCount())) continue;
        const Arc& s = source.arcs[pos];
        Arc* a = target.AddArc(s, source.arcAttrs[pos]);
        a->centre = target.AddVertex(*s.centre);
        a->start = target.AddVertex(*s.start);
        a->end = target.AddVertex(*s.end);
        a->colour = target.AddColour(s.colour->r, s.colour->g, s.colour->b);
    }
    return &target;
}

// Removes everything from pos to the end, with a negative pos taken as 0.
void GroupStore::RemoveFrom(int pos) {
    if (pos < 0) pos = 0;
    tail_ = nullptr;
    if (pos < groups.GetCount()) groups.RemoveAt(pos, groups.GetCount() - pos);
}

// The old group is pushed to pos + 1 by the insert and removed from there.
void GroupStore::Replace(int pos, std::unique_ptr<Group> g) {
    tail_ = nullptr;
    groups.InsertOwned(std::move(g), pos);
    groups.RemoveAt(pos + 1);
}

// Neither the id set nor the table is touched, so Reindex has to follow a run of these.
Group* GroupStore::AppendRaw(std::unique_ptr<Group> g) { return groups.Append(std::move(g)); }

// Rebuilds the id set from the table and forgets the first-position table and the tail.
void GroupStore::Reindex() {
    ids_.Clear();
    for (const Group& g : groups) ids_.Add(g.id);
    firstAtValid_ = false;
    tail_ = nullptr;
}
