// The group store: creation with id allocation, searches by id, the root list and the rebuilding
// of links and placements after a file or an undo level.
#include "model/group_store.h"

#include <cstdint>
#include <unordered_set>
#include <vector>

#include "model/camera.h"
#include "model/group_placement.h"

namespace {

constexpr int kFirstStoreId = 300;

bool InTable(int pos, int count) { return pos >= 0 && pos < count; }

}  // namespace

Group* GroupStore::Add(std::unique_ptr<Group> g) {
    g->index = groups.GetCount();
    Group* added = groups.Append(std::move(g));
    added->SetId(NextFreeId(kFirstStoreId));
    added->prev = nullptr;
    added->next = nullptr;
    if (firstRoot == nullptr) {
        firstRoot = added;
    } else {
        Group* last = LastRoot();
        last->next = added;
        added->prev = last;
    }
    return added;
}

GroupStore::AppendRun::AppendRun(const GroupStore& store, size_t count)
    : taken(static_cast<size_t>(store.groups.GetCount()) + count + 1, 0), tail(store.LastRoot()) {
    for (const Group& g : store.groups) {
        const int64_t off = static_cast<int64_t>(g.id) - kFirstStoreId;
        if (off >= 0 && static_cast<size_t>(off) < taken.size()) taken[static_cast<size_t>(off)] = 1;
    }
}

Group* GroupStore::CopyAppended(Group& source, AppendRun& run) {
    // The same id, index and root-list place as Add gives, without its two walks.
    while (run.next < run.taken.size() && run.taken[run.next]) ++run.next;
    if (run.next >= run.taken.size()) return Add(Group::CopyOf(source));
    run.taken[run.next] = 1;
    std::unique_ptr<Group> g = Group::CopyOf(source);
    g->index = groups.GetCount();
    Group* added = groups.Append(std::move(g));
    added->SetId(kFirstStoreId + static_cast<int>(run.next));
    added->prev = run.tail;
    added->next = nullptr;
    if (run.tail == nullptr) firstRoot = added;
    else run.tail->next = added;
    run.tail = added;
    return added;
}

Group* GroupStore::NewGroup() { return Add(std::make_unique<Group>(0)); }

Camera* GroupStore::NewCamera() { return static_cast<Camera*>(Add(std::make_unique<Camera>())); }

Group* GroupStore::NewGroupFrom(Group& source, const IndexArray* lines, const IndexArray* triangles,
                                const IndexArray* texts, const IndexArray* arcs) {
    auto listed = [](const IndexArray* l) { return l != nullptr && !l->empty(); };
    if (listed(lines) || listed(triangles) || listed(texts) || listed(arcs))
        return Add(Group::CopyOfListed(source, lines, triangles, texts, arcs));
    return Add(Group::CopyOf(source));
}

int GroupStore::NextFreeId(int start) const {
    // The answer lies within start .. start + count, so a table of that range is enough.
    const int n = groups.GetCount();
    std::vector<char> taken(static_cast<size_t>(n) + 1, 0);
    for (const Group& g : groups) {
        const int64_t off = static_cast<int64_t>(g.id) - start;
        if (off >= 0 && off <= n) taken[static_cast<size_t>(off)] = 1;
    }
    int off = 0;
    while (taken[static_cast<size_t>(off)]) ++off;
    // No id lies past the largest int: the search starts again from the first store id.
    if (static_cast<int64_t>(start) + off > INT32_MAX)
        return start > kFirstStoreId ? NextFreeId(kFirstStoreId) : start;
    return start + off;
}

int GroupStore::IndexOfId(int groupId) const {
    for (int i = 0; i < groups.GetCount(); ++i)
        if (groups[i].id == groupId) return i;
    return -1;
}

int GroupStore::FindOrCreate(int groupId) {
    const int at = IndexOfId(groupId);
    if (at >= 0) return at;
    Group* g = groups.Append(std::make_unique<Group>(0));
    g->SetId(groupId);
    return groups.GetCount() - 1;
}

int GroupStore::Renumber() {
    for (int i = 0; i < groups.GetCount(); ++i) groups[i].index = i;
    return groups.GetCount();
}

void GroupStore::SetFirstRoot(int pos) {
    if (!InTable(pos, groups.GetCount())) {
        firstRoot = nullptr;
        return;
    }
    firstRoot = groups.Ptr(pos);
    firstRoot->dirty = 1;
}

Group* GroupStore::LastRoot() const {
    Group* last = firstRoot;
    // Bounded by the count, so a damaged chain cannot hold the walk.
    for (int steps = 0; last != nullptr && last->next != nullptr && steps < groups.GetCount(); ++steps)
        last = last->next;
    return last;
}

void GroupStore::AppendRoot(Group* g) {
    if (g == nullptr || g == firstRoot) return;
    if (firstRoot == nullptr) {
        firstRoot = g;
        return;
    }
    Group* last = LastRoot();
    last->next = g;
    g->prev = last;
}

int GroupStore::Link(Group* parent, Group* child) {
    Group* after = child->next;
    const int result = child->LinkTo(parent);
    if (child == firstRoot && result == 0) {
        firstRoot = after;
        if (after != nullptr) after->prev = nullptr;
    }
    return result;
}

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
}

void GroupStore::ApplyPlacements() {
    for (Group& g : groups) {
        g.ApplyPosition();
        g.AnglesToMatrix();
        WorldPlacement(g, g.worldMatrix);
        g.dirty = 0;
    }
}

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

void GroupStore::UpdateCameras(float cameraScale) {
    for (Group& g : groups)
        if (g.type != 0)
            if (auto* camera = dynamic_cast<Camera*>(&g)) camera->ReloadMesh(cameraScale);
}

int GroupStore::SetAllStates(int newState) {
    for (Group& g : groups) g.state = newState;
    return groups.GetCount();
}

int GroupStore::SetStates(int newState, const IndexArray& list) {
    for (int pos : list)
        if (InTable(pos, groups.GetCount())) groups[pos].state = newState;
    return static_cast<int>(list.size());
}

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

void GroupStore::RemoveFrom(int pos) {
    if (pos < 0) pos = 0;
    if (pos < groups.GetCount()) groups.RemoveAt(pos, groups.GetCount() - pos);
}

void GroupStore::Replace(int pos, std::unique_ptr<Group> g) {
    groups.InsertOwned(std::move(g), pos);
    groups.RemoveAt(pos + 1);
}

Group* GroupStore::AppendRaw(std::unique_ptr<Group> g) { return groups.Append(std::move(g)); }
