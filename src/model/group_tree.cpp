// The group tree: linking and unlinking with the loop and depth checks, world matrices and their
// preview variants, link lines, and the placement edits of the group commands.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "model/group.h"
#include "model/matrix.h"

namespace {

// A new parent may have at most this many ancestors.
constexpr int kMaxAncestors = 26;

// Matrices are 16 doubles column by column: entries 12 to 14 hold the translation, as
// MultiplyParent and ToWorld read them.
void CopyMatrix(const double from[16], double to[16]) { std::memcpy(to, from, 16 * sizeof(double)); }

// The in-plane pair (u, w) of the translation for a rotation about an axis: (y, z) about x,
// (z, x) about y, (x, y) otherwise.
void PlanePair(int axis, int& u, int& w) {
    switch (axis) {
    case 0: u = 1; w = 2; break;
    case 1: u = 2; w = 0; break;
    default: u = 0; w = 1; break;
    }
}

// The chain from the top ancestor down to g.
std::vector<Group*> ChainFromTop(Group* g) {
    // chain[0] is the parentless top and the last entry is g itself.
    std::vector<Group*> chain;
    for (Group* a = g; a != nullptr; a = a->parent) chain.push_back(a);
    std::reverse(chain.begin(), chain.end());
    return chain;
}

// The world placement of g computed afresh through its parents, touching no group.
void FreshWorld(const Group* g, double out[16]) {
    // Multiplies the local matrices from the top down, reading no cached world matrix, so pending
    // dirty flags cannot make it stale.
    std::vector<const Group*> chain;
    for (const Group* a = g; a != nullptr; a = a->parent) chain.push_back(a);
    CopyMatrix(chain.back()->localMatrix, out);
    for (size_t i = chain.size() - 1; i-- > 0;) {
        double next[16];
        Mat4Multiply(out, chain[i]->localMatrix, next);
        CopyMatrix(next, out);
    }
}

// Splices g out of its sibling chain; the root-list head is the store's business.
void SpliceOut(Group* g) {
    // Only the neighbours' links change; g keeps its own prev, next and parent for the caller to
    // reset. A root has no parent, so the root-list head is left as it is.
    if (g->prev != nullptr) g->prev->next = g->next;
    if (g->next != nullptr) g->next->prev = g->prev;
    if (g->parent != nullptr && g->prev == nullptr) g->parent->firstChild = g->next;
}

}  // namespace


// Returns 0 and changes nothing for a parentless group, 1 otherwise. The local matrix is kept, so
// at the next update the world placement becomes that local matrix rather than where the group
// stood.
int Group::Unlink() {
    if (parent == nullptr) return 0;
    dirty = 1;
    SpliceOut(this);
    prev = nullptr;
    next = nullptr;
    parent = nullptr;
    return 1;
}

// Its children lose their parent and are marked dirty but stay chained to one another by next and
// prev; the first is returned for the caller to append as roots. The group's own firstChild and
// parent stay set, and no child's local matrix is adjusted.
Group* Group::Detach() {
    SpliceOut(this);
    for (Group* c = firstChild; c != nullptr; c = c->next) {
        c->dirty = 1;
        c->parent = nullptr;
    }
    return firstChild;
}

// Returns -2 when newParent is the group itself or one of its descendants, -1 when the walk from
// newParent's parent reaches kMaxAncestors, 0 otherwise; both refusals come before any link
// changes.
int Group::LinkTo(Group* newParent, Group* lastChild) {
    if (newParent == this) return -2;
    if (newParent != nullptr) {
        int found = 0;
        for (Group* a = newParent->parent; a != nullptr; a = a->parent) {
            if (a == this) return -2;
            if (++found == kMaxAncestors) return -1;
        }
    }
    // The placement that must survive the move: where the group stands now, through its old
    // parent if it has one (a root's world placement is its local matrix).
    double world[16];
    FreshWorld(this, world);

    SpliceOut(this);
    parent = newParent;
    next = nullptr;
    // Made parentless, the group returns before the matrices are touched and keeps its local
    // matrix.
    if (newParent == nullptr) {
        prev = nullptr;
        return 0;
    }
    if (newParent->firstChild == nullptr) {
        newParent->firstChild = this;
        prev = nullptr;
    } else {
        // lastChild only shortens the walk to the chain's end; it is ignored unless it is a child
        // of newParent other than this group, which SpliceOut has already taken out.
        Group* last = lastChild != nullptr && lastChild != this && lastChild->parent == newParent
                          ? lastChild
                          : newParent->firstChild;
        while (last->next != nullptr) last = last->next;
        last->next = this;
        prev = last;
    }
    // local = inverse(parent world) · old world, so parent world · local gives the same placement:
    // parent at (1, 0, 0) without rotation and group at (3, 0, 0) give local translation (2, 0,
    // 0). worldMatrix is set here, not marked dirty.
    CopyMatrix(world, worldMatrix);
    double parentWorld[16], inverse[16];
    FreshWorld(newParent, parentWorld);
    Mat4RigidInverse(parentWorld, inverse);
    Mat4Multiply(inverse, world, localMatrix);
    SavePosition();
    MatrixToAngles();
    return 0;
}

// Only dirty groups recompute; each one marks its children dirty, so a change flows down, and a
// parent's world is final before any child reads it. The start group's own siblings are not
// visited.
void Group::UpdateWorldMatrix() {
    // Depth first, parents before children; an explicit stack keeps deep trees off the call stack.
    struct Item {
        Group* g;
        bool withSiblings;
    };
    std::vector<Item> stack{{this, false}};
    while (!stack.empty()) {
        const Item it = stack.back();
        stack.pop_back();
        Group* g = it.g;
        // The next sibling is pushed before the first child, so the child's whole subtree is
        // popped first.
        if (it.withSiblings && g->next != nullptr) stack.push_back({g->next, true});
        if (g->dirty) {
            g->dirty = 0;
            if (g->parent != nullptr)
                g->MultiplyParent(g->parent->worldMatrix);
            else
                CopyMatrix(g->localMatrix, g->worldMatrix);
            for (Group* c = g->firstChild; c != nullptr; c = c->next) c->dirty = 1;
        }
        if (g->firstChild != nullptr) stack.push_back({g->firstChild, true});
    }
}

const double* Group::ComputeWorldMatrix(uint8_t* changed) {
    // Every chain group is recomputed, dirty or not; the top is not marked dirty and nothing off
    // the chain changes.
    const std::vector<Group*> chain = ChainFromTop(this);
    CopyMatrix(chain[0]->localMatrix, chain[0]->worldMatrix);
    for (size_t i = 1; i < chain.size(); ++i) {
        chain[i]->MultiplyParent(chain[i - 1]->worldMatrix);
        chain[i]->dirty = 1;  // the next propagation recomputes it normally
    }
    if (changed != nullptr) *changed = 1;
    return worldMatrix;
}

// The preview enters only at groups with wholeGroupTransform set: before the local matrix for the
// top group, in the world frame, and after it for a linked group, in its own frame; groups further
// down inherit it through their parent's world. Every chain group, the top included, is marked
// dirty so the next UpdateWorldMatrix drops the preview.
void Group::ComputePreviewMatrix(const double preview[16]) {
    const std::vector<Group*> chain = ChainFromTop(this);
    for (size_t i = 0; i < chain.size(); ++i) {
        Group* g = chain[i];
        g->dirty = 1;
        if (i > 0) {
            if (g->wholeGroupTransform == 0) {
                g->MultiplyParent(chain[i - 1]->worldMatrix);
            } else {
                double placed[16];
                Mat4Multiply(chain[i - 1]->worldMatrix, g->localMatrix, placed);
                Mat4Multiply(placed, preview, g->worldMatrix);
            }
        } else if (g->wholeGroupTransform == 0) {
            CopyMatrix(g->localMatrix, g->worldMatrix);
        } else {
            Mat4Multiply(preview, g->localMatrix, g->worldMatrix);
        }
    }
}

// As ComputePreviewMatrix, except that a flagged top group's translation is its local translation
// turned about pivot in the plane of axis, and the top group is not marked dirty.
void Group::ComputeRotatePreviewMatrix(uint8_t* changed, const double rotation[3], const double pivot[3],
                                       int axis, const double preview[16]) {
    const std::vector<Group*> chain = ChainFromTop(this);
    for (size_t i = 0; i < chain.size(); ++i) {
        Group* g = chain[i];
        if (i > 0) {
            if (g->wholeGroupTransform == 0) {
                g->MultiplyParent(chain[i - 1]->worldMatrix);
            } else {
                double placed[16];
                Mat4Multiply(chain[i - 1]->worldMatrix, g->localMatrix, placed);
                Mat4Multiply(placed, preview, g->worldMatrix);
            }
            g->dirty = 1;  // the next propagation recomputes it without the preview
        } else if (g->wholeGroupTransform == 0) {
            CopyMatrix(g->localMatrix, g->worldMatrix);
        } else {
            Mat4Multiply(preview, g->localMatrix, g->worldMatrix);
            int u, w;
            PlanePair(axis, u, w);
            // Cosine and sine are rotation[0] / r and rotation[1] / r: (0, 1, 1) about z with
            // pivot at the origin takes translation (1, 0) to (0, 1).
            const double c = rotation[0], s = rotation[1], r = rotation[2];
            const double tu = g->localMatrix[12 + u] - pivot[u];
            const double tw = g->localMatrix[12 + w] - pivot[w];
            g->worldMatrix[12 + u] = pivot[u] + (tu * c - tw * s) / r;
            g->worldMatrix[12 + w] = pivot[w] + (tw * c + tu * s) / r;
        }
    }
    if (changed != nullptr) *changed = 1;
}

// Unlike UpdateWorldMatrix, every group in the subtree is recomputed and its dirty flag cleared.
// Each linked group emits its parent's world origin with kParentEnd, then its own with kChildEnd;
// a linked start group reads its parent's cached world.
void Group::DrawLinks(const LinkSink& emit) {
    static const float kParentEnd[3] = {1, 0, 0};
    static const float kChildEnd[3] = {1, 1, 0};
    struct Item {
        Group* g;
        bool withSiblings;
    };
    std::vector<Item> stack{{this, false}};
    while (!stack.empty()) {
        const Item it = stack.back();
        stack.pop_back();
        Group* g = it.g;
        if (it.withSiblings && g->next != nullptr) stack.push_back({g->next, true});
        g->dirty = 0;
        if (g->parent != nullptr) {
            g->MultiplyParent(g->parent->worldMatrix);
            emit(kParentEnd, g->parent->worldMatrix + 12);
            emit(kChildEnd, g->worldMatrix + 12);
        } else {
            CopyMatrix(g->localMatrix, g->worldMatrix);
        }
        if (g->firstChild != nullptr) stack.push_back({g->firstChild, true});
    }
}

// world = parent · local for the affine part only: entries 3, 7, 11 and 15 of worldMatrix are not
// written. Parent translation (1, 2, 3) without rotation and local translation (4, 0, 0) give
// world translation (5, 2, 3). Returns its argument, not the result.
const double* Group::MultiplyParent(const double parentWorld[16]) {
    const double* p = parentWorld;
    const double* l = localMatrix;
    double* w = worldMatrix;
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) w[4 * c + r] = p[r] * l[4 * c] + p[4 + r] * l[4 * c + 1] + p[8 + r] * l[4 * c + 2];
    for (int r = 0; r < 3; ++r) w[12 + r] = p[r] * l[12] + p[4 + r] * l[13] + p[8 + r] * l[14] + p[12 + r];
    return parentWorld;
}

// Bit 1 resets the local matrix and marks the group dirty, bit 2 resets the world matrix alone;
// flags comes back unchanged.
int Group::ResetMatrix(int flags) {
    if (flags & 1) {
        Mat4Identity(localMatrix);
        dirty = 1;
    }
    if (flags & 2) Mat4Identity(worldMatrix);
    return flags;
}

void Group::ResetMatrices(int plane, int flags) {
    // Columns: the images of the local X, Y and Z axes.
    static const double kFrames[3][3][3] = {
        {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},  // YZ
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  // ZX
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},  // XY
    };
    // Plane 0 maps local X, Y, Z to world Y, Z, X, 1 to Z, X, Y, 2 is the identity, with zero
    // translation; a plane outside 0 to 2 changes nothing and marks nothing dirty.
    if (plane < 0 || plane > 2) return;
    double frame[16] = {0};
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) frame[4 * c + r] = kFrames[plane][c][r];
    frame[15] = 1;
    if (flags & 1) {
        CopyMatrix(frame, localMatrix);
        dirty = 1;
    }
    if (flags & 2) CopyMatrix(frame, worldMatrix);
}

void Group::RotateAbout(const double rotation[3], const double pivot[3], int axis) {
    // rotation is cosine, sine and a divisor as in ComputeRotatePreviewMatrix; the group is marked
    // dirty even when axis is out of range and nothing turns.
    dirty = 1;
    if (axis < 0 || axis > 2) return;
    const double c = rotation[0], s = rotation[1], r = rotation[2];
    double* m = localMatrix;
    // A linked group turns about its own axis in place: its translation is kept.
    if (parent != nullptr) {
        // Its own local axis through its own origin: local = local x R, column by column.
        double* X = m;
        double* Y = m + 4;
        double* Z = m + 8;
        for (int k = 0; k < 3; ++k) {
            const double x = X[k], y = Y[k], z = Z[k];
            switch (axis) {
            case 0:
                Y[k] = (c * y + s * z) / r;
                Z[k] = (c * z - s * y) / r;
                break;
            case 1:
                X[k] = (c * x - s * z) / r;
                Z[k] = (c * z + s * x) / r;
                break;
            default:
                X[k] = (c * x + s * y) / r;
                Y[k] = (c * y - s * x) / r;
                break;
            }
        }
        return;
    }
    // A root turns about the world axis through the pivot: R x rotation part, per column.
    for (int col = 0; col < 3; ++col) {
        double* v = m + 4 * col;
        const double x = v[0], y = v[1], z = v[2];
        switch (axis) {
        case 0:
            v[1] = (c * y - s * z) / r;
            v[2] = (s * y + c * z) / r;
            break;
        case 1:
            v[0] = (c * x + s * z) / r;
            v[2] = (c * z - s * x) / r;
            break;
        default:
            v[0] = (c * x - s * y) / r;
            v[1] = (s * x + c * y) / r;
            break;
        }
    }
    int u, w;
    PlanePair(axis, u, w);
    // The translation is read from worldMatrix, which for a root is a copy of localMatrix once
    // updated, and written to localMatrix.
    const double tu = worldMatrix[12 + u] - pivot[u];
    const double tw = worldMatrix[12 + w] - pivot[w];
    m[12 + u] = pivot[u] + (tu * c - tw * s) / r;
    m[12 + w] = pivot[w] + (tw * c + tu * s) / r;
}

void Group::ScaleAbout(double factor, const double point[3], int axisMask) {
    dirty = 1;
    // Only a root's translation moves, on each axis whose bit is set (1 x, 2 y, 4 z), about point;
    // the rotation part stays. Factor 2, point (1, 0, 0), mask 1 and translation (3, 5, 0) give x
    // = 1 + 2·2 = 5. A linked group is still marked dirty.
    if (parent != nullptr) return;  // a linked group keeps its origin
    for (int k = 0; k < 3; ++k)
        if (axisMask & (1 << k)) localMatrix[12 + k] = point[k] + factor * (localMatrix[12 + k] - point[k]);
}

void Group::UpdateEulerAngles(int flags) {
    auto fromMatrix = [this](const double* m) {
        // The angles of Rx · Ry · Rz: m[8] is the sine of the Y angle, clamped because rounding
        // can push it past ±1, where asin gives NaN. With both bits set the world matrix is read
        // last and wins.
        euler[0] = std::atan2(-m[9], m[10]);
        euler[1] = std::asin(std::clamp(m[8], -1.0, 1.0));
        euler[2] = std::atan2(-m[4], m[0]);
    };
    if (flags & 1) fromMatrix(localMatrix);
    if (flags & 2) fromMatrix(worldMatrix);
}

// Sets the local translation, so for a linked group the point is in its parent's frame.
void Group::SetPosition(const double point[3]) {
    localMatrix[12] = point[0];
    localMatrix[13] = point[1];
    localMatrix[14] = point[2];
    dirty = 1;
}

void Group::Move(const double v[3]) {
    double* L = localMatrix;
    // A root moves along world axes; a linked group moves along its own axes, v first multiplied
    // by the rotation part of localMatrix: with local X mapped to (0, 1, 0), v (1, 0, 0) adds (0,
    // 1, 0).
    if (parent == nullptr) {
        L[12] += v[0];
        L[13] += v[1];
        L[14] += v[2];
    } else {
        L[12] += v[0] * L[0] + v[1] * L[4] + v[2] * L[8];
        L[13] += v[0] * L[1] + v[1] * L[5] + v[2] * L[9];
        L[14] += v[0] * L[2] + v[1] * L[6] + v[2] * L[10];
    }
    dirty = 1;
}

void Group::ToWorld(const double in[3], double out[3]) const {
    // Uses the cached worldMatrix, so the result is only as current as the last update; in may be
    // the same array as out, since it is read before out is written.
    const double* W = worldMatrix;
    const double x = in[0], y = in[1], z = in[2];
    out[0] = x * W[0] + y * W[4] + z * W[8] + W[12];
    out[1] = x * W[1] + y * W[5] + z * W[9] + W[13];
    out[2] = x * W[2] + y * W[6] + z * W[10] + W[14];
}
