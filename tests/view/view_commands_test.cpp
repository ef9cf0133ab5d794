// The view inside the real frame: typed commands draw, zoom and navigate, plain and transparent.
#include "../app/frame_fixture.h"

#include "document/document_state.h"
#include "engine/cmd_engine.h"
#include "engine/history_panel.h"
#include "model/group.h"
#include "model/group_store.h"
#include "view/gl_headers.h"
#include "view/tutform_area.h"

namespace {
// Each test runs against the application's real frame, so typed lines take the same path as user
// input: the history panel's edit line, the engine, the document, then the canvas.
class ViewInFrame : public FrameTest {
protected:
    // Each try yields, then shrinks or grows the frame by the gap between the canvas and 400 x
    // 300. For example, a 520 x 360 canvas shrinks the frame by 120 x 60. The loop stops after 200
    // tries, which is why W and H are read afterwards and the tests place pixels with them.
    TuTFormArea* Start() {
        MakeFrame();
        TuTFormArea* view = Frame->GetView();
        // Size the frame so that the canvas is near 400 x 300; the panes may hold it larger.
        for (int i = 0; i < 200; ++i) {
            wxYield();
            const wxSize delta = view->GetClientSize() - wxSize(400, 300);
            if (delta == wxSize(0, 0) && view->IsShownOnScreen()) break;
            Frame->SetSize(Frame->GetSize() - delta);
            wxMilliSleep(5);
        }
        EXPECT_TRUE(PumpUntil([&] { return view->IsShownOnScreen(); }));
        Paint(view);
        W = view->GetClientSize().x;
        H = view->GetClientSize().y;
        return view;
    }

    // Renders into the back buffer without swapping it, so Pixel reads exactly what this paint
    // drew; a failed render stops the test at once.
    void Paint(TuTFormArea* view) {
        ASSERT_TRUE(view->RenderWithoutSwap());
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }

    // Types a line on the command line and presses Enter.
    void Type(const wxString& text) {
        // ChangeValue fills the line without a text-change event, and ProcessEvent handles the
        // Enter synchronously, so the engine has taken the line when Type returns. An empty text
        // is a bare Enter, which the tests use to end commands.
        EditCmd* edit = Frame->GetHistoryPanel()->GetEditCmd();
        edit->ChangeValue(text);
        wxCommandEvent enter(wxEVT_TEXT_ENTER, edit->GetId());
        enter.SetEventObject(edit);
        enter.SetString(text);
        edit->GetEventHandler()->ProcessEvent(enter);
    }

    std::array<int, 3> Pixel(int x, int y) {
        unsigned char p[4] = {0, 0, 0, 0};
        glReadBuffer(GL_BACK);
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
        return {p[0], p[1], p[2]};
    }

    bool LineAt(int x, int y, const std::array<int, 3>& c) {
        for (int dy = -1; dy <= 1; ++dy) {
            const auto p = Pixel(x, y + dy);
            if (std::abs(p[0] - c[0]) <= 1 && std::abs(p[1] - c[1]) <= 1 && std::abs(p[2] - c[2]) <= 1) return true;
        }
        return false;
    }

    // Pixel of a model point in the free Top view of half-height h.
    int Px(double x, double h) const { return static_cast<int>(W / 2 + x * H / (2 * h)); }
    // One model unit spans H / (2h) pixels on both axes. With H = 300 and h = 10, y = 2 lands on
    // row 150 + 2 * 15 = 180.
    int Py(double y, double h) const { return static_cast<int>(H / 2 + y * H / (2 * h)); }

    int W = 0, H = 0;

    wxString Prompt() { return Frame->GetHistoryPanel()->GetPromptText(); }
};
}  // namespace

// The line command takes two points and ends on an empty Enter. Py(2, 10) expects the free Top
// view to start at half-height 10, and the zoom factor 2 below halves it to 5.
TEST_F(ViewInFrame, TypedLineAppearsAndZoomKeepsItsPrompt) {
    TuTFormArea* view = Start();
    Type("line");
    Type("-5,2");
    Type("5,2");
    Type("");
    const ColourRecord& c = Frame->GetDocument().CurrentColour;
    const std::array<int, 3> colour{int(c.r * 255 + 0.5f), int(c.g * 255 + 0.5f), int(c.b * 255 + 0.5f)};
    Paint(view);
    EXPECT_TRUE(LineAt(W / 2, Py(2, 10), colour));

    Type("z");
    Type("2");
    Paint(view);
    EXPECT_TRUE(LineAt(W / 2, Py(2, 5), colour));
    // With W = 400 and H = 300, the zoomed line's ends sit at columns 50 and 350; one pixel inside
    // each end is drawn, three outside the left end is not.
    EXPECT_TRUE(LineAt(Px(-5, 5) + 1, Py(2, 5), colour));
    EXPECT_TRUE(LineAt(Px(5, 5) - 1, Py(2, 5), colour));
    EXPECT_FALSE(LineAt(Px(-5, 5) - 3, Py(2, 5), colour));
    // A factor leaves zoom running with its prompt; only the empty Enter returns to the command
    // prompt.
    EXPECT_EQ(Prompt(), "Zoom [All/Window/paGe]:");
    Type("");
    EXPECT_EQ(Prompt(), "Command:");
    const auto frame = Pixel(1, H / 2);
    EXPECT_NEAR(frame[0], 0, 1);
    EXPECT_NEAR(frame[1], 128, 1);
    EXPECT_NEAR(frame[2], 128, 1);
}

TEST_F(ViewInFrame, TransparentZoomReturnsToTheInterruptedCommand) {
    TuTFormArea* view = Start();
    Type("line");
    Type("0,0");
    const wxString linePrompt = Prompt();
    const int lineMode = Frame->GetDocument().InputMode;
    // The leading quote runs zoom inside the unfinished line, and zoom's prompt is appended to the
    // line's.
    Type("'z");
    EXPECT_EQ(Prompt(), linePrompt + "<<ZOOM [All/Window/paGe]:>>");
    EXPECT_EQ(Frame->GetDocument().InputMode, 3);
    Type("4");
    EXPECT_DOUBLE_EQ(view->GetActiveViewport()->HalfHeight, 2.5);
    Type("p");
    EXPECT_EQ(Prompt(), linePrompt + "<<PAN:>>");
    EXPECT_EQ(Frame->GetDocument().InputMode, 1);
    // One empty Enter ends the transparent pan and restores the line's prompt, its input mode and
    // the engine's plain state, so the next point still completes the line.
    Type("");
    EXPECT_EQ(Prompt(), linePrompt);
    EXPECT_EQ(Frame->GetDocument().InputMode, lineMode);
    EXPECT_EQ(Frame->GetEngine()->GetTransparentMode(), 0);
    Type("1,0");
    Type("");
    EXPECT_EQ(Frame->GetEngine()->CurrentDrawing()->lines.GetCount(), 1);
}

// Plain and transparent zoom alike: the factor divides a float half-height; a negative one zooms
// by its size, 0 only refreshes the view, and one a float cannot hold is refused.
TEST_F(ViewInFrame, ZoomFactorsBySizeAndOnesThatCannotBeHeld) {
    TuTFormArea* view = Start();
    const Viewport& vp = *view->GetActiveViewport();
    for (bool transparent : {false, true}) {
        if (transparent) {
            Type("line");
            Type("0,0");
            Type("'z");
        } else {
            Type("z");
        }
        const wxString prompt = Prompt();
        const double before = vp.HalfHeight;
        // Each of these overflows or underflows a float, by value or by size, and must leave the
        // half-height, the prompt and the running command unchanged.
        for (const char* factor : {"1e308", "-1e308", "1e-60", "-1e-60"}) {
            Type(factor);
            EXPECT_EQ(vp.HalfHeight, before) << transparent << " " << factor;
            EXPECT_TRUE(Frame->GetHistoryPanel()->GetHistoryText().EndsWith("\n" + wxString(factor) + "\nData reject"))
                << transparent << " " << factor;
            EXPECT_EQ(Prompt(), prompt) << transparent << " " << factor;
        }
        for (const char* factor : {"0", "-0"}) {
            Type(factor);
            EXPECT_EQ(vp.HalfHeight, before) << transparent << " " << factor;
            EXPECT_TRUE(Frame->GetHistoryPanel()->GetHistoryText().EndsWith("\n" + wxString(factor)))
                << transparent << " " << factor;
            EXPECT_EQ(Prompt(), prompt) << transparent << " " << factor;
        }
        // On the plain pass from 10: -2 gives 5, -0.5 gives 10 again and 4 gives 2.5. The
        // transparent pass starts from whatever the plain pass left.
        Type("-2");
        EXPECT_DOUBLE_EQ(vp.HalfHeight, before / 2) << transparent;
        Type("-0.5");
        EXPECT_DOUBLE_EQ(vp.HalfHeight, before) << transparent;
        Type("4");
        EXPECT_DOUBLE_EQ(vp.HalfHeight, before / 4) << transparent;
        EXPECT_EQ(Prompt(), prompt) << transparent;
        Type("");
        // Inside the line, the first empty Enter only ends the transparent zoom; the second one
        // ends the line.
        if (transparent) Type("");
        EXPECT_EQ(Prompt(), "Command:");
    }
}

TEST_F(ViewInFrame, ViewCommandsSwitchAndAnswerUnknownInput) {
    Start();
    Type("z");
    Type("p");
    EXPECT_EQ(Prompt(), "Pan:");
    EXPECT_EQ(Frame->GetDocument().InputMode, 1);
    Type("rtv");
    EXPECT_EQ(Prompt(), "Rotate View:");
    // An unknown word is reported in the history but leaves rotate view running, so an empty Enter
    // is still needed to leave it.
    Type("q");
    EXPECT_TRUE(Frame->GetHistoryPanel()->GetHistoryText().Contains("**Secondary Command not found**"));
    Type("");
    EXPECT_EQ(Prompt(), "Command:");
}

TEST_F(ViewInFrame, StrAndSlnToggleVisibilityAndStatus) {
    Start();
    DocumentState& doc = Frame->GetDocument();
    const int before = doc.VisibilityMask;
    Group* g = doc.Store->NewGroup();
    g->drawFlags = 1;
    Type("str");
    EXPECT_EQ(doc.VisibilityMask, before ^ 2);
    EXPECT_EQ(g->drawFlags, doc.VisibilityMask);
    Type("sln");
    EXPECT_EQ(Frame->GetStatusBar()->GetStatusText(4), "HIDE TRIANGLES,LINES");
    // Each command flips its state, so running both again restores the mask and empties status
    // field 4.
    Type("str");
    Type("sln");
    EXPECT_EQ(doc.VisibilityMask, before);
    EXPECT_EQ(Frame->GetStatusBar()->GetStatusText(4), "");
}
