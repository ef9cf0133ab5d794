// The perpendicular and tangent line commands: the lines they add and the pairs they refuse.
#include "edit_fixture.h"

namespace {

// Gives the perpendicular and tangent tests one helper that checks exactly one line was added and
// where it lies.
class ConstructionTest : public EditTest {
protected:
    // The one line the command added, from (x1, y1) to (x2, y2).
    void ExpectAdded(int before, double x1, double y1, double x2, double y2, double tolerance = 1e-9) {
        // ASSERT returns only from this helper; it stops ExpectNear from reading a line index that
        // does not exist.
        ASSERT_EQ(Drawing.lines.GetCount(), before + 1);
        ExpectNear(before, x1, y1, x2, y2, tolerance);
    }
};

TEST_F(ConstructionTest, PerpendicularFootOnALineEvenBeyondIt) {
    // The second segment runs from 10 to 20, so the foot (0,0) of the perpendicular from (0,5)
    // lies outside it; the foot is taken on the unbounded line.
    const int inside = AddLine(-10, 0, 10, 0), beyond = AddLine(10, 0, 20, 0);
    for (int line : {inside, beyond}) {
        const int before = Drawing.lines.GetCount();
        TypeAll({"perpendicular", "0,5"});
        EXPECT_EQ(Events.Prompt(), "Select line or circle/arc:");
        PickLine(line, 15, 0);
        ExpectAdded(before, 0, 5, 0, 0);
        EXPECT_FALSE(Engine->IsRunning());
        EXPECT_TRUE(Document.SelectedLines.empty());
    }
    // Each added line leaves one undo level.
    EXPECT_EQ(Engine->GetUndoCount(), 2);
}

TEST_F(ConstructionTest, PerpendicularToACircleOnThePickedSide) {
    const int circle = AddCircle(0, 0, 5);
    TypeAll({"perpen", "10,0"});
    // The pick chooses the side: near (5,0) the foot is the near point, and near (-5,0) it is the
    // far point, on the line through the centre.
    PickArc(circle, 5, 0.1);
    ExpectAdded(0, 10, 0, 5, 0);
    TypeAll({"perpen", "10,0"});
    PickArc(circle, -5, 0.1);
    ExpectAdded(1, 10, 0, -5, 0);
}

TEST_F(ConstructionTest, PerpendicularRefusalsGiveTheLevelBack) {
    const int dot = AddLine(3, 3, 3, 3);
    const int tilted = AddArc(0, 0, 5, 0, 0, 0, 0);
    struct Case {
        const char* name;
        int kind, index;
        const char* message;
    };
    const double p[3] = {20, 0, 0}, q[3] = {21, 0, 0}, r[3] = {20, 1, 0};
    const int triangle = AddTriangle(p, q, r);
    // Each refused pick must add no line and leave no undo level.
    const Case cases[] = {
        {"zero-length line", 1, dot, "Selection not valid"},
        {"triangle", 2, triangle, "Selection not valid"},
        {"circle of another plane", 7, tilted, "Error - It is not the same plane"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TypeAll({"perpendicular", "0,5"});
        Pick(c.kind, c.index, 3, 3);
        EXPECT_EQ(Events.LastHistory(), c.message);
        // The zero-length segment is still the only line in the drawing.
        EXPECT_EQ(Drawing.lines.GetCount(), 1);
        EXPECT_EQ(Engine->GetUndoCount(), 0);
        EXPECT_FALSE(Engine->IsRunning());
    }
    // Enter cancels and gives the level back too.
    TypeAll({"perpendicular", ""});
    EXPECT_EQ(Events.LastHistory(), "**Cancel**");
    EXPECT_EQ(Engine->GetUndoCount(), 0);
}

TEST_F(ConstructionTest, TangentFromAPointTouchesNearThePick) {
    const int circle = AddCircle(0, 0, 5);
    // From (10,0) to a circle of radius 5 at the origin, the touch point lies at x = r²/d = 25/10
    // = 2.5 and y = ±√(25 − 6.25) = ±√18.75; the pick decides the sign.
    const double h = std::sqrt(18.75);
    struct Case {
        const char* point;
        double pick[2];
        double touch[2];
    };
    const Case cases[] = {
        {"10,0", {2, 5}, {2.5, h}}, {"10,0", {2, -5}, {2.5, -h}},
        {"0,10", {4, 3}, {h, 2.5}}, {"0,10", {-4, 3}, {-h, 2.5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.point);
        const int before = Drawing.lines.GetCount();
        // "p" asks for a point first; the later loop shows that "P" works as well.
        TypeAll({"tangl", "p", c.point});
        EXPECT_EQ(Events.Prompt(), "Select circle/arc:");
        PickArc(circle, c.pick[0], c.pick[1]);
        ASSERT_EQ(Drawing.lines.GetCount(), before + 1);
        const Line& l = Drawing.lines[before];
        EXPECT_NEAR(l.v2->x, c.touch[0], 1e-12);
        EXPECT_NEAR(l.v2->y, c.touch[1], 1e-12);
    }
    // From inside or on the circle there is no tangent.
    for (const char* point : {"1,1", "5,0", "0,0"}) {
        SCOPED_TRACE(point);
        TypeAll({"tangl", "P", point});
        PickArc(circle, 0, 5);
        EXPECT_EQ(Events.LastHistory(), "tangent error");
        // Only the four tangents from the first loop remain.
        EXPECT_EQ(Drawing.lines.GetCount(), 4);
        EXPECT_FALSE(Engine->IsRunning());
    }
}

TEST_F(ConstructionTest, TangentToTwoCirclesFollowsThePicks) {
    const int a = AddCircle(0, 0, 2), b = AddCircle(10, 0, 2);
    Engine->Execute("tangl");
    PickArc(a, 0, 2);
    EXPECT_EQ(Events.Prompt(), "Select second circle/arc:");
    PickArc(b, 10, 2);
    // Picks on the same side of two equal circles give the outer tangent along y = 2.
    ExpectAdded(0, 0, 2, 10, 2, 1e-5);

    // Upper on the first, lower on the second: the inner tangent through (5, 0).
    Engine->Execute("tangl");
    PickArc(a, 0, 2);
    PickArc(b, 10, -2);
    ASSERT_EQ(Drawing.lines.GetCount(), 2);
    const Line& inner = Drawing.lines[1];
    // The inner tangent passes through (5,0), at distance 5 from each centre; with r = 2 the touch
    // point is r²/d = 0.8 along the axis and √(4 − 0.64) off it, mirrored at 10 − 0.8 = 9.2 on the
    // second circle.
    EXPECT_NEAR(inner.v1->x, 0.8, 1e-4);
    EXPECT_NEAR(inner.v1->y, std::sqrt(4 - 0.64), 1e-4);
    EXPECT_NEAR(inner.v2->x, 9.2, 1e-4);
    EXPECT_NEAR(inner.v2->y, -std::sqrt(4 - 0.64), 1e-4);
    EXPECT_TRUE(Engine->GetUndoCount() == 2);
}

TEST_F(ConstructionTest, CirclesWithoutTheAskedTangentAreRefused) {
    struct Case {
        const char* name;
        double a[3], b[3];  // centre and radius
        double pickA[2], pickB[2];
    };
    // Nested circles have no common tangent. Crossing circles with centres 6 apart and radii 5
    // have outer tangents but no inner one, and opposite-side picks ask for the inner one.
    const Case cases[] = {
        {"B inside A", {0, 0, 5}, {1, 0, 1}, {0, 5}, {1, 1}},
        {"A inside B", {1, 0, 1}, {0, 0, 5}, {1, 1}, {0, 5}},
        {"crossing circles, inner tangent", {0, 0, 5}, {6, 0, 5}, {3, 4}, {3, -4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Drawing.Clear();
        const int a = AddCircle(c.a[0], c.a[1], c.a[2]);
        const int b = AddCircle(c.b[0], c.b[1], c.b[2]);
        Engine->Execute("tangl");
        PickArc(a, c.pickA[0], c.pickA[1]);
        PickArc(b, c.pickB[0], c.pickB[1]);
        EXPECT_EQ(Events.LastHistory(), "tangent error");
        EXPECT_EQ(Drawing.lines.GetCount(), 0);
        EXPECT_FALSE(Engine->IsRunning());
    }
    // The same circle twice, another kind, and Enter.
    Drawing.Clear();
    Engine->ClearSelection();
    const int circle = AddCircle(0, 0, 2);
    Engine->Execute("tangl");
    PickArc(circle, 0, 2);
    // Feeds the same circle as the second pick straight through SetSelData.
    Engine->SetSelData(SelData{0, -2, 0, 7, circle, 1}, "setSelData");
    EXPECT_EQ(Events.LastHistory(), "Error-Its the same object");
    const int line = AddLine(5, 5, 6, 6);
    Engine->Execute("tangl");
    PickLine(line, 5, 5);
    EXPECT_EQ(Events.LastHistory(), "Object is not a circle/arc");
    const int levels = Engine->GetUndoCount();
    // Enter cancels without leaving an undo level.
    TypeAll({"tangl", ""});
    EXPECT_EQ(Engine->GetUndoCount(), levels);
    EXPECT_FALSE(Engine->IsRunning());
}

}  // namespace
