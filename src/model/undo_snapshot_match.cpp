// Whether an undo level still holds what the model holds: a command that ends with nothing
// changed gives its level back. Selection states and the kernels' marks are not the model's.
#include <cstring>

#include "model/camera.h"
#include "model/group.h"
#include "model/group_store.h"
#include "model/undo_snapshot.h"

namespace {

// Gives a record's index, or -1 for null, the same "none" value the snapshot's tables use. It
// matches a captured position only after the group has been renumbered, so that each index equals
// the record's place in its pool.
template <typename R>
int32_t PositionOf(const R* rec) {
    return rec != nullptr ? rec->index : -1;
}

// Bit for bit, so that a zero's sign or a NaN counts as it is stored.
template <typename T>
bool Same(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Applies the bitwise rule of Same to n doubles at once: 3 for an offset, position or rotation,
// and 16 for a matrix.
bool SameDoubles(const double* a, const double* b, size_t n) { return std::memcmp(a, b, n * sizeof(double)) == 0; }

bool SameBlocks(const uint8_t a[4], const uint8_t b[4]) { return std::memcmp(a, b, 4) == 0; }

// States 1 and 2 are normal and selected; any other bit (a triangle's drawn edges) is the model's.
bool SameAttr(const ElemAttr& a, const ElemAttr& b) {
    // For example, states 5 and 6 both mask to 4 and count as equal, while states 4 and 0 differ.
    return SameBlocks(a.blockIds, b.blockIds) && (a.state & ~3) == (b.state & ~3);
}

// Each record of the pool against the snapshot's table, in order, by the fields `same` compares.
template <typename Pool, typename Copy, typename Compare>
bool SamePool(const Pool& pool, const std::vector<Copy>& table, Compare same) {
    // The counts are checked first, so table[i++] in the loop below never runs past the table.
    if (static_cast<size_t>(pool.GetCount()) != table.size()) return false;
    size_t i = 0;
    for (const auto& r : pool)
        if (!same(r, table[i++])) return false;
    return true;
}

}  // namespace

// Links are compared as positions, so a root group must still have -1 in links[1]. The fields
// state and dirty and the camera-only fields are not compared here.
bool SnapshotGroup::HoldsScalars(const Group& g) const {
    return g.name == name && g.drawFlags == drawFlags && g.id == id && g.index == index && g.type == type &&
           PositionOf(g.prev) == links[0] && PositionOf(g.parent) == links[1] &&
           PositionOf(g.firstChild) == links[2] && PositionOf(g.next) == links[3] &&
           SameDoubles(g.position, position, 3) && SameDoubles(g.rotation, rotation, 3) &&
           SameDoubles(g.localMatrix, localMatrix, 16) && SameDoubles(g.worldMatrix, worldMatrix, 16) &&
           Same(g.alpha, alpha);
}

bool SnapshotGroup::Holds(Group& g) const {
    // Gives every record its position as its index, with the same renumbering Capture does.
    // Without it PositionOf would compare stale numbers.
    g.Renumber(1 | 2 | 4 | 8 | 0x10);
    // The scalar fields and block names are the cheapest checks, so they reject a changed group
    // before any pool is walked.
    if (!HoldsScalars(g) || g.blockNames != blockNames) return false;
    // The shared vertex, normal, colour and texture-coordinate pools are compared by value first.
    // The elements below compare only positions into them, which mean the same thing only once the
    // pools match.
    const bool pools =
        SamePool(g.iv, vertices,
                 [](const Vertex& a, const Vertex& b) { return Same(a.x, b.x) && Same(a.y, b.y) && Same(a.z, b.z); }) &&
        SamePool(g.normals, normals,
                 [](const Normal& a, const Normal& b) { return Same(a.x, b.x) && Same(a.y, b.y) && Same(a.z, b.z); }) &&
        SamePool(g.colours, colours,
                 [](const Colour& a, const Colour& b) {
                     return Same(a.r, b.r) && Same(a.g, b.g) && Same(a.b, b.b) && Same(a.a, b.a);
                 }) &&
        SamePool(g.texCoords, texCoords,
                 [](const TexCoord& a, const TexCoord& b) { return Same(a.u, b.u) && Same(a.v, b.v); });
    if (!pools) return false;
    // Line attributes are compared by snap flag and block ids. The other attributes go through
    // SameAttr, so a selection change alone does not count.
    const bool attrs =
        SamePool(g.lineAttrs, lineAttrs,
                 [](const LineAttr& a, const LineAttr& b) { return a.snap == b.snap && SameBlocks(a.blockIds, b.blockIds); }) &&
        SamePool(g.triangleAttrs, triangleAttrs, SameAttr) && SamePool(g.textAttrs, textAttrs, SameAttr) &&
        SamePool(g.arcAttrs, arcAttrs, SameAttr);
    if (!attrs) return false;
    const bool elements =
        SamePool(g.triangles, triangles,
                 [](const Triangle& t, const TriangleRef& r) {
                     // Each of the three corners must point at the same vertex, colour, normal and
                     // texture-coordinate positions.
                     for (int k = 0; k < 3; ++k)
                         if (PositionOf(t.v[k]) != r.v[k] || PositionOf(t.c[k]) != r.c[k] ||
                             PositionOf(t.n[k]) != r.n[k] || PositionOf(t.t[k]) != r.t[k])
                             return false;
                     return t.texture == r.texture;
                 }) &&
        SamePool(g.lines, lines,
                 [](const Line& l, const LineRef& r) {
                     return PositionOf(l.v1) == r.v1 && PositionOf(l.v2) == r.v2 && PositionOf(l.c1) == r.c1 &&
                            PositionOf(l.c2) == r.c2;
                 }) &&
        SamePool(g.arcs, arcs,
                 [](const Arc& a, const ArcRef& r) {
                     return PositionOf(a.centre) == r.centre && PositionOf(a.start) == r.start &&
                            PositionOf(a.end) == r.end && PositionOf(a.colour) == r.colour && a.GetPlane() == r.plane;
                 }) &&
        SamePool(g.texts, texts, [](const CadText& t, const TextRef& r) {
            // A text matches on its references, layout fields and both strings. Angle and height
            // are compared bitwise.
            return PositionOf(t.insertion) == r.insertion && PositionOf(t.colour) == r.colour &&
                   t.alignment == r.alignment && t.flip == r.flip && t.plane == r.plane && Same(t.angle, r.angle) &&
                   Same(t.height, r.height) && t.text == r.text && t.style == r.style;
        });
    // Snap lines are compared by count, then by each line's renumbered index in order.
    if (!elements || static_cast<size_t>(g.snapLines.GetCount()) != snapLines.size()) return false;
    size_t i = 0;
    for (const Line* l : g.snapLines)
        if (l->index != snapLines[i++]) return false;
    return true;
}

// Compares the scalars and the camera's own settings. The viewport is compared by pointer, and the
// glyph tables are not compared at all.
bool SnapshotGroup::HoldsCamera(const Camera& c) const {
    return HoldsScalars(c) && c.GetViewport() == viewport && Same(c.GetFov(), fov) && Same(c.GetNear(), nearDistance) &&
           Same(c.GetFar(), farDistance) && c.GetFlag() == stereo && Same(c.GetSeparation(), separation);
}

bool UndoSnapshot::Holds(GroupStore& store, Group* drawing, const double originOffset[3],
                         const double savedOriginOffset[3], const wxArrayString* textureFiles) const {
    const Group* root = store.FirstRoot();
    // A store with no root must match a captured firstRootIndex of -1.
    if ((root != nullptr ? root->index : -1) != firstRootIndex || store.GetCount() != groups.GetCount()) return false;
    if (!SameDoubles(originOffset, originOffset_, 3) || !SameDoubles(savedOriginOffset, savedOriginOffset_, 3))
        return false;
    // The texture list is compared only when the caller passes one.
    if (textureFiles != nullptr && *textureFiles != textureFiles_) return false;
    for (int i = 0; i < groups.GetCount(); ++i) {
        Group* g = store.Item(i);
        const SnapshotGroup& entry = groups[i];
        if (g->type != entry.type) return false;
        // A type of 0 is compared as a plain group. A nonzero type that is not a Camera also falls
        // back to Holds.
        auto* camera = g->type != 0 ? dynamic_cast<Camera*>(g) : nullptr;
        if (camera != nullptr ? !entry.HoldsCamera(*camera) : !entry.Holds(*g)) return false;
    }
    // The drawing is checked last, and only when one is given.
    return drawing == nullptr || this->drawing.Holds(*drawing);
}
