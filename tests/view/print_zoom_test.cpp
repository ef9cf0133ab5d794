// Zoom "g" typed to the engine fits the print window in the 400 x 300 canvas, also in the
// standard views that see the page edge-on.
#include <cmath>
#include <memory>

#include "document/frame_events.h"
#include "engine/cmd_engine.h"
#include "view_fixture.h"

namespace {

// Stands in for the main window: the input mode and the zoom request reach the view.
class ZoomRelay : public wxEvtHandler {
public:
    ZoomRelay(DocumentState& doc, TuTFormArea*& view) {
        Bind(EVT_VIEW_ZOOM_WINDOW, [&view](wxCommandEvent&) { view->ZoomWindow(); });
        Bind(wxEVT_MENU, [&doc](wxCommandEvent& e) {
            if (e.GetId() == ID_SET_INPUT_MODE) doc.InputMode = e.GetInt();
        });
    }
};

class PrintZoom : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        if (HasFatalFailure()) return;
        Doc.EventTarget = &Relay;
        Engine = std::make_unique<CmdEngine>(nullptr, &Doc);
        Engine->AttachDrawing();
    }

    ZoomRelay Relay{Doc, View};
    std::unique_ptr<CmdEngine> Engine;
};

TEST_F(PrintZoom, PageZoomFitsThePrintWindowInEveryView) {
    // The start print window: 10 wide, as high as Letter paper's aspect makes it.
    const double height = 10.0 * 279 / 215;
    struct Case {
        const char* view;
        int id;
        double halfHeight;
    };
    // Each fit is 1.2 times the page's larger extent on the canvas, at the start half-height 10
    // (15 pixels a unit). Top fits the height; Back sees a line 150 pixels wide, Left one as
    // wide as the page is high.
    const Case cases[] = {
        {"Top", 244, 10 * (height * 15) * 1.2 / 300},
        {"Back", 247, 4.5},
        {"Left", 245, 10 * (height * 15) * 1.2 / 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view);
        Viewport& vp = Active();
        View->OnPopupCommand(c.id);
        ASSERT_TRUE(View->SetHalfHeight(vp, 10.0));
        for (int i = 12; i <= 14; ++i) vp.ViewMatrix[i] = 0;
        Doc.PrintWindow = {0, 0, 10, height};
        Engine->Execute("z");
        Engine->Execute("g");
        EXPECT_FALSE(Engine->IsRunning());
        // The projection is held in single precision.
        EXPECT_NEAR(vp.HalfHeight, c.halfHeight, 1e-6 * c.halfHeight);
        EXPECT_GT(vp.GridStep, 0);
        Paint();
        for (double m : vp.ProjectionMatrix) EXPECT_TRUE(std::isfinite(m));
    }
}

}  // namespace
