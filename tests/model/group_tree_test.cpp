// The group tree: linking with its loop and depth checks, unlinking and detaching, world-matrix
// propagation and its preview variants, link lines, and the placement edits.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "model/group.h"
#include "model/group_store.h"
#include "model/matrix.h"

namespace {

const double kDeg = M_PI / 180.0;

void ExpectMatrixNear(const double* a, const double* b, double tol) {
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(a[i], b[i], tol) << "element " << i;
}

// Places g by a rotation about z and a position, as the commands and readers do.
void Place(Group& g, double zDegrees, double x, double y, double z) {
    g.rotation[0] = 0;
    g.rotation[1] = 0;
    g.rotation[2] = zDegrees * kDeg;
    g.position[0] = x;
    g.position[1] = y;
    g.position[2] = z;
    g.AnglesToMatrix();
    g.ApplyPosition();
    g.dirty = 1;
}

}  // namespace

TEST(GroupTreeTest, LinkRefusesLoops) {
    GroupStore store;
    Group* a = store.NewGroup();
    Group* b = store.NewGroup();
    Group* c = store.NewGroup();
    ASSERT_EQ(0, store.Link(a, b));
    ASSERT_EQ(0, store.Link(b, c));
    for (Group* target : {a, b, c}) EXPECT_EQ(-2, a->LinkTo(target)) << target->index;
    // Nothing changed on the refusals.
    EXPECT_EQ(nullptr, a->parent);
    EXPECT_EQ(b, a->firstChild);
    EXPECT_EQ(c, b->firstChild);
}

// The last child a caller hands in only shortens the walk: one that is not the last, is the
// group being linked, or is another parent's child leaves the children as a plain link does.
TEST(GroupTreeTest, ALastChildHintNeverChangesWhereALinkGoes) {
    GroupStore store;
    Group* parent = store.NewGroup();
    Group* other = store.NewGroup();
    std::vector<Group*> g;
    for (int i = 0; i < 6; ++i) g.push_back(store.NewGroup());
    auto children = [&] {
        std::vector<Group*> out;
        const Group* before = nullptr;
        for (Group* c = parent->firstChild; c != nullptr; c = c->next) {
            EXPECT_EQ(before, c->prev);
            EXPECT_EQ(parent, c->parent);
            out.push_back(c);
            before = c;
        }
        return out;
    };
    ASSERT_EQ(0, store.Link(other, g[5]));
    ASSERT_EQ(0, store.Link(parent, g[0]));
    ASSERT_EQ(0, store.Link(parent, g[1], g[0]));         // the true last child
    ASSERT_EQ(0, store.Link(parent, g[2], g[0]));         // no longer the last: walked past
    ASSERT_EQ(0, store.Link(parent, g[0], g[0]));         // the group itself: moves to the end
    ASSERT_EQ(0, store.Link(parent, g[3], g[5]));         // another parent's child: ignored
    ASSERT_EQ(0, store.Link(parent, g[4], g[3]));
    EXPECT_EQ(children(), (std::vector<Group*>{g[1], g[2], g[0], g[3], g[4]}));
    EXPECT_EQ(g[5], other->firstChild);
    EXPECT_EQ(nullptr, g[5]->next);
}

TEST(GroupTreeTest, DepthLimitAndLoopAtTheLimit) {
    GroupStore store;
    std::vector<Group*> chain{store.NewGroup()};
    for (int i = 1; i < 27; ++i) {
        chain.push_back(store.NewGroup());
        ASSERT_EQ(0, store.Link(chain[static_cast<size_t>(i - 1)], chain.back())) << i;
    }
    // The deepest of 27 has 26 ancestors: nothing more goes below it.
    Group* extra = store.NewGroup();
    EXPECT_EQ(-1, store.Link(chain.back(), extra));
    EXPECT_EQ(nullptr, extra->parent);
    EXPECT_EQ(nullptr, chain.back()->firstChild);
    // When the 26th ancestor of the new parent is the group itself, the loop is what counts.
    EXPECT_EQ(-2, chain.front()->LinkTo(chain.back()));
}

TEST(GroupTreeTest, RelinkingAChildKeepsItsWorldPlacement) {
    GroupStore store;
    Group* p1 = store.NewGroup();
    Group* p2 = store.NewGroup();
    Group* child = store.NewGroup();
    Place(*p1, 90, 5, 0, 0);
    Place(*p2, 30, -2, 7, 1);
    p2->rotation[0] = 20 * kDeg;
    p2->AnglesToMatrix();
    Place(*child, 15, 1, 2, 3);
    ASSERT_EQ(0, store.Link(p1, child));
    store.UpdateWorldMatrices();
    double before[16];
    std::copy(child->worldMatrix, child->worldMatrix + 16, before);

    ASSERT_EQ(0, store.Link(p2, child));
    EXPECT_EQ(p2, child->parent);
    EXPECT_EQ(nullptr, p1->firstChild);
    store.UpdateWorldMatrices();
    ExpectMatrixNear(before, child->worldMatrix, 1e-12);

    // A drawing pass or a file load rebuilds the local matrix from position and rotation.
    store.ApplyPlacements();
    for (Group& g : store.groups) g.dirty = 1;
    store.UpdateWorldMatrices();
    ExpectMatrixNear(before, child->worldMatrix, 1e-12);
}

TEST(GroupTreeTest, LinkingARootUnderARotatedParentKeepsItInPlace) {
    GroupStore store;
    Group* parent = store.NewGroup();
    Group* g = store.NewGroup();
    Place(*parent, 45, 3, 4, 0);
    Place(*g, -30, 10, 0, 2);
    store.UpdateWorldMatrices();
    double before[16];
    std::copy(g->worldMatrix, g->worldMatrix + 16, before);
    ASSERT_EQ(0, store.Link(parent, g));
    store.UpdateWorldMatrices();
    ExpectMatrixNear(before, g->worldMatrix, 1e-12);
    EXPECT_NEAR(g->position[0], g->localMatrix[12], 0);
}

TEST(GroupTreeTest, LinkWithNoParentOnlyTakesTheGroupOut) {
    GroupStore store;
    Group* a = store.NewGroup();
    Group* b = store.NewGroup();
    Group* c = store.NewGroup();
    ASSERT_EQ(0, store.Link(a, b));
    ASSERT_EQ(0, store.Link(a, c));
    b->dirty = 0;
    EXPECT_EQ(0, b->LinkTo(nullptr));
    EXPECT_EQ(0, b->dirty);
    EXPECT_EQ(nullptr, b->parent);
    EXPECT_EQ(nullptr, b->prev);
    EXPECT_EQ(nullptr, b->next);
    EXPECT_EQ(c, a->firstChild);
    EXPECT_EQ(nullptr, c->prev);
}

TEST(GroupTreeTest, UnlinkMakesTheOldLocalTheWorld) {
    GroupStore store;
    Group* parent = store.NewGroup();
    std::vector<Group*> kids;
    for (int i = 0; i < 3; ++i) {
        kids.push_back(store.NewGroup());
        ASSERT_EQ(0, store.Link(parent, kids.back()));
    }
    Place(*parent, 90, 5, 0, 0);
    Place(*kids[0], 0, 1, 0, 0);
    store.UpdateWorldMatrices();
    EXPECT_NEAR(5, kids[0]->worldMatrix[12], 1e-12);
    EXPECT_NEAR(1, kids[0]->worldMatrix[13], 1e-12);
    double local[16];
    std::copy(kids[0]->localMatrix, kids[0]->localMatrix + 16, local);

    EXPECT_EQ(1, kids[0]->Unlink());
    EXPECT_EQ(0, kids[0]->Unlink());  // a root: nothing to do
    EXPECT_EQ(kids[1], parent->firstChild);
    EXPECT_EQ(nullptr, kids[1]->prev);
    EXPECT_EQ(kids[2], kids[1]->next);
    store.AppendRoot(kids[0]);
    store.UpdateWorldMatrices();
    ExpectMatrixNear(local, kids[0]->worldMatrix, 0);
}

TEST(GroupTreeTest, DetachHandsBackTheChildrenInOrder) {
    Group parent, a, b, c;
    Group* kids[3] = {&a, &b, &c};
    for (Group* k : kids) ASSERT_EQ(0, k->LinkTo(&parent));
    for (Group* k : kids) k->dirty = 0;
    EXPECT_EQ(&a, parent.Detach());
    for (Group* k : kids) {
        EXPECT_EQ(nullptr, k->parent);
        EXPECT_EQ(1, k->dirty);
    }
    EXPECT_EQ(&b, a.next);
    EXPECT_EQ(&c, b.next);
    EXPECT_EQ(&b, c.prev);
}

TEST(GroupTreeTest, PropagationFollowsDirtyParents) {
    GroupStore store;
    Group* root = store.NewGroup();
    Group* mid = store.NewGroup();
    Group* leaf = store.NewGroup();
    ASSERT_EQ(0, store.Link(root, mid));
    ASSERT_EQ(0, store.Link(mid, leaf));
    Place(*mid, 0, 1, 0, 0);
    Place(*leaf, 0, 0, 1, 0);
    store.UpdateWorldMatrices();
    for (Group* g : {root, mid, leaf}) EXPECT_EQ(0, g->dirty);

    // Clean groups stay as they are.
    leaf->worldMatrix[12] = 99;
    store.UpdateWorldMatrices();
    EXPECT_EQ(99, leaf->worldMatrix[12]);

    // Moving the root recomputes the whole subtree, clean children included.
    const double v[3] = {10, 0, 0};
    root->Move(v);
    store.UpdateWorldMatrices();
    EXPECT_NEAR(11, leaf->worldMatrix[12], 1e-12);
    EXPECT_NEAR(1, leaf->worldMatrix[13], 1e-12);
}

TEST(GroupTreeTest, ComputeWorldMatrixMarksTheChainBelowTheTop) {
    Group root, mid, leaf;
    ASSERT_EQ(0, mid.LinkTo(&root));
    ASSERT_EQ(0, leaf.LinkTo(&mid));
    Place(root, 0, 1, 0, 0);
    Place(mid, 90, 0, 0, 0);
    Place(leaf, 0, 2, 0, 0);
    for (Group* g : {&root, &mid, &leaf}) g->dirty = 0;
    uint8_t changed = 0;
    const double* w = leaf.ComputeWorldMatrix(&changed);
    EXPECT_NEAR(1, w[12], 1e-12);
    EXPECT_NEAR(2, w[13], 1e-12);
    EXPECT_EQ(1, changed);
    EXPECT_EQ(0, root.dirty);
    EXPECT_EQ(1, mid.dirty);
    EXPECT_EQ(1, leaf.dirty);
}

TEST(GroupTreeTest, MovePreviewMovesFlaggedGroupsOnly) {
    double preview[16];
    Mat4Identity(preview);
    preview[12] = 5;
    struct Case {
        bool childFlagged, rootFlagged;
        double childX;  // world x of the child (at local 1, 0, 0 under a root turned 90° about z)
    } cases[] = {{false, false, 0}, {true, false, 0}, {false, true, 5}};
    for (const Case& c : cases) {
        Group root, child;
        ASSERT_EQ(0, child.LinkTo(&root));
        Place(root, 90, 0, 0, 0);
        Place(child, 0, 1, 0, 0);
        child.wholeGroupTransform = c.childFlagged;
        root.wholeGroupTransform = c.rootFlagged;
        child.ComputePreviewMatrix(preview);
        // A flagged child moves along its own axes: its local x is the world y here.
        EXPECT_NEAR(c.childX, child.worldMatrix[12], 1e-12);
        EXPECT_NEAR(c.childFlagged ? 6 : 1, child.worldMatrix[13], 1e-12);
        EXPECT_EQ(1, root.dirty);
        EXPECT_EQ(1, child.dirty);
    }
}

TEST(GroupTreeTest, RotatePreviewTurnsAFlaggedRootAboutThePivot) {
    Group root;
    Place(root, 0, 2, 0, 0);
    root.wholeGroupTransform = 1;
    const double rotation[3] = {0, 1, 1};  // 90°
    const double pivot[3] = {1, 0, 0};
    double preview[16];
    Mat4Rotation(0, 1, 1, 2, preview);
    uint8_t changed = 0;
    root.ComputeRotatePreviewMatrix(&changed, rotation, pivot, 2, preview);
    EXPECT_NEAR(1, root.worldMatrix[12], 1e-12);
    EXPECT_NEAR(1, root.worldMatrix[13], 1e-12);
    EXPECT_NEAR(1, root.worldMatrix[1], 1e-12);  // local x now along world y
    EXPECT_EQ(1, changed);
}

TEST(GroupTreeTest, LinkLinesRunFromParentToChild) {
    GroupStore store;
    Group* root = store.NewGroup();
    Group* a = store.NewGroup();
    Group* b = store.NewGroup();
    Group* c = store.NewGroup();
    ASSERT_EQ(0, store.Link(root, a));
    ASSERT_EQ(0, store.Link(a, b));
    ASSERT_EQ(0, store.Link(root, c));
    Place(*root, 0, 1, 0, 0);
    Place(*a, 0, 0, 2, 0);
    Place(*b, 0, 0, 0, 3);
    Place(*c, 0, 4, 0, 0);
    struct Emit {
        float colour[3];
        double point[3];
    };
    std::vector<Emit> out;
    store.DrawLinks([&](const float col[3], const double p[3]) {
        out.push_back({{col[0], col[1], col[2]}, {p[0], p[1], p[2]}});
    });
    ASSERT_EQ(6u, out.size());  // one line per non-root group
    for (size_t i = 0; i < out.size(); i += 2) {
        EXPECT_EQ(1.0f, out[i].colour[0]);
        EXPECT_EQ(0.0f, out[i].colour[1]);  // red at the parent
        EXPECT_EQ(1.0f, out[i + 1].colour[1]);  // yellow at the child
    }
    // The line to b starts at a's world origin and ends at b's.
    EXPECT_EQ((std::vector<double>{1, 2, 0}), std::vector<double>(out[2].point, out[2].point + 3));
    EXPECT_EQ((std::vector<double>{1, 2, 3}), std::vector<double>(out[3].point, out[3].point + 3));
    for (Group& g : store.groups) EXPECT_EQ(0, g.dirty);
}

TEST(GroupTreeTest, PlacementEdits) {
    // (0, 5, 5) is a quarter turn about z: a root at the origin turned about (1, 0, 0).
    Group root;
    const double rotation[3] = {0, 5, 5};
    const double pivot[3] = {1, 0, 0};
    root.RotateAbout(rotation, pivot, 2);
    EXPECT_NEAR(1, root.localMatrix[12], 1e-12);
    EXPECT_NEAR(-1, root.localMatrix[13], 1e-12);
    EXPECT_NEAR(0, root.localMatrix[0], 1e-12);
    EXPECT_NEAR(1, root.localMatrix[1], 1e-12);
    EXPECT_EQ(1, root.dirty);

    // A bad axis changes no element but still marks the group.
    Group other;
    double before[16];
    std::copy(other.localMatrix, other.localMatrix + 16, before);
    other.RotateAbout(rotation, pivot, 7);
    ExpectMatrixNear(before, other.localMatrix, 0);
    EXPECT_EQ(1, other.dirty);

    // A linked group turns about its own axis and keeps its origin when scaled.
    Group parent, child;
    ASSERT_EQ(0, child.LinkTo(&parent));
    const double at[3] = {3, 3, 3};
    child.SetPosition(at);
    child.RotateAbout(rotation, pivot, 2);
    EXPECT_NEAR(3, child.localMatrix[12], 1e-12);
    EXPECT_NEAR(1, child.localMatrix[1], 1e-12);
    std::copy(child.localMatrix, child.localMatrix + 16, before);
    child.dirty = 0;
    child.ScaleAbout(2, pivot, 7);
    ExpectMatrixNear(before, child.localMatrix, 0);
    EXPECT_EQ(1, child.dirty);

    // A root scales its origin about the point on the masked axes only.
    Group scaled;
    scaled.SetPosition(at);
    scaled.ScaleAbout(2, pivot, 1 | 4);
    EXPECT_EQ(5, scaled.localMatrix[12]);
    EXPECT_EQ(3, scaled.localMatrix[13]);
    EXPECT_EQ(6, scaled.localMatrix[14]);

    // A linked group moves along its own axes; a root along the world's.
    const double v[3] = {1, 0, 0};
    child.Move(v);
    EXPECT_NEAR(3, child.localMatrix[12], 1e-12);
    EXPECT_NEAR(4, child.localMatrix[13], 1e-12);
    scaled.Move(v);
    EXPECT_EQ(6, scaled.localMatrix[12]);

    double out[3];
    const double in[3] = {1, 0, 0};
    root.UpdateWorldMatrix();
    root.ToWorld(in, out);
    EXPECT_NEAR(1, out[0], 1e-12);
    EXPECT_NEAR(0, out[1], 1e-12);
}

TEST(GroupTreeTest, WorkPlaneFrames) {
    struct Case {
        int plane;
        double x[3], y[3], z[3];
    } cases[] = {
        {2, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {1, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
        {0, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        Group g;
        const double p[3] = {4, 5, 6};
        g.SetPosition(p);
        g.dirty = 0;
        g.ResetMatrices(c.plane, 1);
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(c.x[k], g.localMatrix[k]) << c.plane;
            EXPECT_EQ(c.y[k], g.localMatrix[4 + k]) << c.plane;
            EXPECT_EQ(c.z[k], g.localMatrix[8 + k]) << c.plane;
            EXPECT_EQ(0, g.localMatrix[12 + k]);
        }
        EXPECT_EQ(1, g.dirty);
        EXPECT_EQ(1, g.worldMatrix[0]);  // flag 1 leaves the world matrix alone
    }
    Group g;
    g.ResetMatrices(1, 3);
    g.ResetMatrices(3, 3);  // not a plane: nothing changes
    EXPECT_EQ(1, g.localMatrix[2]);
    EXPECT_EQ(1, g.worldMatrix[2]);
    g.ResetMatrix(2);
    EXPECT_EQ(1, g.worldMatrix[0]);
    EXPECT_EQ(0, g.worldMatrix[2]);
    EXPECT_EQ(1, g.localMatrix[2]);
}

TEST(GroupTreeTest, EulerAnglesFromEitherMatrix) {
    Group g;
    g.rotation[0] = 30 * kDeg;
    g.rotation[1] = 10 * kDeg;
    g.rotation[2] = 20 * kDeg;
    g.AnglesToMatrix();
    g.UpdateEulerAngles(1);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(g.rotation[k], g.euler[k], 1e-12);
    g.UpdateEulerAngles(1 | 2);  // the world (identity) written last
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(0, g.euler[k], 1e-12);
}
