// The text entry dialog shown for real and answered from inside its modal loop: what comes back
// in the caller's string for each way of typing and leaving it.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

#include "dialogs/text_diag.h"
#include "modal_answer.h"

namespace {

// The three ways a test leaves the dialog: the two buttons and the title-bar close.
enum class Leave { Ok, Cancel, Close };

class TextDiagTest : public ::testing::Test {
protected:
    void SetUp() override {
        wxTheApp->ProcessIdle();
        Parent = new wxFrame(nullptr, wxID_ANY, "text dialog test");
    }
    void TearDown() override {
        Parent->Destroy();
        wxTheApp->ProcessIdle();
    }

    // Shows a dialog over the string, types into it once it is modal and leaves it.
    int Run(wxString& text, const wxString& typed, Leave leave, wxString* shown = nullptr) {
        // The dialog is given the caller's string; only an OK writes the typed text back into it.
        auto* dialog = new TextDiag(Parent, -1, "Text", &text);
        const auto answered = AnswerWhenModal(dialog, [&] {
            wxTextCtrl* input = dialog->GetInput();
            // The input is read before typing, so shown is what the dialog loaded from the string.
            if (shown) *shown = input->GetValue();
            input->SetValue(typed);
            if (leave == Leave::Close) {
                dialog->Close();
                return;
            }
            // The event carries the button with that id as its object, as a real click would.
            wxCommandEvent click(wxEVT_BUTTON, leave == Leave::Ok ? wxID_OK : wxID_CANCEL);
            click.SetEventObject(dialog->FindWindow(click.GetId()));
            dialog->GetEventHandler()->ProcessEvent(click);
        });
        const int result = dialog->ShowModal();
        EXPECT_TRUE(*answered);
        // The dialog was created with new, and ShowModal returning does not delete it.
        dialog->Destroy();
        return result;
    }

    wxFrame* Parent = nullptr;
};

}  // namespace

// Each typed line break is stored as a backslash followed by n. A backslash and n that the user
// types pass unchanged, so they read the same as a stored break.
TEST_F(TextDiagTest, LineBreaksComeBackAsBackslashN) {
    struct Case {
        const char* typed;
        const char* stored;
    };
    const Case cases[] = {
        {"ab\ncd", "ab\\ncd"},
        {"", ""},
        {"a\\nb", "a\\nb"},  // typed by the user: passes as it is
        {"end\n", "end\\n"},
        {"x\n\ny", "x\\n\\ny"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Starting from "old" shows that OK replaces the string even when the typed text is empty.
        wxString text = "old";
        EXPECT_EQ(Run(text, c.typed, Leave::Ok), 1);
        EXPECT_EQ(text, c.stored);
    }
}

TEST_F(TextDiagTest, CancelAndCloseLeaveTheStringAsItWas) {
    for (Leave leave : {Leave::Cancel, Leave::Close}) {
        wxString text = "before";
        wxString shown;
        // Multi-line text is typed before leaving, yet both ways return 0 and keep the string.
        EXPECT_EQ(Run(text, "typed\nlines", leave, &shown), 0);
        EXPECT_EQ(shown, "before");
        EXPECT_EQ(text, "before");
    }
}

TEST_F(TextDiagTest, LayoutAndStyle) {
    wxString text;
    auto* dialog = new TextDiag(Parent, -1, "Text", &text);
    EXPECT_EQ(dialog->GetTitle(), "Text");
    // "dialog" is the name a wxDialog has when none is given.
    EXPECT_EQ(dialog->GetName(), "dialog");
    EXPECT_TRUE(dialog->HasFlag(wxRESIZE_BORDER));
    EXPECT_TRUE(dialog->HasFlag(wxSTAY_ON_TOP));
    wxTextCtrl* input = dialog->GetInput();
    EXPECT_TRUE(input->IsMultiLine());
    EXPECT_TRUE(input->HasFlag(wxHSCROLL));
    EXPECT_GE(input->GetSize().GetWidth(), 200);
    EXPECT_GE(input->GetSize().GetHeight(), 100);
    EXPECT_NE(dialog->FindWindow(wxID_OK), nullptr);
    EXPECT_NE(dialog->FindWindow(wxID_CANCEL), nullptr);
    dialog->Destroy();
}
