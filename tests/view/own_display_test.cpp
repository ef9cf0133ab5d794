// Tests that move the real pointer: the warp onto a grip and a line drawn by simulated clicks.
// They read the pointer back, which only holds on a display no other test uses, so they run
// only under the test entry that starts a display of its own and sets MARBOLT_OWN_DISPLAY.
#include <cmath>
#include <functional>

#include <wx/uiaction.h>
#include <wx/utils.h>

#include "../app/frame_fixture.h"
#include "document/document_state.h"
#include "document/frame_events.h"
#include "engine/cmd_engine.h"
#include "engine/history_panel.h"
#include "model/group.h"
#include "model/line_data.h"
#include "view/screen_projection.h"
#include "view/tutform_area.h"

namespace {

class OwnDisplay : public FrameTest {
protected:
    void SetUp() override {
        if (!wxGetEnv("MARBOLT_OWN_DISPLAY", nullptr)) GTEST_SKIP() << "needs a display of its own";
        FrameTest::SetUp();
    }

    void Start() {
        MakeFrame();
        View = Frame->GetView();
        ASSERT_TRUE(PumpUntil([this] { return View->IsShownOnScreen(); }));
        ASSERT_TRUE(View->RenderWithoutSwap()) << "the first paint";
    }

    // Canvas position (from the top left, as mouse events count) of a model point in the
    // maximised viewport: truncated the way the view places a grip, or the nearest pixel.
    wxPoint CanvasOf(double x, double y, bool nearest = false) {
        const Viewport& vp = *View->GetActiveViewport();
        double m[16];
        ViewProjection(vp, m);
        const ScreenPoint s = ProjectToScreen(m, vp, x, y, 0);
        const double px = vp.RectX + s.x, py = vp.RectY + s.y;
        if (nearest)
            return wxPoint(static_cast<int>(std::lround(px)), View->GetClientHeight() - static_cast<int>(std::lround(py)));
        return wxPoint(static_cast<int>(px), View->GetClientHeight() - static_cast<int>(py));
    }

    void Motion(const wxPoint& p) {
        wxMouseEvent e(wxEVT_MOTION);
        e.SetPosition(p);
        e.SetEventObject(View);
        View->GetEventHandler()->ProcessEvent(e);
    }

    // Puts the real pointer at a canvas position and waits until the server reports it there.
    bool PointerTo(const wxPoint& p) {
        View->WarpPointer(p.x, p.y);
        const wxPoint screen = View->ClientToScreen(p);
        return PumpUntil([&] { return wxGetMousePosition() == screen; });
    }

    TuTFormArea* View = nullptr;
};

TEST_F(OwnDisplay, PointerJumpsOntoAGripThreePixelsAwayButNotFour) {
    Start();
    if (HasFatalFailure()) return;
    DocumentState& doc = Frame->GetDocument();
    LineData d;
    d.Set(0, 0, 0, 10, 0, 0);
    doc.CurrentGroup->AddLine(d);
    doc.SelectedLines = {0};
    doc.CurrentGroup->lineAttrs.Item(0).state = 2;
    ASSERT_EQ(doc.InputMode, 5);

    const wxPoint grip = CanvasOf(10, 0);
    const wxPoint away(grip.x - 60, grip.y - 60);
    ASSERT_TRUE(PointerTo(away)) << "the pointer cannot be placed on this display";

    Motion(wxPoint(grip.x, grip.y + 3));
    EXPECT_EQ(doc.CursorPoint.flag, 1);
    EXPECT_EQ(doc.CursorPoint.x, 10);
    EXPECT_TRUE(PumpUntil([&] { return wxGetMousePosition() == View->ClientToScreen(grip); }))
        << "pointer at " << wxGetMousePosition().x << "," << wxGetMousePosition().y << ", grip at "
        << View->ClientToScreen(grip).x << "," << View->ClientToScreen(grip).y;

    ASSERT_TRUE(PointerTo(away));
    Motion(wxPoint(grip.x, grip.y + 4));
    EXPECT_EQ(doc.CursorPoint.flag, 0);
    // Give a stray warp the time to arrive before looking.
    for (int i = 0; i < 20; ++i) {
        wxYield();
        wxMilliSleep(5);
    }
    EXPECT_EQ(wxGetMousePosition(), View->ClientToScreen(away));
}

TEST_F(OwnDisplay, SimulatedClicksDrawALine) {
    Start();
    if (HasFatalFailure()) return;
    DocumentState& doc = Frame->GetDocument();
    Group& g = *doc.CurrentGroup;
    wxUIActionSimulator sim;
    Frame->GetHistoryPanel()->FocusCommand();
    sim.Text("line");
    sim.Char(WXK_RETURN);
    ASSERT_TRUE(PumpUntil([&] { return doc.InputMode == 4; })) << "the typed command";
    auto clickAt = [&](const wxPoint& p, const std::function<bool()>& done) {
        const wxPoint screen = View->ClientToScreen(p);
        sim.MouseMove(screen);
        if (!PumpUntil([&] { return doc.LastMouseX == p.x && doc.LastMouseY == p.y; })) return false;
        sim.MouseClick();
        return PumpUntil(done);
    };
    ASSERT_TRUE(clickAt(CanvasOf(0, 0, true), [&] { return doc.RubberBand.Shown == 1; })) << "first click";
    ASSERT_TRUE(clickAt(CanvasOf(10, 0, true), [&] { return g.lines.GetCount() == 1; })) << "second click";
    // Enter on the command line ends the chain.
    Frame->GetHistoryPanel()->FocusCommand();
    sim.Char(WXK_RETURN);
    EXPECT_TRUE(PumpUntil([&] { return !Frame->GetEngine()->IsRunning(); })) << "Enter";
    ASSERT_EQ(g.lines.GetCount(), 1);
    const Viewport& vp = *View->GetActiveViewport();
    // The nearest pixel lies within half a pixel of the point.
    const double pixel = vp.HalfHeight / vp.RectHeight * (1 + 1e-6);
    const Line& l = g.lines.Item(0);
    EXPECT_NEAR(l.v1->x, 0, pixel);
    EXPECT_NEAR(l.v1->y, 0, pixel);
    EXPECT_NEAR(l.v2->x, 10, pixel);
    EXPECT_NEAR(l.v2->y, 0, pixel);
    EXPECT_EQ(l.v1->z, 0);
}

}  // namespace
