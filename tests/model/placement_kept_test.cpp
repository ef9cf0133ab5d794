// The matrices a group keeps hold its placement exactly: after every edit that places a group,
// the local matrix is the one its position and rotation fields give and the world matrix is
// WorldPlacement, bit for bit, so everything that reads them places points as the writers do.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "kernel_fixture.h"
#include "model/element_placement.h"
#include "model/group_placement.h"
#include "model/group_store.h"

using namespace kernel_fixture;

namespace {

testing::AssertionResult SameMatrix(const double got[16], const double want[16]) {
    for (int i = 0; i < 16; ++i)
        if (got[i] != want[i])
            return testing::AssertionFailure()
                   << "element " << i << ": " << std::hexfloat << got[i] << " against " << want[i];
    return testing::AssertionSuccess();
}

testing::AssertionResult KeepsItsPlacement(const Group& g) {
    double fields[16], world[16];
    PlacementFromFields(g, fields);
    WorldPlacement(g, world);
    if (auto r = SameMatrix(g.localMatrix, fields); !r) return r << " (local matrix)";
    if (auto r = SameMatrix(g.worldMatrix, world); !r) return r << " (world matrix)";
    return testing::AssertionSuccess();
}

// A root turned about a skew axis with a child and a grandchild turned under it, each with a
// line far enough out that rounding of the placement shows in its coordinates.
struct Tree {
    GroupStore store;
    Group* root;
    Group* child;
    Group* grandchild;

    Tree() {
        root = store.NewGroup();
        child = store.NewGroup();
        grandchild = store.NewGroup();
        Place(*root, {3, -2, 7}, {1, -0.5, 0.25});
        Place(*child, {1, 2, 3}, {0.3, 1, -1.2});
        Place(*grandchild, {-4, 0.5, 2}, {-0.7, 0.2, 2.5});
        store.ApplyPlacements();
        EXPECT_EQ(0, store.Link(root, child));
        EXPECT_EQ(0, store.Link(child, grandchild));
        for (Group* g : {root, child, grandchild}) AddLine(*g, {1e3, -7e2, 3e2}, {0.1, 0.2, 0.3});
        store.ApplyPlacements();
        store.UpdateWorldMatrices();
    }

    static void Place(Group& g, P position, P angles) {
        g.position[0] = position.x, g.position[1] = position.y, g.position[2] = position.z;
        g.rotation[0] = angles.x, g.rotation[1] = angles.y, g.rotation[2] = angles.z;
    }
};

// One radian, as the grip rotate command hands it over: (cos, sin, length).
const double kTurn[3] = {std::cos(1.0), std::sin(1.0), 1};

}  // namespace

TEST(PlacementKeptTest, EveryPlacingEditKeepsTheMatricesOnThePlacement) {
    const double pivot[3] = {1, 2, 3};
    struct Case {
        std::string name;
        std::function<void(Tree&)> edit;
    };
    const Case cases[] = {
        {"root turned about x", [&](Tree& t) { t.store.RotateGroups({t.root->index}, kTurn, pivot, 0, 0); }},
        {"root turned about y", [&](Tree& t) { t.store.RotateGroups({t.root->index}, kTurn, pivot, 1, 0); }},
        {"root turned about z", [&](Tree& t) { t.store.RotateGroups({t.root->index}, kTurn, pivot, 2, 0); }},
        {"child turned about its own z",
         [&](Tree& t) { t.store.RotateGroups({t.child->index}, kTurn, pivot, 2, 0); }},
        {"root and grandchild turned twice",
         [&](Tree& t) {
             for (int axis : {0, 2, 1}) t.store.RotateGroups({t.root->index, t.grandchild->index}, kTurn, pivot, axis, 0);
         }},
        {"copy of the grandchild turned", [&](Tree& t) { t.store.RotateGroups({t.grandchild->index}, kTurn, pivot, 1, 1); }},
        {"turned grandchild linked to the root",
         [&](Tree& t) {
             t.store.RotateGroups({t.grandchild->index}, kTurn, pivot, 0, 0);
             t.store.UpdateWorldMatrices();
             t.store.Link(t.root, t.grandchild);
             t.store.UpdateWorldMatrices();
         }},
        {"copy of a turned child placed where it is seen",
         [&](Tree& t) {
             t.store.RotateGroups({t.child->index}, kTurn, pivot, 0, 0);
             t.store.UpdateWorldMatrices();
             const IndexArray list{t.child->index};
             t.store.MoveGroups(&list, pivot, 1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tree t;
        c.edit(t);
        t.store.UpdateWorldMatrices();
        for (int i = 0; i < t.store.GetCount(); ++i) EXPECT_TRUE(KeepsItsPlacement(*t.store.Item(i))) << "group " << i;
    }
}

// Explode leaves each element where WorldPlacement puts it.
TEST(PlacementKeptTest, ExplodeLeavesWhatWorldPlacementGives) {
    for (int axis = 0; axis < 3; ++axis) {
        SCOPED_TRACE(axis);
        Tree t;
        const double pivot[3] = {1, 2, 3};
        t.store.RotateGroups({t.root->index}, kTurn, pivot, axis, 0);
        t.store.RotateGroups({t.grandchild->index}, kTurn, pivot, 2 - axis, 0);
        t.store.UpdateWorldMatrices();
        double world[16];
        WorldPlacement(*t.grandchild, world);
        const ElementPlacement place(world);
        const Line& l = t.grandchild->lines[0];
        double want[2][3];
        const double ends[2][3] = {{l.v1->x, l.v1->y, l.v1->z}, {l.v2->x, l.v2->y, l.v2->z}};
        for (int k = 0; k < 2; ++k) place.Point(ends[k], want[k]);

        Group drawing;
        IndexArray list{t.grandchild->index};
        t.store.Explode(list, drawing, 1);
        ASSERT_EQ(1, drawing.lines.GetCount());
        const Vertex* got[2] = {drawing.lines[0].v1, drawing.lines[0].v2};
        for (int k = 0; k < 2; ++k) {
            EXPECT_EQ(want[k][0], got[k]->x) << k;
            EXPECT_EQ(want[k][1], got[k]->y) << k;
            EXPECT_EQ(want[k][2], got[k]->z) << k;
        }
    }
}

// The store places its groups from the top down, each from its parent's placement, in whatever
// order the store holds them: each world matrix is still WorldPlacement to the bit, and a walk of
// the tree meets every group once, after its parent.
TEST(PlacementKeptTest, PlacingFromTheTopDownGivesWorldPlacementInAnyStoreOrder) {
    constexpr int kGroups = 7;
    struct Case {
        const char* name;
        int parentOf[kGroups];  // -1: a root
        bool staleIndices;      // index fields that are not the positions, as before a renumber
    };
    const Case cases[] = {
        {"a chain stored from the top down", {-1, 0, 1, 2, 3, 4, 5}, false},
        {"a chain stored from the bottom up", {1, 2, 3, 4, 5, 6, -1}, false},
        {"two trees with their groups mixed", {3, -1, 5, 1, 1, -1, 4}, false},
        {"the mixed trees before a renumber", {3, -1, 5, 1, 1, -1, 4}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GroupStore store;
        std::vector<Group*> g;
        for (int i = 0; i < kGroups; ++i) g.push_back(store.NewGroup());
        // Parents first, so that every link is made under a parent already in its tree.
        std::vector<bool> linked(kGroups, false);
        for (int round = 0; round < kGroups; ++round)
            for (int i = 0; i < kGroups; ++i) {
                const int p = c.parentOf[i];
                if (linked[i] || (p >= 0 && !linked[p])) continue;
                if (p >= 0) {
                    ASSERT_EQ(0, store.Link(g[p], g[i]));
                }
                linked[i] = true;
            }
        for (int i = 0; i < kGroups; ++i) {
            Tree::Place(*g[i], {1.0 + i, -0.5 * i, 0.25}, {0.3 * i, 1 - 0.2 * i, 0.7 + i});
            if (c.staleIndices) g[i]->index = kGroups - 1 - i;
        }
        store.ApplyPlacements();
        for (int i = 0; i < kGroups; ++i) EXPECT_TRUE(KeepsItsPlacement(*g[i])) << "group " << i;

        std::vector<int> metAt(kGroups, -1);
        const std::vector<GroupStore::TreeStep> steps = store.ParentsFirst();
        ASSERT_EQ(static_cast<size_t>(kGroups), steps.size());
        for (size_t k = 0; k < steps.size(); ++k) {
            const int pos = steps[k].pos;
            ASSERT_EQ(-1, metAt[pos]) << "group " << pos << " met twice";
            metAt[pos] = static_cast<int>(k);
            EXPECT_EQ(c.parentOf[pos], steps[k].parentPos) << "group " << pos;
            if (c.parentOf[pos] >= 0) {
                EXPECT_NE(-1, metAt[c.parentOf[pos]]) << "group " << pos << " before its parent";
            }
        }
    }
}
