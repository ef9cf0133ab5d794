// The print window picked in the real frame: the engine's pick hands the corners to the frame,
// which shows the page and grows the window to the paper; the rubber band is the print
// rectangle only while the pick runs.
#include <cmath>
#include <string>

#include <wx/cmndata.h>

#include "document/frame_events.h"
#include "dialogs/sel_print_scale.h"
#include "engine/cmd_engine.h"
#include "engine/history_panel.h"
#include "frame_fixture.h"
#include "view/gl_headers.h"
#include "view/screen_projection.h"
#include "view/tutform_area.h"

namespace {

// Letter paper in whole millimetres, the frame's start paper.
constexpr double PW = 215, PH = 279;

class PrintWindowFrame : public FrameTest {
protected:
    void Start() { View = MakePaintedFrame(); }

    void Type(const char* text) { SendOwn(EVT_CMDLINE_TEXT, text); }

    void ExpectWindow(double x0, double y0, double x1, double y1) {
        const PrintWindowRecord& w = Frame->GetDocument().PrintWindow;
        EXPECT_NEAR(w.x0, x0, 1e-12);
        EXPECT_NEAR(w.y0, y0, 1e-12);
        EXPECT_NEAR(w.x1, x1, 1e-12);
        EXPECT_NEAR(w.y1, y1, 1e-12);
    }

    // Canvas pixel (from the bottom left) of a model point in the maximised viewport.
    wxPoint PixelOf(double x, double y) {
        const Viewport& vp = *View->GetActiveViewport();
        double m[16];
        ViewProjection(vp, m);
        const ScreenPoint s = ProjectToScreen(m, vp, x, y, 0);
        return wxPoint(static_cast<int>(std::lround(vp.RectX + s.x)), static_cast<int>(std::lround(vp.RectY + s.y)));
    }

    std::array<int, 3> Pixel(int x, int y) {
        unsigned char p[4] = {0, 0, 0, 0};
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
        return {p[0], p[1], p[2]};
    }

    static bool Near(const std::array<int, 3>& a, const std::array<int, 3>& b) {
        for (int k = 0; k < 3; ++k)
            if (std::abs(a[k] - b[k]) > 1) return false;
        return true;
    }

    // Pixels of a colour within one pixel of a model point.
    bool ColourNear(double x, double y, const std::array<int, 3>& colour) {
        const wxPoint p = PixelOf(x, y);
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if (Near(Pixel(p.x + dx, p.y + dy), colour)) return true;
        return false;
    }

    // Pixels of a colour along the vertical model segment x, y0..y1 (one column either side).
    int ColourAlong(double x, double y0, double y1, const std::array<int, 3>& colour) {
        const wxPoint a = PixelOf(x, y0), b = PixelOf(x, y1);
        int n = 0;
        for (int y = std::min(a.y, b.y); y <= std::max(a.y, b.y); ++y)
            for (int dx = -1; dx <= 1; ++dx) n += Near(Pixel(a.x + dx, y), colour);
        return n;
    }

    TuTFormArea* View = nullptr;
};

TEST_F(PrintWindowFrame, PickedWindowIsFittedAndOnlyThePickDrawsTheRectangle) {
    Start();
    if (HasFatalFailure()) return;
    DocumentState& doc = Frame->GetDocument();
    CmdEngine& engine = *Frame->GetEngine();

    // What the print-scale dialog's "Pick Window" result starts.
    engine.Execute("PrintScalePickWindow");
    Type("8,1");
    Type("2,6");
    // The pick stores (2, 1)-(8, 6); the frame shows the page and grows the window to the
    // portrait page, whose aspect is taller than the window's.
    ExpectWindow(2, 1, 8, 1 + 6 * PH / PW);
    EXPECT_EQ(doc.PrintPageShown, 1);
    EXPECT_EQ(doc.PrintWindowPick, 0);
    EXPECT_DOUBLE_EQ(doc.PaperUnits, 1.0);
    EXPECT_NEAR(doc.DrawingUnits, 6 / PW, 1e-14);
    EXPECT_FALSE(engine.IsRunning());

    // Base point B and cursor C: the diagonal's middle lies off the grid lines, and C's
    // column is where the rectangle's right edge would run.
    const double bx = -6.5, by = -1.5, cx = -2.5, cy = -5.5;
    const std::array<int, 3> dashed{128, 102, 102};
    const ColourRecord& c = doc.CurrentColour;
    const std::array<int, 3> band{int(c.r * 255 + 0.5f), int(c.g * 255 + 0.5f), int(c.b * 255 + 0.5f)};
    auto paintWithCursor = [&] {
        doc.CursorPoint = {cx, cy, 0, 0};
        ASSERT_TRUE(View->RenderWithoutSwap());
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    };

    // While a pick runs the band is the dashed print rectangle.
    engine.Execute("PrintScalePickWindow");
    Type("-6.5,-1.5");
    paintWithCursor();
    EXPECT_GT(ColourAlong(cx, by - 0.7, cy + 0.7, dashed), 0);
    EXPECT_FALSE(ColourNear((bx + cx) / 2, (by + cy) / 2, band));
    Type("");
    EXPECT_EQ(doc.PrintWindowPick, 0) << "Enter cancels the pick";

    // A later line band is a line.
    Type("line");
    Type("-6.5,-1.5");
    ASSERT_EQ(doc.RubberBand.Shown, 1);
    paintWithCursor();
    EXPECT_TRUE(ColourNear((bx + cx) / 2, (by + cy) / 2, band));
    EXPECT_EQ(ColourAlong(cx, by - 0.7, cy + 0.7, dashed), 0);
}

TEST_F(PrintWindowFrame, TallPickGrowsToThePageWidth) {
    Start();
    if (HasFatalFailure()) return;
    DocumentState& doc = Frame->GetDocument();
    ASSERT_EQ(doc.PrintPageShown, 0);
    Frame->GetEngine()->Execute("PrintScalePickWindow");
    Type("2,1");
    Type("0,5");
    // (0, 1)-(2, 5) is taller than the page: its width becomes 4 x 215 / 279.
    ExpectWindow(0, 1, 4 * PW / PH, 5);
    EXPECT_EQ(doc.PrintPageShown, 1);
    EXPECT_NEAR(doc.DrawingUnits, 4 / PH, 1e-14);
}

TEST_F(PrintWindowFrame, FitByOrientationUnitsAndDegenerateWindows) {
    struct Case {
        const char* what;
        PrintWindowRecord in;
        bool landscape;
        int unit;  // 0 mm, 1 in
        PrintWindowRecord out;
        double drawingUnits;
    };
    const Case cases[] = {
        {"wide, portrait", {0, 0, 6, 1}, false, 0, {0, 0, 6, 6 * PH / PW}, 6 / PW},
        {"wide, landscape", {0, 0, 6, 1}, true, 0, {0, 0, 6, 6 * PW / PH}, 6 / PH},
        {"tall, landscape", {0, 0, 1, 6}, true, 0, {0, 0, 6 * PH / PW, 6}, 6 / PW},
        {"wide, portrait, inches", {0, 0, 6, 1}, false, 1, {0, 0, 6, 6 * PH / PW}, 6 * 25.4 / PW},
        {"no width", {1, 1, 1, 5}, false, 0, {1, 1, 1 + 4 * PW / PH, 5}, 4 / PH},
        {"no height", {1, 1, 3, 1}, false, 0, {1, 1, 3, 1 + 2 * PH / PW}, 2 / PW},
        // Nothing to fit: window and scale stay.
        {"one point", {3, 3, 3, 3}, false, 0, {3, 3, 3, 3}, 0.5},
    };
    Start();
    if (HasFatalFailure()) return;
    DocumentState& doc = Frame->GetDocument();
    ASSERT_NE(Frame->GetPrintData(), nullptr);
    ASSERT_NE(Frame->GetPrintScaleDialog(), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        doc.PrintWindow = c.in;
        doc.PrintPageShown = 0;
        doc.PaperUnits = 2.0;
        doc.DrawingUnits = 0.5;
        Frame->GetPrintData()->SetOrientation(c.landscape ? wxLANDSCAPE : wxPORTRAIT);
        Frame->GetPrintScaleDialog()->UnitIndex = c.unit;
        SendMenu(ID_FIT_PRINT_WINDOW);
        ExpectWindow(c.out.x0, c.out.y0, c.out.x1, c.out.y1);
        EXPECT_EQ(doc.PrintPageShown, 1);
        EXPECT_NEAR(doc.DrawingUnits, c.drawingUnits, 1e-14);
        EXPECT_DOUBLE_EQ(doc.PaperUnits, c.drawingUnits == 0.5 ? 2.0 : 1.0);
    }
}

// A window whose fit or scale would overflow is refused as a typed point is: the window and the
// scale stay as they were and the history says why.
TEST_F(PrintWindowFrame, FitThatOverflowsKeepsTheWindowAndScale) {
    struct Case {
        const char* what;
        PrintWindowRecord in;
        bool landscape;
        int unit;  // 0 mm, 1 in
    };
    const Case cases[] = {
        {"height past the largest number", {-7.5e307, 0, 7.5e307, 1}, false, 0},
        {"width past the largest number", {0, -7.5e307, 1, 7.5e307}, true, 0},
        {"top corner past the largest number", {0, 1e308, 1e308, 1e308}, false, 0},
        {"drawing units in inches past the largest number", {-5e307, 0, 5e307, 1}, true, 1},
    };
    Start();
    if (HasFatalFailure()) return;
    DocumentState& doc = Frame->GetDocument();
    HistoryPanel& history = *Frame->GetHistoryPanel();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        doc.PrintWindow = c.in;
        doc.PaperUnits = 2.0;
        doc.DrawingUnits = 0.5;
        Frame->GetPrintData()->SetOrientation(c.landscape ? wxLANDSCAPE : wxPORTRAIT);
        Frame->GetPrintScaleDialog()->UnitIndex = c.unit;
        history.ClearHistory();
        SendMenu(ID_FIT_PRINT_WINDOW);
        ExpectWindow(c.in.x0, c.in.y0, c.in.x1, c.in.y1);
        EXPECT_DOUBLE_EQ(doc.PaperUnits, 2.0);
        EXPECT_DOUBLE_EQ(doc.DrawingUnits, 0.5);
        EXPECT_TRUE(history.GetHistoryText().EndsWith("Data reject")) << history.GetHistoryText();
    }

    // Picked through the engine, the window stays finite and the scale as it was.
    Frame->GetPrintData()->SetOrientation(wxPORTRAIT);
    history.ClearHistory();
    Frame->GetEngine()->Execute("PrintScalePickWindow");
    Type("-7.5e307,0");
    Type("7.5e307,1");
    EXPECT_TRUE(history.GetHistoryText().EndsWith("Data reject")) << history.GetHistoryText();
    const PrintWindowRecord& w = doc.PrintWindow;
    for (double v : {w.x0, w.y0, w.x1, w.y1}) EXPECT_TRUE(std::isfinite(v));
    EXPECT_DOUBLE_EQ(doc.DrawingUnits, 0.5);
    // A corner past the model's range is refused at its step, as any such point is.
    Frame->GetEngine()->Execute("**Cancel**");
    EXPECT_FALSE(Frame->GetEngine()->IsRunning());

    // The same window in millimetres fits, with no message.
    doc.PrintWindow = {-5e307, 0, 5e307, 1};
    Frame->GetPrintData()->SetOrientation(wxLANDSCAPE);
    Frame->GetPrintScaleDialog()->UnitIndex = 0;
    history.ClearHistory();
    SendMenu(ID_FIT_PRINT_WINDOW);
    ExpectWindow(-5e307, 0, 5e307, 1e308 * (PW / PH));
    EXPECT_DOUBLE_EQ(doc.PaperUnits, 1.0);
    EXPECT_DOUBLE_EQ(doc.DrawingUnits, 1e308 / PH);
    EXPECT_TRUE(history.GetHistoryText().empty()) << history.GetHistoryText();
}

}  // namespace
