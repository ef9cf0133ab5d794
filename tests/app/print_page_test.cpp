// Printed pages drawn through the printout's own calls onto a 3000 x 3000 memory bitmap: 0.1
// pixel per logical unit, so with the window (0,0)-(10,10) a model point (x, y) lands on pixel
// (298.8 x, 298.8 (10 - y)) and the 20-unit pen is 2 pixels wide, wide enough for exact colours.
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include <wx/bitmap.h>
#include <wx/cmndata.h>
#include <wx/dcmemory.h>

#include "app/cad_print_out.h"
#include "engine/cmd_engine.h"
#include "frame_fixture.h"
#include "model/font_file.h"
#include "model/group.h"
#include "model/group_store.h"
#include "model/line_data.h"
#include "model/triangle_data.h"
#include "text_strokes.h"

namespace {

constexpr int kSide = 3000;
// Pixels per model unit for the 10-unit window on the 3000-pixel page; for example Px(5) =
// int(1494.02) = 1494.
constexpr double kPixelsPerUnit = 298.8047809;
using Rgb = std::array<int, 3>;
const Rgb kWhite{255, 255, 255}, kBlack{0, 0, 0}, kRed{255, 0, 0}, kGreen{0, 255, 0};

// Each test starts with a frame whose print window is (0,0)-(10,10), with one page at scale 1, so
// the pixel formula in the file's header holds until a test changes these.
class PrintPageTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        MakeFrame();
        DocumentState& d = Doc();
        // The order is x0, y0, x1, y1, as the case {3, 0, 3, 10} named "x1 = x0" shows.
        d.PrintWindow = {0, 0, 10, 10};
        d.PageCount = 1;
        d.ScaleFactor = 1;
    }

    DocumentState& Doc() { return Frame->GetDocument(); }
    Group& Drawing() { return *Doc().CurrentGroup; }

    // A fresh printout on each call reads the document through its pointer, so settings changed
    // just before the call are the ones printed.
    CadPrintOut MakePrintOut() {
        return CadPrintOut(Frame->GetPrintData(), Frame->GetPageSetupData(), &Doc(), "Marbolt Print");
    }

    // The page as the framework would have it drawn, on a bitmap that starts grey so that a page
    // left uncleared shows.
    wxImage Page(int page, bool* printed = nullptr) {
        wxBitmap bitmap(kSide, kSide, 24);
        {
            wxMemoryDC dc(bitmap);
            dc.SetBackground(*wxGREY_BRUSH);
            dc.Clear();
            CadPrintOut printout = MakePrintOut();
            printout.SetDC(&dc);
            // These are the sizes the printing framework would set before a page; here they make
            // the paper exactly the 3000-pixel bitmap.
            printout.SetPageSizePixels(kSide, kSide);
            printout.SetPaperRectPixels(wxRect(0, 0, kSide, kSide));
            const bool ok = printout.OnPrintPage(page);
            // The result goes back to the caller, so a test can see that a page returned true even
            // when it is left white.
            if (printed) *printed = ok;
        }
        return bitmap.ConvertToImage();
    }

    static Rgb At(const wxImage& image, int x, int y) {
        return {image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)};
    }
    // Px truncates toward zero; the lower edge at model y = 1 maps to 9 × 298.8 = 2689.2 and lands
    // in row 2689.
    static int Px(double model) { return static_cast<int>(model * kPixelsPerUnit); }
    // The pixel of a model point in a window whose top is 10.
    static Rgb AtModel(const wxImage& image, double x, double y) { return At(image, Px(x), Px(10 - y)); }

    // This checks every byte of the RGB data, so the grey start colour of an uncleared page makes
    // it fail.
    static bool AllWhite(const wxImage& image) {
        const unsigned char* p = image.GetData();
        for (size_t i = 0, n = static_cast<size_t>(kSide) * kSide * 3; i < n; ++i)
            if (p[i] != 255) return false;
        return true;
    }

    // Both ends get the same colour, so the whole stroke is one colour that an exact pixel
    // comparison can match.
    void AddLine(Group& g, double x1, double y1, double x2, double y2, const float c[3]) {
        LineData line;
        line.Set(x1, y1, 0, x2, y2, 0);
        line.SetColour1(c);
        line.SetColour2(c);
        g.AddLine(line);
    }

    void AddTriangle(Group& g, const double a[2], const double b[2], const double c[2], const float colour[3]) {
        TriangleData t;
        t.SetVertex1(a[0], a[1], 0);
        t.SetVertex2(b[0], b[1], 0);
        t.SetVertex3(c[0], c[1], 0);
        t.SetColour1(colour);
        t.SetColour2(colour);
        t.SetColour3(colour);
        g.AddTriangle(t);
    }
};

// Channels run from 0 to 1; the 0.5 channels of lilac come out as 127 on the page.
const float kLilac[3] = {0.5f, 0.5f, 1.0f};
const float kWhiteF[3] = {1, 1, 1};
const float kRedF[3] = {1, 0, 0};
const float kGreenF[3] = {0, 1, 0};

// The line at y = 5 lies on row Px(5) = 1494 and spans columns Px(1) = 298 to Px(9) = 2689; row
// 1488 lies beyond the 2-pixel pen.
TEST_F(PrintPageTest, ColoursLandWhereTheWindowMapsThem) {
    AddLine(Drawing(), 1, 5, 9, 5, kLilac);
    const wxImage page = Page(1);
    EXPECT_EQ(At(page, 1494, 1494), (Rgb{127, 127, 255}));
    EXPECT_EQ(At(page, 1494, 1488), kWhite);
    EXPECT_EQ(At(page, 200, 1494), kWhite) << "left of the line's start";
}

TEST_F(PrintPageTest, WhitePrintsBlackAndTrianglesHaveNoOutline) {
    AddLine(Drawing(), 1, 8, 9, 8, kWhiteF);
    const double w[3][2] = {{1, 1}, {4, 1}, {1, 4}}, r[3][2] = {{6, 1}, {9, 1}, {9, 4}};
    AddTriangle(Drawing(), w[0], w[1], w[2], kWhiteF);
    AddTriangle(Drawing(), r[0], r[1], r[2], kRedF);
    const wxImage page = Page(1);
    // White elements print black, so they show on white paper: the line at y = 8 and the inside of
    // the white triangle.
    EXPECT_EQ(AtModel(page, 5, 8), kBlack);
    EXPECT_EQ(AtModel(page, 1.5, 1.5), kBlack);
    EXPECT_EQ(AtModel(page, 8.5, 1.5), kRed);
    // The red triangle's lower edge lies at row 2689.2: a 2-pixel outline would reach row 2690.
    EXPECT_EQ(At(page, Px(8.5), 2690), kWhite);
    // Column Px(9) + 1 = 2690 is just right of the edge at x = 9, on row Px(7), which is model y =
    // 3, between the edge's ends at 1 and 4.
    EXPECT_EQ(At(page, Px(9) + 1, Px(7)), kWhite) << "right of the vertical edge";
}

TEST_F(PrintPageTest, SnapLinesPrintOnlyInTheCurrentGroupAndGroupsTakeTheirPlacement) {
    GroupStore& store = *Doc().Store;
    AddLine(Drawing(), 5, 8, 9, 8, kRedF);
    Drawing().SetSnapLines(1, IndexArray{0});
    Group* stored = store.NewGroup();
    AddLine(*stored, 0, 3, 1, 3, kGreenF);
    AddLine(*stored, 0, 6, 1, 6, kGreenF);
    stored->SetSnapLines(1, IndexArray{1});
    const double at[3] = {2, 0, 0};
    // The stored group moves 2 units along x, so its line from 0 to 1 at y = 3 prints from 2 to 3.
    stored->SetPosition(at);
    store.UpdateWorldMatrices();

    wxImage page = Page(1);
    EXPECT_EQ(AtModel(page, 7, 8), kRed) << "a snap line of the main drawing";
    EXPECT_EQ(AtModel(page, 2.5, 3), kGreen) << "moved by the group's placement";
    EXPECT_EQ(AtModel(page, 0.5, 3), kWhite);
    EXPECT_EQ(AtModel(page, 2.5, 6), kWhite) << "a snap line of a stored group";

    // In group edit the page shows the edited group with every line, and not the main drawing.
    Frame->GetEngine()->EnterGroupEdit(stored);
    // Entering group edit makes the stored group current, and the page then follows the current
    // group.
    ASSERT_EQ(Doc().CurrentGroup, stored);
    page = Page(1);
    EXPECT_EQ(AtModel(page, 7, 8), kWhite);
    EXPECT_EQ(AtModel(page, 2.5, 3), kGreen);
    EXPECT_EQ(AtModel(page, 2.5, 6), kGreen);
}

TEST_F(PrintPageTest, CirclesAndTextsInTheirColours) {
    InstallFontFileLoader();
    const double centre[3] = {5, 5, 0}, start[3] = {7, 5, 0};
    Drawing().AddArc(centre, start, start, 2, kGreenF, nullptr);
    const double insertion[3] = {1, 1, 0};
    CadText* text = Drawing().AddText("H", insertion, 7, 0, 2, 0, 2, kRedF, nullptr, "stdtext");
    ASSERT_NE(text, nullptr);
    // Without strokes, the pixel count below would pass without testing anything.
    ASSERT_FALSE(StrokesOf(*text).empty());
    const wxImage page = Page(1);
    EXPECT_EQ(AtModel(page, 7, 5), kGreen);
    // The text's strokes lie inside its box: red pixels there (a pen's width of slack) and
    // nowhere else.
    double lo[2] = {1e9, 1e9}, hi[2] = {-1e9, -1e9};
    // The box spans the text's corners; a margin of 0.02 units, about 6 pixels, covers the 2-pixel
    // pen.
    for (const TextCorner& corner : text->Corners()) {
        lo[0] = std::min(lo[0], corner.x), hi[0] = std::max(hi[0], corner.x);
        lo[1] = std::min(lo[1], corner.y), hi[1] = std::max(hi[1], corner.y);
    }
    ASSERT_GT(hi[0] - lo[0], 0.5);
    int inside = 0, outside = 0;
    // Every second pixel is sampled, and each red one is mapped back to model coordinates.
    for (int y = 0; y < kSide; y += 2)
        for (int x = 0; x < kSide; x += 2) {
            if (At(page, x, y) != kRed) continue;
            const double mx = x / kPixelsPerUnit, my = 10 - y / kPixelsPerUnit;
            const bool inBox = mx > lo[0] - 0.02 && mx < hi[0] + 0.02 && my > lo[1] - 0.02 && my < hi[1] + 0.02;
            ++(inBox ? inside : outside);
        }
    EXPECT_GT(inside, 50);
    EXPECT_EQ(outside, 0);
}

// The line at y = 7.5 is 2.5 units below the top; at factor 1 that is row 747, and at factor 2 it
// is 1494, with the top-left corner fixed.
TEST_F(PrintPageTest, ScaleFactorGrowsAboutTheTopLeftCorner) {
    AddLine(Drawing(), 1, 7.5, 9, 7.5, kRedF);
    const struct {
        double factor;
        int row, emptyRow;
    } cases[] = {{1, 747, 1494}, {2, 1494, 747}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.factor);
        Doc().ScaleFactor = c.factor;
        const wxImage page = Page(1);
        EXPECT_EQ(At(page, 1000, c.row), kRed);
        EXPECT_EQ(At(page, 1000, c.emptyRow), kWhite);
    }
}

TEST_F(PrintPageTest, PagesTileTheWindowRowAfterRowUpwards) {
    Doc().PageCount = 3;
    AddLine(Drawing(), 2, 15, 8, 15, kRedF);
    CadPrintOut printout = MakePrintOut();
    int info[4] = {0, 0, 0, 0};
    // The values are min page, max page, from and to; the expected values are 1, 3, 1 and 3 for
    // three pages.
    printout.GetPageInfo(&info[0], &info[1], &info[2], &info[3]);
    EXPECT_EQ((std::array<int, 4>{info[0], info[1], info[2], info[3]}), (std::array<int, 4>{1, 3, 1, 3}));
    EXPECT_TRUE(printout.HasPage(3));
    EXPECT_FALSE(printout.HasPage(4));
    // The line at y = 15 is not on pages 1 or 2; page 3 shows it on row Px(20 - 15) = 1494, a
    // window shifted up by one height.
    EXPECT_TRUE(AllWhite(Page(1)));
    EXPECT_TRUE(AllWhite(Page(2)));
    const wxImage third = Page(3);
    EXPECT_EQ(At(third, Px(5), 1494), kRed);
}

TEST_F(PrintPageTest, FarPointsAreCutAtThePaperNotWrapped) {
    // The far point lies a million units below the page; its shape must run from y = 5 down to the
    // paper's bottom edge, with no part reappearing above.
    const double a[2] = {4.5, 5}, b[2] = {5.5, 5}, far[2] = {5, -1e6};
    const std::vector<std::function<void()>> shapes = {
        [&] { AddLine(Drawing(), 5, 5, far[0], far[1], kRedF); },
        [&] { AddTriangle(Drawing(), a, b, far, kRedF); },
    };
    for (size_t i = 0; i < shapes.size(); ++i) {
        SCOPED_TRACE(i == 0 ? "line" : "triangle");
        // Clearing between shapes keeps the line's pixels out of the triangle's count.
        Drawing().Clear();
        shapes[i]();
        const wxImage page = Page(1);
        int below = 0, above = 0;
        for (int y = 0; y < kSide; ++y) {
            if (At(page, 1494, y) != kRed) continue;
            // Rows 1492 to 1496 are skipped as the pen's width around the point at y = 5; every
            // row from 1497 to 2999, 1503 rows, must be red.
            if (y > 1496) ++below;
            if (y < 1492) ++above;
        }
        EXPECT_EQ(below, kSide - 1497);
        EXPECT_EQ(above, 0);
    }
}

TEST_F(PrintPageTest, ElementsWithoutAPlaceAreLeftOut) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double a[2] = {1, 1}, b[2] = {4, 1}, c[2] = {2, 3};
    AddLine(Drawing(), 1, 5, 9, 5, kRedF);
    AddLine(Drawing(), 1, 7, 8, 7, kGreenF);
    AddTriangle(Drawing(), a, b, c, kGreenF);
    // As a damaged file can leave them; the points are not shared with anything else.
    Drawing().lines.Item(1).v2->x = nan;
    Drawing().triangles.Item(0).v[2]->y = nan;
    const wxImage page = Page(1);
    EXPECT_EQ(AtModel(page, 5, 5), kRed);
    int green = 0;
    // Every third pixel is sampled; any green pixel would come from an element that has no place.
    for (int y = 0; y < kSide; y += 3)
        for (int x = 0; x < kSide; x += 3) green += At(page, x, y) == kGreen;
    EXPECT_EQ(green, 0);
}

TEST_F(PrintPageTest, AWindowOrFactorThatMapsNowhereGivesAWhitePage) {
    AddLine(Drawing(), 1, 5, 9, 5, kRedF);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char* what;
        PrintWindowRecord window;
        double factor;
    } cases[] = {
        {"x1 = x0", {3, 0, 3, 10}, 1},
        {"a NaN corner", {0, nan, 10, 10}, 1},
        {"an infinite corner", {0, 0, std::numeric_limits<double>::infinity(), 10}, 1},
        {"factor 0", {0, 0, 10, 10}, 0},
        {"factor NaN", {0, 0, 10, 10}, nan},
        {"a factor whose scale overflows", {0, 0, 1e-300, 1e-300}, 1e300},
    };
    // In each case CanPrint refuses, yet OnPrintPage still reports success and leaves a page
    // cleared to white rather than grey.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Doc().PrintWindow = c.window;
        Doc().ScaleFactor = c.factor;
        EXPECT_FALSE(CadPrintOut::CanPrint(Doc()));
        bool printed = false;
        EXPECT_TRUE(AllWhite(Page(1, &printed)));
        EXPECT_TRUE(printed);
    }
}

TEST_F(PrintPageTest, NoDeviceContextPrintsNothing) {
    CadPrintOut printout = MakePrintOut();
    // With no device context set, OnPrintPage returns false.
    EXPECT_FALSE(printout.OnPrintPage(1));
}

}  // namespace
