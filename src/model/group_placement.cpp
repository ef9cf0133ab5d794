// A group's placement from its position and rotation fields, locally and through its parents.
#include "model/group_placement.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "model/group.h"
#include "model/group_store.h"
#include "model/matrix.h"

// Fills the rotation in column-major order as Rx(angles[0])·Ry(angles[1])·Rz(angles[2]), so a
// point is turned about z first and about x last; all-zero angles give the identity rotation.
void RotationFromAngles(const double angles[3], double m[16]) {
    const double ca = std::cos(angles[0]), sa = std::sin(angles[0]);
    const double cb = std::cos(angles[1]), sb = std::sin(angles[1]);
    const double cc = std::cos(angles[2]), sc = std::sin(angles[2]);
    m[0] = cb * cc;
    m[1] = ca * sc + sa * sb * cc;
    m[2] = sa * sc - ca * sb * cc;
    m[4] = -cb * sc;
    m[5] = ca * cc - sa * sb * sc;
    m[6] = sa * cc + ca * sb * sc;
    m[8] = sb;
    m[9] = -sa * cb;
    m[10] = ca * cb;
}

void PlacementFromFields(const Group& g, double out[16]) {
    // The identity comes first because RotationFromAngles leaves elements 3, 7, 11 and 15 as they
    // were.
    Mat4Identity(out);
    RotationFromAngles(g.rotation, out);
    // The translation takes the last column, elements 12 to 14.
    out[12] = g.position[0];
    out[13] = g.position[1];
    out[14] = g.position[2];
}

void WorldPlacement(const Group& g, double out[16]) {
    // Readers and the store keep the links a forest; the walk is bounded all the same, so that a
    // loop cannot hang it.
    constexpr size_t kMostAncestors = 1u << 20;
    // The chain runs from the group up to its topmost ancestor, which ends up at the back.
    std::vector<const Group*> chain;
    for (const Group* a = &g; a != nullptr && chain.size() <= kMostAncestors; a = a->parent) chain.push_back(a);
    PlacementFromFields(*chain.back(), out);
    // For g with parent p and root r, r's placement is taken first, then combined with p's, then
    // with g's; a group with no parent skips the loop.
    for (size_t k = chain.size() - 1; k-- > 0;) {
        double local[16], next[16];
        PlacementFromFields(*chain[k], local);
        Mat4Multiply(out, local, next);
        std::memcpy(out, next, sizeof next);
    }
}

void WorldPlacements(const GroupStore& store, const std::function<double*(int pos)>& out) {
    // ParentsFirst yields a parent before its children, so out(parentPos) is already filled when a
    // child reads it.
    for (const GroupStore::TreeStep& step : store.ParentsFirst()) {
        const Group& g = *store.Item(step.pos);
        double* world = out(step.pos);
        // A parent that is not placed earlier in this order falls back to the full walk up the
        // chain.
        if (step.parentPos == GroupStore::kParentNotBefore) {
            WorldPlacement(g, world);
        } else if (step.parentPos < 0) {
            PlacementFromFields(g, world);
        } else {
            double local[16];
            PlacementFromFields(g, local);
            Mat4Multiply(out(step.parentPos), local, world);
        }
    }
}

std::vector<double> WorldPlacements(const GroupStore& store) {
    // Each group gets sixteen numbers, so position pos owns elements 16·pos to 16·pos+15.
    std::vector<double> placements(16 * static_cast<size_t>(store.GetCount()));
    WorldPlacements(store, [&](int pos) { return &placements[16 * static_cast<size_t>(pos)]; });
    return placements;
}
