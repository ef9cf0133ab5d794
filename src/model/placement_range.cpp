// The range check of placements: the elements of a group where a command would put them, and the
// whole groups a move, scale or turn of the store would place, with the groups linked below them.
#include "model/placement_range.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <vector>

#include "model/cad_text_range.h"
#include "model/element_placement.h"
#include "model/group.h"
#include "model/group_store.h"
#include "model/matrix.h"

namespace {

bool Finite(const double p[3]) { return std::isfinite(p[0]) && std::isfinite(p[1]) && std::isfinite(p[2]); }

// Calls visit with each listed position inside the table, or with every position without a list.
template <typename Visit>
bool AllListed(const IndexArray* list, bool whole, int count, Visit visit) {
    if (whole) {
        for (int i = 0; i < count; ++i)
            if (!visit(i)) return false;
        return true;
    }
    if (list == nullptr) return true;
    for (int pos : *list)
        if (pos >= 0 && pos < count && !visit(pos)) return false;
    return true;
}

}  // namespace

bool ElementsStayFinite(const Group& g, const IndexArray* lines, const IndexArray* triangles,
                        const IndexArray* texts, const IndexArray* arcs, const PointMap& map, double heightFactor,
                        const double* world) {
    double identity[16];
    const ElementPlacement place(world != nullptr ? world : Mat4Identity(identity));
    auto placed = [&](const Vertex* v, double out[3]) {
        double p[3] = {v->x, v->y, v->z};
        if (map) {
            double mapped[3];
            map(p, mapped);
            std::copy(mapped, mapped + 3, p);
        }
        place.Point(p, out);
    };
    auto finite = [&](const Vertex* v) {
        double out[3];
        placed(v, out);
        return Finite(out);
    };
    const bool whole = lines == nullptr && triangles == nullptr && texts == nullptr && arcs == nullptr;
    const bool pointsFit =
        AllListed(lines, whole, g.lines.GetCount(),
                  [&](int i) { return finite(g.lines[i].v1) && finite(g.lines[i].v2); }) &&
        AllListed(triangles, whole, g.triangles.GetCount(),
                  [&](int i) {
                      const Triangle& t = g.triangles[i];
                      return finite(t.v[0]) && finite(t.v[1]) && finite(t.v[2]);
                  }) &&
        AllListed(arcs, whole, g.arcs.GetCount(), [&](int i) {
            const Arc& a = g.arcs[i];
            return finite(a.centre) && finite(a.start) && finite(a.end);
        });
    if (!pointsFit) return false;
    // A text's box and strokes reach past its point, and its height grows with a scale.
    return AllListed(texts, whole, g.texts.GetCount(), [&](int i) {
        const CadText& t = g.texts[i];
        double at[3];
        placed(t.insertion, at);
        return TextLaysOutFinite(t.text, t.height * heightFactor, t.angle, at, t.style);
    });
}

void WorldPlacementOf(const Group& g, double out[16]) {
    std::vector<const Group*> chain;
    for (const Group* a = &g; a != nullptr; a = a->parent) chain.push_back(a);
    std::memcpy(out, chain.back()->localMatrix, 16 * sizeof(double));
    for (size_t i = chain.size() - 1; i-- > 0;) {
        double next[16];
        Mat4Multiply(out, chain[i]->localMatrix, next);
        std::memcpy(out, next, sizeof next);
    }
}

bool ModelStaysFinite(const Group* drawing, const GroupStore& store) {
    if (drawing != nullptr && !ElementsStayFinite(*drawing, nullptr, nullptr, nullptr, nullptr, nullptr, 1.0, nullptr))
        return false;
    for (int i = 0; i < store.GetCount(); ++i) {
        const Group& g = *store.Item(i);
        double world[16];
        WorldPlacementOf(g, world);
        if (!std::all_of(world, world + 16, [](double x) { return std::isfinite(x); })) return false;
        if (!ElementsStayFinite(g, nullptr, nullptr, nullptr, nullptr, nullptr, 1.0, world)) return false;
    }
    return true;
}

bool GroupStore::MoveGroupsStayFinite(const IndexArray& list, const double vector[3], int copy) const {
    return PlacedGroupsStayFinite(list, copy, false, [&](Group& g) { g.Move(vector); }, nullptr, 1.0);
}

bool GroupStore::ScaleGroupsStayFinite(const IndexArray& list, double factor, const double base[3], int axisMask,
                                       int copy) const {
    // ScaleGroups moves each origin about the base and scales the elements about the origin.
    auto elements = [&](const double in[3], double out[3]) {
        for (int k = 0; k < 3; ++k) out[k] = axisMask & (1 << k) ? factor * in[k] : in[k];
    };
    return std::isfinite(factor) &&
           PlacedGroupsStayFinite(list, copy, false, [&](Group& g) { g.ScaleAbout(factor, base, axisMask); },
                                  elements, factor);
}

bool GroupStore::RotateGroupsStayFinite(const IndexArray& list, const double rotation[3], const double pivot[3],
                                        int axis, int copy) const {
    // A copy turns as its source would, linked or not, as RotateGroups turns it.
    return PlacedGroupsStayFinite(list, copy, true, [&](Group& g) { g.RotateAbout(rotation, pivot, axis); },
                                  nullptr, 1.0);
}

bool GroupStore::PlacedGroupsStayFinite(const IndexArray& list, int copy, bool copyEditedAsLinked,
                                        const std::function<void(Group&)>& edit, const PointMap& elements,
                                        double heightFactor) const {
    // The edit runs on a stand-in carrying the group's matrices, so no group changes here.
    Group standIn(0);
    auto edited = [&](const Group& g, const double local[16], Group* parent, double out[16]) {
        std::memcpy(standIn.localMatrix, local, sizeof standIn.localMatrix);
        WorldPlacementOf(g, standIn.worldMatrix);
        standIn.parent = parent;
        edit(standIn);
        standIn.parent = nullptr;
        std::memcpy(out, standIn.localMatrix, sizeof standIn.localMatrix);
    };
    std::vector<const Group*> listed;
    for (int pos : list)
        if (pos >= 0 && pos < groups.GetCount()) listed.push_back(groups.Ptr(pos));

    if (copy) {
        // Each copy is a new root standing where its source is seen, without the source's children.
        for (const Group* g : listed) {
            double world[16], placed[16];
            WorldPlacementOf(*g, world);
            edited(*g, world, copyEditedAsLinked ? g->parent : nullptr, placed);
            if (!ElementsStayFinite(*g, nullptr, nullptr, nullptr, nullptr, elements, heightFactor, placed))
                return false;
        }
        return true;
    }

    // Every listed group gets its new local placement first, so that a listed group below another
    // listed one is seen through both edits.
    std::map<const Group*, std::vector<double>> newLocal;
    for (const Group* g : listed) {
        std::vector<double> local(16);
        edited(*g, g->localMatrix, g->parent, local.data());
        newLocal[g] = std::move(local);
    }
    auto localOf = [&](const Group* g) {
        const auto found = newLocal.find(g);
        return found != newLocal.end() ? found->second.data() : g->localMatrix;
    };
    auto worldAfter = [&](const Group* g, double out[16]) {
        std::vector<const Group*> chain;
        for (const Group* a = g; a != nullptr; a = a->parent) chain.push_back(a);
        std::memcpy(out, localOf(chain.back()), 16 * sizeof(double));
        for (size_t i = chain.size() - 1; i-- > 0;) {
            double next[16];
            Mat4Multiply(out, localOf(chain[i]), next);
            std::memcpy(out, next, sizeof next);
        }
    };
    // The listed groups and every group linked below one of them move in the world.
    std::vector<const Group*> moved;
    std::set<const Group*> seen;
    std::vector<const Group*> stack(listed.begin(), listed.end());
    while (!stack.empty()) {
        const Group* g = stack.back();
        stack.pop_back();
        if (!seen.insert(g).second) continue;
        moved.push_back(g);
        for (const Group* c = g->firstChild; c != nullptr; c = c->next) stack.push_back(c);
    }
    for (const Group* g : moved) {
        double world[16];
        worldAfter(g, world);
        const bool own = newLocal.count(g) != 0;
        if (!ElementsStayFinite(*g, nullptr, nullptr, nullptr, nullptr, own ? elements : PointMap(),
                                own ? heightFactor : 1.0, world))
            return false;
    }
    return true;
}
