// The range check of the whole model: every group's points and texts where they are seen.
#include "model/placement_range.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "model/cad_text_range.h"
#include "model/element_placement.h"
#include "model/group.h"
#include "model/group_store.h"
#include "model/matrix.h"
#include "model/text_length.h"

void PlacementFromFields(const Group& g, Group& standIn, double out[16]) {
    std::copy(g.position, g.position + 3, standIn.position);
    std::copy(g.rotation, g.rotation + 3, standIn.rotation);
    Mat4Identity(standIn.localMatrix);
    standIn.ApplyPosition();
    standIn.AnglesToMatrix();
    std::memcpy(out, standIn.localMatrix, 16 * sizeof(double));
}

namespace {

bool Finite(const double p[3]) { return std::isfinite(p[0]) && std::isfinite(p[1]) && std::isfinite(p[2]); }

bool FiniteNumbers(const double* v, int n) {
    return std::all_of(v, v + n, [](double x) { return std::isfinite(x); });
}

// Whether every vertex record and text of g, shifted (may be null), placed (null: unplaced) and
// then moved by after (may be null), is finite, every text no longer than the readers take, and
// every arc's radius is a number. Every point of every element is one of the group's vertex
// records, so the pool is walked once rather than each element's corners.
bool GroupStaysFinite(const Group& g, const double* shift, const double* placement, const double* after) {
    const double zero[3] = {0, 0, 0};
    const double* s = shift != nullptr ? shift : zero;
    const double* o = after != nullptr ? after : zero;
    double identity[16];
    const double* m = placement != nullptr ? placement : Mat4Identity(identity);
    const ElementPlacement place(m);
    auto seen = [&](const double p[3], double out[3]) {
        place.Point(p, out);
        for (int k = 0; k < 3; ++k) out[k] += o[k];
    };
    for (const Vertex& v : g.iv) {
        const double x = v.x + s[0], y = v.y + s[1], z = v.z + s[2];
        // A NaN in any term makes the sum NaN, an overflow makes it infinite.
        const double sum = (m[0] * x + m[4] * y + m[8] * z + m[12] + o[0]) +
                           (m[1] * x + m[5] * y + m[9] * z + m[13] + o[1]) +
                           (m[2] * x + m[6] * y + m[10] * z + m[14] + o[2]);
        if (!std::isfinite(sum)) {
            // The sum of finite coordinates can overflow alone: look at each one.
            const double p[3] = {x, y, z};
            double out[3];
            seen(p, out);
            if (!Finite(out)) return false;
        }
    }
    // Placements are rigid, so a radius is the same where the arc is seen; the readers measure
    // it from the points and refuse one whose square is no number.
    for (const Arc& a : g.arcs)
        if (!std::isfinite(a.GetRadius2())) return false;
    for (const CadText& t : g.texts) {
        const double p[3] = {t.insertion->x + s[0], t.insertion->y + s[1], t.insertion->z + s[2]};
        double at[3];
        seen(p, at);
        if (!TextLengthFits(t.text) || !TextLaysOutFinite(t.text, t.height, t.angle, at, t.style)) return false;
    }
    return true;
}

}  // namespace

bool ModelStaysFinite(const Group* drawing, const GroupStore& store, const Group* shifted, const double* shift,
                      const double* offset) {
    auto shiftOf = [&](const Group& g) { return &g == shifted ? shift : nullptr; };
    if (drawing != nullptr && !GroupStaysFinite(*drawing, shiftOf(*drawing), nullptr, offset)) return false;
    Group standIn(0);
    std::vector<const Group*> chain;
    for (int i = 0; i < store.GetCount(); ++i) {
        const Group& g = *store.Item(i);
        chain.clear();
        for (const Group* a = &g; a != nullptr && chain.size() <= static_cast<size_t>(store.GetCount());
             a = a->parent)
            chain.push_back(a);
        // Groups are drawn and saved by their position and rotation, whatever the matrices hold.
        double world[16];
        for (size_t k = chain.size(); k-- > 0;) {
            const Group& a = *chain[k];
            if (!FiniteNumbers(a.position, 3) || !FiniteNumbers(a.rotation, 3)) return false;
            double local[16];
            PlacementFromFields(a, standIn, local);
            if (k + 1 == chain.size()) {
                std::memcpy(world, local, sizeof world);
            } else {
                double next[16];
                Mat4Multiply(world, local, next);
                std::memcpy(world, next, sizeof world);
            }
        }
        if (!FiniteNumbers(world, 16)) return false;
        if (!GroupStaysFinite(g, shiftOf(g), world, offset)) return false;
    }
    return true;
}
