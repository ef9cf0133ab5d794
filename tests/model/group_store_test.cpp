// The group store: ids, searches, the root list, links rebuilt from stored indices (damaged ones
// included) and the group command's copy.
#include <gtest/gtest.h>

#include <vector>

#include "model/camera.h"
#include "model/group_store.h"
#include "model/data_dir.h"
#include "model/line_data.h"
#include "zkv_fixture.h"

namespace {

// Builds a line from (x,0,0) to (x,1,0), so the x of a copied line's first vertex tells which
// source line it came from, as the copy tests check.
void AddLine(Group& g, double x) {
    LineData l;
    l.Set(x, 0, 0, x, 1, 0);
    g.AddLine(l);
}

// The walk stops after 101 groups, so a cycle in the next links ends it rather than hanging, and
// shows up as a list longer than any store here.
std::vector<Group*> RootList(const GroupStore& store) {
    std::vector<Group*> roots;
    for (Group* g = store.FirstRoot(); g != nullptr && roots.size() <= 100; g = g->next) roots.push_back(g);
    return roots;
}

// How often each group is reached walking the root list and every children chain (bounded).
std::vector<int> Appearances(GroupStore& store) {
    // Renumber comes first because seen is indexed by each group's index, which must match its
    // position.
    store.Renumber();
    std::vector<int> seen(static_cast<size_t>(store.GetCount()), 0);
    const std::vector<Group*> roots = RootList(store);
    std::vector<const Group*> todo(roots.begin(), roots.end());
    int guard = 0;
    // Both bounds, 1000 pops and 100 per children chain, keep a cyclic link from looping forever;
    // a group reached twice, or never, shows up as a count other than 1.
    while (!todo.empty() && ++guard < 1000) {
        const Group* g = todo.back();
        todo.pop_back();
        ++seen[static_cast<size_t>(g->index)];
        int n = 0;
        for (const Group* c = g->firstChild; c != nullptr && ++n < 100; c = c->next) {
            EXPECT_EQ(g, c->parent);
            todo.push_back(c);
        }
    }
    return seen;
}

}  // namespace

TEST(GroupStoreTest, NewGroupsTakeTheFirstFreeIdFrom300) {
    GroupStore store;
    Group* first = store.NewGroup();
    EXPECT_EQ(300, first->GetId());
    EXPECT_EQ(0, first->index);
    EXPECT_EQ(first, store.FirstRoot());

    Group* second = store.NewGroup();
    Camera* camera = store.NewCamera();
    EXPECT_EQ(301, second->GetId());
    EXPECT_EQ(1, camera->type);
    // With 303 taken by the camera, the search from 300 stops at 302; renaming the first group to
    // 999 frees 300, which the next group takes back, so position 3 holds 302 and 999's successor
    // 1000 is free.
    store.SetGroupId(*camera, 303);
    EXPECT_EQ(302, store.NewGroup()->GetId());
    store.SetGroupId(*first, 999);  // as if 300 had been deleted
    EXPECT_EQ(300, store.NewGroup()->GetId());
    EXPECT_EQ(5, static_cast<int>(RootList(store).size()));
    EXPECT_EQ(store.Item(4), store.LastRoot());
    EXPECT_EQ(1000, store.NextFreeId(999));
    EXPECT_EQ(3, store.IndexOfId(302));
    EXPECT_EQ(-1, store.IndexOfId(12345));
}

TEST(GroupStoreTest, FindOrCreateLeavesTheRootListAlone) {
    GroupStore store;
    // FindOrCreate gives the position of the group with that id and appends one when none has it;
    // the appended groups stay out of the root list, and ids 5 and 7 lie below 300, so NewGroup
    // still starts at 300.
    EXPECT_EQ(0, store.FindOrCreate(5));
    EXPECT_EQ(1, store.FindOrCreate(7));
    EXPECT_EQ(0, store.FindOrCreate(5));
    EXPECT_EQ(2, store.GetCount());
    EXPECT_EQ(nullptr, store.FirstRoot());
    EXPECT_EQ(300, store.NewGroup()->GetId());
    EXPECT_EQ(3, store.Renumber());
    EXPECT_EQ(1, store.Item(1)->index);
}

TEST(GroupStoreTest, RootListHead) {
    GroupStore store;
    Group* a = store.NewGroup();
    Group* b = store.NewGroup();
    Group* c = store.NewGroup();
    store.AppendRoot(a);  // already the first root: nothing
    EXPECT_EQ((std::vector<Group*>{a, b, c}), RootList(store));

    // Linking a under c takes a out of the root list, so b becomes the head with no prev; the
    // reverse link would close a loop, so it returns -2 and leaves everything as it was.
    ASSERT_EQ(0, store.Link(c, a));
    EXPECT_EQ(b, store.FirstRoot());
    EXPECT_EQ(nullptr, b->prev);
    EXPECT_EQ(-2, store.Link(a, c));  // a loop: the head stays
    EXPECT_EQ(b, store.FirstRoot());
    EXPECT_EQ((std::vector<Group*>{b, c}), RootList(store));

    // SetFirstRoot only sets the head: -1 or a position past the count leaves none, 1 picks the
    // group at position 1.
    store.SetFirstRoot(-1);
    EXPECT_EQ(nullptr, store.FirstRoot());
    EXPECT_EQ(c, b->next);  // no group touched
    store.SetFirstRoot(1);
    EXPECT_EQ(b, store.FirstRoot());
    store.SetFirstRoot(7);  // outside the store
    EXPECT_EQ(nullptr, store.FirstRoot());
}

TEST(GroupStoreTest, NewGroupFromCopiesWholeOrListed) {
    GroupStore store;
    Group source;
    for (int i = 0; i < 4; ++i) AddLine(source, i);
    const IndexArray empty, two{1, 2};
    // Empty index lists copy every line, while the list {1, 2} copies only those two; both copies
    // are appended as roots in turn.
    Group* whole = store.NewGroupFrom(source, &empty, &empty, &empty, &empty);
    EXPECT_EQ(4, whole->lines.GetCount());
    EXPECT_EQ(300, whole->GetId());
    Group* listed = store.NewGroupFrom(source, &two, &empty, &empty, &empty);
    EXPECT_EQ(2, listed->lines.GetCount());
    EXPECT_EQ(1, listed->index);
    EXPECT_EQ((std::vector<Group*>{whole, listed}), RootList(store));
}

TEST(GroupStoreTest, CopyIntoGroupUsesTheFirstTargetOnly) {
    GroupStore store;
    Group* t1 = store.NewGroup();
    Group* t2 = store.NewGroup();
    Group source;
    for (int i = 0; i < 3; ++i) AddLine(source, i);
    const IndexArray lines{0, 2}, none, targets{1, 0};
    EXPECT_EQ(t2, store.CopyIntoGroup(source, &lines, &none, &none, &none, &targets));
    EXPECT_EQ(2, t2->lines.GetCount());
    EXPECT_EQ(0, t1->lines.GetCount());
    EXPECT_EQ(2, t2->lines[1].v1->x);
    EXPECT_EQ(3, source.lines.GetCount());
    Group* fresh = store.CopyIntoGroup(source, &lines, &none, &none, &none, nullptr);
    EXPECT_EQ(3, store.GetCount());
    EXPECT_EQ(2, fresh->lines.GetCount());
}

TEST(GroupStoreTest, RelinkFromStoredIndices) {
    // A file of three groups after one already stored: r (root) with children a and b.
    GroupStore store;
    Group* before = store.NewGroup();
    // The stored indices count from start: 0 names r, 1 names a and 2 names b, in the order prev,
    // parent, first child, next.
    const int start = store.GetCount();
    for (int id : {10, 11, 12}) store.FindOrCreate(id);
    Group* r = store.Item(start);
    Group* a = store.Item(start + 1);
    Group* b = store.Item(start + 2);
    auto set = [](Group* g, int prev, int parent, int child, int next) {
        g->prevIndex = prev;
        g->parentIndex = parent;
        g->firstChildIndex = child;
        g->nextIndex = next;
    };
    set(r, -1, -1, 1, -1);
    set(a, -1, 0, -1, 2);
    set(b, 1, 0, -1, -1);
    EXPECT_EQ(b, store.RelinkFromIndices(start));
    EXPECT_EQ(a, r->firstChild);
    EXPECT_EQ(r, b->parent);
    EXPECT_EQ(b, a->next);
    EXPECT_EQ(1, a->dirty);
    // The file's root was not in the root list: it joins at the end.
    EXPECT_EQ((std::vector<Group*>{before, r}), RootList(store));
}

TEST(GroupStoreTest, DamagedLinksEndInOneChainEach) {
    GroupStore store;
    for (int id : {1, 2, 3}) store.FindOrCreate(id);
    Group* x = store.Item(0);
    Group* a = store.Item(1);
    Group* b = store.Item(2);
    // x points outside the store everywhere; a and b are each other's parent and first child.
    x->prevIndex = x->parentIndex = x->firstChildIndex = x->nextIndex = 9;
    a->parentIndex = 2;
    a->firstChildIndex = 2;
    a->prevIndex = a->nextIndex = -1;
    b->parentIndex = 1;
    b->firstChildIndex = 1;
    b->prevIndex = b->nextIndex = -1;
    // Every index of x, and the head 7, lie outside the store, and a and b name each other as
    // parent and child; after relinking each group must still sit in exactly one chain, x as a
    // root.
    store.SetFirstRoot(7);
    store.RelinkFromIndices(0);
    store.UpdateWorldMatrices();
    int lines = 0;
    store.DrawLinks([&](const float*, const double*) { ++lines; });
    EXPECT_NE(nullptr, store.LastRoot());
    EXPECT_EQ((std::vector<int>{1, 1, 1}), Appearances(store));
    EXPECT_EQ(nullptr, x->parent);
    // The drawing callback is expected to run twice for each group that kept a parent.
    EXPECT_EQ(lines / 2, (a->parent != nullptr) + (b->parent != nullptr));

    // A next-sibling cycle among roots and a group listed under two parents.
    GroupStore other;
    for (int id : {1, 2, 3, 4}) other.FindOrCreate(id);
    Group* g[4];
    for (int i = 0; i < 4; ++i) {
        g[i] = other.Item(i);
        g[i]->prevIndex = g[i]->parentIndex = g[i]->firstChildIndex = g[i]->nextIndex = -1;
    }
    g[0]->nextIndex = 1;
    g[1]->prevIndex = 0;
    // g0 and g1 point at each other as next siblings, and g3 is listed as the first child of both
    // g0 and g2 while naming g0 as parent, so g3 stays under g0 and g2 ends childless.
    g[1]->nextIndex = 0;  // back to the head
    g[0]->firstChildIndex = 3;
    g[2]->firstChildIndex = 3;
    g[3]->parentIndex = 0;
    other.SetFirstRoot(0);
    other.RelinkFromIndices(0);
    other.UpdateWorldMatrices();
    EXPECT_EQ((std::vector<int>{1, 1, 1, 1}), Appearances(other));
    EXPECT_EQ(g[0], g[3]->parent);
    EXPECT_EQ(nullptr, g[2]->firstChild);
}

TEST(GroupStoreTest, StatesAndPlacements) {
    GroupStore store;
    for (int i = 0; i < 3; ++i) store.NewGroup();
    // Each call returns how many groups it set; group 1, left out of the second list, keeps state
    // 2.
    EXPECT_EQ(3, store.SetAllStates(2));
    EXPECT_EQ(2, store.SetStates(1, {0, 2}));
    EXPECT_EQ(1, store.Item(0)->state);
    EXPECT_EQ(2, store.Item(1)->state);
    store.Item(1)->position[0] = 4;
    store.Item(1)->rotation[2] = 0.5;
    // ApplyPlacements carries position x into element 12 of the local matrix and rotation into
    // euler.
    store.ApplyPlacements();
    EXPECT_EQ(4, store.Item(1)->localMatrix[12]);
    EXPECT_EQ(0.5, store.Item(1)->euler[2]);
}

TEST(GroupStoreTest, UpdateCamerasReloadsEveryGlyphAtTheScale) {
    TempDataDir dir;
    FixtureGroup glyph;
    glyph.vertices = {{0, 0, 0}, {1, 2, 3}};
    glyph.colours = {{1, 0, 0}};
    glyph.lines = {{0, 1, 0, 0}};
    ZkvFixture f;
    f.AddGroup(glyph);
    const wxString path = dir.Put("camera.zkv", f.Finish());
    GroupStore store;
    Group* plain = store.NewGroup();
    AddLine(*plain, 7);
    Camera* cameras[2] = {store.NewCamera(), store.NewCamera()};
    // Both cameras load the glyph file at scale 1; UpdateCameras(3) reloads each, so the glyph's
    // end y of 2 becomes 6, while the plain group's line keeps its x of 7.
    for (Camera* c : cameras) ASSERT_EQ(0, c->LoadBinary(path, 1.0f));
    store.UpdateCameras(3.0f);
    for (Camera* c : cameras) {
        ASSERT_EQ(1, c->lines.GetCount());
        EXPECT_EQ(6.0, c->lines[0].v2->y);
    }
    EXPECT_EQ(7, plain->lines[0].v1->x);
}

// Past the largest id the search starts again from the first store id.
TEST(GroupStoreTest, NextFreeIdDoesNotRunPastTheLargestId) {
    GroupStore store;
    // On an empty store the search returns its start unchanged; once INT32_MAX is taken, and again
    // with INT32_MAX - 1 also taken, it goes back to 300 instead of past the largest int.
    EXPECT_EQ(INT32_MAX, store.NextFreeId(INT32_MAX));
    store.SetGroupId(*store.NewGroup(), INT32_MAX);
    EXPECT_EQ(300, store.NextFreeId(INT32_MAX));
    store.SetGroupId(*store.NewGroup(), INT32_MAX - 1);
    EXPECT_EQ(300, store.NextFreeId(INT32_MAX - 1));
    EXPECT_EQ(300, store.NewGroup()->GetId());
}
