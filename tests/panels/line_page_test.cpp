// The line page in the real frame: fill, Apply of each field to every selected line, the
// block-id rule, undo levels and Cancel.
#include "page_fixture.h"

#include <wx/aui/auibook.h>
#include <wx/spinctrl.h>

#include "dialogs/sel_block.h"
#include "panels/line_panel.h"

namespace {

class LinePageTest : public PageTest {
protected:
    // L0 (0,0,0)-(1,0,0) and L1 (5,1,2)-(6,1,2) selected, L2 sharing L0's end 1 not.
    void ThreeLines() {
        // With an X offset of 10 every X box shows the stored value plus 10, and a typed X is
        // stored less 10: stored 0 shows "10.000000" and typed "12" becomes 2.
        Doc().OriginOffset[0] = 10;
        LineData a, b, c;
        a.Set(0, 0, 0, 1, 0, 0);
        b.Set(5, 1, 2, 6, 1, 2);
        // L2 starts at (0,0,0) like L0, so the two share that end; a change to L0 has to leave
        // L2's end where it is.
        c.Set(0, 0, 0, 0, 3, 0);
        G().AddLine(a);
        G().AddLine(b);
        G().AddLine(c);
        // Only L0 and L1 are selected, and the page fills from L0, the first of them.
        SelectLines({0, 1});
    }
    LinePanel* Page() { return Frame->GetLinePage(); }
    const Line& L(int i) { return G().lines.Item(i); }
    void Set(int box, const wxString& text) { Page()->GetBox(box)->SetValue(text); }
};

TEST_F(LinePageTest, FillShowsTheFirstLineWithTheOffset) {
    ThreeLines();
    EXPECT_EQ(Frame->GetNotebook()->GetPage(1), Page());
    // Box 0 holds the snap integer, boxes 1 to 3 end 1 and boxes 4 to 6 end 2; end 2's X shows
    // stored 1 plus the offset 10.
    EXPECT_EQ(Page()->GetBox(0)->GetValue(), "0");
    EXPECT_EQ(Page()->GetBox(1)->GetValue(), "10.000000");
    EXPECT_EQ(Page()->GetBox(4)->GetValue(), "11.000000");
    EXPECT_EQ(Page()->GetColourButton(1)->GetBackgroundColour(), wxColour(255, 255, 255));
}

TEST_F(LinePageTest, ChangedCoordinateMovesOnlyThatCoordinateOfEverySelectedLine) {
    ThreeLines();
    // Only end 1's X differs from what the page was filled with, so only that coordinate is
    // written, and to both selected lines.
    Set(1, "12");
    Apply(Page());
    EXPECT_EQ(L(0).v1->x, 2);
    EXPECT_EQ(L(0).v1->y, 0);
    EXPECT_EQ(L(1).v1->x, 2);
    EXPECT_EQ(L(1).v1->y, 1);
    EXPECT_EQ(L(1).v1->z, 2);
    EXPECT_EQ(L(1).v2->x, 6) << "end 2 untouched";
    // The moved end gets its own vertex record rather than a change to the shared one, so L2 still
    // starts at the origin.
    EXPECT_EQ(L(2).v1->x, 0) << "the unselected line keeps the shared vertex";
    EXPECT_EQ(L(2).v1->y, 0);
    // Five ends in use: (2,0,0), (2,1,2), (1,0,0), (6,1,2), (0,0,0) and L2's (0,3,0).
    EXPECT_EQ(G().iv.GetCount(), 6) << "no orphan vertex";
    // One Apply gives one undo level, and afterwards focus goes back to the command line box.
    EXPECT_EQ(UndoIndex(), 1);
    EXPECT_EQ(wxWindow::FindFocus(), Frame->GetHistoryPanel()->GetEditCmd());
}

TEST_F(LinePageTest, TextsThatAreNoNumberAreReportedAndNotTaken) {
    ThreeLines();
    // "1.2.3" does not parse, "inf" is not finite and "1e999" overflows a double; each is refused
    // and neither line changes.
    for (const char* bad : {"1.2.3", "inf", "1e999"}) {
        Set(2, bad);
        Apply(Page());
        EXPECT_EQ(L(0).v1->y, 0) << bad;
        EXPECT_EQ(L(1).v1->y, 1) << bad;
        EXPECT_EQ(Page()->GetBox(2)->GetValue(), bad);
        // Each refused text leaves exactly one history line naming the field and the text, and the
        // box keeps what was typed.
        EXPECT_EQ(HistoryLinesWith(wxString("Y: ") + bad + " Error"), 1) << bad;
    }
    // Y goes back to a valid value so the next Apply fails on the snap box alone.
    Set(2, "0.000000");
    // 4294967297 is 2^32 + 1, past the range of a 32-bit integer, and the stored snap stays 0.
    Set(0, "4294967297");
    Apply(Page());
    EXPECT_EQ(G().lineAttrs[0].snap, 0);
    EXPECT_EQ(HistoryLinesWith("Snap: 4294967297 Error"), 1);
    EXPECT_EQ(UndoIndex(), 0);
}

TEST_F(LinePageTest, SnapFlagFollowsTheTypedInteger) {
    ThreeLines();
    Set(0, "1");
    Apply(Page());
    EXPECT_EQ(G().lineAttrs[0].snap, 1);
    EXPECT_EQ(G().lineAttrs[1].snap, 1);
    // Both selected lines join the snap list and L2 does not; typing 0 later takes both out again.
    EXPECT_EQ(G().snapLines.GetCount(), 2);
    // The page is filled again from the model so that the next edit is compared with the snap
    // value now stored.
    SendMenu(ID_SHOW_PROPERTIES);
    Set(0, "0");
    Apply(Page());
    EXPECT_EQ(G().lineAttrs[0].snap, 0);
    EXPECT_EQ(G().snapLines.GetCount(), 0);
}

TEST_F(LinePageTest, UnchangedApplyWritesNothing) {
    ThreeLines();
    const Vertex* before = L(0).v1;
    Apply(Page());
    // An Apply with every box as filled keeps the very same vertex record and adds no level, so
    // "u" has nothing to take back.
    EXPECT_EQ(L(0).v1, before);
    EXPECT_EQ(UndoIndex(), 0);
    Type("u");
    EXPECT_TRUE(Frame->GetHistoryPanel()->GetHistoryText().Contains("**Max Undo level reached**"));
}

TEST_F(LinePageTest, EndColourGoesToThatEndOfEverySelectedLineOnly) {
    ThreeLines();
    const Colour* white = L(0).c2;
    AnswerColour(Page(), wxColour(0, 0, 255));
    // Pressing the colour button only shows the answered colour on the button; the model changes
    // on Apply.
    Press(Page(), LinePanel::ID_COLOUR1);
    EXPECT_EQ(Page()->GetColourButton(1)->GetBackgroundColour(), wxColour(0, 0, 255));
    EXPECT_EQ(L(0).c1, white) << "nothing written before Apply";
    Apply(Page());
    for (int i : {0, 1}) {
        // The dialog's 0 to 255 channels are stored as 0 to 1 floats: blue 255 becomes 1.0 and red
        // 0 becomes 0.0.
        EXPECT_EQ(L(i).c1->b, 1.0f);
        EXPECT_EQ(L(i).c1->r, 0.0f);
        // End 2 keeps the white record it shared with end 1, and the unselected L2 keeps its white
        // end 1.
        EXPECT_EQ(L(i).c2, white);
    }
    EXPECT_EQ(L(2).c1, white);

    // The first line's own colour counts as no change, whatever the others have.
    SendMenu(ID_SHOW_PROPERTIES);
    AnswerColour(Page(), wxColour(255, 255, 255));
    G().lines.Item(1).c2 = G().AddColour(1.0f, 0.0f, 0.0f);
    // White answered over L0's white counts as no change, so Apply writes nothing to end 2 and L1
    // stays red, with green 0.
    Press(Page(), LinePanel::ID_COLOUR2);
    Apply(Page());
    EXPECT_EQ(L(1).c2->g, 0.0f);
}

TEST_F(LinePageTest, CancelRestoresTheFirstLineAndFocusesTheCommandLine) {
    ThreeLines();
    Set(1, "99");
    Set(6, "abc");
    // Cancel refills every box from L0, which drops both the typed 99 and the unapplied "abc".
    Press(Page(), Page()->GetCancelId());
    EXPECT_EQ(Page()->GetBox(1)->GetValue(), "10.000000");
    EXPECT_EQ(Page()->GetBox(6)->GetValue(), "0.000000");
    EXPECT_EQ(wxWindow::FindFocus(), Frame->GetHistoryPanel()->GetEditCmd());
}

// Block ids: page bytes set through the real dialog, applied by the block-id rule.
TEST_F(LinePageTest, BlockIdsFollowThePageWithoutDuplicates) {
    ThreeLines();
    SelBlock* dialog = nullptr;
    for (wxWindow* child : Page()->GetChildren())
        if (auto* d = dynamic_cast<SelBlock*>(child)) dialog = d;
    ASSERT_NE(dialog, nullptr);
    G().SetBlockName(3, "three");
    // setIds fills the dialog's four spins in order, zeros the rest and ends with OK; the answer
    // is queued before Press shows the dialog modally.
    auto setIds = [&](std::initializer_list<int> ids) {
        AnswerWhenModal(dialog, [&] {
            int slot = 0;
            for (int id : ids) dialog->GetSpin(slot++)->SetValue(id);
            for (; slot < 4; ++slot) dialog->GetSpin(slot)->SetValue(0);
            dialog->EndModal(wxID_OK);
        });
        Press(Page(), Page()->GetBlocksId());
    };

    uint8_t* a = G().lineAttrs[0].blockIds;
    uint8_t* b = G().lineAttrs[1].blockIds;
    a[0] = 3, a[1] = 5;
    b[0] = 5, b[1] = 7;
    SendMenu(ID_SHOW_PROPERTIES);
    // The page shows L0's 3 and 5 and the dialog turns them into 3 and 7, so 5 is removed and 7
    // added. L0 becomes 3,7. L1 had 5,7: 5 goes, 7 is already there and is not added twice, and
    // what is left moves to the front, giving 7,0,0,0.
    setIds({3, 7});
    Apply(Page());
    EXPECT_EQ(std::vector<int>(a, a + 4), (std::vector<int>{3, 7, 0, 0}));
    EXPECT_EQ(std::vector<int>(b, b + 4), (std::vector<int>{7, 0, 0, 0}));
    EXPECT_EQ(UndoIndex(), 1);

    // A full second line does not get the new id; one line says so.
    std::fill(a, a + 4, 0);
    a[0] = 1;
    b[0] = 1, b[1] = 2, b[2] = 4, b[3] = 6;
    SendMenu(ID_SHOW_PROPERTIES);
    // The page shows 1 and 9 is added: L0 gets 1,9, while L1 already holds four ids, keeps them
    // all and raises one history line.
    setIds({1, 9});
    Apply(Page());
    EXPECT_EQ(std::vector<int>(a, a + 4), (std::vector<int>{1, 9, 0, 0}));
    EXPECT_EQ(std::vector<int>(b, b + 4), (std::vector<int>{1, 2, 4, 6}));
    EXPECT_EQ(HistoryLinesWith("error--Line(s) already has 4 Ids(max value), Ignoring..."), 1);

    // Cancel in the dialog keeps the page's bytes.
    AnswerWhenModal(dialog, [&] {
        dialog->GetSpin(0)->SetValue(3);
        dialog->EndModal(wxID_CANCEL);
    });
    Press(Page(), Page()->GetBlocksId());
    EXPECT_EQ(Page()->GetBlockIds()[0], 1);
}

TEST_F(LinePageTest, PageEditsTakeTheirOwnUndoLevel) {
    ThreeLines();
    // A line drawn, then a page edit: "u" takes back only the edit.
    Type("line");
    // Two points and an empty line finish one new line, which takes the first undo level.
    Type("20,20");
    Type("30,20");
    Type("");
    ASSERT_EQ(G().lines.GetCount(), 4);
    SendMenu(ID_SHOW_PROPERTIES);
    Set(1, "12");
    Apply(Page());
    // The page edit takes level 2, so "u" undoes only the move and the drawn line stays.
    EXPECT_EQ(UndoIndex(), 2);
    Type("u");
    EXPECT_EQ(G().lines.GetCount(), 4);
    EXPECT_EQ(G().lines.Item(0).v1->x, 0);

    // While "line" waits, the page edit ends it first and takes a level of its own.
    Type("line");
    Type("40,40");
    SelectLines({0});
    Set(1, "13");
    Apply(Page());
    // Apply first ends the waiting command, which adds no line from a single point; the edit then
    // takes level 2 over the level 1 left after the earlier "u", and 13 less the offset gives 3.
    EXPECT_FALSE(Frame->GetEngine()->IsRunning());
    EXPECT_EQ(UndoIndex(), 2);
    EXPECT_EQ(G().lines.Item(0).v1->x, 3);
    Type("u");
    EXPECT_EQ(G().lines.Item(0).v1->x, 0);
    EXPECT_EQ(G().lines.GetCount(), 4);
}

}  // namespace
