// Store operations on whole groups: transform flags, deleting with the tree kept whole, moving,
// scaling and rotating groups or copies of them, exploding and emptying the store.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "kernel_fixture.h"
#include "model/camera.h"
#include "model/group_store.h"
#include "model/viewport.h"

using namespace kernel_fixture;

namespace {

// Walks the root chain from FirstRoot through next; the size cap ends the walk after at most 101
// entries, so a chain that loops makes a test fail instead of hang.
std::vector<Group*> Roots(const GroupStore& store) {
    std::vector<Group*> roots;
    for (Group* g = store.FirstRoot(); g != nullptr && roots.size() <= 100; g = g->next) roots.push_back(g);
    return roots;
}

// Three groups, root with two children: DeleteGroup returns the count left, 2. The children become
// the roots in their old order, with parent and prev cleared and their indexes renumbered to 0 and
// 1.
TEST(WholeGroupTest, DeletingTheOnlyRootPromotesItsChildren) {
    GroupStore store;
    Group* root = store.NewGroup();
    Group* a = store.NewGroup();
    Group* b = store.NewGroup();
    ASSERT_EQ(store.Link(root, a), 0);
    ASSERT_EQ(store.Link(root, b), 0);
    ASSERT_EQ(Roots(store), std::vector<Group*>{root});
    EXPECT_EQ(store.DeleteGroup(root, 1), 2);
    EXPECT_EQ(Roots(store), (std::vector<Group*>{a, b}));
    EXPECT_EQ(a->parent, nullptr);
    EXPECT_EQ(b->parent, nullptr);
    EXPECT_EQ(a->prev, nullptr);
    EXPECT_EQ(a->index, 0);
    EXPECT_EQ(b->index, 1);
    // None does nothing.
    EXPECT_EQ(store.DeleteGroup(nullptr, 1), 2);
}

// With the second argument 0, mid's children c1 and c2 are appended after the existing roots r1
// and r2. Mid is unlinked from r1's child chain, so sibling becomes r1's first child with prev
// cleared and stays under r1. Six groups less one leave 5.
TEST(WholeGroupTest, DeletingALinkedGroupAppendsItsChildrenToTheRoots) {
    GroupStore store;
    Group* r1 = store.NewGroup();
    Group* r2 = store.NewGroup();
    Group* mid = store.NewGroup();
    Group* sibling = store.NewGroup();
    Group* c1 = store.NewGroup();
    Group* c2 = store.NewGroup();
    ASSERT_EQ(store.Link(r1, mid), 0);
    ASSERT_EQ(store.Link(r1, sibling), 0);
    ASSERT_EQ(store.Link(mid, c1), 0);
    ASSERT_EQ(store.Link(mid, c2), 0);
    store.DeleteGroup(mid, 0);
    EXPECT_EQ(Roots(store), (std::vector<Group*>{r1, r2, c1, c2}));
    EXPECT_EQ(r1->firstChild, sibling);
    EXPECT_EQ(sibling->prev, nullptr);
    EXPECT_EQ(c1->parent, nullptr);
    EXPECT_EQ(store.GetCount(), 5);
}

// Removing the head of the root chain makes b the head with prev cleared; a's child is appended
// after it.
TEST(WholeGroupTest, DeletingTheFirstOfSeveralRoots) {
    GroupStore store;
    Group* a = store.NewGroup();
    Group* b = store.NewGroup();
    Group* child = store.NewGroup();
    ASSERT_EQ(store.Link(a, child), 0);
    store.DeleteGroup(a, 1);
    EXPECT_EQ(Roots(store), (std::vector<Group*>{b, child}));
    EXPECT_EQ(b->prev, nullptr);
}

// The positions come unsorted. Deleting 2 first would shift 3 and 5 onto the old 4 and 6, but ids
// 4 and 6 survive, so every position is taken against the original numbering. Seven less three
// leaves 4, the list is emptied, and the survivors keep their order with indexes 0 to 3.
TEST(WholeGroupTest, DeleteGroupsFromTheHighestPositionDown) {
    GroupStore store;
    std::vector<int> ids;
    for (int i = 0; i < 7; ++i) ids.push_back(store.NewGroup()->id);
    IndexArray list{2, 5, 3};
    EXPECT_EQ(store.DeleteGroups(list), 4);
    EXPECT_TRUE(list.empty());
    const std::vector<int> kept{ids[0], ids[1], ids[4], ids[6]};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(store.Item(i)->id, kept[static_cast<size_t>(i)]);
        EXPECT_EQ(store.Item(i)->index, i);
    }
    EXPECT_EQ(Roots(store).size(), 4u);
}

// Renumber runs first so deep->index holds deep's current position. With the last argument 1 the
// flag goes to the top of the listed group's tree (root gets 2, mid and deep stay 0); with 0 it
// goes to the listed group itself.
TEST(WholeGroupTest, TransformTargets) {
    GroupStore store;
    Group* root = store.NewGroup();
    Group* mid = store.NewGroup();
    Group* deep = store.NewGroup();
    Group* other = store.NewGroup();
    ASSERT_EQ(store.Link(root, mid), 0);
    ASSERT_EQ(store.Link(mid, deep), 0);
    store.Renumber();
    IndexArray list{deep->index};
    store.SetTransformTarget(2, &list, 1);
    EXPECT_EQ(root->wholeGroupTransform, 2);
    EXPECT_EQ(mid->wholeGroupTransform, 0);
    EXPECT_EQ(deep->wholeGroupTransform, 0);
    store.SetTransformTarget(1, &list, 0);
    EXPECT_EQ(deep->wholeGroupTransform, 1);
    // A null list with flag 0 clears every group. A null list with flag 1 and last argument 1 then
    // flags each root, root and other, but not the linked deep.
    store.SetTransformTarget(0, nullptr, 0);
    for (Group* g : {root, mid, deep, other}) EXPECT_EQ(g->wholeGroupTransform, 0);
    store.SetTransformTarget(1, nullptr, 1);
    EXPECT_EQ(root->wholeGroupTransform, 1);
    EXPECT_EQ(other->wholeGroupTransform, 1);
    EXPECT_EQ(deep->wholeGroupTransform, 0);
}

// Slots 12 and 13 of the matrices hold the x and y translation.
TEST(WholeGroupTest, MoveFlaggedListedAndCopies) {
    GroupStore store;
    Group* a = store.NewGroup();
    Group* b = store.NewGroup();
    AddLine(*a, {0, 0, 0}, {1, 0, 0});
    const double v[3] = {1, 2, 3};
    // No flagged group: nothing moves, the world matrices are still brought up to date.
    a->localMatrix[12] = 5;
    a->dirty = 1;
    store.MoveGroups(nullptr, v, 0);
    EXPECT_EQ(a->worldMatrix[12], 5);
    // Reset a's offset and mark it dirty, so the next update brings a's world matrix back to zero
    // translation before a's position is checked.
    a->localMatrix[12] = 0;
    a->dirty = 1;

    // With a null list only groups whose wholeGroupTransform is set move: b goes to (1, 2, 3) and
    // its world y translation follows with 2, while the unflagged a stays at 0.
    b->wholeGroupTransform = 1;
    store.MoveGroups(nullptr, v, 0);
    EXPECT_EQ(b->position[0], 1);
    EXPECT_EQ(b->position[2], 3);
    EXPECT_EQ(a->position[0], 0);
    EXPECT_EQ(b->worldMatrix[13], 2);

    // With the last argument 1, listed position 0 is copied to a new position 2 and the copy is
    // moved instead. It keeps the source's flag and line, gets a new id and joins the end of the
    // root chain.
    IndexArray list{0};
    a->wholeGroupTransform = 2;
    store.MoveGroups(&list, v, 1);
    ASSERT_EQ(store.GetCount(), 3);
    Group* copy = store.Item(2);
    EXPECT_EQ(copy->position[1], 2);
    EXPECT_EQ(a->position[1], 0) << "the source stays";
    EXPECT_EQ(copy->wholeGroupTransform, 2) << "the copy carries the flag";
    EXPECT_EQ(copy->lines.GetCount(), 1);
    EXPECT_NE(copy->id, a->id);
    EXPECT_EQ(Roots(store).back(), copy);
}

// a sits at x 4 with a line from (1, 1, 1). Scaling by 3 about base (2, 0, 0) on mask 1|2|4, all
// three axes, into a copy gives the copy's origin 2 + 3 × (4 − 2) = 8, and scales its contents
// about the group origin, so (1, 1, 1) becomes (3, 3, 3).
TEST(WholeGroupTest, ScaleAboutABasePoint) {
    GroupStore store;
    Group* a = store.NewGroup();
    AddLine(*a, {1, 1, 1}, {2, 1, 1});
    a->position[0] = 4;
    a->ApplyPosition();
    a->dirty = 1;
    store.UpdateWorldMatrices();
    IndexArray list{0};
    const double base[3] = {2, 0, 0};
    store.ScaleGroups(&list, 3, base, 1 | 2 | 4, 1);
    ASSERT_EQ(store.GetCount(), 2);
    Group* copy = store.Item(1);
    EXPECT_DOUBLE_EQ(copy->position[0], 8) << "the origin scaled about the base";
    EXPECT_TRUE(At(copy->lines[0].v1, 3, 3, 3)) << "the contents scaled about the group's origin";
    EXPECT_TRUE(At(a->lines[0].v1, 1, 1, 1));
    EXPECT_DOUBLE_EQ(a->position[0], 4);
    // Only the masked axes.
    store.ScaleGroups(&list, 2, base, 1, 0);
    EXPECT_DOUBLE_EQ(a->position[0], 6);
    EXPECT_TRUE(At(a->lines[0].v2, 4, 1, 1));
}

TEST(WholeGroupTest, RotateRootsAndLinkedGroups) {
    GroupStore store;
    Group* root = store.NewGroup();
    Group* child = store.NewGroup();
    child->position[0] = 2;
    child->ApplyPosition();
    ASSERT_EQ(store.Link(root, child), 0);
    root->position[0] = 1;
    root->ApplyPosition();
    root->dirty = 1;
    store.UpdateWorldMatrices();
    const double quarter[3] = {0, 1, 1};
    const double pivot[3] = {0, 0, 0};
    // Saved before rotating, so the child's position can be checked afterwards for being left as
    // it was.
    const double childPosition[3] = {child->position[0], child->position[1], child->position[2]};
    IndexArray both{0, 1};
    // Turning both groups about the origin carries the root's origin from (1, 0, 0) to (0, 1, 0)
    // and adds π/2 to its rotation[2]. The child, linked under the root, keeps its own position.
    store.RotateGroups(both, quarter, pivot, 2, 0);
    EXPECT_NEAR(root->position[0], 0, 1e-12);
    EXPECT_NEAR(root->position[1], 1, 1e-12);
    EXPECT_NEAR(root->rotation[2], M_PI / 2, 1e-12);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(child->position[i], childPosition[i]) << "a linked group keeps it";

    // A copy of the linked group turns about its own axis and ends a root.
    IndexArray one{1};
    // Copying the linked child makes a new root at the end of the root chain; root's children
    // chain still holds only child.
    store.RotateGroups(one, quarter, pivot, 2, 1);
    ASSERT_EQ(store.GetCount(), 3);
    Group* copy = store.Item(2);
    EXPECT_EQ(copy->parent, nullptr);
    EXPECT_EQ(Roots(store).back(), copy);
    EXPECT_EQ(root->firstChild, child);
    EXPECT_EQ(child->next, nullptr) << "the copy joined no children chain";
}

// AddLine's extra 1 marks a's line. With flag 1, a and c are merged into target and then deleted,
// leaving only b, and the list is emptied. Target holds 2 lines, a's and c's, plus a's marked line
// as its one snap line.
TEST(WholeGroupTest, ExplodeMergesThenDeletes) {
    GroupStore store;
    Group target;
    Group* a = store.NewGroup();
    Group* b = store.NewGroup();
    Group* c = store.NewGroup();
    AddLine(*a, {0, 0, 0}, {1, 0, 0}, 1);
    AddLine(*c, {0, 0, 0}, {0, 1, 0});
    AddTri(*c, {0, 0, 0}, {1, 0, 0}, {0, 1, 0});
    const int bId = b->id;
    IndexArray list{0, 2};
    EXPECT_EQ(store.Explode(list, target, 1), 1);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(store.Item(0)->id, bId);
    EXPECT_EQ(target.lines.GetCount(), 2);
    EXPECT_EQ(target.triangles.GetCount(), 1);
    EXPECT_EQ(target.snapLines.GetCount(), 1);

    Group other;
    Group* d = store.NewGroup();
    AddLine(*d, {5, 5, 5}, {6, 5, 5}, 1);
    AddLine(*d, {5, 5, 5}, {5, 6, 5});
    // With flag 0 the marked line of d is left out of both lists. Only the plain line reaches
    // other, and d is removed, so b is the only group and the only root.
    store.ExplodeOne(*d, other, 0);
    EXPECT_EQ(store.GetCount(), 1);
    EXPECT_EQ(other.lines.GetCount(), 1) << "snap lines only with the flag";
    EXPECT_EQ(other.snapLines.GetCount(), 0);
    EXPECT_EQ(Roots(store), std::vector<Group*>{store.Item(0)});
}

// The viewports are declared outside the block, so they outlive the store and can be checked after
// it is gone.
TEST(WholeGroupTest, ClearFreesCamerasAsCameras) {
    Viewport views[2];
    {
        GroupStore store;
        store.NewGroup();
        Camera* c1 = store.NewCamera();
        Camera* c2 = store.NewCamera();
        store.NewGroup();
        c1->SetViewport(&views[0]);
        c2->SetViewport(&views[1]);
        views[0].ViewCamera = c1;
        views[1].ViewCamera = c2;
        store.Clear();
        EXPECT_EQ(store.GetCount(), 0);
        EXPECT_EQ(store.FirstRoot(), nullptr);
    }
    // Each camera's own destructor ran: the viewports no longer look through them.
    EXPECT_EQ(views[0].ViewCamera, nullptr);
    EXPECT_EQ(views[1].ViewCamera, nullptr);
}

// Every line index is set to 99 first so that renumbering shows. Only position 1, which is b, is
// renumbered: its second line becomes 1 while a's stays 99.
TEST(WholeGroupTest, ForEachRenumber) {
    GroupStore store;
    Group* a = store.NewGroup();
    Group* b = store.NewGroup();
    AddLine(*a, {0, 0, 0}, {1, 0, 0});
    AddLine(*a, {0, 0, 0}, {2, 0, 0});
    AddLine(*b, {0, 0, 0}, {1, 0, 0});
    AddLine(*b, {0, 0, 0}, {2, 0, 0});
    for (Group* g : {a, b})
        for (Line& l : g->lines) l.index = 99;
    store.ForEachRenumber({1}, 0x10);
    EXPECT_EQ(b->lines[1].index, 1);
    EXPECT_EQ(a->lines[1].index, 99);
}

}  // namespace
