// The mouse through the real main window: a line drawn by two clicks, then picked.
#include <cmath>

#include <wx/menuitem.h>
#include <wx/toolbar.h>

#include "frame_view_fixture.h"
#include "document/document_state.h"
#include "document/frame_events.h"
#include "engine/history_panel.h"
#include "model/group.h"

namespace {

class InteractionFrame : public FrameViewTest {
protected:
    void Start() { View = MakePaintedFrame(); }

    void Type(const char* text) { SendOwn(EVT_CMDLINE_TEXT, text); }
};

TEST_F(InteractionFrame, TwoClicksDrawALineThatAClickThenSelects) {
    Start();
    if (HasFatalFailure()) return;
    DocumentState& doc = Frame->GetDocument();
    ASSERT_TRUE(View->IsSingleViewport());
    Type("line");
    ASSERT_EQ(doc.InputMode, 4);
    Click(PixelOf(0, 0));
    Click(PixelOf(10, 0));
    Type("");
    Group& g = *doc.CurrentGroup;
    ASSERT_EQ(g.lines.GetCount(), 1);
    const Viewport& vp = *View->GetActiveViewport();
    // A click lands on whole pixels: with an odd width the centre lies between two, so the
    // point can be off by half a pixel exactly.
    const double halfPixel = vp.HalfHeight / vp.RectHeight * (1 + 1e-6);
    const Line& l = g.lines.Item(0);
    EXPECT_NEAR(l.v1->x, 0, halfPixel);
    EXPECT_NEAR(l.v1->y, 0, halfPixel);
    EXPECT_NEAR(l.v2->x, 10, halfPixel);
    EXPECT_NEAR(l.v2->y, 0, halfPixel);
    EXPECT_EQ(l.v1->z, 0);

    ASSERT_EQ(doc.InputMode, 5) << "idle again";
    Click(PixelOf(5, l.v1->y));
    EXPECT_EQ(doc.SelectedLines, IndexArray{0});
    EXPECT_EQ(g.lineAttrs.Item(0).state, 2);
    EXPECT_TRUE(Frame->GetHistoryPanel()->GetHistoryText().Contains("Selected 1, index=0,type=1"));
}

// After New the snap tools and menu checks show the start flags, so the next F9 does what the
// pressed tool says and a click near a corner snaps to it.
TEST_F(InteractionFrame, NewLeavesSnapControlsInStepAndF9ThenSnaps) {
    Start();
    if (HasFatalFailure()) return;
    DocumentState& doc = Frame->GetDocument();
    ASSERT_TRUE(View->IsSingleViewport());
    SendMenu(211);  // F9: snap on
    SendMenu(201);  // nearest on
    SendMenu(203);  // endpoint off
    ASSERT_EQ(doc.SnapFlags, 1 | 4 | 8 | 16);
    SendMenu(111);
    ASSERT_EQ(doc.SnapFlags, 22);
    const int tools[] = {204, 203, 202, 201, 200, 199, 198};
    for (int bit = 0; bit < 7; ++bit) {
        const bool on = (doc.SnapFlags >> bit) & 1;
        EXPECT_EQ(Frame->GetSnapMenuItem(bit)->IsChecked(), on) << "bit " << bit;
        EXPECT_EQ(Frame->GetSnapToolBar()->GetToolState(tools[bit]), on) << "bit " << bit;
    }

    Type("line");
    Type("0,0");
    Type("4,3");
    Type("");
    SendMenu(211);
    EXPECT_EQ(doc.SnapFlags, 23);
    EXPECT_TRUE(Frame->GetSnapToolBar()->GetToolState(204));
    EXPECT_TRUE(Frame->GetSnapMenuItem(0)->IsChecked());
    Type("line");
    Click(PixelOf(4, 3) + wxPoint(3, 2));
    Click(PixelOf(8, 0));
    Type("");
    Group& g = *doc.CurrentGroup;
    ASSERT_EQ(g.lines.GetCount(), 2);
    EXPECT_EQ(g.lines.Item(1).v1->x, 4);
    EXPECT_EQ(g.lines.Item(1).v1->y, 3);
}

}  // namespace
