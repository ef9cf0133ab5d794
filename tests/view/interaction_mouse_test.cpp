// Mouse events sent through the canvas's event handler: clicked points, the edge-on plane,
// ortho, selection by click and window, grips, drags, the zoom window and the right button.
#include <cmath>

#include "interaction_fixture.h"
#include "model/matrix.h"

namespace {

class InteractionMouse : public InteractionTest {
protected:
    // Rows of the view matrix: screen x, screen y and depth.
    void LookAlong(const double rx[3], const double ry[3], const double rz[3]) {
        double* v = Active().ViewMatrix;
        Mat4Identity(v);
        for (int c = 0; c < 3; ++c) {
            v[4 * c] = rx[c];
            v[4 * c + 1] = ry[c];
            v[4 * c + 2] = rz[c];
        }
    }

    // A vertical rotate drag of 90 pixels, as the user turns Top until the plane is edge-on.
    void RotateDownBy90() {
        Doc.InputMode = 2;
        Send(wxEVT_LEFT_DOWN, wxPoint(200, 100), true);
        Move(wxPoint(200, 190), true);
        Send(wxEVT_LEFT_UP, wxPoint(200, 190));
    }

    // The projection comes back from GL in single precision: a point is good to far below a
    // pixel (1/15 unit), not to the last bit.
    void ExpectCmdData(double x, double y, double z) {
        ASSERT_EQ(Count("setCmdData"), 1);
        EXPECT_NEAR(Doc.CmdData.x, x, 1e-5);
        EXPECT_NEAR(Doc.CmdData.y, y, 1e-5);
        EXPECT_NEAR(Doc.CmdData.z, z, 1e-5);
        EXPECT_EQ(Doc.CmdData.kind, 0);
    }
};

TEST_F(InteractionMouse, ClickGivesThePointOnThePlanePlusTheOffset) {
    Doc.InputMode = 4;
    Doc.OriginOffset[0] = 1;
    Doc.GripBasePoint.z = 2;
    const wxPoint p = At(2, 3);
    Move(p);
    Click(p);
    ExpectCmdData(3, 3, 2);
}

TEST_F(InteractionMouse, EdgeOnPlaneSendsNoPoint) {
    Doc.InputMode = 4;
    const double front[3][3] = {{1, 0, 0}, {0, 0, 1}, {0, -1, 0}};
    LookAlong(front[0], front[1], front[2]);
    Move(wxPoint(200, 100));
    Click(wxPoint(200, 100));
    EXPECT_EQ(Count("setCmdData"), 0);
    ASSERT_EQ(Rec.History.size(), 1u);
    EXPECT_EQ(Rec.History[0], "No point: working plane is edge-on");
}

TEST_F(InteractionMouse, EdgeOnAfterRotateDragAlsoWithGridSnap) {
    RotateDownBy90();
    ASSERT_NE(Active().ViewMatrix[5], 0.0) << "the rotation leaves a residue, not an exact zero";
    ASSERT_LT(std::fabs(Active().ViewMatrix[5]), 1e-12);
    for (int flags : {0, 1 | 64}) {
        Rec.Clear();
        Doc.InputMode = 4;
        Doc.SnapFlags = flags;
        Move(wxPoint(200, 100));
        Click(wxPoint(200, 100));
        EXPECT_EQ(Count("setCmdData"), 0) << flags;
        EXPECT_EQ(Rec.History.size(), 1u) << flags;
    }
}

TEST_F(InteractionMouse, EdgeOnStillTakesAnEndSnap) {
    WithLine();
    RotateDownBy90();
    Doc.InputMode = 4;
    Doc.SnapFlags = 1 | 2;
    // The x axis still runs across the screen; the line's far end is at x = 10.
    const wxPoint end(200 + 150 - 2, 150);
    Move(end);
    Click(end);
    ExpectCmdData(10, 0, 0);
}

TEST_F(InteractionMouse, OrthoClampsAgainstTheBandBase) {
    struct Case {
        bool band;
        double cursor[2];
        double expected[3];
    };
    const Case cases[] = {{true, {5, 1}, {5, 0, 0}}, {true, {1, 1}, {0, 1, 0}}, {false, {5, 1}, {5, 1, 0}}};
    Doc.InputMode = 4;
    Doc.OrthoOn = 1;
    Doc.OrthoFromGripBase = 0;
    for (const Case& c : cases) {
        Rec.Clear();
        Doc.RubberBand = RubberBandRecord();
        Doc.RubberBand.Shown = c.band ? 1 : 0;
        const wxPoint p = At(c.cursor[0], c.cursor[1]);
        Move(p);
        Click(p);
        ExpectCmdData(c.expected[0], c.expected[1], c.expected[2]);
    }
}

TEST_F(InteractionMouse, ClickSelectsAndUnselects) {
    Group& g = WithLine();
    const wxPoint mid = At(5, 0);
    Move(mid);
    Click(mid);
    EXPECT_EQ(Doc.SelectedLines, IndexArray{0});
    EXPECT_EQ(g.lineAttrs.Item(0).state, 2);
    ASSERT_EQ(Rec.History.size(), 1u);
    EXPECT_EQ(Rec.History[0], "Selected 1, index=0,type=1");
    EXPECT_EQ(Count("setSelData"), 1);
    EXPECT_EQ(Doc.SelData.selected, 1);
    EXPECT_EQ(Rec.Menus, std::vector<int>{ID_SHOW_PROPERTIES});

    Rec.Clear();
    Doc.CursorPoint.flag = 0;  // off the grips: the middle of the line is one
    Click(mid);
    EXPECT_TRUE(Doc.SelectedLines.empty());
    EXPECT_EQ(g.lineAttrs.Item(0).state, 1);
    EXPECT_TRUE(Rec.History.empty());
    EXPECT_EQ(Doc.SelData.selected, 0);
}

TEST_F(InteractionMouse, WindowsSelectUnselectAndSmallDragsDoNothing) {
    Group& g = WithLine();
    const wxPoint topLeft = At(-1, 1), bottomRight = At(11, -1);
    Drag(topLeft, bottomRight);
    EXPECT_EQ(Doc.SelectedLines, IndexArray{0});
    EXPECT_EQ(g.lineAttrs.Item(0).state, 2);
    EXPECT_EQ(Rec.History.back(), "Selected 1 line(s)");

    Doc.CursorPoint.flag = 0;
    Drag(bottomRight, topLeft);
    EXPECT_TRUE(Doc.SelectedLines.empty());
    EXPECT_EQ(g.lineAttrs.Item(0).state, 1);
    EXPECT_EQ(Rec.History.back(), "Unselected 1 line(s)");

    // A window that only crosses the line selects nothing.
    Drag(At(-1, 1), At(5, -1));
    EXPECT_TRUE(Doc.SelectedLines.empty());

    Rec.Clear();
    Drag(wxPoint(50, 50), wxPoint(56, 56));
    EXPECT_TRUE(Doc.SelectedLines.empty());
    EXPECT_TRUE(Rec.History.empty());
    EXPECT_TRUE(Rec.Menus.empty());
}

TEST_F(InteractionMouse, GripWithinFourPixelsIsCaught) {
    WithLine();
    Doc.SelectedLines = {0};
    View->GetCurrentGroup()->lineAttrs.Item(0).state = 2;
    // Vertical offsets: the line's row is exact in single precision, so the box edge is too.
    const wxPoint end = At(10, 0);
    Move(wxPoint(end.x, end.y + 3));
    EXPECT_EQ(Doc.CursorPoint.flag, 1);
    EXPECT_EQ(Doc.CursorPoint.x, 10);
    EXPECT_EQ(Doc.CursorPoint.y, 0);
    ASSERT_FALSE(Rec.Status.empty());
    EXPECT_EQ(Rec.Status.back(), "X10.000000,Y0.000000,Z0.000000");

    Move(wxPoint(end.x, end.y + 4));
    EXPECT_EQ(Doc.CursorPoint.flag, 0);

    // Hidden grips are never searched.
    Doc.HideGrips = 1;
    Move(wxPoint(end.x + 1, end.y));
    EXPECT_EQ(Doc.CursorPoint.flag, 0);
}

TEST_F(InteractionMouse, ClickOnAGripOrTheCornerOpensAMenu) {
    WithLine();
    Doc.SelectedLines = {0};
    View->GetCurrentGroup()->lineAttrs.Item(0).state = 2;
    const wxPoint end = At(10, 0);
    Move(end);
    Click(end);
    ASSERT_EQ(Popups.size(), 1u);
    EXPECT_EQ(Popups[0], View->GetGripMenu());
    EXPECT_EQ(Doc.SelectedLines, IndexArray{0}) << "a grip click does not pick";

    Move(wxPoint(10, 10));
    Click(wxPoint(10, 10));
    ASSERT_EQ(Popups.size(), 2u);
    EXPECT_TRUE(Popups[1] == View->GetViewportMenu() || Popups[1] == View->GetRestoreMenu());
}

TEST_F(InteractionMouse, RightButtonByMode) {
    struct Case {
        int mode;
        int inputs;
        size_t popups;
    };
    const Case cases[] = {{4, 1, 0}, {5, 1, 0}, {7, 0, 0}, {0, 0, 0}, {1, 0, 1}, {3, 0, 1}};
    for (const Case& c : cases) {
        Rec.Clear();
        Popups.clear();
        Doc.InputMode = c.mode;
        Send(wxEVT_RIGHT_DOWN, wxPoint(100, 100));
        EXPECT_EQ(Count("MouseRButton"), c.inputs) << c.mode;
        EXPECT_EQ(Popups.size(), c.popups) << c.mode;
        if (c.popups) {
            EXPECT_EQ(Popups[0], View->GetNavigationMenu()) << c.mode;
        }
    }
}

TEST_F(InteractionMouse, ZoomDragHalvesAndDoubles) {
    struct Case {
        int dy;
        double halfHeight;
    };
    const Case cases[] = {{-150, 5}, {150, 20}, {300, 10}, {-300, 10}};
    for (const Case& c : cases) {
        ASSERT_TRUE(View->SetHalfHeight(Active(), 10));
        Doc.InputMode = 3;
        Send(wxEVT_LEFT_DOWN, wxPoint(200, 150), true);
        Move(wxPoint(200, 150 + c.dy), true);
        Send(wxEVT_LEFT_UP, wxPoint(200, 150 + c.dy));
        EXPECT_NEAR(Active().HalfHeight, c.halfHeight, 1e-9) << c.dy;
    }
}

TEST_F(InteractionMouse, PanFollowsTheMouse) {
    Doc.InputMode = 1;
    Send(wxEVT_LEFT_DOWN, wxPoint(200, 150), true);
    Move(wxPoint(230, 120), true);
    Send(wxEVT_LEFT_UP, wxPoint(230, 120));
    // 30 pixels right and up at 15 pixels a unit.
    EXPECT_NEAR(Active().ViewMatrix[12], 2, 1e-9);
    EXPECT_NEAR(Active().ViewMatrix[13], 2, 1e-9);
    EXPECT_EQ(Active().ViewMatrix[14], 0);
}

TEST_F(InteractionMouse, ZoomWindowDragThenEngineZoomFitsThePage) {
    Doc.InputMode = 8;
    Drag(At(0, 2), At(4, 0));
    EXPECT_EQ(Count("Cancel Zoom Window"), 1);
    // The band covers pixels 200..259 and 120..149: 59 x 29, wide, so it fits its width.
    EXPECT_NEAR(Active().HalfHeight, 10 * 59.0 / 400, 1e-5);
    // The engine's zoom request with the mode still 8 fits the print window, not the old band.
    Doc.PrintWindow = {0, 0, 6, 12};
    View->ZoomWindow();
    EXPECT_NEAR(Active().HalfHeight, 7.2, 1e-5);
    EXPECT_NEAR(Active().ViewMatrix[12], -3, 1e-5);
    EXPECT_NEAR(Active().ViewMatrix[13], -6, 1e-5);
}

TEST_F(InteractionMouse, EventsBeforeTheFirstPaintDoNothing) {
    View->Destroy();
    View = new TuTFormArea(Frame, wxID_ANY, nullptr, &Doc, wxDefaultPosition, wxSize(400, 300), 0, "Unpainted");
    View->OpenPopup = [this](wxMenu* menu, const wxPoint&) { Popups.push_back(menu); };
    Doc.InputMode = 4;
    Click(wxPoint(100, 100));
    Doc.InputMode = 5;
    Click(wxPoint(100, 100));
    EXPECT_TRUE(Rec.Inputs.empty());
    EXPECT_TRUE(Popups.empty());
}

}  // namespace
