// The group, group-edit, link and unlink commands: where the elements go, the camera that cannot
// take them, the origin offset kept across group edit, and the trees links build.
#include "command_fixture.h"
#include "model/camera.h"

TEST_F(CommandTest, GroupMovesTheSelectionIntoANewOrTheSelectedGroup) {
    // Both lines leave the drawing for a new group with id 300, and the group rows are reloaded
    // once.
    AddLine(0, 0, 0, 1, 0, 0);
    AddLine(1, 0, 0, 1, 1, 0);
    SelectAllLines();
    Type("g");
    ASSERT_EQ(Store.GetCount(), 1);
    EXPECT_EQ(Store.Item(0)->id, 300);
    EXPECT_EQ(Store.Item(0)->lines.GetCount(), 2);
    EXPECT_EQ(Drawing.lines.GetCount(), 0);
    EXPECT_EQ(Events.CountMenu(ID_RELOAD_GROUP_ROWS), 1);
    EXPECT_FALSE(Engine->IsRunning());

    // Into the selected group; a second selected group is named and left alone.
    Store.NewGroup();
    // The line added now joins the two already in group 0, which ends up holding three, and the
    // new group 1 stays empty.
    AddLine(5, 5, 0, 6, 6, 0);
    SelectAllLines();
    Document.SelectedGroups = {0, 1};
    Type("group");
    EXPECT_TRUE(HasHistory("Can't join two or more groups, taking only the first selected"));
    ASSERT_EQ(Store.GetCount(), 2);
    EXPECT_EQ(Store.Item(0)->lines.GetCount(), 3);
    EXPECT_EQ(Store.Item(1)->lines.GetCount(), 0);
    EXPECT_EQ(Drawing.lines.GetCount(), 0);
}

TEST_F(CommandTest, GroupRefusesACameraAndWaitsForElements) {
    // Taking a camera as the target refuses the command: the line stays in the drawing and no
    // group is made.
    Store.NewCamera();
    AddLine(0, 0, 0, 1, 0, 0);
    SelectAllLines();
    Document.SelectedGroups = {0};
    Type("g");
    EXPECT_EQ(Events.LastHistory(), "Can't edit a camera");
    EXPECT_EQ(Drawing.lines.GetCount(), 1);
    EXPECT_EQ(Store.Item(0)->lines.GetCount(), 0);
    EXPECT_EQ(Store.GetCount(), 1);

    Document.SelectedLines.clear();
    Document.SelectedGroups.clear();
    Type("g");
    EXPECT_EQ(Events.Prompt(), "Select objects:");
    Type("");
    EXPECT_TRUE(Engine->IsRunning());
    SelectLines({0});
    Type("");
    EXPECT_EQ(Store.GetCount(), 2);
    EXPECT_EQ(Drawing.lines.GetCount(), 0);
}

TEST_F(CommandTest, OriginOffsetInsideGroupEditIsHandedBackOnLeaving) {
    // Entering group edit makes the group the current drawing and shows the origin offset as 0.
    Group* g = Store.NewGroup();
    LineData d;
    d.Set(1, 1, 0, 2, 1, 0);
    g->AddLine(d);
    Document.OriginOffset[0] = 1, Document.OriginOffset[1] = 2, Document.OriginOffset[2] = 3;
    Document.SelectedGroups = {0};
    Type("gedit");
    EXPECT_EQ(Document.GroupEditFlag, 1);
    EXPECT_EQ(Document.CurrentGroup, g);
    EXPECT_EQ(Engine->CurrentDrawing(), g);
    EXPECT_EQ(Document.OriginOffset[0], 0);
    // An offset of 5 inside the edit takes 5 from the line's x, so 1 becomes -4.
    TypeAll({"oriset", "5,0,0"});
    EXPECT_DOUBLE_EQ(g->lines.Item(0).v1->x, -4);
    // Leaving the edit adds that 5 back, so the line ends at 1 and 2 again and the offset held
    // before the edit, (1,2,3), returns.
    Type("gedit");
    EXPECT_EQ(Document.GroupEditFlag, 0);
    EXPECT_EQ(Events.CountMenu(ID_GROUP_EDIT_OFF), 1);
    EXPECT_DOUBLE_EQ(g->lines.Item(0).v1->x, 1);
    EXPECT_DOUBLE_EQ(g->lines.Item(0).v2->x, 2);
    EXPECT_EQ(Document.OriginOffset[0], 1);
    EXPECT_EQ(Document.OriginOffset[1], 2);
    EXPECT_EQ(Document.OriginOffset[2], 3);
}

TEST_F(CommandTest, GroupEditPicksAGroupButNotACamera) {
    // With a group and a camera selected, group edit drops the selection and asks for one group.
    Store.NewGroup();
    Store.NewCamera();
    Document.SelectedGroups = {0, 1};
    Type("gedit");
    EXPECT_EQ(Events.Prompt(), "Select group:");
    EXPECT_TRUE(Document.SelectedGroups.empty());
    Pick(4, 0, 0);  // a click that deselected names no group
    EXPECT_TRUE(Engine->IsRunning());
    // Picking the camera is refused and group edit is not entered.
    PickGroup(1);
    EXPECT_EQ(Events.LastHistory(), "Can't edit a camera");
    EXPECT_EQ(Document.GroupEditFlag, 0);

    // After Pick(1, 0) the second-last history line reports that no group is selected, and the
    // command ends.
    Document.SelectedGroups.clear();
    Type("gedit");
    Pick(1, 0);
    EXPECT_EQ(Events.History().end()[-2], "No group selected");
    EXPECT_FALSE(Engine->IsRunning());
}

TEST_F(CommandTest, LinkBuildsTreesAndRefusesLoops) {
    // Selecting a and b and then picking p puts both under p as siblings, with a first. The
    // selection becomes p, so the next pick puts p under q, which makes q the grandparent of a.
    for (int i = 0; i < 5; ++i) Store.NewGroup();
    Group *a = Store.Item(0), *b = Store.Item(1), *p = Store.Item(2), *q = Store.Item(3), *c = Store.Item(4);
    Document.SelectedGroups = {0, 1};
    Type("link");
    EXPECT_EQ(Events.Prompt(), "Select Group to Link (parent):");
    EXPECT_EQ(Document.InputMode, 7);
    PickGroup(2);
    EXPECT_EQ(a->parent, p);
    EXPECT_EQ(b->parent, p);
    EXPECT_EQ(p->firstChild, a);
    EXPECT_EQ(a->next, b);
    EXPECT_EQ(Document.SelectedGroups, IndexArray{2});
    PickGroup(3);
    EXPECT_EQ(p->parent, q);
    EXPECT_TRUE(Engine->IsRunning());
    Esc();

    // Q under its own grandchild A.
    Document.SelectedGroups = {3};
    // q is an ancestor of a, so linking q below a is refused with a count of 1 and q stays a root.
    Type("link");
    PickGroup(0);
    EXPECT_EQ(Events.LastHistory(), "1 group(s) not added because is loop link");
    EXPECT_EQ(q->parent, nullptr);
    Esc();

    // A deselecting click names no parent.
    Document.SelectedGroups = {0, 1, 4};
    Type("link");
    // Group 1 is among the selected ones, so picking it deselects it. As a result c stays a root
    // and a keeps its parent.
    PickGroup(1);
    EXPECT_EQ(c->parent, nullptr);
    EXPECT_EQ(a->parent, p);
    Esc();

    // Unlinking a root changes nothing; a child becomes the last root.
    Document.SelectedGroups = {3};
    // q has no parent, so it stays the first root and the command ends at once. Once unlinked, b
    // is placed after the other roots.
    Type("unlink");
    EXPECT_EQ(Store.FirstRoot(), q);
    EXPECT_FALSE(Engine->IsRunning());
    Document.SelectedGroups = {1};
    Type("unlink");
    EXPECT_EQ(b->parent, nullptr);
    EXPECT_EQ(Store.LastRoot(), b);
}

// A link ended with Esc before it linked anything leaves no level; one that linked keeps its own,
// and the selection made along the way stays.
TEST_F(CommandTest, LinkLeavesALevelOnlyWhenItLinked) {
    // Esc before any link leaves no level counted or current and keeps the selection. After one
    // link and Esc there is one level, and undo takes away both the link and the level.
    for (int i = 0; i < 2; ++i) Store.NewGroup();
    Document.SelectedGroups = {0};
    Type("link");
    Esc();
    EXPECT_FALSE(Engine->IsRunning());
    EXPECT_EQ(Engine->GetUndoCount(), 0);
    EXPECT_EQ(Engine->GetUndoIndex(), 0);
    EXPECT_EQ(Document.SelectedGroups, IndexArray{0});
    Type("link");
    PickGroup(1);
    Esc();
    EXPECT_EQ(Store.Item(0)->parent, Store.Item(1));
    EXPECT_EQ(Engine->GetUndoCount(), 1);
    Type("u");
    EXPECT_EQ(Store.Item(0)->parent, nullptr);
    EXPECT_EQ(Engine->GetUndoCount(), 0);
}

TEST_F(CommandTest, LinkAndUnlinkAreRefusedInGroupEdit) {
    // Once group edit is on, neither word starts a command.
    Store.NewGroup();
    Document.SelectedGroups = {0};
    Type("gedit");
    for (const char* word : {"link", "unlink"}) {
        Type(word);
        EXPECT_EQ(Events.LastHistory(), "This command is not available in Group Edit Mode");
        EXPECT_FALSE(Engine->IsRunning());
    }
}
