// Capturing a group, a camera or the whole store into flat tables, and writing them back.
#include "model/undo_snapshot.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "model/camera.h"
#include "model/data_dir.h"
#include "model/group.h"
#include "model/group_store.h"

namespace {

template <typename R>
int32_t PositionOf(const R* rec) {
    return rec != nullptr ? rec->index : -1;
}

// The record at a snapshot position, none for -1 (or a position the table does not hold).
template <typename R>
R* At(const std::vector<R*>& table, int32_t pos) {
    return pos >= 0 && static_cast<size_t>(pos) < table.size() ? table[static_cast<size_t>(pos)] : nullptr;
}

// Brings an owning table to n elements: surplus ones freed from the end, blank ones appended.
// The elements that stay are reused by the caller, so a slot captured again allocates nothing.
template <typename T>
void ResizeTable(ObjectArray<T>& table, size_t n) {
    const int want = static_cast<int>(n);
    const int have = table.GetCount();
    if (have > want) {
        table.RemoveAt(want, have - want);
    } else if (have < want) {
        table.Reserve(n);
        table.Add(T{}, want - have);
    }
}

// Brings a copy's table to n elements. A table with far more room than the model it now copies
// (its slot last held a larger model) lets go of the surplus first.
template <typename T>
void SizeTable(std::vector<T>& table, size_t n) {
    constexpr size_t kKeptRoom = 64 * 1024;  // bytes of room a table keeps whatever it holds
    if (table.capacity() / 2 > n && table.capacity() * sizeof(T) > kKeptRoom) std::vector<T>().swap(table);
    table.resize(n);
}

template <typename T>
void CopyOut(const ObjectArray<T>& from, std::vector<T>& to) {
    SizeTable(to, static_cast<size_t>(from.GetCount()));
    for (int i = 0; i < from.GetCount(); ++i) to[static_cast<size_t>(i)] = from[i];
}

template <typename T>
void CopyIn(const std::vector<T>& from, ObjectArray<T>& to) {
    ResizeTable(to, from.size());
    for (size_t i = 0; i < from.size(); ++i) to[static_cast<int>(i)] = from[i];
}

void CopyMatrix(const double from[16], double to[16]) { std::memcpy(to, from, 16 * sizeof(double)); }

// Bit-for-bit equality of the components a pool keys on.
template <typename R>
bool SameComponents(const R& a, const R& b) {
    using Traits = PoolTraits<R>;
    typename Traits::Component ca[Traits::kCount], cb[Traits::kCount];
    Traits::Get(a, ca);
    Traits::Get(b, cb);
    return std::memcmp(ca, cb, sizeof ca) == 0;
}

// Gives a sorted pool the snapshot's records; at[i] is the record standing for snapshot entry i.
// Records whose values are still in the pool are kept (an undo after a small change allocates
// little); the others are freed and the missing ones added.
template <typename R>
void RestoreSortedPool(SortedPool<R>& pool, const std::vector<R>& snap, std::vector<R*>& at) {
    at.resize(snap.size());
    bool same = static_cast<size_t>(pool.GetCount()) == snap.size();
    if (same) {
        size_t i = 0;
        for (R& r : pool) {
            if (!SameComponents(r, snap[i])) {
                same = false;
                break;
            }
            at[i++] = &r;
        }
    }
    if (same) return;
    // Records are claimed by value; the unclaimed ones are freed after the missing ones are
    // added, so the new records come from fresh memory rather than from a heap full of just-freed
    // fragments. When a sample shows most values gone (an undo of a move of everything, say),
    // nothing is claimed and the pool is rebuilt outright.
    const size_t step = std::max<size_t>(1, snap.size() / 64);
    size_t sampled = 0, found = 0;
    for (size_t i = 0; i < snap.size(); i += step, ++sampled)
        if (pool.Find(snap[i]) != nullptr) ++found;
    const bool claim = found * 2 >= sampled;
    for (R& r : pool) r.index = -1;  // not claimed
    std::vector<size_t> missing;
    if (!claim) missing.reserve(snap.size());
    for (size_t i = 0; i < snap.size(); ++i) {
        R* r = claim ? pool.Find(snap[i]) : nullptr;
        if (r != nullptr && r->index == -1) {
            r->index = 0;
            at[i] = r;
        } else {
            missing.push_back(i);
        }
    }
    pool.Reserve(static_cast<size_t>(pool.GetCount()) + missing.size());
    for (size_t i : missing) at[i] = pool.AddUnchecked(snap[i]);  // index 0: kept below
    pool.RemoveIf([](const R& r) { return r.index == -1; });
}

// The same for a pool kept in order of addition: the common front stays, the rest is rebuilt.
template <typename R>
void RestoreOrderedPool(OrderedPool<R>& pool, const std::vector<R>& snap, std::vector<R*>& at) {
    at.resize(snap.size());
    size_t keep = 0;
    while (keep < snap.size() && keep < static_cast<size_t>(pool.GetCount()) &&
           SameComponents(pool[static_cast<int>(keep)], snap[keep])) {
        at[keep] = pool.Ptr(static_cast<int>(keep));
        ++keep;
    }
    while (static_cast<size_t>(pool.GetCount()) > keep) pool.RemoveAt(pool.GetCount() - 1);
    pool.Reserve(snap.size());
    for (size_t i = keep; i < snap.size(); ++i) at[i] = pool.Add(snap[i]);
}

}  // namespace

void SnapshotGroup::CaptureScalars(const Group& g) {
    name = g.name;
    drawFlags = g.drawFlags;
    id = g.id;
    index = g.index;
    state = g.state;
    type = g.type;
    dirty = g.dirty;
    links[0] = PositionOf(g.prev);
    links[1] = PositionOf(g.parent);
    links[2] = PositionOf(g.firstChild);
    links[3] = PositionOf(g.next);
    std::copy(g.position, g.position + 3, position);
    std::copy(g.rotation, g.rotation + 3, rotation);
    CopyMatrix(g.localMatrix, localMatrix);
    CopyMatrix(g.worldMatrix, worldMatrix);
    alpha = g.alpha;
}

void SnapshotGroup::RestoreScalars(Group& g) const {
    g.name = name;
    g.drawFlags = drawFlags;
    g.id = id;
    g.index = index;
    g.state = state;
    g.type = type;
    g.dirty = dirty;
    g.prevIndex = links[0];
    g.parentIndex = links[1];
    g.firstChildIndex = links[2];
    g.nextIndex = links[3];
    std::copy(position, position + 3, g.position);
    std::copy(rotation, rotation + 3, g.rotation);
    CopyMatrix(localMatrix, g.localMatrix);
    CopyMatrix(worldMatrix, g.worldMatrix);
    g.alpha = alpha;
}

void SnapshotGroup::Capture(Group& g) {
    g.Renumber(1 | 2 | 4 | 8 | 0x10);
    CaptureScalars(g);

    SizeTable(vertices, static_cast<size_t>(g.iv.GetCount()));
    size_t i = 0;
    for (const Vertex& v : g.iv) vertices[i++] = v;
    SizeTable(normals, static_cast<size_t>(g.normals.GetCount()));
    i = 0;
    for (const Normal& n : g.normals) normals[i++] = n;
    SizeTable(colours, static_cast<size_t>(g.colours.GetCount()));
    i = 0;
    for (const Colour& c : g.colours) colours[i++] = c;
    SizeTable(texCoords, static_cast<size_t>(g.texCoords.GetCount()));
    i = 0;
    for (const TexCoord& t : g.texCoords) texCoords[i++] = t;
    CopyOut(g.lineAttrs, lineAttrs);
    CopyOut(g.triangleAttrs, triangleAttrs);
    CopyOut(g.textAttrs, textAttrs);
    CopyOut(g.arcAttrs, arcAttrs);
    blockNames = g.blockNames;

    SizeTable(triangles, static_cast<size_t>(g.triangles.GetCount()));
    i = 0;
    for (const Triangle& t : g.triangles) {
        TriangleRef& r = triangles[i++];
        for (int k = 0; k < 3; ++k) {
            r.v[k] = PositionOf(t.v[k]);
            r.c[k] = PositionOf(t.c[k]);
            r.n[k] = PositionOf(t.n[k]);
            r.t[k] = PositionOf(t.t[k]);
        }
        r.texture = t.texture;
    }
    SizeTable(lines, static_cast<size_t>(g.lines.GetCount()));
    i = 0;
    for (const Line& l : g.lines) lines[i++] = LineRef{PositionOf(l.v1), PositionOf(l.v2), PositionOf(l.c1), PositionOf(l.c2)};
    SizeTable(arcs, static_cast<size_t>(g.arcs.GetCount()));
    i = 0;
    for (const Arc& a : g.arcs)
        arcs[i++] = ArcRef{PositionOf(a.centre), PositionOf(a.start), PositionOf(a.end), PositionOf(a.colour), a.GetPlane()};
    SizeTable(texts, static_cast<size_t>(g.texts.GetCount()));
    i = 0;
    for (const CadText& t : g.texts) {
        TextRef& r = texts[i++];
        r.insertion = PositionOf(t.insertion);
        r.colour = PositionOf(t.colour);
        r.alignment = t.alignment;
        r.flip = t.flip;
        r.plane = t.plane;
        r.angle = t.angle;
        r.height = t.height;
        r.text = t.text;
        r.style = t.style;
    }
    SizeTable(snapLines, static_cast<size_t>(g.snapLines.GetCount()));
    i = 0;
    for (const Line* l : g.snapLines) snapLines[i++] = l->index;
}

void SnapshotGroup::CaptureCamera(const Camera& c) {
    CaptureScalars(c);
    viewport = c.GetViewport();
    fov = c.GetFov();
    nearDistance = c.GetNear();
    farDistance = c.GetFar();
    stereo = c.GetFlag();
    separation = c.GetSeparation();
}

void SnapshotGroup::Restore(Group& g) const {
    RestoreScalars(g);

    // Pooled records take the copies' values and fields; every reference is re-pointed by
    // position.
    std::vector<Vertex*> vertexAt;
    RestoreSortedPool(g.iv, vertices, vertexAt);
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vertex& v = vertices[i];
        Vertex& r = *vertexAt[i];
        r.x = v.x;  // equal keys; this only brings back the sign of a zero
        r.y = v.y;
        r.z = v.z;
        r.index = v.index;
        r.duplicate = v.duplicate;
        r.mark = v.mark;
        r.grip = v.grip;
    }
    std::vector<Normal*> normalAt;
    RestoreSortedPool(g.normals, normals, normalAt);
    for (size_t i = 0; i < normals.size(); ++i) {
        const Normal& n = normals[i];
        Normal& r = *normalAt[i];
        r.x = n.x;
        r.y = n.y;
        r.z = n.z;
        r.index = n.index;
        r.duplicate = n.duplicate;
        r.mark = n.mark;
    }
    std::vector<Colour*> colourAt;
    RestoreOrderedPool(g.colours, colours, colourAt);
    for (size_t i = 0; i < colours.size(); ++i) {
        colourAt[i]->a = colours[i].a;
        colourAt[i]->index = colours[i].index;
        colourAt[i]->mark = colours[i].mark;
    }
    std::vector<TexCoord*> texCoordAt;
    RestoreOrderedPool(g.texCoords, texCoords, texCoordAt);
    for (size_t i = 0; i < texCoords.size(); ++i) {
        texCoordAt[i]->index = texCoords[i].index;
        texCoordAt[i]->mark = texCoords[i].mark;
    }
    CopyIn(lineAttrs, g.lineAttrs);
    CopyIn(triangleAttrs, g.triangleAttrs);
    CopyIn(textAttrs, g.textAttrs);
    CopyIn(arcAttrs, g.arcAttrs);
    g.blockNames = blockNames;

    ResizeTable(g.triangles, triangles.size());
    int i = 0;
    for (Triangle& t : g.triangles) {
        const TriangleRef& r = triangles[static_cast<size_t>(i++)];
        for (int k = 0; k < 3; ++k) {
            t.v[k] = At(vertexAt, r.v[k]);
            t.c[k] = At(colourAt, r.c[k]);
            t.n[k] = At(normalAt, r.n[k]);
            t.t[k] = At(texCoordAt, r.t[k]);
        }
        t.texture = r.texture;
    }
    ResizeTable(g.lines, lines.size());
    i = 0;
    for (Line& l : g.lines) {
        const LineRef& r = lines[static_cast<size_t>(i)];
        l.v1 = At(vertexAt, r.v1);
        l.v2 = At(vertexAt, r.v2);
        l.c1 = At(colourAt, r.c1);
        l.c2 = At(colourAt, r.c2);
        l.index = i++;
    }
    ResizeTable(g.arcs, arcs.size());
    i = 0;
    for (Arc& a : g.arcs) {
        const ArcRef& r = arcs[static_cast<size_t>(i++)];
        a.centre = At(vertexAt, r.centre);
        a.start = At(vertexAt, r.start);
        a.end = At(vertexAt, r.end);
        a.colour = At(colourAt, r.colour);
        a.SetPlane(r.plane);
    }
    ResizeTable(g.texts, texts.size());
    i = 0;
    for (CadText& t : g.texts) {
        const TextRef& r = texts[static_cast<size_t>(i++)];
        // A reused record must not keep another text's font should the layout fail.
        t.font.reset();
        t.width = 0;
        t.totalHeight = 0;
        t.Set(At(vertexAt, r.insertion), r.alignment, r.flip, r.plane, r.angle, r.height, At(colourAt, r.colour),
              r.style);
        t.SetText(r.text);
        if (t.insertion != nullptr) t.Layout();
    }
    g.snapLines.Clear();
    for (int32_t pos : snapLines)
        if (pos >= 0 && pos < g.lines.GetCount()) g.snapLines.Add(g.lines.Ptr(pos));
}

void SnapshotGroup::RestoreCamera(Camera& c) const {
    RestoreScalars(c);
    c.SetViewport(viewport);
    // The captured doubles themselves: the setters would round them to single precision.
    c.fov = fov;
    c.near = nearDistance;
    c.far = farDistance;
    c.SetFlag(stereo);
    c.SetSeparation(separation);
}

void SnapshotGroup::Clear() {
    auto release = [](auto& v) { std::decay_t<decltype(v)>().swap(v); };
    release(lineAttrs);
    release(triangleAttrs);
    release(textAttrs);
    release(arcAttrs);
    release(vertices);
    release(colours);
    release(normals);
    release(texCoords);
    release(triangles);
    release(lines);
    release(arcs);
    release(texts);
    release(snapLines);
}

void UndoSnapshot::Clear() {
    groups.DoEmpty();
    drawing.Clear();
    textureFiles_.Clear();
}

void UndoSnapshot::Capture(GroupStore& store, const double originOffset[3], const double savedOriginOffset[3],
                           const wxArrayString* textureFiles) {
    const Group* root = store.FirstRoot();
    firstRootIndex = root != nullptr ? root->index : -1;
    const int n = store.GetCount();
    if (groups.GetCount() > n) groups.RemoveAt(n, groups.GetCount() - n);
    for (int i = 0; i < groups.GetCount(); ++i)
        if (store.Item(i)->type != 0 && groups[i].type != store.Item(i)->type) groups[i].Clear();
    // The new entries in one block of their size: a model of many groups would leave a block
    // grown by doubling up to half empty.
    groups.Reserve(static_cast<size_t>(n));
    while (groups.GetCount() < n) groups.AddNew();
    for (int i = 0; i < n; ++i) {
        Group* g = store.Item(i);
        auto* camera = g->type != 0 ? dynamic_cast<Camera*>(g) : nullptr;
        if (camera != nullptr)
            groups[i].CaptureCamera(*camera);
        else
            groups[i].Capture(*g);
    }
    if (originOffset != nullptr) std::copy(originOffset, originOffset + 3, originOffset_);
    if (savedOriginOffset != nullptr) std::copy(savedOriginOffset, savedOriginOffset + 3, savedOriginOffset_);
    if (textureFiles != nullptr) textureFiles_ = *textureFiles;
}

void UndoSnapshot::Restore(GroupStore& store, double originOffset[3], double savedOriginOffset[3],
                           float cameraScale, wxArrayString* textureFiles) {
    const int n = groups.GetCount();
    store.RemoveFrom(n);
    std::vector<Camera*> rebuilt;  // cameras made anew, which have no glyph file yet

    auto makeFrom = [&](const SnapshotGroup& entry) -> std::unique_ptr<Group> {
        if (entry.type != 0) {
            auto camera = std::make_unique<Camera>();
            entry.RestoreCamera(*camera);
            rebuilt.push_back(camera.get());
            return camera;
        }
        auto g = std::make_unique<Group>(0);
        entry.Restore(*g);
        return g;
    };
    for (int i = 0; i < n; ++i) {
        const SnapshotGroup& entry = groups[i];
        if (i >= store.GetCount()) {
            store.AppendRaw(makeFrom(entry));
            continue;
        }
        Group* g = store.Item(i);
        auto* camera = g->type != 0 ? dynamic_cast<Camera*>(g) : nullptr;
        if (g->type == entry.type && entry.type == 0)
            entry.Restore(*g);
        else if (g->type == entry.type && camera != nullptr)
            entry.RestoreCamera(*camera);
        else
            store.Replace(i, makeFrom(entry));
    }
    store.Reindex();  // the ids were written in place
    store.SetFirstRoot(firstRootIndex);
    store.RelinkFromIndices(0);
    for (Camera* c : rebuilt) c->meshFile = DataDir::File("/camera.zkv");
    for (Group& g : store.groups) {
        if (g.type == 0) continue;
        if (auto* camera = dynamic_cast<Camera*>(&g)) {
            camera->ReloadMesh(cameraScale);
            camera->UpdateProjection();
        }
    }
    if (originOffset != nullptr) std::copy(originOffset_, originOffset_ + 3, originOffset);
    if (savedOriginOffset != nullptr) std::copy(savedOriginOffset_, savedOriginOffset_ + 3, savedOriginOffset);
    if (textureFiles != nullptr) *textureFiles = textureFiles_;
}
