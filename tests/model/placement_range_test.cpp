// The range check of the whole model: after whole-group moves, scales and turns, in place and as
// copies, with linked groups below, it fails exactly when a point or a text of some group is past
// the range of numbers where it is seen; the drawing, the edited group's shift and the placements
// by position and rotation count too.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "kernel_fixture.h"
#include "model/camera.h"
#include "model/group_store.h"
#include "model/model_range.h"
#include "model/placement_range.h"
#include "test_font.h"

using namespace kernel_fixture;

namespace {

// Where 1e308 stands against the largest double, as far within the model's range.
constexpr double E = kModelRange / 1.8;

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

// Whether every point of every group lies within the model's range where it is seen, and every
// text's box does.
bool AllInRange(GroupStore& store) {
    store.UpdateWorldMatrices();
    for (int i = 0; i < store.GetCount(); ++i) {
        const Group& g = *store.Item(i);
        auto seen = [&](const Vertex* v) {
            const double in[3] = {v->x, v->y, v->z};
            double out[3];
            g.ToWorld(in, out);
            return InModelRange(out[0]) && InModelRange(out[1]) && InModelRange(out[2]);
        };
        for (const Line& l : g.lines)
            if (!seen(l.v1) || !seen(l.v2)) return false;
        for (const CadText& t : g.texts)
            if (!seen(t.insertion)) return false;
        for (const CadText& t : g.texts)
            for (const TextCorner& c : t.Corners()) {
                const double in[3] = {c.x, c.y, c.z};
                double out[3];
                g.ToWorld(in, out);
                if (!InModelRange(out[0]) || !InModelRange(out[1]) || !InModelRange(out[2])) return false;
            }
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

TEST(PlacementRangeTest, WholeGroupOperationsAreCheckedWhereTheyLeaveTheModel) {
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
        {"a line far from its group's origin, moved further", line(1.5 * E, 1.6 * E), {0}, {Op::Move, E, 0},
         false},
        {"the same line moved back", line(1.5 * E, 1.6 * E), {0}, {Op::Move, -E, 0}, true},
        {"a copy moved as far", line(1.5 * E, 1.6 * E), {0}, {Op::Move, E, 1}, false},
        {"a text scaled past the range", text(1e-08 * E), {0}, {Op::Scale, 1e10, 0}, false},
        {"a scaled copy of it", text(1e-08 * E), {0}, {Op::Scale, 1e10, 1}, false},
        {"the text scaled twice", text(1e-08 * E), {0}, {Op::Scale, 2, 0}, true},
        {"a line end scaled past the range", line(0, 1e-08 * E), {0}, {Op::Scale, 1e10, 0}, false},
        {"a line turned out of the range", line(1.5 * E, 1.5 * E, 1.5 * E), {0}, {Op::EighthTurn, 0, 0}, false},
        {"a linked group carried by its parent", linked(0, 1.5 * E, 1.6 * E), {0}, {Op::Move, E, 0}, false},
        {"a copy of the parent leaves the child behind", linked(0, 1.5 * E, 1.6 * E), {0}, {Op::Move, E, 1},
         true},
        {"a parent whose origin a scale carries away", linked(1e-09 * E, 0, 1), {0}, {Op::Scale, 1e10, 0}, false},
        {"parent and child both moved", linked(0, 0.9 * E, 0.9 * E), {0, 1}, {Op::Move, 0.5 * E, 0}, false},
        {"the parent alone moved", linked(0, 0.9 * E, 0.9 * E), {0}, {Op::Move, 0.5 * E, 0}, true},
        // A copy of a linked group turns about its own origin, not about the pivot.
        {"a turned copy of a linked group", linked(E, 0, 0.5 * E), {1}, {Op::HalfTurn, -E, 1}, true},
        {"the linked group turned in place", linked(E, 0, 0.5 * E), {1}, {Op::HalfTurn, -E, 0}, true},
    };
    for (const Case& c : cases) {
        GroupStore store;
        c.build(store);
        IndexArray list = c.list;
        ASSERT_TRUE(ModelStaysFinite(nullptr, store)) << c.what;
        Apply(store, list, c.op);
        EXPECT_EQ(ModelStaysFinite(nullptr, store), c.fits) << c.what;
        EXPECT_EQ(AllInRange(store), c.fits) << c.what << ": the operation itself";
    }
}

// The drawing is checked as stored, a store group through the positions and rotations of its
// chain, and the edited group with its shift.
TEST(PlacementRangeTest, DrawingShiftAndPlacementsCount) {
    FontTestScope font;
    InstallTestFont();
    Group drawing;
    AddLine(drawing, {0, 0, 0}, {E, 0, 0});
    GroupStore store;
    Group* parent = store.NewGroup();
    Group* child = store.NewGroup();
    AddLine(*child, {0, 0, 0}, {1, 0, 0});
    store.Link(parent, child);
    EXPECT_TRUE(ModelStaysFinite(&drawing, store));
    EXPECT_FALSE(ModelStaysFinite(&drawing, store, &drawing, std::vector<double>{E, 0, 0}.data()));
    EXPECT_TRUE(ModelStaysFinite(&drawing, store, &drawing, std::vector<double>{-E, 0, 0}.data()));

    // The placement is read from position and rotation, as drawing and saving read it, even where
    // the matrices still hold the old one.
    parent->position[0] = 1.5 * E;
    child->position[0] = E;
    EXPECT_FALSE(ModelStaysFinite(nullptr, store)) << "the child's origin lies past the range";
    child->position[0] = -E;
    EXPECT_TRUE(ModelStaysFinite(nullptr, store));
    EXPECT_FALSE(ModelStaysFinite(nullptr, store, child, std::vector<double>{1.5 * E, 0, 0}.data()));
    parent->rotation[2] = 3.141592653589793;
    EXPECT_FALSE(ModelStaysFinite(nullptr, store)) << "turned, the child lands 2.5 times as far the other way";
    parent->rotation[2] = INFINITY;
    child->position[0] = 0;
    parent->position[0] = 0;
    EXPECT_FALSE(ModelStaysFinite(nullptr, store)) << "a rotation that is no number";
    parent->rotation[2] = 0;
    child->position[1] = NAN;
    EXPECT_FALSE(ModelStaysFinite(nullptr, store));
    child->position[1] = 0;
    EXPECT_TRUE(ModelStaysFinite(nullptr, store));

    // A text whose box overflows though its point does not.
    AddText(*child, 1e-08 * E);
    EXPECT_TRUE(ModelStaysFinite(nullptr, store));
    AddText(*child, E);
    EXPECT_FALSE(ModelStaysFinite(nullptr, store));
}

// Every export and the screen add the model's origin offset to each point, and the readers
// measure an arc's radius from its points: a model that fails either would be written to a file
// our own readers refuse.
TEST(PlacementRangeTest, OriginOffsetAndArcRadiusCount) {
    FontTestScope font;
    InstallTestFont();
    GroupStore store;
    Group drawing;
    AddLine(drawing, {0, 0, 0}, {E, 0, 0});
    const double near[3] = {0.5 * E, 0, 0}, far[3] = {E, 0, 0}, back[3] = {-E, 0, 0};
    EXPECT_TRUE(ModelStaysFinite(&drawing, store, nullptr, nullptr, near));
    EXPECT_FALSE(ModelStaysFinite(&drawing, store, nullptr, nullptr, far));
    EXPECT_TRUE(ModelStaysFinite(&drawing, store, nullptr, nullptr, back));
    Group* placed = store.NewGroup();
    AddLine(*placed, {0, 0, 0}, {1, 0, 0});
    placed->position[0] = E;
    EXPECT_TRUE(ModelStaysFinite(nullptr, store, nullptr, nullptr, near));
    EXPECT_FALSE(ModelStaysFinite(nullptr, store, nullptr, nullptr, far));
    AddText(*placed, 0.01 * E);
    placed->position[0] = 0;
    EXPECT_TRUE(ModelStaysFinite(nullptr, store));
    EXPECT_FALSE(ModelStaysFinite(nullptr, store, nullptr, nullptr, std::vector<double>{1.79 * E, 0, 0}.data()))
        << "the text's box reaches past the offset";

    // Points of 1e200 are in range, the square of the radius is not.
    store.Clear();
    Group arcs;
    const double centre[3] = {0, 0, 0}, small[3] = {1e150, 0, 0}, huge[3] = {1e200, 0, 0};
    const float white[3] = {1, 1, 1};
    arcs.AddArc(centre, small, small, 2, white, nullptr);
    EXPECT_TRUE(ModelStaysFinite(&arcs, store));
    arcs.AddArc(centre, huge, huge, 2, white, nullptr);
    EXPECT_FALSE(ModelStaysFinite(&arcs, store));
}

// Every number a writer writes is checked, and the check names the first kind it finds out of
// range, a radius as a radius. A text seen in range only thanks to the origin offset is stored
// past the range, which no file could hold: refused.
TEST(PlacementRangeTest, EveryNumberAWriterWritesIsChecked) {
    FontTestScope font;
    InstallTestFont();
    const float nan = std::nanf(""), white[3] = {1, 1, 1};
    struct Case {
        const char* what;
        std::function<void(GroupStore&)> make;
        RangeFault fault;
        double offset = 0;
    };
    const Case cases[] = {
        {"a plain model", [](GroupStore& s) { AddLine(*s.NewGroup(), {0, 0, 0}, {kModelRange, 0, 0}); },
         RangeFault::kNone},
        {"a point just past the range",
         [](GroupStore& s) { AddLine(*s.NewGroup(), {0, 0, 0}, {-1.0000001 * kModelRange, 0, 0}); }, RangeFault::kPoint},
        {"a point stored past the range, seen in it",
         [](GroupStore& s) { AddLine(*s.NewGroup(), {0, 0, 0}, {1.5 * kModelRange, 0, 0}); }, RangeFault::kPoint,
         -kModelRange},
        {"a text kept in range by the origin offset alone",
         [&](GroupStore& s) {
             const double at[3] = {1.5 * kModelRange, 0, 0};
             s.NewGroup()->AddText("AB", at, 1, 0, 2, 0, 1e-3 * kModelRange, white, nullptr, "stdtext");
         },
         RangeFault::kPoint, -kModelRange},
        {"the same near the largest double, under an offset past the range",
         [&](GroupStore& s) {
             const double at[3] = {1.7e308, 0, 0};
             s.NewGroup()->AddText("AB", at, 1, 0, 2, 0, 1e306, white, nullptr, "stdtext");
         },
         RangeFault::kPlacement, -1e307},
        {"a text whose box leaves the range", [](GroupStore& s) { AddText(*s.NewGroup(), 0.1 * kModelRange); },
         RangeFault::kText},
        {"a circle of radius 1e200",
         [&](GroupStore& s) {
             const double c[3] = {0, 0, 0}, p[3] = {1e200, 0, 0};
             s.NewGroup()->AddArc(c, p, p, 2, white, nullptr);
         },
         RangeFault::kArcRadius},
        {"a group placed past the range", [](GroupStore& s) { s.NewGroup()->position[1] = 2 * kModelRange; },
         RangeFault::kPlacement},
        {"an origin offset past the range", [](GroupStore&) {}, RangeFault::kPlacement, 1.5 * kModelRange},
        {"a normal that is no number",
         [&](GroupStore& s) {
             const float n[3] = {nan, 0, 1};
             AddTri(*s.NewGroup(), {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, n);
         },
         RangeFault::kNormal},
        {"a colour that is no number", [&](GroupStore& s) { AddLine(*s.NewGroup(), {0, 0, 0}, {1, 0, 0}, 0, nan); },
         RangeFault::kNormal},
        {"a texture coordinate that is no number",
         [&](GroupStore& s) { s.NewGroup()->AddTexCoord(0, INFINITY); }, RangeFault::kNormal},
        {"an alpha that is no number", [&](GroupStore& s) { s.NewGroup()->alpha = nan; }, RangeFault::kNormal},
        {"a camera's lens", [](GroupStore& s) { s.NewCamera()->fov = NAN; }, RangeFault::kCamera},
        {"a camera's separation", [](GroupStore& s) { s.NewCamera()->separation = INFINITY; }, RangeFault::kCamera},
    };
    for (const Case& c : cases) {
        GroupStore store;
        c.make(store);
        const double offset[3] = {c.offset, 0, 0};
        EXPECT_EQ(ModelRangeFault(nullptr, store, nullptr, nullptr, offset), c.fault) << c.what;
    }
}

}  // namespace
