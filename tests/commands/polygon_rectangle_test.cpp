// The polygon and rectangle commands: corners in each plane, the remembered side count and its
// bounds, ortho distances, and which cancel gives the undo level back.
#include <cmath>

#include "command_fixture.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

}  // namespace

// A plain number at the radius prompt is the radius, so the first corner lies on +x at (10,0,0),
// and each later corner turns a further 2π/5 counter-clockwise in the X-Y plane.
TEST_F(CommandTest, PentagonFromCentreAndRadius) {
    TypeAll({"polygon", "0,0,0"});
    EXPECT_EQ(Events.Prompt(), "Specify radius [Segments<5>]:");
    // Entering the centre sets the rubber band to the polygon preview, with the current side count
    // as its parameter; after the last line is drawn the kind goes back to 0.
    EXPECT_EQ(Document.RubberBandKind, 4);
    EXPECT_EQ(Document.PreviewParam, 5);
    EXPECT_EQ(Document.RubberBand.Shown, 1);
    Type("10");
    EXPECT_FALSE(Engine->IsRunning());
    ASSERT_EQ(Drawing.lines.GetCount(), 5);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const Line& l = Drawing.lines.Item(i);
        // The last side wraps round: for i = 4, from is 8π/5 and (4+1)%5 = 0 gives to = 0, the
        // first corner's angle.
        const double from = 2 * kPi * i / 5, to = 2 * kPi * ((i + 1) % 5) / 5;
        ExpectNear(At(l.v1), {10 * std::cos(from), 10 * std::sin(from), 0}, "from");
        ExpectNear(At(l.v2), {10 * std::cos(to), 10 * std::sin(to), 0}, "to");
    }
    EXPECT_EQ(Drawing.lines.Item(0).v1->x, 10);
    // Compares vertex pointers, so the closing corner must be the same stored vertex, not a second
    // vertex at the same place.
    EXPECT_EQ(Drawing.lines.Item(4).v2, Drawing.lines.Item(0).v1) << "the outline closes on its first corner";
    EXPECT_EQ(Document.RubberBandKind, 0);
}

TEST_F(CommandTest, PolygonSideCountIsRememberedWithinItsBounds) {
    TypeAll({"poly", "0,0", "s"});
    EXPECT_EQ(Events.Prompt(), "Poly Segments<5>:");
    // A fractional count loses its fraction, so 6.9 is taken as 6, and the command returns to the
    // radius prompt at step 2.
    Type("6.9");
    EXPECT_EQ(Events.Prompt(), "Specify radius [Segments<6>]:");
    EXPECT_EQ(Document.PreviewParam, 6);
    EXPECT_EQ(Engine->GetStep(), 2);
    // Each of these counts is refused with the rejection logged. The count stays 6 and the command
    // falls back from the count prompt to step 2. The upper-case S shows the keyword works in
    // either case.
    for (const char* bad : {"2", "4097", "1e10", "-3"}) {
        SCOPED_TRACE(bad);
        Type("S");
        Events.Log.clear();
        Type(bad);
        EXPECT_EQ(Events.History(), (std::vector<wxString>{bad, "Data reject"}));
        EXPECT_EQ(Events.Prompt(), "Specify radius [Segments<6>]:");
        EXPECT_EQ(Engine->GetStep(), 2);
    }
    // At the count prompt a point is ignored; Enter and the right button go back unchanged.
    Type("s");
    Events.Log.clear();
    // A point typed at the count prompt is only echoed: it is not rejected, and the command stays
    // at the count prompt, step 3.
    Type("1,1");
    EXPECT_EQ(Events.History(), (std::vector<wxString>{"1,1"}));
    EXPECT_EQ(Engine->GetStep(), 3);
    for (const char* back : {"", "MouseRButton"}) {
        Engine->Execute(back);
        EXPECT_EQ(Engine->GetStep(), 2);
        EXPECT_TRUE(Engine->IsRunning());
        EXPECT_EQ(Engine->GetPromptText(), "Specify radius [Segments<6>]:");
        Type("s");
    }
    // 4096 is accepted, although 4097 was refused above.
    Type("4096");
    EXPECT_EQ(Engine->GetPromptText(), "Specify radius [Segments<4096>]:");
    // The point 1,0 given at the radius prompt is taken as the first corner, which gives six
    // lines.
    TypeAll({"s", "6", "1,0"});
    EXPECT_EQ(Drawing.lines.GetCount(), 6);
    // The next run offers the count again.
    TypeAll({"poly", "0,0"});
    EXPECT_EQ(Events.Prompt(), "Specify radius [Segments<6>]:");
}

TEST_F(CommandTest, PolygonCornerByOrthoDistanceOffsetOrPointInAnyPlane) {
    struct Case {
        const char* name;
        int plane;
        bool ortho;
        std::array<double, 3> cursor;
        const char* centre;
        const char* corner;
        std::array<double, 3> first;  // the first corner
    };
    // With ortho on, a number goes along the in-plane axis nearest the cursor's direction from the
    // centre. In the first case the offset (0,-3,5) is mostly -y, so 4 lands at (0,-4,0) and the
    // cursor's z is ignored. In the second case (-8,2,-1) is mostly along a, giving x = 1-2 = -1.
    // With ortho off, a number goes along +a, which in the Front plane is z.
    const Case cases[] = {
        {"ortho", 2, true, {0, -3, 5}, "0,0,0", "4", {0, -4, 0}},
        {"ortho along a", 2, true, {-7, 3, 0}, "1,1,1", "2", {-1, 1, 1}},
        {"number along +a", 2, false, {0, -3, 0}, "1,1,1", "2", {3, 1, 1}},
        {"front number", 1, false, {0, 0, 0}, "0,0,0", "2", {0, 0, 2}},
        {"offset", 2, false, {0, 0, 0}, "1,1,0", "@0,2,0", {1, 3, 0}},
        {"corner above the centre", 2, false, {0, 0, 0}, "0,0,0", "3,0,2", {3, 0, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Drawing.Clear();
        Hover->WorkingPlane = static_cast<uint8_t>(c.plane);
        Document.OrthoOn = c.ortho;
        TypeAll({"poly", c.centre});
        // The cursor is placed only after the centre is taken, just before the corner input that
        // reads it.
        Document.CursorPoint = {c.cursor[0], c.cursor[1], c.cursor[2], 0};
        Type(c.corner);
        ASSERT_EQ(Drawing.lines.GetCount(), 5);
        ExpectNear(At(Drawing.lines.Item(0).v1), c.first, "first corner");
        // Every corner lies at the first corner's normal coordinate.
        const int normal = AxesOfPlane(c.plane).w;
        // Checking each line's end covers all five corners, because each end is the next line's
        // start.
        for (int i = 0; i < 5; ++i) EXPECT_EQ(At(Drawing.lines.Item(i).v2)[normal], c.first[normal]);
    }
}

TEST_F(CommandTest, PolygonCornerOnTheCentreIsRejected) {
    // Within the plane, each input puts the corner on the centre. These are a zero distance, the
    // centre itself, and an offset only along z, which is the normal here. The huge distance is
    // refused as well.
    for (const char* corner : {"0", "1,1", "@0,0,4", "1e200"}) {
        SCOPED_TRACE(corner);
        TypeAll({"poly", "1,1"});
        Events.Log.clear();
        Type(corner);
        EXPECT_EQ(Events.History(), (std::vector<wxString>{corner, "Data reject"}));
        EXPECT_EQ(Engine->GetStep(), 2);
        // The rejection leaves the command at step 2, so it is cancelled before the next input
        // starts a fresh run.
        Engine->Execute("**Cancel**");
    }
    EXPECT_EQ(Drawing.lines.GetCount(), 0);
}

TEST_F(CommandTest, RectangleFromTwoCornersOrASide) {
    TypeAll({"rect", "0,0"});
    EXPECT_EQ(Events.Prompt(), "Specify second corner:");
    EXPECT_EQ(Document.RubberBand.Shown, 2);
    // A single number at the second corner gives a square of that side. The two sides from the
    // first corner come first, then the two that meet at the opposite corner.
    Type("3");
    ASSERT_EQ(Drawing.lines.GetCount(), 4);
    ExpectLine(0, 0, 0, 0, 3, 0, 0);
    ExpectLine(1, 0, 0, 0, 0, 3, 0);
    ExpectLine(2, 0, 3, 0, 3, 3, 0);
    ExpectLine(3, 3, 0, 0, 3, 3, 0);
    EXPECT_FALSE(Engine->IsRunning());

    // In the Front viewport a is z and b is x.
    Drawing.Clear();
    Hover->WorkingPlane = 1;
    TypeAll({"rectangle", "0,0,0", "2,0,5"});
    ASSERT_EQ(Drawing.lines.GetCount(), 4);
    ExpectLine(0, 0, 0, 0, 0, 0, 5);
    ExpectLine(1, 0, 0, 0, 2, 0, 0);
    ExpectLine(2, 2, 0, 0, 2, 0, 5);
    ExpectLine(3, 0, 0, 5, 2, 0, 5);

    // The opposite corner keeps its own height; the other two take the first corner's.
    Drawing.Clear();
    Hover->WorkingPlane = 2;
    TypeAll({"rect", "1,1,1", "@2,3,4"});
    ASSERT_EQ(Drawing.lines.GetCount(), 4);
    // The opposite corner is (1,1,1)+(2,3,4) = (3,4,5); the side ending there starts at (1,4,1),
    // which took its z from the first corner.
    ExpectLine(2, 1, 4, 1, 3, 4, 5);
}

TEST_F(CommandTest, RectangleNumberWithOrthoOnAndTheTwoCancels) {
    Document.OrthoOn = 1;
    TypeAll({"rect", "0,0"});
    Events.Log.clear();
    // With ortho on, a bare number at the second corner is refused with the ortho message, and the
    // command stays at step 2.
    Type("3");
    EXPECT_EQ(Events.History(), (std::vector<wxString>{"3", "Error: Ortho activated"}));
    EXPECT_EQ(Engine->GetStep(), 2);
    // Either cancel at the second corner leaves no level: nothing was drawn.
    Engine->Execute("MouseRButton");
    EXPECT_EQ(Events.LastHistory(), "**Cancel**");
    EXPECT_FALSE(Engine->IsRunning());
    EXPECT_EQ(Engine->GetUndoCount(), 0);
    TypeAll({"rect", "0,0"});
    Engine->Execute("**Cancel**");
    EXPECT_EQ(Events.LastHistory(), "**Cancel**");
    EXPECT_EQ(Engine->GetUndoCount(), 0);
    EXPECT_EQ(Drawing.lines.GetCount(), 0);
}

// As a polygon corner on its centre, a rectangle without width or height would be lines of length 0
// or lines drawn twice.
TEST_F(CommandTest, RectangleWithoutWidthOrHeightIsRejected) {
    // Each second corner either shares x or y with (1,1) or moves only along z, the plane's
    // normal. The rubber band stays anchored at the first corner.
    for (const char* corner : {"0", "1,1", "1,4", "5,1", "1,1,7", "@0,3", "@2,0,5"}) {
        SCOPED_TRACE(corner);
        TypeAll({"rect", "1,1"});
        Events.Log.clear();
        Type(corner);
        EXPECT_EQ(Events.History(), (std::vector<wxString>{corner, "Data reject"}));
        EXPECT_EQ(Engine->GetStep(), 2);
        EXPECT_DOUBLE_EQ(Document.RubberBand.x, 1);
        EXPECT_DOUBLE_EQ(Document.RubberBand.y, 1);
        Engine->Execute("**Cancel**");
    }
    EXPECT_EQ(Drawing.lines.GetCount(), 0);
    // The front view's zero height is along x.
    Hover->WorkingPlane = 1;
    TypeAll({"rect", "0,0,0"});
    // Relative to the origin, this changes only y (the Front plane's normal) and z (its a axis),
    // so there is no width along x.
    Type("0,4,5");
    EXPECT_EQ(Events.LastHistory(), "Data reject");
    EXPECT_EQ(Drawing.lines.GetCount(), 0);
}
