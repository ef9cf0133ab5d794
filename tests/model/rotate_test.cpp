// The rotate kernel: turning listed elements about an axis through a base point, in place, as
// copies and broken away.
#include <gtest/gtest.h>

#include <cmath>

#include "model/group.h"
#include "test_font.h"
#include "transform_fixture.h"

using namespace transform_fixture;

namespace {

// An empty list, passed for every kind of element a test does not list.
const IndexArray kNone;
// Passed as the direction argument in every test but one; by the pattern of the (3, 4, 5) case
// below it gives cos 0/1 and sin 1/1, a quarter turn, in agreement with the angle of 90 passed
// alongside it.
const double kQuarter[3] = {0, 1, 1};
const double kOrigin[3] = {0, 0, 0};

// Axis 0 turns y into z, axis 1 turns z into x, and axis 2 or any larger value turns x into y.
// Each case is run for types 0 and 2, which change the listed line where it stands, and for type
// 1, which appends a turned copy.
TEST(Rotate, QuarterTurnsAboutEachAxis) {
    struct Case {
        int axis;
        Pt from, to;
    };
    const Case cases[] = {
        {2, {1, 0, 0}, {0, 1, 0}},
        {2, {1, 0, 7}, {0, 1, 7}},
        {5, {1, 0, 0}, {0, 1, 0}},  // any axis above 1 turns x and y
        {0, {0, 1, 0}, {0, 0, 1}},
        {1, {0, 0, 1}, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.axis);
        for (int type : {0, 1, 2}) {
            SCOPED_TRACE(type);
            Group g;
            // Both ends lie at the same point, so checking v1 alone is enough.
            AddLine(g, c.from, c.from);
            AddLine(g, {9, 9, 9}, {9, 9, 8});  // unlisted, so that type 0 is not the whole group
            IndexArray one{0};
            // The last argument names the kind of the listed elements: 1 is used for lines here, 2
            // for triangles, 6 for texts and 7 for arcs.
            g.MarkSelectedVertices(1, one, 1);
            g.RotateCopy(kQuarter, kOrigin, 90, c.axis, one, kNone, kNone, kNone, type, 0);
            // The copy from type 1 lands after the two existing lines, at index 2.
            const Line& turned = g.lines[type == 1 ? 2 : 0];
            EXPECT_TRUE(At(turned.v1, c.to));
            EXPECT_TRUE(AllReferencesPooled(g));
        }
    }
}

TEST(Rotate, ADirectionWithItsLengthTurnsAboutTheBase) {
    // (3, 4, 5): cos 0.6, sin 0.8, about (1, 1, 0).
    Group g;
    AddLine(g, {2, 1, 0}, {1, 1, 0});
    const double r[3] = {3, 4, 5}, base[3] = {1, 1, 0};
    IndexArray one{0};
    g.RotateCopy(r, base, 53.13, 2, one, kNone, kNone, kNone, 1, 0);
    EXPECT_TRUE(Near(g.lines[1].v1, {1.6, 1.8, 0}, 1e-15));
    EXPECT_TRUE(At(g.lines[1].v2, {1, 1, 0}));
}

TEST(Rotate, ASquareTurnedAQuarterInPlaceIsTheSameSquare) {
    Group g;
    const Pt corners[4] = {{1, 1, 0}, {-1, 1, 0}, {-1, -1, 0}, {1, -1, 0}};
    for (int i = 0; i < 4; ++i) AddLine(g, corners[i], corners[(i + 1) % 4]);
    AddLine(g, {5, 5, 5}, {6, 6, 6});
    const IndexArray square{0, 1, 2, 3};
    g.MarkSelectedVertices(1, square, 1);
    // Turned (x, y) -> (-y, x): (1, 1) goes to (-1, 1), which is the next corner's old place.
    // Every start therefore lands on the following corner.
    g.RotateCopy(kQuarter, kOrigin, 90, 2, square, kNone, kNone, kNone, 0, 0);
    // Four square corners plus the two ends of the unlisted line: the turn added no records.
    EXPECT_EQ(g.iv.GetCount(), 6);
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(At(g.lines[i].v1, corners[(i + 1) % 4])) << i;
        // Pointer equality: the corners are still shared records, not equal copies.
        EXPECT_EQ(g.lines[i].v2, g.lines[(i + 1) % 4].v1) << i;
    }
    EXPECT_TRUE(MarksClear(g));
    EXPECT_TRUE(PoolHasNoEqualPair(g));
}

TEST(Rotate, AGridTurnedOntoItselfKeepsEveryJoin) {
    // A 30 x 30 grid of triangles about the origin turned a quarter: every corner lands on the old
    // place of another, so every record merges or moves, and the mesh stays joined.
    Group g;
    const float up[3] = {0, 0, 1};
    // Cells run from -15 to 15 on each axis, which gives 31 x 31 grid points.
    const int n = 30;
    for (int i = -n / 2; i < n / 2; ++i)
        for (int j = -n / 2; j < n / 2; ++j) {
            AddTriangle(g, {double(i), double(j), 0}, {i + 1.0, double(j), 0}, {i + 1.0, j + 1.0, 0}, up);
            AddTriangle(g, {double(i), double(j), 0}, {i + 1.0, j + 1.0, 0}, {double(i), j + 1.0, 0}, up);
        }
    const int before = g.iv.GetCount();
    IndexArray all;
    for (int i = 0; i < g.triangles.GetCount(); ++i) all.push_back(i);
    g.MarkSelectedVertices(1, all, 2);
    g.RotateCopy(kQuarter, kOrigin, 90, 2, kNone, all, kNone, kNone, 0, 0);
    EXPECT_EQ(g.iv.GetCount(), before);
    // Triangle 0 starts at (-15, -15, 0); under (x, y) -> (-y, x) that point goes to (15, -15, 0).
    EXPECT_TRUE(At(g.triangles[0].v[0], {double(n / 2), double(-n / 2), 0}));
    EXPECT_TRUE(AllReferencesPooled(g));
    EXPECT_TRUE(PoolHasNoEqualPair(g));
}

TEST(Rotate, TextsTurnTheirAngleOnlyInTheAxisPlane) {
    FontTestScope font;
    InstallTestFont();
    struct Case {
        int axis;
        double angle;
        Pt insertion;
    };
    // The text is added at (1, 2, 0) with an angle of 30. About z the position goes to (-2, 1, 0)
    // and the angle becomes 30 + 90. About x, (y, z) = (2, 0) goes to (0, 2), while the angle
    // stays.
    const Case cases[] = {
        {2, 120, {-2, 1, 0}},  // the X-Y text turns in its own plane
        {0, 30, {1, 0, 2}},    // about x: y and z turn, the angle stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.axis);
        for (int type : {0, 1, 2}) {
            Group g;
            const double at[3] = {1, 2, 0};
            const float colour[3] = {1, 1, 1};
            g.AddText("A", at, 1, 0, 2, 30, 2, colour, nullptr, "stdtext");
            AddLine(g, {9, 9, 9}, {9, 9, 8});
            IndexArray one{0};
            g.MarkSelectedVertices(1, one, 6);
            g.RotateCopy(kQuarter, kOrigin, 90, c.axis, kNone, kNone, one, kNone, type, 0);
            const CadText& t = g.texts[type == 1 ? 1 : 0];
            EXPECT_EQ(t.angle, c.angle);
            EXPECT_TRUE(At(t.insertion, c.insertion));
            // The first corner coincides with the insertion point, so the outline moved with it.
            EXPECT_TRUE(At(t.Corners()[0], c.insertion));
        }
    }
}

TEST(Rotate, ArcsTurnOnlyAboutTheirOwnAxis) {
    {
        SCOPED_TRACE("an X-Y arc turned in place about z");
        Group g;
        // Centre (1, 0, 0), start (2, 0, 0), end (1, 1, 0) in plane 2. Each of them turns to the
        // next position under (x, y) -> (-y, x).
        Arc* arc = AddArc(g, {1, 0, 0}, {2, 0, 0}, {1, 1, 0}, 2);
        AddLine(g, {9, 9, 9}, {9, 9, 8});
        IndexArray one{0};
        g.MarkSelectedVertices(1, one, 7);
        g.RotateCopy(kQuarter, kOrigin, 90, 2, kNone, kNone, kNone, one, 0, 0);
        EXPECT_TRUE(At(arc->centre, {0, 1, 0}));
        EXPECT_TRUE(At(arc->start, {0, 2, 0}));
        EXPECT_TRUE(At(arc->end, {-1, 1, 0}));
    }
    {
        SCOPED_TRACE("a circle centred on a turned line's end keeps its centre");
        Group g;
        AddLine(g, {0, 0, 0}, {2, 0, 0});
        // The circle is not listed. Its centre shares a position with the line's turned end, yet
        // it must stay at (2, 0, 0).
        Arc* circle = AddCircle(g, {2, 0, 0}, {3, 0, 0}, 2);
        IndexArray line{0};
        g.MarkSelectedVertices(1, line, 1);
        g.RotateCopy(kQuarter, kOrigin, 90, 2, line, kNone, kNone, kNone, 0, 0);
        EXPECT_TRUE(At(g.lines[0].v2, {0, 2, 0}));
        EXPECT_TRUE(At(circle->centre, {2, 0, 0}));
        EXPECT_TRUE(At(circle->start, {3, 0, 0}));
        EXPECT_TRUE(AllReferencesPooled(g));
    }
    {
        SCOPED_TRACE("a Y-Z circle about z: not copied, and stays whole in place");
        Group g;
        // Plane 0 puts this circle in Y-Z, so a turn about z would take it out of its plane.
        AddCircle(g, {0, 1, 0}, {0, 2, 0}, 0);
        AddLine(g, {0, 2, 0}, {3, 3, 0});  // shares the circle's point
        IndexArray one{0};
        // A copy with type 1 adds no arc for it.
        g.RotateCopy(kQuarter, kOrigin, 90, 2, kNone, kNone, kNone, one, 1, 0);
        EXPECT_EQ(g.arcs.GetCount(), 1);
        g.MarkSelectedVertices(1, one, 7);
        g.MarkSelectedVertices(1, one, 1);
        // The line and the circle are both marked and listed, and the turn happens in place.
        g.RotateCopy(kQuarter, kOrigin, 90, 2, one, kNone, kNone, one, 0, 0);
        const Arc& circle = g.arcs[0];
        EXPECT_TRUE(circle.IsCircle());
        EXPECT_TRUE(At(circle.centre, {0, 1, 0}));
        EXPECT_TRUE(At(circle.start, {0, 2, 0}));
        // The line's end turned; the circle kept a private record at the old place.
        EXPECT_TRUE(At(g.lines[0].v1, {-2, 0, 0}));
        EXPECT_NE(circle.start, g.lines[0].v1);
        EXPECT_TRUE(AllReferencesPooled(g));
    }
}

TEST(Rotate, NormalsTurnWithTheirTriangles) {
    for (int type : {0, 1, 2}) {
        SCOPED_TRACE(type);
        Group g;
        const float n[3] = {1, 0, 0};
        AddTriangle(g, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, n);
        // The second triangle is unlisted but carries the same normal. Its normal and its corners
        // must stay as they were.
        AddTriangle(g, {5, 0, 0}, {6, 0, 0}, {5, 1, 0}, n);  // unlisted, same normal record
        IndexArray first{0};
        g.MarkSelectedVertices(1, first, 2);
        g.RotateCopy(kQuarter, kOrigin, 90, 2, kNone, first, kNone, kNone, type, 0);
        const Triangle& turned = g.triangles[type == 1 ? 2 : 0];
        for (const Normal* m : turned.n) {
            EXPECT_EQ(m->x, 0.0f);
            EXPECT_EQ(m->y, 1.0f);
            EXPECT_EQ(m->z, 0.0f);
        }
        EXPECT_EQ(g.triangles[1].n[0]->x, 1.0f);
        EXPECT_TRUE(At(g.triangles[1].v[0], {5, 0, 0}));
        // Texture, colour and texture coordinates carry over unchanged to the turned triangle or
        // its copy.
        EXPECT_EQ(turned.texture, 3);
        EXPECT_EQ(turned.c[1]->g, 1.0f);
        EXPECT_EQ(turned.t[2]->v, 1.0f);
    }
}

TEST(Rotate, BreakLeavesTheNeighbourAndTypesAboveTwoDoNothing) {
    Group g;
    AddLine(g, {1, 0, 0}, {2, 0, 0});
    AddLine(g, {2, 0, 0}, {3, 0, 0});
    IndexArray first{0};
    // Type 3 leaves the line untouched.
    g.RotateCopy(kQuarter, kOrigin, 90, 2, first, kNone, kNone, kNone, 3, 0);
    EXPECT_TRUE(At(g.lines[0].v1, {1, 0, 0}));
    // Type 2 breaks the line away: its end at (2, 0, 0) turns to (0, 2, 0), while the neighbour
    // keeps its own start at the old place.
    g.RotateCopy(kQuarter, kOrigin, 90, 2, first, kNone, kNone, kNone, 2, 0);
    EXPECT_TRUE(At(g.lines[0].v2, {0, 2, 0}));
    EXPECT_TRUE(At(g.lines[1].v1, {2, 0, 0}));
    // The records are (0, 1, 0), (0, 2, 0), (2, 0, 0) and (3, 0, 0).
    EXPECT_EQ(g.iv.GetCount(), 4);
}

}  // namespace

TEST(Rotate, NormalsTurnedInPlaceMergeWithAnEqualRecord) {
    Group g;
    const float east[3] = {1, 0, 0}, north[3] = {0, 1, 0};
    AddTriangle(g, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, east);
    AddTriangle(g, {5, 0, 0}, {6, 0, 0}, {5, 1, 0}, north);  // unlisted
    ASSERT_EQ(g.normals.GetCount(), 2);
    IndexArray twice{0, 0};
    g.MarkSelectedVertices(1, twice, 2);
    // The triangle is listed twice. Its normal, east (1, 0, 0), turns once to north (0, 1, 0),
    // which equals the unlisted triangle's record.
    g.RotateCopy(kQuarter, kOrigin, 90, 2, kNone, twice, kNone, kNone, 0, 0);
    // Listed twice, turned once; the turned record now equals the other and gives way to it.
    EXPECT_EQ(g.normals.GetCount(), 1);
    for (const Normal* m : g.triangles[0].n) EXPECT_EQ(m, g.triangles[1].n[0]);
    EXPECT_EQ(g.triangles[1].n[0]->y, 1.0f);
    EXPECT_EQ(g.normals.Find(*g.triangles[1].n[0]), g.triangles[1].n[0]);
    // After the merge no record is left flagged as a duplicate.
    for (const Normal& m : g.normals) EXPECT_EQ(m.duplicate, 0);
}
