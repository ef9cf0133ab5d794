// The renderers, read back from the back buffer of a 400 x 300 canvas in single mode showing
// the free Top view: px = 200 + x * 150 / h, py = 150 + y * 150 / h.
#include <wx/filename.h>
#include <wx/ffile.h>

#include <cmath>
#include <functional>
#include <vector>

#include "model/data_dir.h"
#include "view/screen_projection.h"
#include "view_fixture.h"

namespace {
const float kBlueish[3] = {0.5f, 0.5f, 1.0f};
const float kRed[3] = {1, 0, 0};
const float kWhite[3] = {1, 1, 1};
const float kGreen[3] = {0, 1, 0};
const Rgb kBlack{0, 0, 0};
}  // namespace

TEST_F(ViewTest, LineFrameAndIconOfTheTopView) {
    AddLine(*View->GetMainDrawing(), -5, 2, 5, 2, kBlueish);
    Paint();
    EXPECT_TRUE(LineAt(200, 180, {128, 128, 255}));
    EXPECT_TRUE(Near(Pixel(1, 150), {0, 128, 128}));

    wxFFile icz(DataDir::File("/images/icz.bmp"), "rb");
    ASSERT_TRUE(icz.IsOpened());
    unsigned char bmp[822] = {};
    ASSERT_EQ(icz.Read(bmp, sizeof bmp), sizeof bmp);
    const unsigned char* px = bmp + 54 + 3 * (16 * 8 + 8);
    EXPECT_EQ(Pixel(11, 288), (Rgb{px[0], px[1], px[2]}));

    // Zoom in by 2: the line moves to y = 150 + 2 * 150 / 5 and reaches x 50 and 350.
    View->ZoomByFactor(2.0f);
    Paint();
    EXPECT_TRUE(LineAt(200, 210, {128, 128, 255}));
    EXPECT_TRUE(LineAt(51, 210, {128, 128, 255}));
    EXPECT_TRUE(LineAt(349, 210, {128, 128, 255}));
    EXPECT_FALSE(LineAt(200, 180, {128, 128, 255}));
}

TEST_F(ViewTest, UnlitSmoothFacesShowCornerColoursAndSelectionDimmed) {
    Active().Lighting = 0;
    Active().ShowGrid = 0;
    const float c[3] = {0.2f, 0.6f, 0.4f};
    AddSquare(*View->GetMainDrawing(), -6, -4, -2, 4, 0, c);
    AddSquare(*View->GetMainDrawing(), 2, -4, 6, 4, 0, kWhite, 0, 2);
    Paint();
    EXPECT_TRUE(Near(Pixel(140, 150), {51, 153, 102}));
    EXPECT_TRUE(Near(Pixel(260, 150), {204, 204, 204}));
    EXPECT_TRUE(Near(Pixel(200, 150), kBlack));

    // A shade mode outside 0..2 draws as smooth.
    const Rgb smooth = Pixel(140, 150);
    Active().ShadeMode = 7;
    Paint();
    EXPECT_EQ(Pixel(140, 150), smooth);
    // Wireframe leaves the inside of the face empty.
    Active().ShadeMode = 0;
    Paint();
    EXPECT_TRUE(Near(Pixel(140, 170), kBlack));
}

TEST_F(ViewTest, HiddenLinesHideWhatLiesBehindAFace) {
    Active().ShowGrid = 0;
    Group& g = *View->GetMainDrawing();
    AddSquare(g, -4, -4, 4, 4, 1, kWhite);
    AddLine(g, -8, -1, 8, -1, kRed, -1);   // behind the face
    AddLine(g, -8, 2, 8, 2, kGreen, 1);    // on the face
    Active().ShadeMode = 2;
    Paint();
    EXPECT_TRUE(LineAt(100, 135, {255, 0, 0}));    // outside the face: shown
    EXPECT_FALSE(LineAt(200, 135, {255, 0, 0}));   // behind it: hidden
    EXPECT_TRUE(LineAt(200, 180, {0, 255, 0}));    // on it: shown
    EXPECT_TRUE(Near(Pixel(170, 170), kBlack));    // the face itself is not filled
    Active().ShadeMode = 0;
    Paint();
    EXPECT_TRUE(LineAt(200, 135, {255, 0, 0}));    // plain wireframe shows it
}

// Lines lying on grid lines: the grid and the line may not fight for the depth, whatever the
// shade mode, while a face in front still hides the grid.
TEST_F(ViewTest, LinesOnTheGridDrawWholeInTheIsometricView) {
    Viewport& vp = Active();
    TuTFormArea::SetStandardView(250, vp);
    vp.WorkingPlane = 2;
    vp.ShowGrid = 1;
    View->Reproject(vp);
    Group& g = *View->GetMainDrawing();
    AddLine(g, -4, 1, 4, 1, kRed);
    AddLine(g, 2, -4, 2, 0, kGreen);  // stops short of the red line: no crossing to fight
    double m[16];
    ViewProjection(vp, m);
    for (int shade : {0, 1, 2}) {
        vp.ShadeMode = static_cast<uint8_t>(shade);
        Paint();
        int missing = 0;
        // The end pixels are left out: a line's last pixel need not be drawn.
        for (int i = 2; i < 159; ++i) {
            const double t = -4 + 8 * i / 160.0;
            const ScreenPoint onX = ProjectToScreen(m, vp, t, 1, 0);
            const ScreenPoint onY = ProjectToScreen(m, vp, 2, (t - 4) / 2, 0);
            missing += !LineAt(static_cast<int>(onX.x), static_cast<int>(onX.y), {255, 0, 0});
            missing += !LineAt(static_cast<int>(onY.x), static_cast<int>(onY.y), {0, 255, 0});
        }
        EXPECT_EQ(missing, 0) << "shade mode " << shade;
    }

    // Top view, hidden lines: the grid line y = -2 under a face at z = 1 stays hidden.
    TuTFormArea::SetStandardView(244, vp);
    View->Reproject(vp);
    g.Clear();
    AddSquare(g, -4, -4, 4, 4, 1, kWhite);
    vp.ShadeMode = 2;
    Paint();
    EXPECT_TRUE(LineAt(100, 120, {51, 51, 51}));   // outside the face
    EXPECT_FALSE(LineAt(200, 120, {51, 51, 51}));  // behind it
}

// A stored group's lines on grid lines are drawn over the grid as the current group's are: no
// pixel a line covers without the grid shows the grid once it is on. In the Front view, in the
// Front view turned a little about the screen's x axis (as rotate view leaves it), where the
// grid's and the line's depths round apart along the line, and in the isometric view; for a group
// at the origin and one moved and turned so that its lines still land on the same grid lines.
TEST_F(ViewTest, GroupedLinesOnTheGridDrawOverItAsLooseOnesDo) {
    Viewport& vp = Active();
    vp.WorkingPlane = 1;
    auto addLine = [](Group& g, const double p[3], const double q[3], const float c[3]) {
        LineData d;
        d.Set(p[0], p[1], p[2], q[0], q[1], q[2]);
        d.SetColour1(c);
        d.SetColour2(c);
        d.state = 1;
        g.AddLine(d);
    };
    // World ends (x, z) in the grid plane y 0, along the grid lines z 1 and x 2.
    const double ends[2][4] = {{-4, 1, 4, 1}, {2, -4, 2, 0}};
    // A group's placement: position (x, z) and a turn about y; a quarter turn takes local (x, z)
    // to world (z, -x).
    struct Placement {
        double x, z, turn;
    };
    const double quarter = std::acos(0.0);
    const Placement placements[] = {{0, 0, 0}, {3, -2, quarter}};
    auto frontTurned = [&] {
        TuTFormArea::SetStandardView(248, vp);
        const double c = std::cos(0.3), s = std::sin(0.3);
        double* m = vp.ViewMatrix;
        for (int col = 0; col < 3; ++col) {
            const double up = m[4 * col + 1], toward = m[4 * col + 2];
            m[4 * col + 1] = c * up - s * toward;
            m[4 * col + 2] = s * up + c * toward;
        }
    };
    struct ViewCase {
        const char* name;
        std::function<void()> set;
    };
    const ViewCase views[] = {{"front", [&] { TuTFormArea::SetStandardView(248, vp); }},
                              {"front turned", frontTurned},
                              {"isometric", [&] { TuTFormArea::SetStandardView(250, vp); }}};
    // The pixels of the canvas in red, bottom row first.
    auto redPixels = [&] {
        std::vector<unsigned char> rgba(400 * 300 * 4);
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, 400, 300, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        std::vector<bool> red(400 * 300);
        for (size_t i = 0; i < red.size(); ++i) red[i] = rgba[4 * i] == 255 && rgba[4 * i + 1] == 0 && rgba[4 * i + 2] == 0;
        return red;
    };
    for (const ViewCase& view : views) {
        view.set();
        View->Reproject(vp);
        for (bool grouped : {false, true}) {
            for (const Placement& place : placements) {
                if (!grouped && &place != placements) continue;
                GroupStore& store = *View->GetStore();
                store.Clear();
                View->GetMainDrawing()->Clear();
                Group* g = View->GetMainDrawing();
                if (grouped) {
                    g = store.NewGroup();
                    g->position[0] = place.x, g->position[2] = place.z;
                    g->rotation[1] = place.turn;
                }
                for (const double* e : ends) {
                    double p[3] = {e[0] - place.x, 0, e[1] - place.z}, q[3] = {e[2] - place.x, 0, e[3] - place.z};
                    if (place.turn != 0) {
                        p[0] = -(e[1] - place.z), p[2] = e[0] - place.x;
                        q[0] = -(e[3] - place.z), q[2] = e[2] - place.x;
                    }
                    addLine(*g, p, q, kRed);
                }
                for (int shade : {0, 1, 2}) {
                    SCOPED_TRACE(testing::Message() << view.name << (grouped ? ", grouped" : ", loose") << " at "
                                                    << place.x << ", " << place.z << ", shade " << shade);
                    vp.ShadeMode = static_cast<uint8_t>(shade);
                    vp.ShowGrid = 0;
                    Paint();
                    const std::vector<bool> alone = redPixels();
                    vp.ShowGrid = 1;
                    Paint();
                    const std::vector<bool> withGrid = redPixels();
                    int drawn = 0, lost = 0;
                    for (size_t i = 0; i < alone.size(); ++i) {
                        drawn += alone[i];
                        lost += alone[i] && !withGrid[i];
                    }
                    EXPECT_GT(drawn, 100);
                    EXPECT_EQ(lost, 0);
                }
            }
        }
    }
}

TEST_F(ViewTest, HalfTransparentGroupBlendsAndHidesBehindOpaqueFace) {
    Active().Lighting = 0;
    Active().ShowGrid = 0;
    Group* glass = View->GetStore()->NewGroup();
    glass->alpha = 0.5f;
    AddSquare(*glass, -6, -4, 6, 4, 0, kWhite);
    AddSquare(*View->GetMainDrawing(), 2, -4, 6, 4, 5, kRed);  // in front of the right part
    Paint();
    const Rgb blended = Pixel(140, 150);
    EXPECT_NEAR(blended[0], 128, 1);
    EXPECT_NEAR(blended[1], 128, 1);
    EXPECT_TRUE(Near(Pixel(260, 150), {255, 0, 0}));
    // Alpha 0 is drawn by neither pass.
    glass->alpha = 0.0f;
    Paint();
    EXPECT_TRUE(Near(Pixel(140, 150), kBlack));
}

TEST_F(ViewTest, OwnContentsTransformLeavesChildrenInPlace) {
    Active().Lighting = 0;
    Active().ShowGrid = 0;
    GroupStore& store = *View->GetStore();
    Group* parent = store.NewGroup();
    Group* child = store.NewGroup();
    ASSERT_EQ(store.Link(parent, child), 0);
    AddSquare(*parent, -1, 3, 1, 5, 0, kRed);
    AddSquare(*child, -1, -5, 1, -3, 0, kGreen);
    Doc.PreviewKind = 1;
    Doc.CursorPoint.x = 4;  // preview move by (4, 0, 0)
    for (uint8_t shade : {uint8_t{0}, uint8_t{1}}) {
        Active().ShadeMode = shade;
        for (uint8_t flag : {uint8_t{1}, uint8_t{2}}) {
            parent->wholeGroupTransform = flag;
            Paint();
            SCOPED_TRACE(testing::Message() << "shade " << int(shade) << " flag " << int(flag));
            // Square centres lie on a diagonal, so both the filled and the outlined square
            // colour them. The parent's square moved from (0, 4) to (4, 4).
            EXPECT_TRUE(LineAt(260, 210, {255, 0, 0}));
            EXPECT_FALSE(LineAt(200, 210, {255, 0, 0}));
            // The child's square at (0, -4): moved with flag 1, in place with flag 2.
            EXPECT_EQ(LineAt(200, 90, {0, 255, 0}), flag == 2);
            EXPECT_EQ(LineAt(260, 90, {0, 255, 0}), flag == 1);
        }
    }
}

TEST_F(ViewTest, DeepGroupChainDrawsWithoutTheMatrixStack) {
    Active().Lighting = 0;
    Active().ShowGrid = 0;
    ASSERT_TRUE(View->SetHalfHeight(Active(), 50.0));
    // Linked from indices as the loader does, past the depth limit of the link command.
    GroupStore& store = *View->GetStore();
    const int depth = 40;
    for (int i = 0; i < depth; ++i) {
        Group* g = store.NewGroup();
        g->position[0] = 1;
        g->prevIndex = g->nextIndex = -1;
        g->parentIndex = i - 1;
        g->firstChildIndex = i + 1 < depth ? i + 1 : -1;
    }
    store.RelinkFromIndices(0);
    store.SetFirstRoot(0);
    store.ApplyPlacements();
    Group* parent = store.Item(depth - 1);
    ASSERT_EQ(store.FirstRoot(), store.Item(0));
    ASSERT_EQ(store.FirstRoot()->next, nullptr);
    const double a[3] = {-1, -1, 0}, b[3] = {1, -1, 0}, c[3] = {0, 1.5, 0};
    AddTriangle(*parent, a, b, c, kRed);
    Paint();
    // 40 levels of (1, 0, 0): the leaf's triangle sits at x 40, px 200 + 40 * 3.
    EXPECT_TRUE(Near(Pixel(320, 150), {255, 0, 0}));
    EXPECT_FALSE(Near(Pixel(200, 150), {255, 0, 0}));
    EXPECT_TRUE(Near(Pixel(1, 150), {0, 128, 128}));
    Active().ShowGrid = 1;
    Paint();
    EXPECT_TRUE(Near(Pixel(320, 150), {255, 0, 0}));
}

// A shown rubber band runs from its base to the cursor, and a selected line shows its grips.
TEST_F(ViewTest, RubberBandFollowsTheCursorAndSelectionShowsGrips) {
    Doc.CurrentColour = {1.0f, 0.0f, 0.0f};
    Doc.BandBaseColour = {1.0f, 0.0f, 0.0f};
    Doc.RubberBand.x = -5;
    Doc.RubberBand.y = -2;
    Doc.RubberBand.Shown = 1;
    Doc.CursorPoint.x = 5;
    Doc.CursorPoint.y = -2;
    Paint();
    EXPECT_TRUE(LineAt(200, 120, {255, 0, 0}));
    Doc.RubberBand.Shown = 0;
    Paint();
    EXPECT_FALSE(LineAt(200, 120, {255, 0, 0}));

    // Grip points are blue squares of size 6 at the ends of a selected line.
    AddLine(*View->GetMainDrawing(), -5, 4, 5, 4, kWhite);
    View->GetMainDrawing()->lineAttrs[0].state = 2;
    Doc.SelectedLines = {0};
    Paint();
    EXPECT_EQ(Pixel(275, 210), (Rgb{0, 0, 255}));
    Doc.HideGrips = 1;
    Paint();
    EXPECT_NE(Pixel(275, 210), (Rgb{0, 0, 255}));
}
