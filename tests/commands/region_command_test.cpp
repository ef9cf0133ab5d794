// The region command: an outline filled in the current colour, holes left out, and the errors
// that leave the drawing as it was.
#include "command_fixture.h"

TEST_F(CommandTest, RegionFillsAnOutlineLessItsHoles) {
    struct Case {
        bool hole;
        int triangles;
        double area;
    };
    // Without a hole, the 4x4 square fills with two triangles of area 16. A 2x2 hole takes 4 away,
    // leaving 12 in eight triangles.
    for (const Case c : {Case{false, 2, 16}, Case{true, 8, 12}}) {
        Drawing.Clear();
        Document.SelectedLines.clear();
        AddLoop({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
        if (c.hole) AddLoop({{1, 1}, {3, 1}, {3, 3}, {1, 3}});
        // Lines selected before the command serve as the outline, so the command goes straight to
        // the hole prompt.
        SelectLines({0, 1, 2, 3});
        Type("region");
        EXPECT_EQ(Events.Prompt(), "Select holes polygons:");
        if (c.hole) SelectLines({4, 5, 6, 7});
        // Enter ends the hole selection and runs the fill.
        Type("");
        EXPECT_FALSE(Engine->IsRunning());
        ASSERT_EQ(Drawing.triangles.GetCount(), c.triangles);
        double area = 0;
        for (const Triangle& t : Drawing.triangles) {
            area += Area2D(t);
            // Only the first corner's colour is read back.
            EXPECT_FLOAT_EQ(t.c[0]->b, 1.0f);
            EXPECT_FLOAT_EQ(t.c[0]->r, 0.5f);
        }
        EXPECT_NEAR(area, c.area, 1e-9);
        EXPECT_TRUE(Document.SelectedLines.empty());
        EXPECT_EQ(Drawing.RegionLines().GetCount(), 0);
    }
}

TEST_F(CommandTest, RegionPicksTheOutlineWhenNothingIsSelected) {
    AddLoop({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
    Type("region");
    EXPECT_EQ(Events.Prompt(), "Select outer polygon:");
    SelectLines({0, 1, 2, 3});
    Pick(1, 3);
    EXPECT_EQ(Engine->GetStep(), 1);
    // The first right button ends picking the outline; the second ends picking holes and fills.
    Engine->Execute("MouseRButton");
    Engine->Execute("MouseRButton");
    EXPECT_EQ(Drawing.triangles.GetCount(), 2);
}

TEST_F(CommandTest, RegionErrorsAddNothing) {
    AddLine(0, 0, 0, 4, 0, 0);
    AddLine(4, 0, 0, 4, 4, 0);
    AddLine(4, 4, 0, 0, 4, 0);
    SelectAllLines();
    Type("region");
    EXPECT_EQ(Events.LastHistory(), "Error- polygon is not closed");
    EXPECT_FALSE(Engine->IsRunning());

    // A hole across the outline stops the fill: what it had added goes again.
    Drawing.Clear();
    Document.SelectedLines.clear();
    AddLoop({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
    // This hole spans x from 3 to 5, so it crosses the outline's side at x = 4.
    AddLoop({{3, 1}, {5, 1}, {5, 2}, {3, 2}});
    // Counted before the fill, so that any vertices the failed fill added can be shown to be gone
    // again.
    const int verticesBefore = Drawing.iv.GetCount();
    SelectLines({0, 1, 2, 3});
    Type("region");
    SelectLines({4, 5, 6, 7});
    Type("");
    EXPECT_EQ(Events.LastHistory(), "Error");
    EXPECT_FALSE(Engine->IsRunning());
    EXPECT_EQ(Drawing.triangles.GetCount(), 0);
    EXPECT_EQ(Drawing.iv.GetCount(), verticesBefore);
    EXPECT_EQ(Drawing.RegionLines().GetCount(), 0);
}

TEST_F(CommandTest, RegionFillsAManySidedOutlineWhole) {
    // A circle of many short segments: every segment's apex lies near it in the kernel's grid.
    const int n = 300;
    for (int i = 0; i < n; ++i) {
        const double a0 = 2 * M_PI * i / n, a1 = 2 * M_PI * ((i + 1) % n) / n;
        AddLine(10 * std::cos(a0), 10 * std::sin(a0), 0, 10 * std::cos(a1), 10 * std::sin(a1), 0);
    }
    SelectAllLines();
    TypeAll({"region", ""});
    ASSERT_EQ(Drawing.triangles.GetCount(), n - 2);
    double area = 0;
    for (const Triangle& t : Drawing.triangles) area += Area2D(t);
    // The triangle count n-2 and the area ½·n·r²·sin(2π/n), with r² = 100, are those of the
    // inscribed 300-sided polygon.
    EXPECT_NEAR(area, 0.5 * n * 100 * std::sin(2 * M_PI / n), 1e-9);
}
