// The box from the Draw menu and the text with its real dialog, driven through the real frame.
#include <wx/modalhook.h>
#include <wx/textctrl.h>

#include "dialogs/text_diag.h"
#include "document/frame_events.h"
#include "engine/cmd_engine.h"
#include "engine/history_panel.h"
#include "frame_fixture.h"
#include "modal_answer.h"
#include "model/font_file.h"
#include "model/group.h"
#include "model/group_store.h"
#include "panels/groupl.h"
#include "text_strokes.h"

namespace {

// Answers the next text dialog from inside its own modal loop: types, then presses OK.
class TextDiagAnswer : public wxModalDialogHook {
public:
    // Registers the hook on construction and unregisters it on destruction, so only dialogs shown
    // while this object lives pass through Enter.
    explicit TextDiagAnswer(const wxString& typed) : Typed(typed) { Register(); }
    ~TextDiagAnswer() override { Unregister(); }

    // Runs as a dialog is about to become modal. Any dialog that is not a TextDiag gets wxID_NONE
    // and runs untouched. For a TextDiag, the hook counts the showing and keeps its parent. It
    // hands the typing and the OK press to AnswerWhenModal. It still returns wxID_NONE, so the
    // dialog's own modal loop runs and its own OK handler ends it.
    int Enter(wxDialog* dialog) override {
        auto* text = dynamic_cast<TextDiag*>(dialog);
        if (!text) return wxID_NONE;
        ++Shown;
        Parent = text->GetParent();
        // The lambda copies Typed, so it does not depend on the hook's member later.
        Answered = AnswerWhenModal(text, [text, typed = Typed] {
            text->GetInput()->SetValue(typed);
            // OK is pressed as a button event with the dialog's OK button as its source, sent
            // through the dialog's handler as a real click would be.
            wxCommandEvent click(wxEVT_BUTTON, wxID_OK);
            click.SetEventObject(text->FindWindow(wxID_OK));
            text->GetEventHandler()->ProcessEvent(click);
        });
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}

    wxString Typed;
    int Shown = 0;
    wxWindow* Parent = nullptr;
    // Stays null until a TextDiag was shown; the test requires it set and true.
    std::shared_ptr<bool> Answered;
};

class CreateFrameTest : public FrameTest {
protected:
    // Each string is sent as one command-line entry, in order; an empty string is a blank entry.
    void Type(std::initializer_list<const char*> texts) {
        for (const char* t : texts) SendOwn(EVT_CMDLINE_TEXT, t);
    }
    Group& Drawing() { return *Frame->GetDocument().CurrentGroup; }
    int GroupRows() const { return Frame->GetGroupListPage()->GetGroupList()->GetItemCount(); }
};

}  // namespace

TEST_F(CreateFrameTest, DrawBoxFromTheMenuAddsAGroupRow) {
    MakeFrame();
    const int rows = GroupRows();
    // This menu id starts the box command, as the prompt checked next shows.
    SendMenu(133);
    EXPECT_EQ(Frame->GetHistoryPanel()->GetPromptText(), "Box Position:");
    // After the position, three blank entries end the command, so the engine must be idle
    // afterwards.
    Type({"1,2,3", "", "", ""});
    EXPECT_FALSE(Frame->GetEngine()->IsRunning());
    GroupStore& store = *Frame->GetDocument().Store;
    ASSERT_EQ(store.GetCount(), 1);
    // The box is stored as one group of 12 triangles: two for each of its six faces.
    EXPECT_EQ(store.Item(0)->triangles.GetCount(), 12);
    EXPECT_EQ(GroupRows(), rows + 1);
    Type({"u"});
    EXPECT_EQ(store.GetCount(), 0);
}

TEST_F(CreateFrameTest, TextThroughItsDialog) {
    // The shipped font, as the application object installs it.
    InstallFontFileLoader();
    MakeFrame();
    // The hook must exist before the command runs so that it answers the dialog the text command
    // opens.
    TextDiagAnswer answer("two\nlines");
    // The command word, the insertion point and the height 2; the dialog then supplies the text
    // itself.
    Type({"text", "1,2,0", "2"});
    EXPECT_EQ(answer.Shown, 1);
    ASSERT_TRUE(answer.Answered && *answer.Answered);
    EXPECT_EQ(answer.Parent, Frame);
    EXPECT_FALSE(Frame->GetEngine()->IsRunning());
    ASSERT_EQ(Drawing().texts.GetCount(), 1);
    const CadText& t = Drawing().texts.Item(0);
    // The typed newline is stored as the two characters backslash and n.
    EXPECT_EQ(t.text, "two\\nlines");
    EXPECT_DOUBLE_EQ(t.height, 2);
    EXPECT_FALSE(StrokesOf(t).empty());
    EXPECT_DOUBLE_EQ(t.insertion->x, 1);
    EXPECT_DOUBLE_EQ(t.insertion->y, 2);
    EXPECT_EQ(Frame->GetHistoryPanel()->GetPromptText(), "Command:");
}
