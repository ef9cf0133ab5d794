// The range check of placements: for whole-group moves, scales and turns, in place and as copies,
// with linked groups below, it says a placement is out of range exactly when carrying it out would
// leave a point or a text of some group past the range of numbers where it is seen.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "kernel_fixture.h"
#include "model/group_store.h"
#include "model/matrix.h"
#include "model/placement_range.h"
#include "test_font.h"

using namespace kernel_fixture;

namespace {

void Place(Group& g, double x, double y, double z) {
    g.position[0] = x, g.position[1] = y, g.position[2] = z;
    g.ApplyPosition();
    g.dirty = 1;
}

void AddText(Group& g, double height) {
    const double origin[3] = {0, 0, 0};
    const float white[3] = {1, 1, 1};
    g.AddText("A", origin, 1, 0, 2, 0.0, height, white, nullptr, "stdtext");
}

// Whether every point of every group is a finite number where it is seen, and every text's
// height and width are finite.
bool AllFinite(GroupStore& store) {
    store.UpdateWorldMatrices();
    for (int i = 0; i < store.GetCount(); ++i) {
        const Group& g = *store.Item(i);
        auto seen = [&](const Vertex* v) {
            const double in[3] = {v->x, v->y, v->z};
            double out[3];
            g.ToWorld(in, out);
            return std::isfinite(out[0]) && std::isfinite(out[1]) && std::isfinite(out[2]);
        };
        for (const Line& l : g.lines)
            if (!seen(l.v1) || !seen(l.v2)) return false;
        for (const CadText& t : g.texts)
            if (!seen(t.insertion) || !std::isfinite(t.height) || !std::isfinite(t.width)) return false;
    }
    return true;
}

// A whole-group operation of the store: a move along x, a scale about the origin or a turn about
// z (an eighth, or a half turn about the pivot), in place or as copies.
struct Op {
    enum Kind { Move, Scale, EighthTurn, HalfTurn } kind;
    double amount;  // the distance, the factor, or the pivot's x
    int copy;
};

bool Check(const GroupStore& s, const IndexArray& list, const Op& op) {
    const double v[3] = {op.amount, 0, 0}, origin[3] = {0, 0, 0};
    const double eighth[3] = {1, 1, std::sqrt(2.0)}, half[3] = {-1, 0, 1};
    switch (op.kind) {
    case Op::Move: return s.MoveGroupsStayFinite(list, v, op.copy);
    case Op::Scale: return s.ScaleGroupsStayFinite(list, op.amount, origin, 7, op.copy);
    case Op::EighthTurn: return s.RotateGroupsStayFinite(list, eighth, origin, 2, op.copy);
    case Op::HalfTurn: return s.RotateGroupsStayFinite(list, half, v, 2, op.copy);
    }
    return false;
}

void Apply(GroupStore& s, IndexArray& list, const Op& op) {
    const double v[3] = {op.amount, 0, 0}, origin[3] = {0, 0, 0};
    const double eighth[3] = {1, 1, std::sqrt(2.0)}, half[3] = {-1, 0, 1};
    switch (op.kind) {
    case Op::Move: s.MoveGroups(&list, v, op.copy); break;
    case Op::Scale: s.ScaleGroups(&list, op.amount, origin, 7, op.copy); break;
    case Op::EighthTurn: s.RotateGroups(list, eighth, origin, 2, op.copy); break;
    case Op::HalfTurn: s.RotateGroups(list, half, v, 2, op.copy); break;
    }
}

TEST(PlacementRangeTest, WholeGroupChecksForetellTheOperation) {
    FontTestScope font;
    InstallTestFont();
    auto line = [](double x0, double x1, double y = 0) {
        return [=](GroupStore& s) { AddLine(*s.NewGroup(), {x0, y, 0}, {x1, y + 1, 0}); };
    };
    auto text = [](double height) { return [=](GroupStore& s) { AddText(*s.NewGroup(), height); }; };
    // A parent placed at px with a child linked below it whose line lies at x0 .. x1.
    auto linked = [](double px, double x0, double x1) {
        return [=](GroupStore& s) {
            Group* parent = s.NewGroup();
            Place(*parent, px, 0, 0);
            Group* child = s.NewGroup();
            AddLine(*child, {x0, 0, 0}, {x1, 1, 0});
            s.Link(parent, child);
            s.UpdateWorldMatrices();
        };
    };
    struct Case {
        const char* what;
        std::function<void(GroupStore&)> build;
        IndexArray list;
        Op op;
        bool fits;
    };
    const Case cases[] = {
        {"a line far from its group's origin, moved further", line(1.5e308, 1.6e308), {0}, {Op::Move, 1e308, 0},
         false},
        {"the same line moved back", line(1.5e308, 1.6e308), {0}, {Op::Move, -1e308, 0}, true},
        {"a copy moved as far", line(1.5e308, 1.6e308), {0}, {Op::Move, 1e308, 1}, false},
        {"a text scaled past the range", text(1e300), {0}, {Op::Scale, 1e10, 0}, false},
        {"a scaled copy of it", text(1e300), {0}, {Op::Scale, 1e10, 1}, false},
        {"the text scaled twice", text(1e300), {0}, {Op::Scale, 2, 0}, true},
        {"a line end scaled past the range", line(0, 1e300), {0}, {Op::Scale, 1e10, 0}, false},
        {"a line turned out of the range", line(1.5e308, 1.5e308, 1.5e308), {0}, {Op::EighthTurn, 0, 0}, false},
        {"a linked group carried by its parent", linked(0, 1.5e308, 1.6e308), {0}, {Op::Move, 1e308, 0}, false},
        {"a copy of the parent leaves the child behind", linked(0, 1.5e308, 1.6e308), {0}, {Op::Move, 1e308, 1},
         true},
        {"a parent whose origin a scale carries away", linked(1e299, 0, 1), {0}, {Op::Scale, 1e10, 0}, false},
        {"parent and child both moved", linked(0, 0.9e308, 0.9e308), {0, 1}, {Op::Move, 0.5e308, 0}, false},
        {"the parent alone moved", linked(0, 0.9e308, 0.9e308), {0}, {Op::Move, 0.5e308, 0}, true},
        // A copy of a linked group turns about its own origin, not about the pivot.
        {"a turned copy of a linked group", linked(1e308, 0, 0.5e308), {1}, {Op::HalfTurn, -1e308, 1}, true},
        {"the linked group turned in place", linked(1e308, 0, 0.5e308), {1}, {Op::HalfTurn, -1e308, 0}, true},
    };
    for (const Case& c : cases) {
        GroupStore store;
        c.build(store);
        IndexArray list = c.list;
        EXPECT_EQ(Check(store, list, c.op), c.fits) << c.what;
        Apply(store, list, c.op);
        EXPECT_EQ(AllFinite(store), c.fits) << c.what << ": the operation itself";
    }
}

// The elements of the current drawing are checked where they are seen: through the placement of
// the group being edited.
TEST(PlacementRangeTest, ElementsAreCheckedThroughTheirPlacement) {
    FontTestScope font;
    InstallTestFont();
    Group g;
    AddLine(g, {0, 0, 0}, {1, 0, 0});
    AddLine(g, {0, 0, 0}, {1e308, 0, 0});
    AddText(g, 1e300);
    const IndexArray first{0}, second{1}, none, text{0};
    auto shift = [](double x) {
        return [x](const double in[3], double out[3]) {
            out[0] = in[0] + x, out[1] = in[1], out[2] = in[2];
        };
    };
    double placed[16];
    Mat4Identity(placed);
    placed[12] = 1.5e308;
    EXPECT_TRUE(ElementsStayFinite(g, &first, &none, &none, &none, shift(1e308), 1.0, nullptr));
    EXPECT_FALSE(ElementsStayFinite(g, &first, &none, &none, &none, shift(1e308), 1.0, placed));
    EXPECT_TRUE(ElementsStayFinite(g, &first, &none, &none, &none, shift(-1e308), 1.0, placed));
    EXPECT_FALSE(ElementsStayFinite(g, &second, &none, &none, &none, nullptr, 1.0, placed));
    EXPECT_FALSE(ElementsStayFinite(g, &none, &none, &text, &none, nullptr, 1e10, nullptr));
    EXPECT_TRUE(ElementsStayFinite(g, &none, &none, &text, &none, nullptr, 2, nullptr));
    // No lists: the whole group.
    EXPECT_FALSE(ElementsStayFinite(g, nullptr, nullptr, nullptr, nullptr, nullptr, 1.0, placed));
}

}  // namespace
