// Selection blocks (numbered, named sets of elements inside a group), element states and snap
// lines.
#include <bitset>
#include <unordered_set>

#include "model/group.h"

namespace {

constexpr int kLine = 1;
constexpr int kTriangle = 2;
constexpr int kText = 6;
constexpr int kArc = 7;

// Calls f(blockIds) for every element's ids: lines, triangles, arcs, texts.
template <typename G, typename F>
void ForEachIds(G& g, F f) {
    for (auto& a : g.lineAttrs) f(a.blockIds);
    for (auto& a : g.triangleAttrs) f(a.blockIds);
    for (auto& a : g.arcAttrs) f(a.blockIds);
    for (auto& a : g.textAttrs) f(a.blockIds);
}

// The element attribute table of a kind other than lines, or none.
ElemAttrArray* ElemAttrsOf(Group& g, int kind) {
    switch (kind) {
    case kTriangle: return &g.triangleAttrs;
    case kText: return &g.textAttrs;
    case kArc: return &g.arcAttrs;
    default: return nullptr;
    }
}

// Adds id to one element's slots; false when all four hold other ids.
bool AddId(uint8_t ids[4], uint8_t id) {
    for (int s = 0; s < 4; ++s) {
        if (ids[s] == id) return true;
        if (ids[s] == 0) {
            ids[s] = id;
            return true;
        }
    }
    return false;
}

// Takes id out of one element's slots, moving the last id into its place so that the ids stay
// packed at the front.
void RemoveId(uint8_t ids[4], uint8_t id) {
    int last = -1;
    int at = -1;
    for (int s = 0; s < 4 && ids[s] != 0; ++s) {
        if (ids[s] == id && at < 0) at = s;
        last = s;
    }
    if (at < 0) return;
    ids[at] = ids[last];
    ids[last] = 0;
}

}  // namespace

int Group::NextFreeBlockId(int start) const {
    if (start <= 0 || start > 255) return 0;
    // One pass collects the ids in use; the smallest unused one from start up is the answer.
    std::bitset<256> used;
    ForEachIds(*this, [&](const uint8_t ids[4]) {
        for (int s = 0; s < 4 && ids[s] != 0; ++s) used.set(ids[s]);
    });
    for (int id = start; id <= 255; ++id)
        if (!used.test(static_cast<size_t>(id))) return id;
    return 0;
}

int Group::FindBlock(int blockId) const {
    if (blockId <= 0 || blockId > 255) return 0;
    bool found = false;
    ForEachIds(*this, [&](const uint8_t ids[4]) {
        for (int s = 0; s < 4 && ids[s] != 0; ++s)
            if (ids[s] == blockId) found = true;
    });
    return found ? 1 : 0;
}

int Group::AddToBlock(int blockId, const IndexArray& list, int kind) {
    if (blockId <= 0 || blockId > 255) return 0;  // not an id: it would land on another block
    const uint8_t id = static_cast<uint8_t>(blockId);
    int result = 0;
    if (kind == kLine) {
        for (int pos : list) {
            if (pos < 0 || pos >= lineAttrs.GetCount()) continue;
            if (!AddId(lineAttrs[pos].blockIds, id)) result = -1;
        }
        return result;
    }
    ElemAttrArray* attrs = ElemAttrsOf(*this, kind);
    if (attrs == nullptr) return 0;
    for (int pos : list) {
        if (pos < 0 || pos >= attrs->GetCount()) continue;
        if (!AddId((*attrs)[pos].blockIds, id)) result = -1;
    }
    return result;
}

void Group::DeleteBlock(int blockId) {
    if (blockId <= 0 || blockId > 255) return;
    const uint8_t id = static_cast<uint8_t>(blockId);
    ForEachIds(*this, [&](uint8_t ids[4]) { RemoveId(ids, id); });
    blockNames.Set(blockId, wxString());
}

void Group::RenumberBlock(int oldId, int newId) {
    if (oldId <= 0 || oldId > 255 || newId <= 0 || newId > 255 || oldId == newId) return;
    const uint8_t from = static_cast<uint8_t>(oldId);
    const uint8_t to = static_cast<uint8_t>(newId);
    ForEachIds(*this, [&](uint8_t ids[4]) {
        for (int s = 0; s < 4 && ids[s] != 0; ++s)
            if (ids[s] == from) ids[s] = to;
    });
    blockNames.Move(oldId, newId);
}

void Group::SetStateAll(uint8_t newState, int kind) {
    if (kind == kLine) {
        for (LineAttr& a : lineAttrs) a.state = newState;
        return;
    }
    if (ElemAttrArray* attrs = ElemAttrsOf(*this, kind))
        for (ElemAttr& a : *attrs) a.state = newState;
}

void Group::SetStateList(uint8_t newState, const IndexArray& list, int kind) {
    if (kind == kLine) {
        for (int pos : list)
            if (pos >= 0 && pos < lineAttrs.GetCount()) lineAttrs[pos].state = newState;
        return;
    }
    ElemAttrArray* attrs = ElemAttrsOf(*this, kind);
    if (attrs == nullptr) return;
    for (int pos : list)
        if (pos >= 0 && pos < attrs->GetCount()) (*attrs)[pos].state = newState;
}

void Group::SetSnapLines(int flag, const IndexArray& list) {
    std::unordered_set<const Line*> unsnap;
    for (int pos : list) {
        if (pos < 0 || pos >= lines.GetCount()) continue;
        LineAttr& attr = lineAttrs[pos];
        if (flag != 0) {
            if (attr.snap == 0) snapLines.Add(lines.Ptr(pos));
            attr.snap = flag;
        } else {
            if (attr.snap != 0) unsnap.insert(lines.Ptr(pos));
            attr.snap = 0;
        }
    }
    // One pass over the list takes out every entry of the lines made ordinary.
    if (!unsnap.empty()) snapLines.RemoveIf([&](const Line* l) { return unsnap.count(l) != 0; });
}
