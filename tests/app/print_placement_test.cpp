// The printout places a turned group where WorldPlacement puts it, to the last bit: a group is
// turned on its page and then twice by the grip rotate command, painted in between as the window
// does, and printed through a print window 64 units in the last place of its coordinates wide,
// where one unit is some fifty pixels.
#include <algorithm>
#include <array>
#include <cmath>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/textctrl.h>

#include "app/cad_print_out.h"
#include "document/frame_events.h"
#include "engine/cmd_engine.h"
#include "frame_fixture.h"
#include "model/group.h"
#include "model/group_placement.h"
#include "model/group_store.h"
#include "model/line_data.h"
#include "panels/gr_panel.h"

namespace {

constexpr int kSide = 3000;
// Pixels across the shorter side of a print window at scale 1 on the 3000-pixel page.
constexpr double kWindowPixels = 2988.047809;

class PrintPlacementTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        MakeFrame();
    }

    DocumentState& Doc() { return Frame->GetDocument(); }
    GroupStore& Store() { return *Doc().Store; }

    wxImage Page() {
        wxBitmap bitmap(kSide, kSide, 24);
        {
            wxMemoryDC dc(bitmap);
            CadPrintOut printout(Frame->GetPrintData(), Frame->GetPageSetupData(), &Doc(), "Marbolt Print");
            printout.SetDC(&dc);
            printout.SetPageSizePixels(kSide, kSide);
            printout.SetPaperRectPixels(wxRect(0, 0, kSide, kSide));
            EXPECT_TRUE(printout.OnPrintPage(1));
        }
        return bitmap.ConvertToImage();
    }
};

// Whether the 3 x 3 pixels around (x, y) hold any black: the pen is 2 pixels wide.
bool Black(const wxImage& image, double x, double y) {
    const int cx = static_cast<int>(std::lround(x)), cy = static_cast<int>(std::lround(y));
    for (int py = cy - 1; py <= cy + 1; ++py)
        for (int px = cx - 1; px <= cx + 1; ++px) {
            if (px < 0 || py < 0 || px >= image.GetWidth() || py >= image.GetHeight()) continue;
            if (image.GetRed(px, py) == 0 && image.GetGreen(px, py) == 0 && image.GetBlue(px, py) == 0) return true;
        }
    return false;
}

}  // namespace

TEST_F(PrintPlacementTest, TurnedGroupPrintsWhereWorldPlacementPutsIt) {
    // Three lines from a corner A out along the group's own axes.
    Group* g = Store().NewGroup();
    const double a[3] = {700, -400, 300};
    for (int k = 0; k < 3; ++k) {
        LineData d;
        double b[3] = {a[0], a[1], a[2]};
        b[k] += 1000;
        d.Set(a[0], a[1], a[2], b[0], b[1], b[2]);
        d.SetColour1(0, 0, 0);
        d.SetColour2(0, 0, 0);
        g->AddLine(d);
    }
    Store().UpdateWorldMatrices();

    // Turned about a skew axis on the group page, then by one radian and by -33 degrees.
    Doc().SelectedGroups = {g->index};
    g->state = 2;
    SendMenu(ID_SHOW_PROPERTIES);
    GrPanel* page = Frame->GetGroupPage();
    page->GetBox(3)->SetValue("57.29577951308232");
    page->GetBox(4)->SetValue("-28.64788975654116");
    page->GetBox(5)->SetValue("14.32394487827058");
    wxCommandEvent apply(wxEVT_BUTTON, page->GetApplyId());
    apply.SetEventObject(page->FindWindow(page->GetApplyId()));
    page->GetEventHandler()->ProcessEvent(apply);
    ASSERT_NE(0.0, g->rotation[0]);
    Frame->GetView()->RenderWithoutSwap();
    Doc().GripBasePoint = {1, 2, 3, 1};
    for (const char* degrees : {"57.29577951308232", "-33"}) {
        SendOwn(EVT_CMDLINE_TEXT, "rotate");
        SendOwn(EVT_CMDLINE_TEXT, degrees);
        ASSERT_FALSE(Frame->GetEngine()->IsRunning());
        Frame->GetView()->RenderWithoutSwap();
    }

    double world[16];
    WorldPlacement(*g, world);
    std::array<double, 3> seen[4];  // A, then the far ends
    for (int i = 0; i < 4; ++i) {
        double p[3] = {a[0], a[1], a[2]};
        if (i > 0) p[i - 1] += 1000;
        for (int r = 0; r < 3; ++r) seen[i][r] = world[r] * p[0] + world[4 + r] * p[1] + world[8 + r] * p[2] + world[12 + r];
    }
    // A window 64 units in the last place of A's coordinates wide, centred on A.
    const double unit = std::max(std::nextafter(std::fabs(seen[0][0]), HUGE_VAL) - std::fabs(seen[0][0]),
                                 std::nextafter(std::fabs(seen[0][1]), HUGE_VAL) - std::fabs(seen[0][1]));
    const double half = 32 * unit;
    Doc().PrintWindow = {seen[0][0] - half, seen[0][1] - half, seen[0][0] + half, seen[0][1] + half};
    Doc().PageCount = 1;
    Doc().ScaleFactor = 1;
    const wxImage image = Page();

    // A is printed at the window's centre, and nothing lies behind A on any of its lines.
    const double perUnit = kWindowPixels / (2 * half);
    const double ax = (seen[0][0] - Doc().PrintWindow.x0) * perUnit;
    const double ay = (Doc().PrintWindow.y1 - seen[0][1]) * perUnit;
    EXPECT_TRUE(Black(image, ax, ay)) << "A at " << ax << ", " << ay;
    for (int i = 1; i < 4; ++i) {
        double dx = seen[i][0] - seen[0][0], dy = seen[0][1] - seen[i][1];
        const double length = std::hypot(dx, dy);
        if (length < 100) continue;  // seen nearly end on
        dx /= length, dy /= length;
        EXPECT_TRUE(Black(image, ax + 20 * dx, ay + 20 * dy)) << "along line " << i;
        EXPECT_FALSE(Black(image, ax - 20 * dx, ay - 20 * dy)) << "behind A on line " << i;
    }
}
