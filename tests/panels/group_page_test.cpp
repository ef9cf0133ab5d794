// The group page in the real frame: id, opacity, draw flags, position and rotation.
#include "page_fixture.h"

#include <wx/checkbox.h>
#include <wx/spinctrl.h>

#include "model/group_store.h"
#include "panels/gr_panel.h"

namespace {

class GroupPageTest : public PageTest {
protected:
    GrPanel* Page() { return Frame->GetGroupPage(); }
    GroupStore& Store() { return *Doc().Store; }
    // Two plain groups A (opacity 0.333) and B (0.8); their store positions.
    void TwoGroups() {
        Group* a = Store().NewGroup();
        Group* b = Store().NewGroup();
        a->alpha = 0.333f;
        b->alpha = 0.8f;
        // Store positions, which Gr and Select take. They are not group ids.
        A = a->index;
        B = b->index;
    }
    void Select(const IndexArray& groups) {
        Doc().SelectedGroups = groups;
        SendMenu(ID_SHOW_PROPERTIES);
    }
    Group& Gr(int pos) { return *Store().Item(pos); }
    int A = -1, B = -1;
};

TEST_F(GroupPageTest, UnchangedApplyKeepsEveryGroupAsItWas) {
    TwoGroups();
    // An id of 0 lies below the spin's range, so the spin cannot show it as it is.
    Store().SetGroupId(Gr(A), 0);  // below the spin's range, as a file may give it
    Select({A, B});
    // 0.333 is shown as 33 percent. Applying untouched fields must keep the exact 0.333 and 0.8
    // and the id 0, and must make no undo level.
    EXPECT_EQ(Page()->GetOpacitySpin()->GetValue(), 33);
    Apply(Page());
    EXPECT_EQ(Gr(A).alpha, 0.333f);
    EXPECT_EQ(Gr(B).alpha, 0.8f);
    EXPECT_EQ(Gr(A).id, 0);
    EXPECT_EQ(UndoIndex(), 0);
}

TEST_F(GroupPageTest, OpacityGoesToEveryGroupAndShowsAgain) {
    TwoGroups();
    Select({A, B});
    Page()->GetOpacitySpin()->SetValue(29);
    Apply(Page());
    // The spin's 29 becomes 0.29 on each selected group.
    EXPECT_EQ(Gr(A).alpha, 0.29f);
    EXPECT_EQ(Gr(B).alpha, 0.29f);
    SendMenu(ID_SHOW_PROPERTIES);
    EXPECT_EQ(Page()->GetOpacitySpin()->GetValue(), 29);
    EXPECT_EQ(UndoIndex(), 1);
}

TEST_F(GroupPageTest, IdInUseIsRefusedAndTheOtherFieldsApplied) {
    TwoGroups();
    Select({A});
    const int own = Gr(A).id;
    // B's id is already in use. The refusal message is shown, and the spin is put back to A's own
    // id.
    Page()->GetIdSpin()->SetValue(Gr(B).id);
    Page()->GetBox(3)->SetValue("90");
    wxString shown;
    wxTEST_DIALOG(Apply(Page()), ExpectMessage(wxID_OK, &shown));
    EXPECT_EQ(shown, "ID already exits");
    EXPECT_EQ(Gr(A).id, own);
    EXPECT_EQ(Page()->GetIdSpin()->GetValue(), own);
    // The rotation box takes degrees, so 90 is stored as pi / 2 radians.
    EXPECT_DOUBLE_EQ(Gr(A).rotation[0], 3.141592653589793 / 2);

    // A free id goes to the first group only.
    Select({A, B});
    const int free = Store().NextFreeId(1);
    const int bId = Gr(B).id;
    Page()->GetIdSpin()->SetValue(free);
    Apply(Page());
    EXPECT_EQ(Gr(A).id, free);
    EXPECT_EQ(Gr(B).id, bId);
}

TEST_F(GroupPageTest, PositionAndFlagsChangeOnlyWhatWasEdited) {
    TwoGroups();
    // Typed positions are taken relative to this origin offset.
    Doc().OriginOffset[0] = 1, Doc().OriginOffset[1] = 2, Doc().OriginOffset[2] = 3;
    Gr(A).position[0] = 4, Gr(A).position[1] = 5;
    Gr(B).drawFlags = 2 | 8;
    Select({A, B});
    Page()->GetBox(2)->SetValue("5");
    Page()->GetFlagBox(1)->SetValue(false);
    Apply(Page());
    // Z typed as 5 less the offset's 3 gives 2 on both groups. X and Y were not edited and stay as
    // they were.
    EXPECT_EQ(Gr(A).position[2], 2);
    EXPECT_EQ(Gr(B).position[2], 2);
    EXPECT_EQ(Gr(A).position[0], 4);
    EXPECT_EQ(Gr(A).position[1], 5);
    // Unchecking flag box 1 clears bit 2 only: A goes from 15 to 13, and B from 2 | 8 to 8.
    EXPECT_EQ(Gr(A).drawFlags, 15 & ~2);
    EXPECT_EQ(Gr(B).drawFlags, 8);
}

}  // namespace
