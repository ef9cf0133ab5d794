// The print-scale dialog driven for real: shown modally over a plain frame, its fields and
// buttons worked from inside its own modal loop, and what it wrote read back.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <functional>
#include <string>
#include <vector>

#include "dialogs/sel_print_scale.h"
#include "modal_answer.h"

namespace {

// Each test gets a new parent frame and dialog; the dialog is handed the address of PageCount and
// of the Texts array, so these fixture members are what it reads from and what an OK writes back
// into.
class SelPrintScaleTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Windows that earlier tests destroyed are only deleted at idle time, so idling first
        // keeps their events out of this test's modal loops.
        wxTheApp->ProcessIdle();
        Parent = new wxFrame(nullptr, wxID_ANY, "print scale test");
        // The page count and the three strings here are the values the tests below expect the
        // dialog to start from.
        Dialog = new SelPrintScale(Parent, wxID_ANY, "Print scale", &PageCount, Texts);
    }

    void TearDown() override {
        Parent->Destroy();
        // Idling after Destroy carries out the deferred deletion of the frame before the next test
        // starts.
        wxTheApp->ProcessIdle();
    }

    // Shows the dialog; once its loop runs, work() changes it and the window with the given id
    // gets a click (or, for wxID_NONE, the dialog is closed from its title bar).
    int ShowAndEnd(int id, const std::function<void()>& work = [] {}) {
        // The answer runs once the dialog's modal loop is running; answered is checked after
        // ShowModal returns, so a dialog that never went modal fails the test instead of hanging
        // unseen.
        const auto answered = AnswerWhenModal(Dialog, [&] {
            work();
            // wxID_NONE names no button here; it stands for leaving through the title bar.
            if (id == wxID_NONE) {
                Dialog->Close();
                return;
            }
            // A button event with the real button as its object, sent through the dialog's own
            // handler, is handled as a click on that button.
            wxCommandEvent click(wxEVT_BUTTON, id);
            click.SetEventObject(Dialog->FindWindow(id));
            Dialog->GetEventHandler()->ProcessEvent(click);
        });
        // ShowModal blocks until the answer ends the dialog and returns its result code.
        const int result = Dialog->ShowModal();
        EXPECT_TRUE(*answered);
        return result;
    }

    // Only static texts and buttons give labels, in the order GetChildren lists them; the fields,
    // choice and spin control are skipped.
    std::vector<std::string> Labels() const {
        std::vector<std::string> labels;
        for (wxWindow* child : Dialog->GetChildren())
            if (auto* text = dynamic_cast<wxStaticText*>(child)) labels.push_back(text->GetLabel().ToStdString());
            else if (auto* button = dynamic_cast<wxButton*>(child))
                labels.push_back(button->GetLabel().ToStdString());
        return labels;
    }

    wxFrame* Parent = nullptr;
    SelPrintScale* Dialog = nullptr;
    int PageCount = 3;
    wxString Texts[3] = {"1.000000", "0.046512", "1.000000"};
};

// At construction every field shows "1" rather than the caller's strings; the strings appear only
// once the dialog is shown, as the next test checks. The page spin, by contrast, already holds
// PageCount.
TEST_F(SelPrintScaleTest, BuiltHiddenWithItsControls) {
    EXPECT_FALSE(Dialog->IsShown());
    EXPECT_EQ(Dialog->GetTitle(), "Print scale");
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Paper Units", "Drawing Units", "Scale Factor", "Pick Window",
                                                  "OK", "Cancel", "Number of pages"}));
    EXPECT_EQ(Dialog->FindWindow(SelPrintScale::ID_PICK_WINDOW)->GetLabel(), "Pick Window");
    for (wxTextCtrl* field : {Dialog->GetPaperField(), Dialog->GetDrawingField(), Dialog->GetScaleFactorField()})
        EXPECT_EQ(field->GetValue(), "1");
    wxChoice* unit = Dialog->GetUnitChoice();
    ASSERT_EQ(unit->GetCount(), 2u);
    EXPECT_EQ(unit->GetString(0), "mm");
    EXPECT_EQ(unit->GetString(1), "in");
    EXPECT_EQ(unit->GetSelection(), 0);
    EXPECT_EQ(Dialog->UnitIndex, 0);
    wxSpinCtrl* pages = Dialog->GetPagesSpin();
    EXPECT_EQ(pages->GetValue(), 3) << "the page count at construction";
    EXPECT_EQ(pages->GetMin(), 1);
    EXPECT_EQ(pages->GetMax(), 100);
}

// Result codes: OK 1, Cancel 0, Pick Window 2, title-bar close 0. Every case edits all five
// controls, and only OK may copy them back.
TEST_F(SelPrintScaleTest, EachButtonEndsWithItsResultAndOnlyOkWrites) {
    const struct {
        const char* what;
        int id;
        int result;
        bool writes;
    } cases[] = {
        {"OK", wxID_OK, 1, true},
        {"Cancel", wxID_CANCEL, 0, false},
        {"Pick Window", SelPrintScale::ID_PICK_WINDOW, 2, false},
        {"title-bar close", wxID_NONE, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The dialog is reused, and the OK case leaves the choice on "in" and the spin on 9, so
        // the caller's state is reset and Refill brings the controls back to it before each case.
        PageCount = 3;
        Dialog->UnitIndex = 0;
        Dialog->Refill();
        Texts[0] = "1.000000";
        Texts[1] = "0.046512";
        Texts[2] = "1.000000";
        wxString shownPaper;
        const int result = ShowAndEnd(c.id, [&] {
            shownPaper = Dialog->GetPaperField()->GetValue();
            Dialog->GetPaperField()->SetValue("25.4");
            Dialog->GetDrawingField()->SetValue("2");
            Dialog->GetScaleFactorField()->SetValue("0.5");
            Dialog->GetUnitChoice()->SetSelection(1);
            Dialog->GetPagesSpin()->SetValue(9);
        });
        EXPECT_EQ(result, c.result);
        // The paper field is read before the edits, so this is what showing the dialog put there.
        EXPECT_EQ(shownPaper, "1.000000") << "the fields show the caller's strings";
        if (c.writes) {
            EXPECT_EQ(Texts[0], "25.4");
            EXPECT_EQ(Texts[1], "2");
            EXPECT_EQ(Texts[2], "0.5");
            EXPECT_EQ(Dialog->UnitIndex, 1);
            EXPECT_EQ(PageCount, 9);
        } else {
            EXPECT_EQ(Texts[0], "1.000000");
            EXPECT_EQ(Texts[1], "0.046512");
            EXPECT_EQ(Texts[2], "1.000000");
            EXPECT_EQ(Dialog->UnitIndex, 0);
            EXPECT_EQ(PageCount, 3);
        }
    }
}

// Refill has to show the current UnitIndex and PageCount even when a cancelled edit left the
// controls at "in" and 9.
TEST_F(SelPrintScaleTest, RefillShowsTheUnitAndPagesAsTheyAreNow) {
    // Left showing "in" and 9 pages by a cancelled edit.
    ShowAndEnd(wxID_CANCEL, [&] {
        Dialog->GetUnitChoice()->SetSelection(1);
        Dialog->GetPagesSpin()->SetValue(9);
    });
    const struct {
        int unitIndex, pages;
    } cases[] = {{0, 1}, {1, 6}, {0, 100}};
    for (const auto& c : cases) {
        Dialog->UnitIndex = c.unitIndex;
        PageCount = c.pages;
        Dialog->Refill();
        int unit = -1, pages = -1;
        // OK with nothing changed must write back exactly what Refill showed.
        ShowAndEnd(wxID_OK, [&] {
            unit = Dialog->GetUnitChoice()->GetSelection();
            pages = Dialog->GetPagesSpin()->GetValue();
        });
        EXPECT_EQ(unit, c.unitIndex);
        EXPECT_EQ(pages, c.pages);
        EXPECT_EQ(Dialog->UnitIndex, c.unitIndex);
        EXPECT_EQ(PageCount, c.pages);
    }
}

}  // namespace
