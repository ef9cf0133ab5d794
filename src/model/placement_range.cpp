// The range check of the whole model: every group's points and texts where they are seen.
#include "model/placement_range.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include <wx/intl.h>

#include "model/cad_text_range.h"
#include "model/camera.h"
#include "model/element_placement.h"
#include "model/group.h"
#include "model/group_placement.h"
#include "model/group_store.h"
#include "model/matrix.h"
#include "model/model_range.h"
#include "model/text_length.h"

namespace {

bool FiniteNumbers(const double* v, int n) {
    return std::all_of(v, v + n, [](double x) { return std::isfinite(x); });
}

bool InRange(const double* v, int n) {
    return std::all_of(v, v + n, [](double x) { return InModelRange(x); });
}

// Whether every record of g that no placement moves is a number: normals, colours (alpha too),
// texture coordinates, the group's own alpha and a camera's lens values. Floats hold no number
// past the float range but infinity, so finite is the whole rule.
RangeFault RecordsFault(const Group& g) {
    const auto finite = [](float v) { return std::isfinite(v); };
    for (const Normal& n : g.normals)
        if (!finite(n.x) || !finite(n.y) || !finite(n.z)) return RangeFault::kNormal;
    for (const Colour& c : g.colours)
        if (!finite(c.r) || !finite(c.g) || !finite(c.b) || !finite(c.a)) return RangeFault::kNormal;
    for (const TexCoord& t : g.texCoords)
        if (!finite(t.u) || !finite(t.v)) return RangeFault::kNormal;
    if (!finite(g.alpha)) return RangeFault::kNormal;
    if (const auto* camera = dynamic_cast<const Camera*>(&g)) {
        const double lens[4] = {camera->fov, camera->near, camera->far, camera->separation};
        if (!FiniteNumbers(lens, 4)) return RangeFault::kCamera;
    }
    return RangeFault::kNone;
}

// What of g, shifted (may be null), placed (null: unplaced) and then moved by after (may be
// null), leaves the range. Every point of every element is one of the group's vertex records,
// so the pool is walked once rather than each element's corners; arcs and texts are looked at
// first, so that a radius or a text too large is named as such rather than by its points, and
// the normals last, as a face far out has no normal either.
RangeFault GroupFault(const Group& g, const double* shift, const double* placement, const double* after) {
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
    // Placements are rigid, so a radius is the same where the arc is seen.
    for (const Arc& a : g.arcs)
        if (!ArcRadiusInRange(a)) return RangeFault::kArcRadius;
    for (const CadText& t : g.texts) {
        if (!TextLengthFits(t.text)) return RangeFault::kTextLength;
        const double p[3] = {t.insertion->x + s[0], t.insertion->y + s[1], t.insertion->z + s[2]};
        if (!InRange(p, 3)) return RangeFault::kPoint;
        double at[3];
        seen(p, at);
        if (!TextLaysOutFinite(t.text, t.height, t.angle, at, t.style)) return RangeFault::kText;
    }
    bool out = false;
    for (const Vertex& v : g.iv) {
        const double x = v.x + s[0], y = v.y + s[1], z = v.z + s[2];
        // Placed, then with the offset added: every export sums in this order.
        const double wx = m[0] * x + m[4] * y + m[8] * z + m[12];
        const double wy = m[1] * x + m[5] * y + m[9] * z + m[13];
        const double wz = m[2] * x + m[6] * y + m[10] * z + m[14];
        // No branch per point: a number that is not finite fails the comparison too.
        out |= !(std::max({std::fabs(x), std::fabs(y), std::fabs(z), std::fabs(wx), std::fabs(wy), std::fabs(wz),
                           std::fabs(wx + o[0]), std::fabs(wy + o[1]), std::fabs(wz + o[2])}) <= kModelRange);
    }
    if (!out) return RecordsFault(g);
    // The sums above may round otherwise than a placed point does: look again at each point as
    // it is placed.
    for (const Vertex& v : g.iv) {
        const double p[3] = {v.x + s[0], v.y + s[1], v.z + s[2]};
        double placed[3], at[3];
        place.Point(p, placed);
        seen(p, at);
        if (!InRange(p, 3) || !InRange(placed, 3) || !InRange(at, 3)) return RangeFault::kPoint;
    }
    return RecordsFault(g);
}

}  // namespace

bool ArcRadiusInRange(const Arc& arc) { return ArcRadius2InRange(arc.GetRadius2()); }

bool ArcRadius2InRange(double radius2) {
    // A radius that is no number fails the comparison too.
    return radius2 <= kMaxArcRadius * kMaxArcRadius;
}

RangeFault ModelRangeFault(const Group* drawing, const GroupStore& store, const Group* shifted, const double* shift,
                           const double* offset) {
    if (offset != nullptr && !InRange(offset, 3)) return RangeFault::kPlacement;
    if (shift != nullptr && !InRange(shift, 3)) return RangeFault::kPlacement;
    auto shiftOf = [&](const Group& g) { return &g == shifted ? shift : nullptr; };
    if (drawing != nullptr) {
        const RangeFault fault = GroupFault(*drawing, shiftOf(*drawing), nullptr, offset);
        if (fault != RangeFault::kNone) return fault;
    }
    // Placed from the top down first, a group a step, so that a deep chain is not walked from
    // each of its groups; then looked at in store order, which decides the fault named.
    const std::vector<double> placements = WorldPlacements(store);
    for (int i = 0; i < store.GetCount(); ++i) {
        const Group& g = *store.Item(i);
        // Every group of a chain is one of the store's, so each position and rotation is looked
        // at where its own group is.
        if (!InRange(g.position, 3) || !FiniteNumbers(g.rotation, 3)) return RangeFault::kPlacement;
        const double* world = &placements[16 * static_cast<size_t>(i)];
        // The group's origin is placed as its points are, and every export places them from it.
        if (!FiniteNumbers(world, 16) || !InRange(world + 12, 3)) return RangeFault::kPlacement;
        const RangeFault fault = GroupFault(g, shiftOf(g), world, offset);
        if (fault != RangeFault::kNone) return fault;
    }
    return RangeFault::kNone;
}

bool ModelStaysFinite(const Group* drawing, const GroupStore& store, const Group* shifted, const double* shift,
                      const double* offset) {
    return ModelRangeFault(drawing, store, shifted, shift, offset) == RangeFault::kNone;
}

wxString RangeFaultReason(RangeFault fault) {
    switch (fault) {
        case RangeFault::kPlacement:
            return _("a group's placement or the origin offset out of the range of numbers");
        case RangeFault::kArcRadius:
            return _("an arc's radius out of the range of numbers");
        case RangeFault::kText:
            return _("a text out of the range of numbers");
        case RangeFault::kTextLength:
            return _("a text too long");
        case RangeFault::kNormal:
            return _("a normal, colour or texture coordinate that is not a finite number");
        case RangeFault::kCamera:
            return _("a camera's lens value that is not a finite number");
        default:
            return _("a point out of the range of numbers");
    }
}
