// Removing elements, freeing the records nothing references any more (mark and sweep), and
// writing every record's and element's position into its index field.
#include "model/group.h"

#include <unordered_set>
#include <vector>

#include "model/side_job.h"

namespace {

// Numbers a table's records by their position. A sorted pool lists its records in another order
// than they lie in memory, so each is asked for a few places ahead.
template <typename Table>
void NumberInOrder(Table& table) {
    constexpr int kAhead = 16;
    const int n = table.GetCount();
    for (int i = 0; i < n; ++i) {
        if (i + kAhead < n) __builtin_prefetch(table.Ptr(i + kAhead));
        table.Ptr(i)->index = i;
    }
}

template <typename R>
void MarkRecord(R* r) {
    if (r != nullptr) r->mark = 1;
}

// Sweep step: unmarked records go, marked ones stay with their mark cleared.
template <typename R>
bool Unreferenced(R& r) {
    if (r.mark != 0) {
        r.mark = 0;
        return false;
    }
    return true;
}

bool InRange(int pos, int count) { return pos >= 0 && pos < count; }

}  // namespace

void Group::PurgeVertices() {
    for (const Line& l : lines) {
        MarkRecord(l.v1);
        MarkRecord(l.v2);
    }
    for (const Triangle& t : triangles)
        for (Vertex* v : t.v) MarkRecord(v);
    for (const Arc& a : arcs) {
        MarkRecord(a.centre);
        MarkRecord(a.start);
        MarkRecord(a.end);
    }
    for (const CadText& t : texts) MarkRecord(t.insertion);
    iv.RemoveIf(Unreferenced<Vertex>);
}

void Group::PurgeColours() {
    for (const Line& l : lines) {
        MarkRecord(l.c1);
        MarkRecord(l.c2);
    }
    for (const Triangle& t : triangles)
        for (Colour* c : t.c) MarkRecord(c);
    for (const Arc& a : arcs) MarkRecord(a.colour);
    for (const CadText& t : texts) MarkRecord(t.colour);
    colours.RemoveIf(Unreferenced<Colour>);
}

void Group::PurgeTexCoords() {
    for (const Triangle& t : triangles)
        for (TexCoord* c : t.t) MarkRecord(c);
    const int before = texCoords.GetCount();
    texCoords.RemoveIf(Unreferenced<TexCoord>);
    if (texCoords.GetCount() != before) Renumber(8);
}

void Group::PurgeNormals() {
    for (const Triangle& t : triangles)
        for (Normal* n : t.n) MarkRecord(n);
    normals.RemoveIf(Unreferenced<Normal>);
}

void Group::Purge() {
    PurgeVertices();
    PurgeColours();
    PurgeTexCoords();
    PurgeNormals();
}

void Group::DeleteLine(int pos, int purge) {
    if (!InRange(pos, lines.GetCount())) return;
    const int snapAt = snapLines.Index(lines.Ptr(pos));
    if (snapAt >= 0) snapLines.RemoveAt(snapAt);
    lines.RemoveAt(pos);
    lineAttrs.RemoveAt(pos);
    if (purge != 0) {
        PurgeVertices();
        PurgeColours();
    }
}

void Group::DeleteTriangle(int pos, int purge) {
    if (!InRange(pos, triangles.GetCount())) return;
    triangles.RemoveAt(pos);
    triangleAttrs.RemoveAt(pos);
    if (purge != 0) Purge();
}

void Group::DeleteArc(int pos, int purge) {
    if (!InRange(pos, arcs.GetCount())) return;
    arcs.RemoveAt(pos);
    arcAttrs.RemoveAt(pos);
    if (purge != 0) {
        PurgeVertices();
        PurgeColours();
    }
}

void Group::DeleteText(int pos, int purge) {
    if (!InRange(pos, texts.GetCount())) return;
    texts.RemoveAt(pos);
    textAttrs.RemoveAt(pos);
    if (purge != 0) {
        PurgeVertices();
        PurgeColours();
    }
}

namespace {

// Removes the elements whose attribute is selected, and their attributes, in one pass each.
// Returns the removal flags (empty when nothing is selected).
template <typename E, typename A>
std::vector<char> RemoveSelected(ObjectArray<E>& elems, ObjectArray<A>& attrs) {
    std::vector<char> flags;
    const int n = attrs.GetCount();
    for (int i = 0; i < n; ++i) {
        if (attrs[i].state != 2) continue;
        if (flags.empty()) flags.assign(static_cast<size_t>(n), 0);
        flags[static_cast<size_t>(i)] = 1;
    }
    if (flags.empty()) return flags;
    elems.RemoveFlagged(flags);
    attrs.RemoveFlagged(flags);
    return flags;
}

}  // namespace

void Group::DeleteSelected(IndexArray* selLines, IndexArray* selTriangles, IndexArray* selTexts,
                           IndexArray* selArcs) {
    // Snap lines about to go leave the snap list first, while their addresses are still theirs.
    if (!snapLines.IsEmpty()) {
        std::unordered_set<const Line*> going;
        for (int i = 0; i < lines.GetCount(); ++i)
            if (lineAttrs[i].state == 2) going.insert(lines.Ptr(i));
        if (!going.empty()) snapLines.RemoveIf([&](const Line* l) { return going.count(l) != 0; });
    }
    RemoveSelected(lines, lineAttrs);
    RemoveSelected(triangles, triangleAttrs);
    RemoveSelected(texts, textAttrs);
    RemoveSelected(arcs, arcAttrs);
    for (IndexArray* list : {selLines, selTriangles, selTexts, selArcs})
        if (list != nullptr) IndexArray().swap(*list);
    Purge();
}

void Group::Renumber(int mask) {
    // The two sorted pools may each have a large table to sort first: side by side when both do.
    constexpr int kRecordsForThread = 65536;
    if ((mask & 5) == 5 && iv.GetCount() >= kRecordsForThread && normals.GetCount() >= kRecordsForThread) {
        auto numbered = Beside([&] { NumberInOrder(normals); });
        NumberInOrder(iv);
        numbered.get();
    } else {
        if (mask & 1) NumberInOrder(iv);
        if (mask & 4) NumberInOrder(normals);
    }
    if (mask & 2) NumberInOrder(colours);
    if (mask & 8) NumberInOrder(texCoords);
    if (mask & 0x10) NumberInOrder(lines);
    if (mask & 0x20) NumberInOrder(triangles);
    if (mask & 0x40) NumberInOrder(texts);
    if (mask & 0x80) NumberInOrder(arcs);
}
