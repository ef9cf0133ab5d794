// The array command: polar copies about the view-plane normal, rectangular rows repeated until
// cancelled, the remembered answers and the inputs it refuses.
#include "command_fixture.h"

// Each test starts with the line (1,0,0)-(2,0,0) drawn and selected.
class ArrayTest : public CommandTest {
protected:
    void SetUp() override {
        AddLine(1, 0, 0, 2, 0, 0);
        SelectLines({0});
    }
};

// The three empty answers take the defaults, which give seven copies 45 degrees apart about the
// origin. That is one turn split in eight, each copy keeping the line's distances 1 and 2 from the
// origin.
TEST_F(ArrayTest, PolarDefaultsMakeSevenCopiesAtFortyFiveDegrees) {
    TypeAll({"array", "", "", ""});
    EXPECT_FALSE(Engine->IsRunning());
    ASSERT_EQ(Drawing.lines.GetCount(), 8);
    EXPECT_EQ(Events.CountMenu(ID_RELOAD_GROUP_ROWS), 1);
    for (int k = 1; k < 8; ++k) {
        const double a = k * M_PI / 4;
        EXPECT_TRUE(HasLine(std::cos(a), std::sin(a), 0, 2 * std::cos(a), 2 * std::sin(a), 0)) << k;
    }
    // The quarter turn is exact.
    const Line& quarter = Drawing.lines.Item(2);
    // Item 2 is the 90-degree copy, so copies are appended in order of angle. It is compared
    // exactly, not within HasLine's tolerance.
    EXPECT_EQ(quarter.v1->x, 0.0);
    EXPECT_EQ(quarter.v1->y, 1.0);
    EXPECT_EQ(quarter.v2->x, 0.0);
    EXPECT_EQ(quarter.v2->y, 2.0);
}

TEST_F(ArrayTest, PolarAngleAndSegmentsPlaceTheCopies) {
    struct Case {
        const char* angle;
        const char* segments;
        std::vector<double> degrees;
    };
    // 180 over 4 segments steps 45 degrees and makes 3 copies, stopping short of 180. An empty
    // angle keeps 360, and 360 / 2.5 = 144 gives copies at 144 and 288. One segment makes no copy.
    const Case cases[] = {
        {"180", "4", {45, 90, 135}},
        {"", "2.5", {144, 288}},
        {"", "1", {}},
    };
    for (const Case& c : cases) {
        Drawing.Clear();
        AddLine(1, 0, 0, 2, 0, 0);
        Document.SelectedLines = {0};
        TypeAll({"array", "p", c.angle, c.segments});
        EXPECT_FALSE(Engine->IsRunning()) << c.segments;
        ASSERT_EQ(Drawing.lines.GetCount(), 1 + static_cast<int>(c.degrees.size())) << c.segments;
        for (double d : c.degrees) {
            const double a = d * M_PI / 180;
            EXPECT_TRUE(HasLine(std::cos(a), std::sin(a), 0, 2 * std::cos(a), 2 * std::sin(a), 0, 1e-9)) << d;
        }
        // The angle is remembered between commands. Putting back 360 makes the next row's empty
        // answer mean a full turn.
        Engine->ArrayAngle = 360;
    }
}

TEST_F(ArrayTest, RectangularRowsRepeatAndOneUndoRemovesOnlyThem) {
    AddLine(50, 50, 0, 60, 50, 0);  // drawn by an earlier command
    // Saving a level here lets the array's own single level be told apart from the earlier line's.
    Engine->SaveUndo(0);
    const int depthBefore = Engine->GetUndoIndex();
    TypeAll({"array", "r", "10,0", "@0,5"});
    // Rectangular copying repeats until cancelled; step 5 is where it waits for more.
    EXPECT_TRUE(Engine->IsRunning());
    EXPECT_EQ(Engine->GetStep(), 5);
    Esc();
    EXPECT_FALSE(Engine->IsRunning());
    // Ten lines: the earlier one, the selected one, four copies 10 apart along x and four copies 5
    // apart along y.
    ASSERT_EQ(Drawing.lines.GetCount(), 10);
    for (int k = 1; k <= 4; ++k) {
        EXPECT_TRUE(HasLine(1 + 10 * k, 0, 0, 2 + 10 * k, 0, 0)) << k;
        EXPECT_TRUE(HasLine(1, 5 * k, 0, 2, 5 * k, 0)) << k;
    }
    // The copies count as a change: the drawing is still dirty for Close, New and Open.
    EXPECT_EQ(Engine->GetUndoIndex(), depthBefore + 1);
    EXPECT_TRUE(Document.SelectedLines.empty());
    // The whole run is one level, so a single undo takes off all eight copies but keeps the
    // earlier line.
    Type("u");
    EXPECT_EQ(Drawing.lines.GetCount(), 2);
    EXPECT_EQ(Engine->GetUndoIndex(), depthBefore);
}

// Leaving before any copy must not keep a level for the command, though the selection is still
// emptied.
TEST_F(ArrayTest, RectangularCancelledBeforeAnyCopyGivesTheLevelBack) {
    const int depthBefore = Engine->GetUndoIndex();
    TypeAll({"array", "r"});
    Esc();
    EXPECT_EQ(Engine->GetUndoIndex(), depthBefore);
    EXPECT_EQ(Drawing.lines.GetCount(), 1);
    EXPECT_TRUE(Document.SelectedLines.empty());
}

TEST_F(ArrayTest, ItemCounts) {
    // Zero items adds no copy, yet the group rows are still reloaded once.
    TypeAll({"array", "r", "i", "0", "10,0"});
    EXPECT_EQ(Drawing.lines.GetCount(), 1);
    EXPECT_EQ(Events.CountMenu(ID_RELOAD_GROUP_ROWS), 1);

    Events.Log.clear();
    // A count of 1e12 is refused and the stored count stays 0. Then -3 is taken in silence, with
    // no reject and the step still 6.
    TypeAll({"i", "1e12"});
    EXPECT_EQ(Events.LastHistory(), "Data reject");
    EXPECT_EQ(Engine->ArrayItems, 0);
    EXPECT_EQ(Engine->GetStep(), 6);
    Events.Log.clear();
    Type("-3");
    EXPECT_TRUE(Events.History() == std::vector<wxString>{"-3"});
    EXPECT_EQ(Engine->GetStep(), 6);
    Type("2");
    EXPECT_EQ(Events.Prompt(), "Array Rectangular [Base point/Items<2>]:");
    // With two items set, this offset is refused and no copy is made.
    Type("@0,0,5.556e299");
    EXPECT_EQ(Events.LastHistory(), "Data reject");
    EXPECT_EQ(Drawing.lines.GetCount(), 1);
}

TEST_F(ArrayTest, OrthoNumberFollowsTheCursor) {
    // With ortho on, the cursor at (1,3) sends the typed 5 along +y, giving four copies 5 apart.
    // With ortho off the same bare number is refused.
    Document.OrthoOn = 1;
    Document.CursorPoint = {1, 3, 0, 0};
    TypeAll({"array", "r", "5"});
    ASSERT_EQ(Drawing.lines.GetCount(), 5);
    for (int k = 1; k <= 4; ++k) EXPECT_TRUE(HasLine(1, 5 * k, 0, 2, 5 * k, 0)) << k;
    Document.OrthoOn = 0;
    Type("5");
    EXPECT_EQ(Events.LastHistory(), "Data reject");
}

// Only a group is selected. Its copies get ids 301 to 304 after the source's 300, have no parent
// and sit 10 apart in x. The next array then offers Rectangular as its default.
TEST_F(ArrayTest, GroupsAloneAreCopiedAsNewRootsAndTheAnswerIsRemembered) {
    Document.SelectedLines.clear();
    Drawing.SetStateAll(1, 1);
    Group* source = Store.NewGroup();
    ASSERT_EQ(source->id, 300);
    Document.SelectedGroups = {0};
    TypeAll({"array", "r", "10,0"});
    Esc();
    ASSERT_EQ(Store.GetCount(), 5);
    for (int k = 1; k <= 4; ++k) {
        const Group* copy = Store.Item(k);
        EXPECT_EQ(copy->id, 300 + k);
        EXPECT_EQ(copy->parent, nullptr);
        EXPECT_DOUBLE_EQ(copy->position[0], 10.0 * k);
    }
    Document.SelectedGroups = {0};
    Events.Log.clear();
    Type("array");
    EXPECT_EQ(Events.Prompt(), "Array [Rectangular/Polar]<Rectangular>:");
}

TEST_F(ArrayTest, NothingSelectedEndsAtOnce) {
    Document.SelectedLines.clear();
    // Index 7 is outside the store, so nothing counts as selected and the command ends with its
    // message.
    Document.SelectedGroups = {7};  // an entry the store does not hold
    Type("array");
    EXPECT_EQ(Events.LastHistory(), "Select objects before [Array] command");
    EXPECT_FALSE(Engine->IsRunning());
}

// A copy whose coordinates would overflow refuses the whole answer before any copy is made; the
// same selection is still copied where every copy stays in range.
TEST_F(ArrayTest, CopiesThatOverflowAreRefused) {
    // True when every vertex still has finite coordinates, showing that a refused attempt wrote
    // nothing out of range.
    auto finite = [&] {
        for (const Vertex& v : Drawing.iv)
            if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) return false;
        return true;
    };
    // Resets to one selected line and an empty log, so LastHistory refers only to the next
    // attempt.
    auto start = [&](double x0, double y0, double x1, double y1) {
        Drawing.Clear();
        Document.SelectedLines.clear();
        AddLine(x0, y0, 0, x1, y1, 0);
        SelectLines({0});
        Events.Log.clear();
    };

    // Turned by 45 degrees, a point at (8.333e299, 8.333e299) would land at y = 2.1e308.
    const int depth = Engine->GetUndoIndex();
    // The 45-degree copy of this line is refused before any copy is made. One line stays, the
    // command ends and the undo index is back where it was. The line from y = 0 to 1 at the same x
    // is then copied.
    start(8.333e299, 8.333e299, 8.333e299, 7.778e299);
    TypeAll({"array", "p", "90", "2"});
    EXPECT_EQ(Events.LastHistory(), "Data reject");
    EXPECT_EQ(Drawing.lines.GetCount(), 1);
    EXPECT_TRUE(finite());
    EXPECT_FALSE(Engine->IsRunning());
    EXPECT_EQ(Engine->GetUndoIndex(), depth) << "the copies are given back with their level";
    start(8.333e299, 0, 8.333e299, 1);
    TypeAll({"array", "p", "90", "2"});
    EXPECT_FALSE(Engine->IsRunning());
    EXPECT_EQ(Drawing.lines.GetCount(), 2);
    EXPECT_TRUE(finite());

    // One item 5.556e299 along x from a line at x = 8.333e299; the other way it fits.
    start(8.333e299, 0, 8.333e299, 1);
    // One item at +5.556e299 from x = 8.333e299 is refused. The same item at -5.556e299 lands at x
    // = 2.777e299; HasLine's tolerance there is that offset times 1e-15.
    TypeAll({"array", "r", "i", "1", "5.556e299,0"});
    EXPECT_EQ(Events.LastHistory(), "Data reject");
    EXPECT_EQ(Drawing.lines.GetCount(), 1);
    EXPECT_TRUE(finite());
    EXPECT_FALSE(Engine->IsRunning());
    SelectLines({0});
    TypeAll({"array", "r", "i", "1", "-5.556e299,0"});
    EXPECT_EQ(Drawing.lines.GetCount(), 2);
    EXPECT_TRUE(HasLine(8.333e299 - 5.556e299, 0, 0, 8.333e299 - 5.556e299, 1, 0, 5.556e284));
    EXPECT_TRUE(finite());
    Esc();
}
