// Zooms by wheel and factor, the shared half-height rule, layout of tiny canvases and the
// clean-up of view values read from a file.
#include <cmath>
#include <limits>

#include "view_fixture.h"

// Each case starts from a half height of 10. Expected values of 10 mean that zoom left the half
// height unchanged. For example, the wheel-out case gives 10 × (1 + 2 × 48/500) = 11.92, and
// factor -2 halves the half height to 5.
TEST_F(ViewTest, WheelAndFactorZoomsKeepAUsableHalfHeight) {
    struct Case {
        const char* what;
        int rectHeight;
        int wheel;         // 0: use the factor
        float factor;
        double expected;
    };
    const float inf = std::numeric_limits<float>::infinity();
    const Case cases[] = {
        {"wheel out", 500, 120, 0, 11.92},
        {"wheel in", 500, -120, 0, 7.30432},
        {"wheel in to zero at 96", 96, -120, 0, 10},
        {"wheel in to zero at 48", 48, -120, 0, 10},
        {"double notch at 192", 192, -240, 0, 10},
        {"factor 0", 300, 0, 0.0f, 10},
        {"factor inf", 300, 0, inf, 10},
        {"factor nan", 300, 0, std::nanf(""), 10},
        {"factor 1e39 as float", 300, 0, static_cast<float>(1e39), 10},
        {"factor 1e-40", 300, 0, 1e-40f, 10},
        {"factor -2", 300, 0, -2.0f, 5},
    };
    // The next test shows that wheel zooms act in input modes 3 and 1 but not in mode 5.
    Doc.InputMode = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Viewport& vp = Active();
        // Resetting to 10 on each pass keeps every case independent of the one before it.
        ASSERT_TRUE(View->SetHalfHeight(vp, 10.0));
        // The rectangle height is set after the reset, so the zoom reads the case's height rather
        // than the layout's.
        vp.RectHeight = c.rectHeight;
        if (c.wheel) View->ZoomByWheel(c.wheel);
        else View->ZoomByFactor(c.factor);
        EXPECT_NEAR(vp.HalfHeight, c.expected, 1e-4);
        // The tripod scale follows the half height.
        EXPECT_FLOAT_EQ(vp.TripodScale, static_cast<float>(vp.HalfHeight));
        // The grid step is the power of ten at or below half the half height. For 11.92:
        // log10(5.96) ≈ 0.78, which floors to 0, so the step is 1.
        EXPECT_DOUBLE_EQ(vp.GridStep, std::pow(10.0, std::floor(std::log10(vp.HalfHeight / 2))));
        // The height is put back to 300 and the half height reapplied, so the projection is
        // rebuilt for the canvas before painting.
        vp.RectHeight = 300;
        View->SetHalfHeight(vp, vp.HalfHeight);
        Paint();
        for (double m : vp.ProjectionMatrix) EXPECT_TRUE(std::isfinite(m));
    }
}

TEST_F(ViewTest, WheelOverTheCanvasZoomsOnlyWhileZoomingOrPanning) {
    for (int mode : {3, 1, 5}) {
        SCOPED_TRACE(mode);
        Doc.InputMode = mode;
        ASSERT_TRUE(View->SetHalfHeight(Active(), 10.0));
        wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
        // A rotation equal to the delta is one notch outward.
        wheel.m_wheelRotation = 120;
        wheel.m_wheelDelta = 120;
        wheel.SetEventObject(View);
        View->GetEventHandler()->ProcessEvent(wheel);
        // In the zooming modes, one notch on the 300-high canvas gives 10 × (1 + 2 × 48/300) =
        // 13.2.
        if (mode == 5) EXPECT_DOUBLE_EQ(Active().HalfHeight, 10.0);
        else EXPECT_NEAR(Active().HalfHeight, 10 * (1 + 2 * 48.0 / 300), 1e-9);
    }
}

TEST_F(ViewTest, OneByOneCanvasLeavesEveryRectangleAtLeastOnePixel) {
    for (int single : {1, 0}) {
        // This runs for both the single viewport and the quadrants. Halving a 1×1 canvas would
        // otherwise leave rectangles zero wide.
        View->SetSingleViewport(single);
        View->SetSize(1, 1);
        // SetSize alone is not relied on to relayout here, so the size event is sent explicitly.
        wxSizeEvent size(wxSize(1, 1), View->GetId());
        View->GetEventHandler()->ProcessEvent(size);
        for (int i = 0; i < kViewportCount; ++i) {
            const Viewport& vp = *View->GetViewport(i);
            EXPECT_GE(vp.RectWidth, 1);
            EXPECT_GE(vp.RectHeight, 1);
            for (double m : vp.ProjectionMatrix) EXPECT_TRUE(std::isfinite(m));
        }
        Paint();
    }
}

TEST_F(ViewTest, ResetLayoutRepairsViewValuesFromAFile) {
    Viewport& a = *View->GetViewport(0);
    Viewport& b = *View->GetViewport(1);
    Viewport& c = *View->GetViewport(2);
    // A zero half height is reset to 10. That gives a grid step of 1 (10/2 = 5, whose log10 floors
    // to 0) and a tripod scale of 10.
    a.HalfHeight = 0;
    b.HalfHeight = std::numeric_limits<double>::quiet_NaN();
    // Equal near and far planes are replaced by -1000 and 1000.
    b.NearPlane = 5, b.FarPlane = 5;
    c.NearPlane = std::numeric_limits<float>::infinity();
    c.WorkingPlane = 7;
    View->ResetLayout();
    EXPECT_DOUBLE_EQ(a.HalfHeight, 10.0);
    EXPECT_DOUBLE_EQ(a.GridStep, 1.0);
    EXPECT_FLOAT_EQ(a.TripodScale, 10.0f);
    EXPECT_DOUBLE_EQ(b.HalfHeight, 10.0);
    EXPECT_FLOAT_EQ(b.NearPlane, -1000.0f);
    EXPECT_FLOAT_EQ(b.FarPlane, 1000.0f);
    EXPECT_FLOAT_EQ(c.NearPlane, -1000.0f);
    EXPECT_EQ(c.WorkingPlane, 255);
    // Each viewport in turn is made active and painted after the repair.
    for (int i = 0; i < kViewportCount; ++i) {
        View->SelectViewport(i);
        Paint();
    }
}

TEST_F(ViewTest, StandardViewsAndLayoutSwitch) {
    View->OnPopupCommand(248);  // Front
    const double front[16] = {1, 0, 0, 0, 0, 0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1};
    for (int i = 0; i < 16; ++i) EXPECT_DOUBLE_EQ(Active().ViewMatrix[i], front[i]) << i;
    View->OnPopupCommand(250);
    const double a = 0.7071067811865476, b = 0.4082482831365282, c = 0.8164965510368347, d = 0.5773502588272095;
    const double iso[16] = {a, b, -d, 0, -a, b, -d, 0, 0, c, d, 0, 0, 0, 0, 1};
    for (int i = 0; i < 16; ++i) EXPECT_DOUBLE_EQ(Active().ViewMatrix[i], iso[i]) << i;

    // Starts with one viewport over the canvas; 251 switches to the quadrants and back.
    EXPECT_EQ(View->IsSingleViewport(), 1);
    // The 400 width and the 200×150 quadrants below imply a 400×300 canvas.
    EXPECT_EQ(Active().RectWidth, 400);
    // Command 251 toggles between the single viewport and the four quadrants.
    View->OnPopupCommand(251);
    EXPECT_EQ(View->IsSingleViewport(), 0);
    const Viewport& right = *View->GetViewport(3);
    // Viewport 3 sits at x 200, y 0 and spans the other half of each axis.
    EXPECT_EQ(right.RectX, 200);
    EXPECT_EQ(right.RectY, 0);
    EXPECT_EQ(right.RectWidth, 200);
    EXPECT_EQ(right.RectHeight, 150);
    EXPECT_EQ(Active().RectHeight, 150);
    Paint();
    // The active top-left quadrant's thick frame now runs along the middle of the canvas.
    EXPECT_TRUE(Near(Pixel(198, 225), {0, 128, 128}));
    EXPECT_TRUE(Near(Pixel(100, 148), {0, 128, 128}));
    View->OnPopupCommand(251);
    EXPECT_EQ(Active().RectWidth, 400);
    // After switching back, the mouse viewport is the active one again.
    EXPECT_EQ(View->GetMouseViewport(), &Active());
}
