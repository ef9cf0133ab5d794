// The store against a plain model of it: many random additions, copies, deletions, links,
// unlinks, id changes and undo levels, after each of which the ids, the order, the root list,
// every children chain and the answers of the searches must be what the plain model says. The
// plain model finds ids and last roots by scanning, as the store once did.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <vector>

#include "model/camera.h"
#include "model/group_store.h"
#include "model/undo_snapshot.h"

namespace {

constexpr int kFirstStoreId = 300;
constexpr int kMaxAncestors = 26;

// The store as plain lists: groups in position order with the ids they should carry, the root
// list, each group's children in order, and groups that belong to no chain (taken out of theirs
// by a link to none, or made by FindOrCreate).
struct Plain {
    std::vector<Group*> order;
    std::map<const Group*, int> ids;
    std::vector<Group*> roots;
    std::map<const Group*, Group*> parent;
    std::map<const Group*, std::vector<Group*>> kids;

    int Pos(const Group* g) const {
        return static_cast<int>(std::find(order.begin(), order.end(), g) - order.begin());
    }
    // The scan of the design: restart from the first group at every match.
    int FreeId(int start) const {
        int candidate = start;
        for (size_t i = 0; i < order.size(); ++i) {
            if (ids.at(order[i]) == candidate) {
                ++candidate;
                i = static_cast<size_t>(-1);
            }
        }
        return candidate;
    }
    int FirstWithId(int id) const {
        for (size_t i = 0; i < order.size(); ++i)
            if (ids.at(order[i]) == id) return static_cast<int>(i);
        return -1;
    }
    void Append(Group* g, int id, bool asRoot) {
        order.push_back(g);
        ids[g] = id;
        parent[g] = nullptr;
        kids[g];
        if (asRoot) roots.push_back(g);
    }
    // Out of the root list or the parent's children; nothing when it is in no chain.
    void TakeOut(Group* g) {
        std::vector<Group*>& chain = parent.at(g) != nullptr ? kids.at(parent.at(g)) : roots;
        const auto at = std::find(chain.begin(), chain.end(), g);
        if (at != chain.end()) chain.erase(at);
    }
    void Delete(Group* g) {
        TakeOut(g);
        for (Group* c : kids.at(g)) {
            parent[c] = nullptr;
            roots.push_back(c);
        }
        order.erase(order.begin() + Pos(g));
        ids.erase(g);
        parent.erase(g);
        kids.erase(g);
    }
    int Link(Group* p, Group* child) {
        if (p == child) return -2;
        if (p != nullptr) {
            int found = 0;
            for (const Group* a = parent.at(p); a != nullptr; a = parent.at(a)) {
                if (a == child) return -2;
                if (++found == kMaxAncestors) return -1;
            }
        }
        TakeOut(child);
        parent[child] = p;
        if (p != nullptr) kids[p].push_back(child);
        return 0;
    }
};

// An undo level in positions, which survive the restore where the objects may not.
struct PlainLevel {
    std::vector<int> ids;
    std::vector<int> roots;
    std::vector<int> parent;
    std::vector<std::vector<int>> kids;
};

PlainLevel Keep(const Plain& p) {
    PlainLevel level;
    const int n = static_cast<int>(p.order.size());
    level.kids.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const Group* g = p.order[static_cast<size_t>(i)];
        level.ids.push_back(p.ids.at(g));
        level.parent.push_back(p.parent.at(g) ? p.Pos(p.parent.at(g)) : -1);
        for (const Group* c : p.kids.at(g)) level.kids[static_cast<size_t>(i)].push_back(p.Pos(c));
    }
    for (const Group* r : p.roots) level.roots.push_back(p.Pos(r));
    return level;
}

// The plain model after a restore: the restore relinks, and groups the root list does not reach
// become roots at the end of it in position order (a child of an unreached group too, which cuts
// its parent's children chain there).
Plain Restored(const PlainLevel& level, const GroupStore& store) {
    Plain p;
    const int n = static_cast<int>(level.ids.size());
    for (int i = 0; i < n; ++i) p.Append(store.Item(i), level.ids[static_cast<size_t>(i)], false);
    std::vector<char> reached(static_cast<size_t>(n), 0);
    std::vector<int> todo;
    auto reach = [&](int pos) {
        reached[static_cast<size_t>(pos)] = 1;
        todo.push_back(pos);
        while (!todo.empty()) {
            const int at = todo.back();
            todo.pop_back();
            for (int c : level.kids[static_cast<size_t>(at)]) {
                if (reached[static_cast<size_t>(c)]) break;  // the rest of the chain is cut off
                reached[static_cast<size_t>(c)] = 1;
                p.parent[store.Item(c)] = store.Item(at);
                p.kids[store.Item(at)].push_back(store.Item(c));
                todo.push_back(c);
            }
        }
    };
    for (int r : level.roots) {
        p.roots.push_back(store.Item(r));
        reach(r);
    }
    for (int i = 0; i < n; ++i)
        if (!reached[static_cast<size_t>(i)]) {
            p.roots.push_back(store.Item(i));
            reach(i);
        }
    return p;
}

void ExpectSame(GroupStore& store, const Plain& p, std::mt19937& random) {
    ASSERT_EQ(static_cast<int>(p.order.size()), store.GetCount());
    for (int i = 0; i < store.GetCount(); ++i) {
        ASSERT_EQ(p.order[static_cast<size_t>(i)], store.Item(i)) << "position " << i;
        ASSERT_EQ(p.ids.at(store.Item(i)), store.Item(i)->GetId()) << "position " << i;
    }
    std::vector<Group*> roots;
    const Group* before = nullptr;
    for (Group* g = store.FirstRoot(); g != nullptr && roots.size() <= p.order.size(); g = g->next) {
        ASSERT_EQ(before, g->prev);
        ASSERT_EQ(nullptr, g->parent);
        roots.push_back(g);
        before = g;
    }
    ASSERT_EQ(p.roots, roots);
    for (const Group* g : p.order) {
        std::vector<Group*> kids;
        for (Group* c = g->firstChild; c != nullptr && kids.size() <= p.order.size(); c = c->next) {
            ASSERT_EQ(g, c->parent);
            kids.push_back(c);
        }
        ASSERT_EQ(p.kids.at(g), kids);
    }
    // The searches, not always: asking for the last root warms what the next addition uses.
    if (random() % 2) {
        ASSERT_EQ(p.roots.empty() ? nullptr : p.roots.back(), store.LastRoot());
    }
    ASSERT_EQ(p.FreeId(kFirstStoreId), store.NextFreeId(kFirstStoreId));
    const int start = static_cast<int>(random() % 40) + 280;
    ASSERT_EQ(p.FreeId(start), store.NextFreeId(start)) << "from " << start;
    const int sought = static_cast<int>(random() % 60) + 290;
    ASSERT_EQ(p.FirstWithId(sought), store.IndexOfId(sought)) << "id " << sought;
}

}  // namespace

TEST(GroupStoreModelTest, RandomEditsKeepIdsOrderAndLinks) {
    for (unsigned seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        std::mt19937 random(seed);
        GroupStore store;
        Plain p;
        UndoSnapshot level;
        PlainLevel kept;
        bool haveLevel = false;
        auto any = [&]() { return p.order[random() % p.order.size()]; };
        for (int step = 0; step < 1500; ++step) {
            SCOPED_TRACE(testing::Message() << "step " << step);
            const unsigned op = random() % 100;
            const bool empty = p.order.empty();
            // Grow while small, shrink while large, so that deletions reach every part.
            const unsigned grow = p.order.size() < 40 ? 45 : p.order.size() > 160 ? 15 : 30;
            if (op < grow || empty) {
                const int id = p.FreeId(kFirstStoreId);
                Group* g = nullptr;
                if (!empty && op % 5 == 0) {
                    g = store.NewGroupFrom(*any(), nullptr, nullptr, nullptr, nullptr);
                } else if (op % 11 == 1) {
                    g = store.NewCamera();
                } else {
                    g = store.NewGroup();
                }
                p.Append(g, id, true);
            } else if (op < 55) {
                Group* g = any();
                const Group* parent = random() % 8 == 0 ? nullptr : any();
                const int expected = p.Link(const_cast<Group*>(parent), g);
                ASSERT_EQ(expected, store.Link(const_cast<Group*>(parent), g));
            } else if (op < 62) {
                Group* g = any();
                const bool floating = p.parent.at(g) == nullptr &&
                                      std::find(p.roots.begin(), p.roots.end(), g) == p.roots.end();
                if (p.parent.at(g) != nullptr) {
                    ASSERT_EQ(1, g->Unlink());
                    p.TakeOut(g);
                    p.parent[g] = nullptr;
                    p.roots.push_back(g);
                    store.AppendRoot(g);
                } else if (floating) {
                    p.roots.push_back(g);
                    store.AppendRoot(g);
                }
            } else if (op < 72) {
                Group* g = any();
                // Children of a group deleted while the root list is empty stay out of every
                // chain, still linked to each other: a state no command makes.
                if (p.roots.empty() && !p.kids.at(g).empty()) continue;
                p.Delete(g);
                store.DeleteGroup(g, static_cast<int>(random() % 2));
            } else if (op < 76) {
                IndexArray list;
                std::vector<Group*> doomed;
                for (int k = 0; k < 3; ++k) {
                    Group* g = any();
                    if (std::find(doomed.begin(), doomed.end(), g) != doomed.end()) continue;
                    doomed.push_back(g);
                    list.push_back(p.Pos(g));
                }
                if (p.roots.empty()) continue;
                // The store deletes from the highest position down.
                std::sort(doomed.begin(), doomed.end(),
                          [&](const Group* a, const Group* b) { return p.Pos(a) > p.Pos(b); });
                store.DeleteGroups(list);
                for (Group* g : doomed) p.Delete(g);
            } else if (op < 80) {
                IndexArray list = {p.Pos(any()), p.Pos(any())};
                const double v[3] = {1, 0, 0};
                store.MoveGroups(&list, v, 1);
                for (int k = 0; k < 2; ++k) p.Append(store.Item(store.GetCount() - 2 + k), p.FreeId(kFirstStoreId), true);
            } else if (op < 84) {
                const int id = static_cast<int>(random() % 30) + 295;
                const int found = p.FirstWithId(id);
                const int pos = store.FindOrCreate(id);
                if (found >= 0) {
                    ASSERT_EQ(found, pos);
                } else {
                    ASSERT_EQ(static_cast<int>(p.order.size()), pos);
                    p.Append(store.Item(pos), id, false);
                }
            } else if (op < 90) {
                Group* g = any();
                const int id = random() % 3 == 0 ? p.ids.at(any()) : static_cast<int>(random() % 40) + 290;
                store.SetGroupId(*g, id);
                p.ids[g] = id;
            } else if (op < 95) {
                store.Renumber();
                level.Capture(store, nullptr, nullptr, nullptr);
                kept = Keep(p);
                haveLevel = true;
            } else if (op < 99) {
                if (!haveLevel) continue;
                level.Restore(store, nullptr, nullptr, 1.0f, nullptr);
                p = Restored(kept, store);
            } else {
                store.Clear();
                p = Plain();
            }
            ExpectSame(store, p, random);
            if (HasFatalFailure()) return;
        }
    }
}
