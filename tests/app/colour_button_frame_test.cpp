// The colour button on the real frame: the colour offered, the colour kept, the selection coloured
// as one undo level, Cancel, the focus afterwards and the button's face after New.
#include <string>

#include <wx/button.h>
#include <wx/colourdata.h>

#include "document/frame_events.h"
#include "engine/cmd_engine.h"
#include "engine/history_panel.h"
#include "frame_fixture.h"
#include "model/group.h"
#include "model/line_data.h"

namespace {

class ColourButtonFrameTest : public FrameTest {
protected:
    // Replaces the frame's colour chooser with a lambda. The lambda records the colour offered and
    // counts each showing. It writes Chosen back only when Result is OK, and returns Result as the
    // dialog's answer.
    void SetUp() override {
        FrameTest::SetUp();
        MakeFrame();
        Frame->ChooseColour = [this](wxColourData& data) {
            Offered = data.GetColour();
            ++Shown;
            if (Result == wxID_OK) data.SetColour(Chosen);
            return Result;
        };
    }

    // Presses the colour button with the focus elsewhere; the chooser answers Result with Chosen.
    void PressColour(int result, const wxColour& chosen) {
        Result = result;
        Chosen = chosen;
        // Focus goes to the view first, so the check that the press returns it to the command line
        // means something.
        Frame->GetView()->SetFocus();
        wxButton* button = Frame->GetColourButton();
        // The press is delivered as a button event through the button's own handler, as a real
        // click would be.
        wxCommandEvent click(wxEVT_BUTTON, button->GetId());
        click.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(click);
    }

    std::string Face() const {
        // Reads the button's background in CSS form, for example "rgb(127, 127, 255)".
        return Frame->GetColourButton()->GetBackgroundColour().GetAsString(wxC2S_CSS_SYNTAX).ToStdString();
    }

    bool FocusOnCommandLine() const { return wxWindow::FindFocus() == Frame->GetHistoryPanel()->GetEditCmd(); }

    // std::to_string prints each float component with six decimals, so full red reads
    // "1.000000,0.000000,0.000000".
    static std::string Rgb(const Colour* c) {
        return std::to_string(c->r) + "," + std::to_string(c->g) + "," + std::to_string(c->b);
    }

    int Result = wxID_OK;
    wxColour Chosen;
    wxColour Offered;
    int Shown = 0;
};

TEST_F(ColourButtonFrameTest, TheStartColourIsOfferedTruncatedAndKeptAsChosen) {
    DocumentState& d = Frame->GetDocument();
    PressColour(wxID_OK, wxColour(127, 127, 255));
    // The document's start red of 0.5 gives 0.5 × 255 = 127.5, which is offered truncated to 127.
    EXPECT_EQ(Offered, wxColour(127, 127, 255));
    // The chosen bytes are kept as byte / 255 floats; the face then shows the same bytes.
    EXPECT_EQ(d.CurrentColour.r, 127 / 255.0f);
    EXPECT_EQ(d.CurrentColour.g, 127 / 255.0f);
    EXPECT_EQ(d.CurrentColour.b, 1.0f);
    EXPECT_EQ(Face(), "rgb(127, 127, 255)");
    EXPECT_TRUE(FocusOnCommandLine());
    // Nothing was selected: no undo level, so the drawing counts as unchanged.
    EXPECT_EQ(Frame->GetEngine()->GetUndoIndex(), 0);

    // Cancel shows the chooser a second time but leaves the colour, the face and the focus as they
    // were.
    PressColour(wxID_CANCEL, wxColour(255, 0, 0));
    EXPECT_EQ(Shown, 2);
    EXPECT_EQ(d.CurrentColour.r, 127 / 255.0f);
    EXPECT_EQ(Face(), "rgb(127, 127, 255)");
    EXPECT_TRUE(FocusOnCommandLine());
}

TEST_F(ColourButtonFrameTest, SelectedLinesTakeTheColourAsOneUndoLevel) {
    DocumentState& d = Frame->GetDocument();
    Group* drawing = d.CurrentGroup;
    for (int i = 0; i < 3; ++i) {
        LineData line;
        line.Set(i, 0, 0, i, 1, 0);
        drawing->AddLine(line);
    }
    const std::string before = Rgb(drawing->lines[0].c1);
    d.SelectedLines = {0, 2};
    // The selection is set both in the document's list and in the group's element states.
    drawing->SetStateList(2, d.SelectedLines, 1);

    PressColour(wxID_OK, wxColour(255, 0, 0));
    const std::string red = "1.000000,0.000000,0.000000";
    for (int pos : {0, 2}) {
        EXPECT_EQ(Rgb(drawing->lines[pos].c1), red) << pos;
        EXPECT_EQ(Rgb(drawing->lines[pos].c2), red) << pos;
    }
    EXPECT_EQ(Rgb(drawing->lines[1].c1), before);
    EXPECT_EQ(Face(), "rgb(255, 0, 0)");
    // Colouring a selection saves exactly one undo level, unlike the empty-selection press.
    EXPECT_EQ(Frame->GetEngine()->GetUndoIndex(), 1);
    EXPECT_TRUE(FocusOnCommandLine());

    SendOwn(EVT_CMDLINE_TEXT, "u");
    // The current group is read again after the undo instead of reusing the earlier pointer.
    drawing = d.CurrentGroup;
    ASSERT_EQ(drawing->lines.GetCount(), 3);
    for (int pos : {0, 1, 2}) {
        EXPECT_EQ(Rgb(drawing->lines[pos].c1), before) << pos;
        EXPECT_EQ(Rgb(drawing->lines[pos].c2), before) << pos;
    }
}

TEST_F(ColourButtonFrameTest, NewShowsTheStartColourOnTheButtonAgain) {
    PressColour(wxID_OK, wxColour(255, 0, 0));
    ASSERT_EQ(Face(), "rgb(255, 0, 0)");
    wxString asked;
    // The save question is optional here: New answers No if it is asked at all.
    wxTEST_DIALOG(SendMenu(111), ExpectMessage(wxID_NO, &asked).Optional());
    // After New, the face shows 128 for the same 0.5 start colour that the chooser is offered as
    // 127.
    EXPECT_EQ(Face(), "rgb(128, 128, 255)");
    EXPECT_EQ(Frame->GetDocument().CurrentColour.r, 0.5f);
}

}  // namespace
