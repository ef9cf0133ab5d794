// The engine driven through the real frame: typed lines reach the parser and the engine, and the
// history and prompt show what the user sees.
#include <wx/filename.h>

#include "document/frame_events.h"
#include "engine/cmd_engine.h"
#include "engine/history_panel.h"
#include "files/model_file.h"
#include "frame_fixture.h"
#include "model/group.h"
#include "model/viewport.h"

namespace {

class EngineFrameTest : public FrameTest {
protected:
    void Type(std::initializer_list<const char*> texts) {
        for (const char* t : texts) SendOwn(EVT_CMDLINE_TEXT, t);
    }
    Group& Drawing() { return *Frame->GetDocument().CurrentGroup; }
    wxString HistoryText() const { return Frame->GetHistoryPanel()->GetHistoryText(); }
    wxString Prompt() const { return Frame->GetHistoryPanel()->GetPromptText(); }
    wxString LastHistoryLine() const { return HistoryText().AfterLast('\n'); }

    // Asserts the index first, so a missing line fails the test instead of being read out of
    // range.
    void ExpectLine(int i, double x1, double y1, double x2, double y2) {
        ASSERT_LT(i, Drawing().lines.GetCount());
        const Line& l = Drawing().lines.Item(i);
        EXPECT_DOUBLE_EQ(l.v1->x, x1);
        EXPECT_DOUBLE_EQ(l.v1->y, y1);
        EXPECT_DOUBLE_EQ(l.v2->x, x2);
        EXPECT_DOUBLE_EQ(l.v2->y, y2);
    }
};

}  // namespace

TEST_F(EngineFrameTest, LineWithOffsetUndoAndClose) {
    MakeFrame();
    DocumentState& d = Frame->GetDocument();
    // With the origin offset's x at 10, typed 10,0 lands at 0,0 and typed 15,5 at 5,5. The
    // relative @5,0 from 0,0 lands at 5,0.
    d.OriginOffset[0] = 10;
    Type({"l", "10,0", "@5,0", "15,5"});
    ASSERT_EQ(Drawing().lines.GetCount(), 2);
    ExpectLine(0, 0, 0, 5, 0);
    // Undo inside the running line takes back the last segment. It puts the rubber band back at
    // that segment's start (5, 0) and keeps the line prompt.
    Type({"u"});
    EXPECT_EQ(Drawing().lines.GetCount(), 1);
    EXPECT_EQ(d.RubberBand.x, 5);
    EXPECT_EQ(d.RubberBand.y, 0);
    EXPECT_EQ(Prompt(), "Next point or [Close/Undo]:");
    // "c" closes the figure back to the first point, adding the segment from 5,5 to 0,0.
    Type({"15,5", "c"});
    ASSERT_EQ(Drawing().lines.GetCount(), 3);
    ExpectLine(0, 0, 0, 5, 0);
    ExpectLine(1, 5, 0, 5, 5);
    ExpectLine(2, 5, 5, 0, 0);
    EXPECT_EQ(Prompt(), "Command:");
    // The history keeps every entry, the undone point and the undo itself included.
    EXPECT_TRUE(HistoryText().StartsWith("\nl\n10,0\n@5,0\n15,5\nu\n15,5\nc")) << HistoryText();
    // Once the command has ended, one undo removes all three lines, so the whole command is one
    // undo level.
    Type({"u"});
    EXPECT_EQ(Drawing().lines.GetCount(), 0);
    EXPECT_EQ(LastHistoryLine(), "--UNDO--");
}

TEST_F(EngineFrameTest, OrthoDistanceAndDataReject) {
    MakeFrame();
    DocumentState& d = Frame->GetDocument();
    ASSERT_NE(d.HoverViewportRef, nullptr);
    // A hover viewport is ensured and given working plane 2 before distances are typed.
    if (!*d.HoverViewportRef) *d.HoverViewportRef = d.FirstViewport;
    (*d.HoverViewportRef)->WorkingPlane = 2;
    Type({"line", "0,0"});
    // Cursor at (3, −4, 2); without ortho, a bare distance is refused with "Data reject" and
    // nothing is drawn.
    d.CursorPoint = {3, -4, 2, 0};
    Type({"10"});
    EXPECT_EQ(LastHistoryLine(), "Data reject");
    EXPECT_EQ(Drawing().lines.GetCount(), 0);
    SendMenu(ID_ORTHO);
    ASSERT_EQ(d.OrthoOn, 1);
    // With ortho on, the distance follows the cursor's larger component. Since |−4| > |3|, the end
    // lands at (0, −10), with z 2 as the cursor's.
    Type({"10"});
    ASSERT_EQ(Drawing().lines.GetCount(), 1);
    const Line& l = Drawing().lines.Item(0);
    EXPECT_EQ(l.v2->x, 0);
    EXPECT_EQ(l.v2->y, -10);
    EXPECT_EQ(l.v2->z, 2);
    // Typing "ortho" switches ortho off again, while the engine's step is expected to stay at 3.
    Type({"ortho"});
    EXPECT_EQ(d.OrthoOn, 0);
    EXPECT_EQ(Frame->GetEngine()->GetStep(), 3);
}

TEST_F(EngineFrameTest, NewEndsARunningLine) {
    MakeFrame();
    Type({"line", "0,0", "1,1"});
    ASSERT_TRUE(Frame->GetEngine()->IsRunning());
    // New, answered No, ends the running line and leaves no undo level, so "u" reports the bottom
    // of the undo.
    wxTEST_DIALOG(SendMenu(111), wxExpectModal<wxMessageDialog>(wxNO));
    EXPECT_FALSE(Frame->GetEngine()->IsRunning());
    Type({"u"});
    EXPECT_EQ(LastHistoryLine(), "**Max Undo level reached**");
    EXPECT_EQ(Drawing().lines.GetCount(), 0);
}

TEST_F(EngineFrameTest, OpenEndsARunningLineAndKeepsTheLoadedOnes) {
    MakeFrame();
    // The blank ends the first line command, so the file holds exactly that one line.
    Type({"line", "0,0", "1,0", ""});
    const wxString path = wxFileName::GetTempDir() + "/marbolt-engine-open.zkv";
    ASSERT_TRUE(ModelFile::Save(path, Frame->GetDocument(), Frame));
    Type({"line", "5,5", "6,6"});
    ASSERT_EQ(Drawing().lines.GetCount(), 2);
    wxCommandEvent open(wxEVT_NULL, 0);
    open.SetString(path);
    // Opening replaces the model. The running line ends, only the saved line remains, and undo has
    // nothing to take back.
    wxTEST_DIALOG(Frame->OnOpen(open), wxExpectModal<wxMessageDialog>(wxNO));
    wxRemoveFile(path);
    EXPECT_FALSE(Frame->GetEngine()->IsRunning());
    ASSERT_EQ(Drawing().lines.GetCount(), 1);
    Type({"u"});
    EXPECT_EQ(LastHistoryLine(), "**Max Undo level reached**");
    EXPECT_EQ(Drawing().lines.GetCount(), 1);
}

TEST_F(EngineFrameTest, TypedErrorsAndUnknownWords) {
    MakeFrame();
    // Four coordinates at the Command prompt are refused and echoed with "Error", as is the
    // unknown word.
    Type({"1,2,3,4"});
    EXPECT_EQ(LastHistoryLine(), "1,2,3,4 Error");
    Type({"setCmdData"});
    EXPECT_EQ(LastHistoryLine(), "setCmdData Error");
    // A bare number, or "nan", at the Command prompt is answered "Command not found".
    Type({"5"});
    EXPECT_TRUE(HistoryText().EndsWith("\n5\nCommand not found"));
    Type({"nan"});
    EXPECT_TRUE(HistoryText().EndsWith("\nnan\nCommand not found"));
    EXPECT_EQ(Prompt(), "Command:");
}

TEST_F(EngineFrameTest, BlankOnTheCommandLineSendsTheWord) {
    MakeFrame();
    EditCmd* line = Frame->GetHistoryPanel()->GetEditCmd();
    // A trailing blank sends "line" at once and empties the edit control.
    line->SetValue("line ");
    EXPECT_TRUE(Frame->GetEngine()->IsRunning());
    EXPECT_EQ(Prompt(), "pickpoint 1:");
    EXPECT_EQ(line->GetValue(), "");
    // Two blanks: the word, then the empty text that ends the command just started.
    Type({"**Cancel**"});
    line->SetValue("line  5 ");
    // The history ends with the word and "**Cancel**". The second blank's empty entry therefore
    // ended the new line command, and the line is left empty with no line drawn.
    EXPECT_TRUE(HistoryText().EndsWith("\nline\n**Cancel**")) << HistoryText();
    EXPECT_FALSE(Frame->GetEngine()->IsRunning());
    EXPECT_EQ(LastHistoryLine(), "**Cancel**");
    EXPECT_EQ(line->GetValue(), "");
    EXPECT_EQ(Drawing().lines.GetCount(), 0);
}
