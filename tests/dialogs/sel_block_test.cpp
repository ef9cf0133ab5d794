// The selection-block dialog as the pages make it: all four slots, their names and the buttons
// inside the client area without overlap, with short or long block names, after a slot turns to a
// longer name, and after the user tries to make the dialog smaller.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include <vector>

#include "dialogs/sel_block.h"
#include "modal_answer.h"
#include "model/group.h"
#include "pump_until.h"

namespace {

class SelBlockTest : public ::testing::Test {
protected:
    void SetUp() override {
        wxTheApp->ProcessIdle();
        Parent = new wxFrame(nullptr, wxID_ANY, "block dialog test");
        Parent->Show();
    }
    void TearDown() override {
        Parent->Destroy();
        wxTheApp->ProcessIdle();
    }

    static void Settle(wxWindow* window) {
        PumpUntil([&] { return window->IsShownOnScreen(); });
        wxYield();
    }

    // Every slot's label and spin control and both buttons lie inside the client area, apart, and
    // the spin controls are at least as large as they ask to be.
    static void ExpectAllShown(SelBlock& dialog) {
        const wxRect client(dialog.GetClientSize());
        std::vector<wxWindow*> controls{dialog.FindWindow(wxID_OK), dialog.FindWindow(wxID_CANCEL)};
        for (int slot = 0; slot < 4; ++slot) {
            controls.push_back(dialog.GetLabel(slot));
            controls.push_back(dialog.GetSpin(slot));
            const wxSpinCtrl* spin = dialog.GetSpin(slot);
            EXPECT_GE(spin->GetSize().y, spin->GetBestSize().y) << "slot " << slot;
            EXPECT_GE(spin->GetSize().x, spin->GetBestSize().x) << "slot " << slot;
            EXPECT_GE(dialog.GetLabel(slot)->GetSize().x, dialog.GetLabel(slot)->GetBestSize().x) << "slot " << slot;
        }
        for (size_t i = 0; i < controls.size(); ++i) {
            ASSERT_NE(controls[i], nullptr);
            const wxRect r = controls[i]->GetRect();
            EXPECT_TRUE(client.Contains(r)) << "control " << i << " at " << r.y << ", client height " << client.height;
            for (size_t j = i + 1; j < controls.size(); ++j)
                EXPECT_FALSE(r.Intersects(controls[j]->GetRect())) << "controls " << i << " and " << j;
        }
    }

    wxFrame* Parent = nullptr;
};

TEST_F(SelBlockTest, FourSlotsAndButtonsAreShownWhateverTheNames) {
    // Made as the pages make it: owned by its parent, with the default style.
    auto* dialog = new SelBlock(Parent, wxID_ANY, "Selection Block ID's");
    Group group;
    group.SetBlockName(2, "doors");
    group.SetBlockName(9, "the long name of a block of window frames on the second floor");
    EXPECT_TRUE(dialog->HasFlag(wxRESIZE_BORDER));

    for (const std::vector<uint8_t>& ids : {std::vector<uint8_t>{0, 0, 0, 0}, std::vector<uint8_t>{2, 9, 0, 3}}) {
        dialog->SetIds(&group, ids.data());
        const auto answered = AnswerWhenModal(dialog, [&] {
            Settle(dialog);
            ExpectAllShown(*dialog);
            dialog->SetSize(60, 40);
            wxYield();
            ExpectAllShown(*dialog);

            // Turning a slot to the long name makes room for it.
            wxSpinCtrl* spin = dialog->GetSpin(3);
            spin->SetValue(9);
            wxSpinEvent turned(wxEVT_SPINCTRL, spin->GetId());
            turned.SetEventObject(spin);
            spin->GetEventHandler()->ProcessEvent(turned);
            EXPECT_EQ(dialog->GetLabel(3)->GetLabel(), group.BlockName(9));
            wxYield();
            ExpectAllShown(*dialog);
            dialog->EndModal(wxID_CANCEL);
        });
        EXPECT_EQ(dialog->ShowModal(), wxID_CANCEL);
        EXPECT_TRUE(*answered);
    }
}

}  // namespace
