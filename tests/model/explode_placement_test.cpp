// Exploding a placed group: every element it merges lands where it was seen through the group's
// world placement, whatever the placement of the group receiving it.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "kernel_fixture.h"
#include "model/group_store.h"
#include "model/model_range.h"
#include "model/placement_range.h"
#include "model/matrix.h"
#include "test_font.h"
#include "text_strokes.h"

using namespace kernel_fixture;

namespace {

using Point = std::array<double, 3>;

// Applies the whole column-major matrix, translation column m[12..14] included; an identity with
// m[13] = 5 sends (1, 2, 3) to (1, 7, 3).
Point Place(const double m[16], const Point& p) {
    return {m[0] * p[0] + m[4] * p[1] + m[8] * p[2] + m[12], m[1] * p[0] + m[5] * p[1] + m[9] * p[2] + m[13],
            m[2] * p[0] + m[6] * p[1] + m[10] * p[2] + m[14]};
}
// Uses only the upper 3×3 block, so directions such as normals are turned but never shifted by the
// placement's translation.
Point Turn(const double m[16], const Point& p) {
    return {m[0] * p[0] + m[4] * p[1] + m[8] * p[2], m[1] * p[0] + m[5] * p[1] + m[9] * p[2],
            m[2] * p[0] + m[6] * p[1] + m[10] * p[2]};
}
Point Of(const Vertex* v) { return {v->x, v->y, v->z}; }

// What a group shows through a placement: line and triangle corners, triangle normals, points
// along each arc, the strokes of each text.
struct Seen {
    // Lines hold both ends of each line in order, corners three per triangle, normals one per
    // corner, and texts the placed stroke ends.
    std::vector<Point> lines, corners, normals, texts;
    std::vector<std::vector<Point>> arcs;
    // Heights are recorded as stored, without the placement, and compared exactly after the
    // explode.
    std::vector<double> heights;
};

// Walks each element list in the group's own order, so two Seen values line up entry by entry only
// if the explode keeps that order.
Seen SeenOf(Group& g, const double m[16]) {
    Seen s;
    for (const Line& l : g.lines) {
        s.lines.push_back(Place(m, Of(l.v1)));
        s.lines.push_back(Place(m, Of(l.v2)));
    }
    for (const Triangle& t : g.triangles) {
        for (int k = 0; k < 3; ++k) {
            s.corners.push_back(Place(m, Of(t.v[k])));
            s.normals.push_back(Turn(m, {t.n[k]->x, t.n[k]->y, t.n[k]->z}));
        }
    }
    for (const Arc& a : g.arcs) {
        const double a0 = a.GetAngle(1);
        // A full circle is sampled over a whole turn from its start angle instead of up to a
        // separate end angle.
        const double a1 = a.IsCircle() ? a0 + 2 * M_PI : a.GetAngle(2);
        s.arcs.emplace_back();
        // Nine samples split the span into eighths; the quarter arc from 0 to π/2 is sampled every
        // π/16.
        for (int i = 0; i <= 8; ++i) {
            double p[3];
            a.PointAtAngle(p, a0 + (a1 - a0) * i / 8);
            s.arcs.back().push_back(Place(m, {p[0], p[1], p[2]}));
        }
    }
    for (const CadText& t : g.texts) {
        s.heights.push_back(t.height);
        const auto ends = StrokeEndsOf(t);
        // A text with no strokes would make the text comparison pass on two empty lists, so each
        // text must draw something with the installed test font.
        EXPECT_GT(ends.size(), 0u);
        for (const auto& uvw : ends) {
            double p[3];
            // Stroke ends are in the text's own frame; FrameToModel brings them into group
            // coordinates before the placement is applied.
            t.FrameToModel(uvw.data(), p);
            s.texts.push_back(Place(m, {p[0], p[1], p[2]}));
        }
    }
    return s;
}

// Normals are floats; everything else is held in doubles.
void ExpectSame(const std::vector<Point>& got, const std::vector<Point>& want, const char* what,
                double tolerance = 1e-9) {
    // The loop indexes both vectors, so sizes must match first; the ASSERT leaves only this
    // helper, and the test carries on.
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t i = 0; i < got.size(); ++i)
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(got[i][k], want[i][k], tolerance) << what << " " << i << " axis " << k;
}

// A silent ExpectSame used to pick the direction of an arc comparison; the negated <= also counts
// a NaN difference as a mismatch.
bool Near(const std::vector<Point>& a, const std::vector<Point>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        for (int k = 0; k < 3; ++k)
            if (!(std::fabs(a[i][k] - b[i][k]) <= 1e-9)) return false;
    return true;
}

// The same points along each arc, from its start or, for an arc now running the other way
// round, from its end.
void ExpectSameArcs(const std::vector<std::vector<Point>>& got, const std::vector<std::vector<Point>>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        const std::vector<Point> backwards(want[i].rbegin(), want[i].rend());
        // Only when the forward comparison fails is the arc expected to match its samples
        // reversed, as for an arc whose start and end changed places in the explode.
        if (!Near(got[i], want[i])) ExpectSame(got[i], backwards, "arc");
    }
}

// One of each element: a line, a triangle, a quarter arc and a circle in two planes, and a text
// in each plane, one of them mirrored. A turn by other than right angles keeps only the X-Y
// plane's elements in an axis plane.
void Fill(Group& g, bool onlyXY = false) {
    // The triangle's third corner has z = 1, so it is not flat in z and any turn changes its
    // normals.
    AddLine(g, {1, 2, 3}, {4, 6, 3});
    AddTri(g, {0, 0, 0}, {2, 0, 0}, {0, 3, 1});
    const float colour[3] = {1, 0, 0};
    const double centre[3] = {1, 1, 0}, start[3] = {3, 1, 0}, end[3] = {1, 3, 0};
    // A quarter arc in plane 2 about (1, 1, 0) with radius 2, from (3, 1, 0) to (1, 3, 0).
    g.AddArc(centre, start, end, 2, colour, nullptr);
    const double at[3] = {1, -1, 2};
    g.AddText("AA", at, 1, 0, 2, 30, 2, colour, nullptr, "stdtext");
    if (onlyXY) return;
    const double yzCentre[3] = {2, 0, 0}, yzStart[3] = {2, 1, 1};
    // The same start and end point make this a circle in plane 0 about (2, 0, 0).
    g.AddArc(yzCentre, yzStart, yzStart, 0, colour, nullptr);
    g.AddText("A", at, 9, 1, 1, 0, 1.5, colour, nullptr, "stdtext");
    // The three texts come in planes 2, 1 and 0 at angles 30, 0 and 200, all inserted at (1, −1,
    // 2); AMoveChangesOnlyTheCoordinates relies on this order.
    g.AddText("AAA", at, 5, 0, 0, 200, 1, colour, nullptr, "stdtext");
}

void Move(GroupStore& store, Group* g, const double v[3]) {
    const IndexArray one{g->index};
    store.MoveGroups(&one, v, 0);
}

void Rotate(GroupStore& store, Group* g, int axis, double degrees, const double pivot[3]) {
    // The rotation goes in as cosine and sine; at right angles exact values replace the computed
    // ones, since cos 90° in doubles is about 6e-17, not zero, and would tilt elements slightly
    // off their axis plane.
    double rotation[3] = {std::cos(degrees * M_PI / 180), std::sin(degrees * M_PI / 180), 1};
    if (degrees == 90) rotation[0] = 0, rotation[1] = 1;
    if (degrees == 180) rotation[0] = -1, rotation[1] = 0;
    if (degrees == 270) rotation[0] = 0, rotation[1] = -1;
    store.RotateGroups({g->index}, rotation, pivot, axis, 0);
}

}  // namespace

TEST(ExplodePlacementTest, ElementsStayWhereTheyAreSeen) {
    FontTestScope font;
    InstallTestFont();
    const double pivot[3] = {1, -2, 3};
    const double shift[3] = {0, 5, 0}, other[3] = {-3, 2, 7};
    struct Case {
        const char* name;
        std::function<void(GroupStore&, Group* parent, Group* source, Group* target)> place;
        bool storedTarget;
        bool onlyXY = false;
    };
    const Case cases[] = {
        {"moved", [&](GroupStore& s, Group*, Group* g, Group*) { Move(s, g, shift); },
         false},
        {"turned in its plane",
         [&](GroupStore& s, Group*, Group* g, Group*) {
             Rotate(s, g, 2, 30, pivot);
             Move(s, g, shift);
         },
         false, true},
        {"turned a quarter about x", [&](GroupStore& s, Group*, Group* g, Group*) { Rotate(s, g, 0, 90, pivot); },
         false},
        {"turned three quarters about y",
         [&](GroupStore& s, Group*, Group* g, Group*) { Rotate(s, g, 1, 270, pivot); }, false},
        {"turned over about y", [&](GroupStore& s, Group*, Group* g, Group*) { Rotate(s, g, 1, 180, pivot); },
         false},
        {"linked under a turned parent",
         [&](GroupStore& s, Group* parent, Group* g, Group*) {
             Rotate(s, parent, 2, 90, pivot);
             Move(s, parent, other);
             // Link must return 0 before the child is placed, so the child's later move and turn
             // are applied under the turned parent.
             ASSERT_EQ(s.Link(parent, g), 0);
             Move(s, g, shift);
             Rotate(s, g, 0, 270, pivot);
         },
         false},
        {"into a placed group",
         [&](GroupStore& s, Group*, Group* g, Group* target) {
             Rotate(s, target, 0, 90, pivot);
             Move(s, target, other);
             Rotate(s, g, 2, 180, pivot);
             Move(s, g, shift);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GroupStore store;
        Group drawing;
        Group* parent = store.NewGroup();
        Group* source = store.NewGroup();
        Group* storedTarget = store.NewGroup();
        Fill(*source, c.onlyXY);
        c.place(store, parent, source, storedTarget);
        // Refreshes the world matrices after all placing, so the source and target placements seen
        // below include every move and turn.
        store.UpdateWorldMatrices();
        // A stored target is itself placed and is seen through its own world matrix; the free
        // drawing group is seen through the identity.
        Group& target = c.storedTarget ? *storedTarget : drawing;
        // Captured before Explode, which removes the source group.
        const Seen before = SeenOf(*source, source->ComputeWorldMatrix());
        IndexArray list{source->index};
        store.Explode(list, target, 1);
        EXPECT_TRUE(list.empty());
        // Of the three groups only the source is removed, leaving the parent and the stored
        // target.
        ASSERT_EQ(store.GetCount(), 2);
        double identity[16];
        Mat4Identity(identity);
        const Seen after = SeenOf(target, c.storedTarget ? target.ComputeWorldMatrix() : identity);
        ExpectSame(after.lines, before.lines, "lines");
        ExpectSame(after.corners, before.corners, "corners");
        // Normals are floats, so they get a looser tolerance than the doubles.
        ExpectSame(after.normals, before.normals, "normals", 1e-6);
        ExpectSameArcs(after.arcs, before.arcs);
        ExpectSame(after.texts, before.texts, "texts");
        EXPECT_EQ(after.heights, before.heights);
        // Each merged arc's start and end must share the centre's coordinate along its plane's
        // normal axis w exactly, not just nearly.
        for (const Arc& a : target.arcs) {
            const PlaneAxes ax = AxesOfPlane(a.plane);
            EXPECT_EQ(Of(a.start)[ax.w], Of(a.centre)[ax.w]);
            EXPECT_EQ(Of(a.end)[ax.w], Of(a.centre)[ax.w]);
        }
    }
}

// A move alone changes no orientation: the merged elements differ from their source by the
// move and nothing else, to the last bit.
TEST(ExplodePlacementTest, AMoveChangesOnlyTheCoordinates) {
    FontTestScope font;
    InstallTestFont();
    GroupStore store;
    Group* source = store.NewGroup();
    Fill(*source);
    const double shift[3] = {0.1, 5, -2};
    Move(store, source, shift);
    Group drawing;
    // Index 0 is the only group in the store, the source.
    IndexArray list{0};
    store.Explode(list, drawing, 1);
    ASSERT_EQ(drawing.texts.GetCount(), 3);
    const double angles[3] = {30, 0, 200};
    // Listed in Fill's order: only the second text is mirrored.
    const int planes[3] = {2, 1, 0}, flips[3] = {0, 1, 0};
    for (int i = 0; i < 3; ++i) {
        const CadText& t = drawing.texts[i];
        EXPECT_EQ(t.angle, angles[i]);
        EXPECT_EQ(t.plane, planes[i]);
        EXPECT_EQ(t.flip, flips[i]);
        // Exact equality: a pure move must add the shift to each coordinate with no rounding from
        // a matrix product.
        EXPECT_EQ(Of(t.insertion), (Point{1 + 0.1, -1 + 5.0, 2 - 2.0}));
    }
    ASSERT_EQ(drawing.arcs.GetCount(), 2);
    EXPECT_EQ(Of(drawing.arcs[0].start), (Point{3 + 0.1, 6, -2}));
    EXPECT_EQ(drawing.arcs[0].plane, 2);
    EXPECT_TRUE(drawing.arcs[1].IsCircle());
    ASSERT_EQ(drawing.lines.GetCount(), 1);
    EXPECT_EQ(Of(drawing.lines[0].v2), (Point{4 + 0.1, 11, 1}));
}

// Turned off every axis plane an arc cannot stay an arc: it becomes the lines it was drawn with,
// in its colour and selection blocks.
TEST(ExplodePlacementTest, AnArcTiltedOffTheAxisPlanesBecomesItsSegments) {
    GroupStore store;
    Group* source = store.NewGroup();
    const float colour[3] = {0, 1, 0};
    const uint8_t blocks[4] = {7, 0, 0, 0};
    const double centre[3] = {1, 1, 0}, start[3] = {3, 1, 0}, end[3] = {1, 3, 0};
    source->AddArc(centre, start, end, 2, colour, blocks);
    source->SetBlockName(7, "arcs");
    const double pivot[3] = {0, 0, 0};
    // A 30-degree turn about x tilts the arc's z-normal plane off all three axis planes.
    Rotate(store, source, 0, 30, pivot);
    store.UpdateWorldMatrices();
    const Seen before = SeenOf(*source, source->ComputeWorldMatrix());
    // Read before the explode, while the source still exists.
    const double radius = source->arcs[0].GetRadius();
    double m[16];
    std::copy(source->worldMatrix, source->worldMatrix + 16, m);
    // The arc's centre and plane normal as seen through the group, used to check that every
    // segment end stays on the placed circle.
    const Point placedCentre = Place(m, {1, 1, 0});
    const Point normal = Turn(m, {0, 0, 1});

    Group drawing;
    IndexArray list{0};
    store.Explode(list, drawing, 1);
    EXPECT_EQ(drawing.arcs.GetCount(), 0);
    ASSERT_GE(drawing.lines.GetCount(), 3);
    for (int i = 0; i < drawing.lines.GetCount(); ++i) {
        const Line& l = drawing.lines[i];
        // Every segment keeps the arc's selection block 7, its green colour and a snap of 0.
        EXPECT_EQ(drawing.lineAttrs[i].blockIds[0], 7);
        EXPECT_EQ(drawing.lineAttrs[i].snap, 0);
        EXPECT_EQ(l.c1->g, 1);
        EXPECT_EQ(l.c2->g, 1);
        for (const Vertex* v : {l.v1, l.v2}) {
            const Point p = Of(v);
            double dot = 0, d2 = 0;
            for (int k = 0; k < 3; ++k) {
                dot += (p[k] - placedCentre[k]) * normal[k];
                d2 += (p[k] - placedCentre[k]) * (p[k] - placedCentre[k]);
            }
            // Each end lies in the placed plane and at the arc's radius from its placed centre.
            EXPECT_NEAR(dot, 0, 1e-9);
            EXPECT_NEAR(std::sqrt(d2), radius, 1e-9);
        }
        if (i > 0) {
            // Segments chain end to start, sharing the vertex itself rather than an equal copy.
            EXPECT_EQ(l.v1, drawing.lines[i - 1].v2);
        }
    }
    // The chain starts at the arc's seen start and ends at its seen end.
    ExpectSame({Of(drawing.lines[0].v1)}, {before.arcs[0].front()}, "start");
    ExpectSame({Of(drawing.lines[drawing.lines.GetCount() - 1].v2)}, {before.arcs[0].back()}, "end");
    EXPECT_EQ(drawing.BlockName(7), "arcs");
}

// Elements land where they were seen, so the model's range check answers after an explode as it
// did before: a model that was in range stays in range, and one that was not is still caught.
TEST(ExplodePlacementTest, TheRangeCheckAnswersAsBefore) {
    FontTestScope font;
    InstallTestFont();
    // Where 1e308 stands against the largest double, as far within the model's range.
    const double edge = kModelRange / 1.8;
    // Moving by +edge puts the far line's end at 2 × edge, beyond kModelRange, while −edge keeps
    // it within −edge..0, hence fits only for a negative shift.
    for (const double shift : {edge, -edge}) {
        GroupStore store;
        Group* far = store.NewGroup();
        Group* near = store.NewGroup();
        AddLine(*far, {edge, 0, 0}, {0, 0, 0});
        AddLine(*near, {1, 0, 0}, {0, 0, 0});
        const double point[3] = {0, 0, 0};
        const float white[3] = {1, 1, 1};
        // The text's height scales with edge, so its strokes also reach out with the far line.
        far->AddText("AAAA", point, 1, 0, 2, 0.0, 1e-8 * edge, white, nullptr, "stdtext");
        const double by[3] = {shift, 0, 0};
        Move(store, far, by);
        Group drawing;
        const bool fits = ModelStaysFinite(&drawing, store);
        // The range check is taken before the explode and must give the same answer after it.
        EXPECT_EQ(fits, shift < 0);
        IndexArray list{0, 1};
        store.Explode(list, drawing, 1);
        EXPECT_TRUE(list.empty());
        // Both groups are exploded and removed, and the drawing ends up with one line from each.
        EXPECT_EQ(store.GetCount(), 0);
        EXPECT_EQ(drawing.lines.GetCount(), 2);
        EXPECT_EQ(ModelStaysFinite(&drawing, store), fits) << shift;
    }
}
