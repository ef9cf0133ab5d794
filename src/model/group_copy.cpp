// Whole and partial copies of a group, and merging one group's elements into another with their
// selection blocks reconciled.
#include <algorithm>
#include <bitset>
#include <cstring>
#include <optional>
#include <vector>

#include "model/element_placement.h"
#include "model/group.h"
#include "model/group_placement.h"

namespace {

// For each record position of the source, the new group's record that stands for it. Pools
// holding equal records (tagged vertices, camera glyphs) shrink when re-added, so positions do
// not carry over; the map does.
struct RecordMap {
    // Indexed by source vertex position. Entries can repeat, because several equal source vertices
    // may map to one record of the copy.
    std::vector<Vertex*> vertices;
    std::vector<Colour*> colours;
    std::vector<Normal*> normals;
    std::vector<TexCoord*> texCoords;

    // The lookups read a record's index as its position in the source pool. They only hold after
    // CopyPools has renumbered the source, and a record from any other group gives a wrong or
    // out-of-range slot.
    Vertex* V(const Vertex* v) const { return vertices[static_cast<size_t>(v->index)]; }
    Colour* C(const Colour* c) const { return colours[static_cast<size_t>(c->index)]; }
    Normal* N(const Normal* n) const { return normals[static_cast<size_t>(n->index)]; }
    TexCoord* T(const TexCoord* t) const { return texCoords[static_cast<size_t>(t->index)]; }
};

// Renumbers the source's pools and fills the copy's pools from them in the same order.
RecordMap CopyPools(Group& source, Group& copy) {
    // This must run before any pool is walked, because every later lookup through the map reads
    // the indices set here.
    source.Renumber(1 | 2 | 4 | 8);
    RecordMap map;
    map.vertices.reserve(static_cast<size_t>(source.iv.GetCount()));
    copy.iv.Reserve(static_cast<size_t>(source.iv.GetCount()));
    // The pointer AddVertex returns is kept, not the position. Two equal source vertices can come
    // back as one record, so the copy's pool can end shorter than the source's.
    for (const Vertex& v : source.iv) map.vertices.push_back(copy.AddVertex(v));
    map.normals.reserve(static_cast<size_t>(source.normals.GetCount()));
    // Normals are re-added one by one and may also merge, so their map is filled from the returned
    // pointers in the same way.
    for (const Normal& n : source.normals) map.normals.push_back(copy.AddNormal(n.x, n.y, n.z));
    // Colours and texture coordinates are copied whole. Their positions carry over one for one,
    // and their maps only point at the copy's entry at the same position.
    copy.colours = source.colours;
    copy.texCoords = source.texCoords;
    for (int i = 0; i < copy.colours.GetCount(); ++i) map.colours.push_back(copy.colours.Ptr(i));
    for (int i = 0; i < copy.texCoords.GetCount(); ++i) map.texCoords.push_back(copy.texCoords.Ptr(i));
    return map;
}

void CopyTriangle(Group& copy, const RecordMap& map, const Triangle& s) {
    // Each corner's vertex, colour, normal and texture coordinate is taken through the map. The
    // texture value is copied unchanged.
    Triangle* t = copy.triangles.AddNew();
    for (int k = 0; k < 3; ++k) {
        t->v[k] = map.V(s.v[k]);
        t->c[k] = map.C(s.c[k]);
        t->n[k] = map.N(s.n[k]);
        t->t[k] = map.T(s.t[k]);
    }
    t->texture = s.texture;
}

// Returns the new line so a caller can also list it among the copy's snap lines.
Line* CopyLine(Group& copy, const RecordMap& map, const Line& s) {
    Line* l = copy.lines.AddNew();
    l->v1 = map.V(s.v1);
    l->v2 = map.V(s.v2);
    l->c1 = map.C(s.c1);
    l->c2 = map.C(s.c2);
    return l;
}

void CopyArc(Group& copy, const RecordMap& map, const Arc& s) {
    Arc* a = copy.arcs.AddNew();
    a->centre = map.V(s.centre);
    a->start = map.V(s.start);
    a->end = map.V(s.end);
    a->colour = map.C(s.colour);
    a->SetPlane(s.plane);
}

void CopyText(Group& copy, const RecordMap& map, const CadText& s) {
    CadText* t = copy.texts.AddNew();
    // Only the insertion point and colour are mapped. The rest of the setting is copied as it
    // stands.
    t->Set(map.V(s.insertion), s.alignment, s.flip, s.plane, s.angle, s.height, map.C(s.colour), s.style);
    t->SetText(s.text);
    // Layout runs last, after the string is set, so it works from the copied text.
    t->Layout();
}

// The copy stands where the source is seen, as a root: placed by the fields read from the
// source's world placement.
void PlaceAtWorld(const Group& source, Group& copy) {
    // WorldPlacement fills the copy's local matrix from where the source is seen. The saved
    // position and angles below are then derived from that matrix.
    WorldPlacement(source, copy.localMatrix);
    copy.SavePosition();
    copy.MatrixToAngles();
    // As a root, the copy's world matrix is its local matrix.
    std::memcpy(copy.worldMatrix, copy.localMatrix, sizeof copy.worldMatrix);
    copy.dirty = 0;
    copy.type = 0;
}

// Half-open range. For a count of 5, positions 0 to 4 pass, while -1 and 5 are rejected.
bool InTable(int pos, int count) { return pos >= 0 && pos < count; }

}  // namespace

std::unique_ptr<Group> Group::CopyOf(Group& source) {
    auto copy = std::make_unique<Group>(0);
    // The attribute arrays are copied whole. Every element is then copied in the same order, so
    // each attribute still sits at its element's position.
    copy->lineAttrs = source.lineAttrs;
    copy->triangleAttrs = source.triangleAttrs;
    copy->textAttrs = source.textAttrs;
    copy->arcAttrs = source.arcAttrs;
    copy->blockNames = source.blockNames;

    const RecordMap map = CopyPools(source, *copy);
    copy->triangles.Reserve(static_cast<size_t>(source.triangles.GetCount()));
    for (const Triangle& t : source.triangles) CopyTriangle(*copy, map, t);
    // Each source line's index is set to its position. The copy's lines fill in the same order
    // from empty, so that index is also the position of its copy, which the snap-line loop below
    // relies on.
    for (int i = 0; i < source.lines.GetCount(); ++i) {
        source.lines[i].index = i;
        CopyLine(*copy, map, source.lines[i]);
    }
    for (int i = 0; i < source.arcs.GetCount(); ++i) {
        source.arcs[i].index = i;
        CopyArc(*copy, map, source.arcs[i]);
    }
    for (const CadText& t : source.texts) CopyText(*copy, map, t);
    // Each snap line is found in the copy through the index set above. This assumes every snap
    // line is one of the source's lines.
    for (const Line* l : source.snapLines) copy->snapLines.Add(copy->lines.Ptr(l->index));

    copy->wholeGroupTransform = source.wholeGroupTransform;
    copy->index = source.index;
    PlaceAtWorld(source, *copy);
    // A whole copy is always fully opaque, while a listed copy keeps the source's alpha.
    copy->alpha = 1.0f;
    return copy;
}

std::unique_ptr<Group> Group::CopyOfListed(Group& source, const IndexArray* lines, const IndexArray* triangles,
                                           const IndexArray* texts, const IndexArray* arcs) {
    // A null list is read as an empty one, so that kind of element is left out.
    static const IndexArray kNone;
    const IndexArray& lineList = lines ? *lines : kNone;
    const IndexArray& triangleList = triangles ? *triangles : kNone;
    const IndexArray& textList = texts ? *texts : kNone;
    const IndexArray& arcList = arcs ? *arcs : kNone;

    auto copy = std::make_unique<Group>(0);
    const RecordMap map = CopyPools(source, *copy);

    // A position outside the table is skipped without notice. A position listed twice is copied
    // twice, with its attribute added twice too.
    for (int pos : triangleList) {
        if (!InTable(pos, source.triangles.GetCount())) continue;
        CopyTriangle(*copy, map, source.triangles[pos]);
        ElemAttr attr;
        // Only the four block-id slots are carried over. The attribute is otherwise left as newly
        // made, and it is added in step with its element so the two arrays stay parallel.
        std::memcpy(attr.blockIds, source.triangleAttrs[pos].blockIds, 4);
        copy->triangleAttrs.Add(attr);
    }
    for (int pos : lineList) {
        if (!InTable(pos, source.lines.GetCount())) continue;
        // This writes into the source. The source line's index becomes the position of its copy in
        // the new group.
        source.lines[pos].index = copy->lines.GetCount();
        Line* l = CopyLine(*copy, map, source.lines[pos]);
        const LineAttr& from = source.lineAttrs[pos];
        LineAttr attr;
        attr.snap = from.snap;
        std::memcpy(attr.blockIds, from.blockIds, 4);
        copy->lineAttrs.Add(attr);
        if (from.snap != 0) copy->snapLines.Add(l);
    }
    for (int pos : arcList) {
        if (!InTable(pos, source.arcs.GetCount())) continue;
        source.arcs[pos].index = copy->arcs.GetCount();
        CopyArc(*copy, map, source.arcs[pos]);
        ElemAttr attr;
        std::memcpy(attr.blockIds, source.arcAttrs[pos].blockIds, 4);
        copy->arcAttrs.Add(attr);
    }
    for (int pos : textList) {
        if (!InTable(pos, source.texts.GetCount())) continue;
        CopyText(*copy, map, source.texts[pos]);
        ElemAttr attr;
        std::memcpy(attr.blockIds, source.textAttrs[pos].blockIds, 4);
        copy->textAttrs.Add(attr);
    }
    // The pools were filled from the whole source, so records that no listed element uses are
    // still in them when Purge runs.
    copy->Purge();

    copy->wholeGroupTransform = source.wholeGroupTransform;
    copy->index = source.index;
    PlaceAtWorld(source, *copy);
    copy->alpha = source.alpha;
    copy->blockNames = source.blockNames;
    return copy;
}

namespace {

// Every id of a group's elements, in the order lines, triangles, arcs, texts and slot order,
// each once, and the set of them.
void IdsInUse(const Group& g, std::vector<int>* inOrder, std::bitset<256>& used) {
    // The slots are packed, and the first zero ends them. For example, line ids {3,5,0,0} followed
    // by triangle ids {5,2,0,0} give the order 3, 5, 2.
    auto visit = [&](const uint8_t ids[4]) {
        for (int s = 0; s < 4 && ids[s] != 0; ++s) {
            if (!used.test(ids[s]) && inOrder != nullptr) inOrder->push_back(ids[s]);
            used.set(ids[s]);
        }
    };
    for (const LineAttr& a : g.lineAttrs) visit(a.blockIds);
    for (const ElemAttr& a : g.triangleAttrs) visit(a.blockIds);
    for (const ElemAttr& a : g.arcAttrs) visit(a.blockIds);
    for (const ElemAttr& a : g.textAttrs) visit(a.blockIds);
}

// Removes id from packed slots, moving the last id into its place.
void DropId(uint8_t ids[4], uint8_t id) {
    // For example, dropping 7 from {4,7,9,0} sets at to 1 and last to 2, which gives {4,9,0,0}. An
    // id that is absent leaves the slots unchanged, and only its first match is removed.
    int last = -1, at = -1;
    for (int s = 0; s < 4 && ids[s] != 0; ++s) {
        if (ids[s] == id && at < 0) at = s;
        last = s;
    }
    if (at < 0) return;
    ids[at] = ids[last];
    ids[last] = 0;
}

}  // namespace

void Group::Merge(Group& source, int withSnapLines, const double* placement) {
    // Each incoming block gets an id that neither this group nor (unless it keeps its own id)
    // the source carries, so two different blocks never fuse into one.
    std::bitset<256> targetUsed, sourceUsed;
    // Incoming holds the source's ids in first-use order, so earlier blocks get the first choice
    // of free ids.
    std::vector<int> incoming;
    IdsInUse(*this, nullptr, targetUsed);
    IdsInUse(source, &incoming, sourceUsed);

    uint8_t renamed[256];
    // Identity by default, so ids that are neither renamed nor dropped map to themselves.
    for (int i = 0; i < 256; ++i) renamed[i] = static_cast<uint8_t>(i);
    std::vector<uint8_t> dropped;
    for (int a : incoming) {
        int b = 0;
        for (int step = 0; step < 255; ++step) {
            // The search tries at most all 255 nonzero ids, starting from the block's own id. For
            // a = 254 the candidates run 254, 255, 1, 2 and so on.
            const int c = (a - 1 + step) % 255 + 1;  // a .. 255, then 1 .. a - 1
            if (targetUsed.test(static_cast<size_t>(c))) continue;
            // A candidate that another incoming block still carries is refused, so two source
            // blocks cannot end up on one id.
            if (c != a && sourceUsed.test(static_cast<size_t>(c))) continue;
            b = c;
            break;
        }
        const size_t ua = static_cast<size_t>(a), ub = static_cast<size_t>(b);
        if (b == a) {
            SetBlockName(a, source.BlockName(a));
        } else if (b == 0) {
            dropped.push_back(static_cast<uint8_t>(a));
            sourceUsed.reset(ua);
            source.SetBlockName(a, wxString());
        } else {
            renamed[ua] = static_cast<uint8_t>(b);
            // sourceUsed now follows the source's ids after the rename, so later searches see b as
            // taken.
            sourceUsed.reset(ua);
            sourceUsed.set(ub);
            source.blockNames.Move(a, b);
            SetBlockName(b, source.BlockName(b));
        }
    }
    // One pass over the source applies every decision: renames keep slots, drops pack them.
    auto apply = [&](uint8_t ids[4]) {
        // Each slot is read through the table once. A slot renamed from 3 to 7 is therefore never
        // renamed again within the same pass.
        for (int s = 0; s < 4 && ids[s] != 0; ++s) ids[s] = renamed[ids[s]];
        // Drops run after the renames and pack each element's remaining slots.
        for (uint8_t d : dropped) DropId(ids, d);
    };
    for (LineAttr& a : source.lineAttrs) apply(a.blockIds);
    for (ElemAttr& a : source.triangleAttrs) apply(a.blockIds);
    for (ElemAttr& a : source.arcAttrs) apply(a.blockIds);
    for (ElemAttr& a : source.textAttrs) apply(a.blockIds);

    std::optional<ElementPlacement> place;
    if (placement != nullptr) place.emplace(placement);
    // Only x, y and z are set on the returned vertex. Without a placement, it is the source point
    // unchanged.
    auto placed = [&place](const Vertex* v) {
        Vertex out;
        const double in[3] = {v->x, v->y, v->z};
        double p[3] = {v->x, v->y, v->z};
        if (place) place->Point(in, p);
        out.x = p[0], out.y = p[1], out.z = p[2];
        return out;
    };

    for (int i = 0; i < source.lines.GetCount(); ++i) {
        const LineAttr& attr = source.lineAttrs[i];
        // Snap lines are left out unless withSnapLines is nonzero.
        if (attr.snap != 0 && withSnapLines == 0) continue;
        Line line = source.lines[i];
        Vertex ends[2] = {placed(line.v1), placed(line.v2)};
        line.v1 = &ends[0];
        line.v2 = &ends[1];
        AddLine(line, attr);
    }
    for (int i = 0; i < source.triangles.GetCount(); ++i) {
        Triangle t = source.triangles[i];
        Vertex corners[3];
        Normal normals[3];
        for (int k = 0; k < 3; ++k) {
            corners[k] = placed(t.v[k]);
            t.v[k] = &corners[k];
            // Without a placement, the corner's normal pointer still names the source's normal
            // record.
            if (!place) continue;
            const float in[3] = {t.n[k]->x, t.n[k]->y, t.n[k]->z};
            float out[3];
            place->Direction(in, out);
            normals[k].x = out[0], normals[k].y = out[1], normals[k].z = out[2];
            t.n[k] = &normals[k];
        }
        AddTriangle(t, source.triangleAttrs[i]);
    }
    for (int i = 0; i < source.arcs.GetCount(); ++i) {
        const Arc& s = source.arcs[i];
        if (place) {
            AddPlacedArc(s, source.arcAttrs[i], *place);
            continue;
        }
        // The arc's records are pointed at this group's own vertices and colour, so it refers to
        // no record of the source.
        Arc* a = AddArc(s, source.arcAttrs[i]);
        a->centre = AddVertex(*s.centre);
        a->start = AddVertex(*s.start);
        a->end = AddVertex(*s.end);
        a->colour = AddColour(s.colour->r, s.colour->g, s.colour->b);
    }
    for (int i = 0; i < source.texts.GetCount(); ++i) {
        const CadText& s = source.texts[i];
        CadText* t = AddText(s, source.textAttrs[i]);
        t->insertion = AddVertex(placed(s.insertion));
        t->colour = AddColour(s.colour->r, s.colour->g, s.colour->b);
        // The placement also turns the text's plane, angle and flip, not just its insertion point.
        if (place) place->TextFrame(t->plane, t->angle, t->flip);
    }
}

void Group::AddPlacedArc(const Arc& source, const ElemAttr& attr, const ElementPlacement& place) {
    // The colour is held as floats for the arc callback, while the line pieces point at the
    // source's colour record.
    const float colour[3] = {source.colour->r, source.colour->g, source.colour->b};
    LineAttr lineAttr;
    // A piece that comes out as a line keeps the arc's block ids and nothing more of its
    // attribute.
    std::copy(attr.blockIds, attr.blockIds + 4, lineAttr.blockIds);
    Line segment;
    // One line is reused for every piece. Only its two end vertices change per call.
    segment.c1 = segment.c2 = source.colour;
    place.PlaceArc(
        source,
        [&](const double* centre, const double* start, const double* end, int plane) {
            AddArc(centre, start, end, plane, colour, attr.blockIds);
        },
        [&](const double* p, const double* q) {
            // A segment placed to one point is dropped, as explode drops it.
            if (std::equal(p, p + 3, q)) return;
            Vertex from, to;
            from.x = p[0], from.y = p[1], from.z = p[2];
            to.x = q[0], to.y = q[1], to.z = q[2];
            segment.v1 = &from;
            segment.v2 = &to;
            AddLine(segment, lineAttr);
        });
}
