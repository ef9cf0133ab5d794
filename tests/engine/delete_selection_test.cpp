// The shared deletion step: selected elements of the current group and selected groups go, the
// lists empty and the frame hears of both.
#include "engine_fixture.h"
#include "model/line_data.h"

TEST_F(EngineTest, DeleteSelectionRemovesSelectedElementsAndGroups) {
    LineData kept, gone;
    kept.Set(0, 0, 0, 1, 0, 0);
    gone.Set(5, 5, 0, 6, 6, 0);
    gone.state = 2;
    Drawing.AddLine(kept);
    Drawing.AddLine(gone);
    Store.NewGroup();
    Group* second = Store.NewGroup();
    const int secondId = second->id;
    ASSERT_EQ(Store.GetCount(), 2);
    Document.SelectedLines = {1};
    Document.SelectedGroups = {0};

    Engine->DeleteSelection();

    ASSERT_EQ(Drawing.lines.GetCount(), 1);
    EXPECT_DOUBLE_EQ(Drawing.lines.Item(0).v2->x, 1.0);
    // The purge took the deleted line's vertices with it.
    EXPECT_EQ(Drawing.iv.GetCount(), 2);
    ASSERT_EQ(Store.GetCount(), 1);
    EXPECT_EQ(Store.Item(0)->id, secondId);
    EXPECT_TRUE(Document.SelectedLines.empty());
    EXPECT_TRUE(Document.SelectedGroups.empty());
    EXPECT_EQ(Events.CountMenu(ID_RELOAD_GROUP_ROWS), 1);
    EXPECT_EQ(Events.CountMenu(ID_SHOW_PROPERTIES), 1);
}

TEST_F(EngineTest, DeleteSelectionWithoutGroupsLeavesTheGroupRowsAlone) {
    LineData gone;
    gone.Set(0, 0, 0, 1, 0, 0);
    gone.state = 2;
    Drawing.AddLine(gone);
    Store.NewGroup();
    Document.SelectedLines = {0};

    Engine->DeleteSelection();

    EXPECT_EQ(Drawing.lines.GetCount(), 0);
    EXPECT_EQ(Store.GetCount(), 1);
    EXPECT_EQ(Events.CountMenu(ID_RELOAD_GROUP_ROWS), 0);
    EXPECT_EQ(Events.CountMenu(ID_SHOW_PROPERTIES), 1);
}
