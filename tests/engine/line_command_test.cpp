// The line command driven through the engine as typed input: chains, close, undo of a point,
// ortho distances, rejected data and the ways it ends.
#include "engine_fixture.h"

TEST_F(EngineTest, LineChainClosesBackToTheFirstPoint) {
    Engine->Execute("l");
    EXPECT_EQ(Events.History(), (std::vector<wxString>{"l"}));
    EXPECT_EQ(Events.Prompt(), "pickpoint 1:");
    EXPECT_EQ(Document.InputMode, 4);
    Type("0,0");
    EXPECT_EQ(Events.Prompt(), "pickpoint 2 or [Undo]:");
    Type("5,0");
    EXPECT_EQ(Events.Prompt(), "Next point or [Close/Undo]:");
    Type("5,5");
    Type("c");
    ASSERT_EQ(Drawing.lines.GetCount(), 3);
    ExpectLine(0, 0, 0, 0, 5, 0, 0);
    ExpectLine(1, 5, 0, 0, 5, 5, 0);
    ExpectLine(2, 5, 5, 0, 0, 0, 0);
    EXPECT_FALSE(Engine->IsRunning());
    EXPECT_EQ(Events.Prompt(), "Command:");
    EXPECT_EQ(Document.InputMode, 5);
    EXPECT_EQ(Document.RubberBand.Shown, 0);
}

TEST_F(EngineTest, LineUndoTakesBackOnePoint) {
    TypeAll({"l", "0,0,0", "@5,0,0"});
    ASSERT_EQ(Drawing.lines.GetCount(), 1);
    ExpectLine(0, 0, 0, 0, 5, 0, 0);
    Type("U");
    EXPECT_EQ(Drawing.lines.GetCount(), 0);
    EXPECT_EQ(Drawing.iv.GetCount(), 0);
    EXPECT_EQ(Document.RubberBand.x, 0);
    EXPECT_EQ(Document.RubberBand.Shown, 1);
    EXPECT_EQ(Engine->GetStep(), 2);
    EXPECT_EQ(Events.Prompt(), "Next point or [Close/Undo]:");
    // Back at the second point Close is not an option.
    Events.Log.clear();
    Type("c");
    EXPECT_EQ(Events.History(), (std::vector<wxString>{"c", "**Secondary Command not found**"}));
    // Undo at the second point returns to the first.
    Type("u");
    EXPECT_EQ(Engine->GetStep(), 1);
    EXPECT_EQ(Document.RubberBand.Shown, 0);
    EXPECT_EQ(Events.Prompt(), "pickpoint 1:");
    // At the first point "u" is no option.
    Events.Log.clear();
    Type("u");
    EXPECT_EQ(Events.History(), (std::vector<wxString>{"u", "**Secondary Command not found**"}));
    EXPECT_EQ(Engine->GetStep(), 1);
}

TEST_F(EngineTest, LineNumberFollowsOrthoOrIsRejected) {
    TypeAll({"line", "0,0"});
    Document.CursorPoint = {3, -4, 7, 0};
    Events.Log.clear();
    Type("10");
    EXPECT_EQ(Events.History(), (std::vector<wxString>{"10", "Data reject"}));
    EXPECT_EQ(Drawing.lines.GetCount(), 0);
    EXPECT_EQ(Engine->GetStep(), 2);

    Document.OrthoOn = 1;
    Type("10");
    ASSERT_EQ(Drawing.lines.GetCount(), 1);
    ExpectLine(0, 0, 0, 0, 0, -10, 7);
    // From step 3 on the same rule: the cursor now lies further along x.
    Document.CursorPoint = {9, -9, 7, 0};
    Type("2");
    ExpectLine(1, 0, -10, 7, 2, -10, 7);
}

TEST_F(EngineTest, OrthoDirectionFollowsTheLargerDifference) {
    struct Case {
        int plane;
        double cursor[3];
        int direction;
    };
    // Base point (1, 1, 1).
    const Case cases[] = {
        {2, {4, 2, 0}, 2},  {2, {-4, 2, 0}, 1}, {2, {2, 5, 0}, 4},  {2, {2, -5, 0}, 3},
        {2, {3, 3, 0}, 4},  {2, {1, 1, 9}, 3},  {0, {9, 3, 1}, 2},  {0, {9, 1, 5}, 4},
        {0, {0, 5, 2}, 2},  {1, {1, 9, 5}, 2},  {1, {5, 9, 2}, 4},  {255, {5, 2, 9}, 2},
    };
    Document.OrthoOn = 1;
    Document.RubberBand = {1, 1, 1, 1};
    for (const Case& c : cases) {
        Hover->WorkingPlane = static_cast<uint8_t>(c.plane);
        Document.CursorPoint = {c.cursor[0], c.cursor[1], c.cursor[2], 0};
        EXPECT_EQ(Engine->OrthoDirection(), c.direction) << c.plane << " " << c.cursor[0] << " " << c.cursor[1];
    }
    // Without a band the grip base point is the base.
    Document.RubberBand.Shown = 0;
    Document.GripBasePoint = {5, 5, 0, 0};
    Hover->WorkingPlane = 2;
    Document.CursorPoint = {1, 4, 0, 0};
    EXPECT_EQ(Engine->OrthoDirection(), 1);
    Document.OrthoOn = 0;
    EXPECT_EQ(Engine->OrthoDirection(), 0);
}

TEST_F(EngineTest, LineRejectsANumberAsFirstPointAndIgnoresPicks) {
    Type("line");
    Events.Log.clear();
    Type("4");
    EXPECT_EQ(Events.History(), (std::vector<wxString>{"4", "Data reject"}));
    Events.Log.clear();
    Engine->SetSelData(SelData{}, "setSelData");
    EXPECT_TRUE(Events.Log.empty());
    Type("foo");
    EXPECT_EQ(Events.History(), (std::vector<wxString>{"foo", "**Secondary Command not found**"}));
    EXPECT_EQ(Engine->GetStep(), 1);
}

TEST_F(EngineTest, LineEndsOnEachEndWordKeepingItsSegments) {
    for (const char* end : {"**Cancel**", "", "MouseRButton"}) {
        Drawing.Clear();
        TypeAll({"line", "0,0", "1,0", "1,1"});
        Events.Log.clear();
        Engine->Execute(end);
        EXPECT_FALSE(Engine->IsRunning()) << end;
        EXPECT_EQ(Events.History(), (std::vector<wxString>{"**Cancel**"})) << end;
        EXPECT_EQ(Drawing.lines.GetCount(), 2) << end;
        EXPECT_EQ(Engine->GetUndoCount(), 1) << end;
        Engine->ResetUndoIndex();
    }
}

TEST_F(EngineTest, LineSegmentsBlendTheColoursOfTheirPoints) {
    Document.CurrentColour = {1, 0, 0};
    TypeAll({"line", "0,0"});
    Document.CurrentColour = {0, 0, 1};
    Type("1,0");
    Document.CurrentColour = {0, 1, 0};
    TypeAll({"1,1", "c"});
    ASSERT_EQ(Drawing.lines.GetCount(), 3);
    const Line& first = Drawing.lines.Item(0);
    EXPECT_EQ(first.c1->r, 1.0f);
    EXPECT_EQ(first.c2->b, 1.0f);
    const Line& second = Drawing.lines.Item(1);
    EXPECT_EQ(second.c1->b, 1.0f);
    EXPECT_EQ(second.c2->g, 1.0f);
    // Close runs from the last point's colour back to the first point's.
    const Line& closing = Drawing.lines.Item(2);
    EXPECT_EQ(closing.c1->g, 1.0f);
    EXPECT_EQ(closing.c2->r, 1.0f);
}

TEST_F(EngineTest, AbsolutePointsLoseTheOriginOffsetRelativeOnesDoNot) {
    Document.OriginOffset[0] = 10;
    TypeAll({"l", "12,0", "@5,0"});
    ASSERT_EQ(Drawing.lines.GetCount(), 1);
    ExpectLine(0, 2, 0, 0, 7, 0, 0);
}

// A point whose coordinates overflow, relative to the last point or once the origin offset is
// taken off, is refused at every step and the chain goes on from where it was.
TEST_F(EngineTest, LinePointsThatOverflowAreRefused) {
    TypeAll({"line", "5.556e299,0"});
    for (const char* overflow : {"@5.556e299,0", "@5.556e299<0"}) {
        SCOPED_TRACE(overflow);
        Events.Log.clear();
        Type(overflow);
        EXPECT_EQ(Events.LastHistory(), "Data reject");
        EXPECT_EQ(Drawing.lines.GetCount(), 0);
        EXPECT_EQ(Engine->GetStep(), 2);
    }
    Type("@-5.556e299,0");
    ASSERT_EQ(Drawing.lines.GetCount(), 1);
    ExpectLine(0, 5.556e299, 0, 0, 0, 0, 0);
    Engine->Execute("**Cancel**");

    Document.OriginOffset[0] = -5.556e299;
    for (int step : {1, 2}) {
        SCOPED_TRACE(step);
        if (step == 1) Type("line");
        else Type("1,1");
        Events.Log.clear();
        Type("5.556e299,0");
        EXPECT_EQ(Events.History(), (std::vector<wxString>{"5.556e299,0", "Data reject"}));
        EXPECT_EQ(Engine->GetStep(), step);
    }
    EXPECT_EQ(Drawing.lines.GetCount(), 1);
    // Idle, the overflowing point starts nothing, as any point does.
    Engine->Execute("**Cancel**");
    Events.Log.clear();
    Type("5.556e299,0");
    EXPECT_EQ(Events.LastHistory(), "Command not found");
}
