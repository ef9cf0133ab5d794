// The renderers' previews: the current group's faces and lines transformed by the cursor, the
// stored groups' preview passes, the box and sphere bands and the extrusion walls, read back from
// the 400 x 300 canvas in the free Top view: px = 200 + 15 x, py = 150 + 15 y.
#include <wx/filename.h>
#include <wx/log.h>

#include "model/camera.h"
#include "view_fixture.h"

namespace {
const float kRed[3] = {1, 0, 0};
const float kGreen[3] = {0, 1, 0};
const float kBlue[3] = {0, 0, 1};
const float kWhite[3] = {1, 1, 1};
const Rgb kRedPx{255, 0, 0}, kGreenPx{0, 255, 0}, kBluePx{0, 0, 255}, kWhitePx{255, 255, 255};

int Px(double x) { return static_cast<int>(200 + 15 * x); }
int Py(double y) { return static_cast<int>(150 + 15 * y); }

// A square of half size h centred at (cx, cy) in the plane z. Every corner takes the texture
// coordinate (0.25, 0.25), the centre of the bottom left texel of a 2 x 2 image.
void Square(Group& g, double cx, double cy, double h, const float c[3], int texture = 0, int state = 1,
            double z = 0) {
    const double a[3] = {cx - h, cy - h, z}, b[3] = {cx + h, cy - h, z}, cc[3] = {cx + h, cy + h, z},
                 d[3] = {cx - h, cy + h, z};
    TriangleData t;
    for (int k = 0; k < 2; ++k) {
        t.SetVertex1(a);
        t.SetVertex2(k == 0 ? b : cc);
        t.SetVertex3(k == 0 ? cc : d);
        t.SetColour1(c);
        t.SetColour2(c);
        t.SetColour3(c);
        for (float* n : {t.normal1, t.normal2, t.normal3}) n[2] = 1;
        for (float* uv : {t.uv1, t.uv2, t.uv3}) uv[0] = uv[1] = 0.25f;
        t.texture = texture;
        t.state = state;
        g.AddTriangle(t);
    }
}

// A stored group placed at (x, y) as its page places it; the paint brings its world matrix up.
void Place(Group& g, double x, double y) {
    g.position[0] = x;
    g.position[1] = y;
    g.PlaceFromFields();
}
}  // namespace

class RenderPreviewTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        if (HasFatalFailure()) return;
        Active().Lighting = 0;
        Active().ShowGrid = 0;
        Doc.HideGrips = 1;  // the selection's grip points would cover the centres checked here
    }

    // The selection of the current group's triangles, marked as the grip commands mark them.
    void SelectTriangles(const IndexArray& list) {
        Group& g = *View->GetMainDrawing();
        for (int i : list) g.triangleAttrs[i].state = 2;
        Doc.SelectedTriangles = list;
        g.MarkSelectedVertices(1, list, 2);
    }

    // Wireframe and hidden-line outlines cross a square's centre with its diagonal, so the
    // centre shows its colour in every renderer.
    bool Shows(double x, double y, const Rgb& colour) { return LineAt(Px(x), Py(y), colour); }
};

// A move preview draws the selection at the cursor: the moved copy only (kind 1) or beside the
// original (kind 2). The textured copy binds its own texture (a missing file loads plain green).
TEST_F(RenderPreviewTest, MovePreviewDrawsTheSelectionAtTheCursor) {
    {
        wxLogNull quiet;
        Doc.TextureFiles.Add("/nonexistent/marbolt-preview-texture.png");
        View->ReloadTextures();
    }
    ASSERT_EQ(View->GetLoadedTextureCount(), 1);
    Square(*View->GetMainDrawing(), -4, 0, 2, kWhite, 1);
    SelectTriangles({0, 1});
    Doc.CursorPoint.x = 8;  // the square moves from x = -4 to x = 4
    for (uint8_t shade : {uint8_t{0}, uint8_t{1}}) {
        for (int kind : {1, 2}) {
            SCOPED_TRACE(testing::Message() << "shade " << int(shade) << " kind " << kind);
            Active().ShadeMode = shade;
            Doc.PreviewKind = kind;
            Paint();
            const Rgb face = shade == 1 ? kGreenPx : kWhitePx;
            EXPECT_TRUE(Shows(4, 0, face));
            EXPECT_EQ(Shows(-4, 0, face), kind == 2);
        }
    }
}

// A rotate preview turns the current group's marked elements and a flagged stored root about
// the grip base; flag 2 leaves the root's children in place. With the cursor on the base no
// current-group copy is drawn and the stored groups stay unturned.
TEST_F(RenderPreviewTest, RotatePreviewTurnsAboutTheBaseAndSkipsAZeroTurn) {
    Square(*View->GetMainDrawing(), 6, 0, 1, kRed);
    SelectTriangles({0, 1});
    GroupStore& store = *View->GetStore();
    Group* root = store.NewGroup();
    Group* child = store.NewGroup();
    ASSERT_EQ(store.Link(root, child), 0);
    Square(*root, 0, 0, 1, kGreen);
    Place(*root, -2, 0);
    Square(*child, 0, 0, 1, kBlue);
    Place(*child, 0, 6);  // at (-2, 6) under the root
    root->wholeGroupTransform = 2;
    Doc.PreviewKind = 4;
    Doc.PreviewValues[0] = 1;  // reference direction along x
    Doc.GripBasePoint.x = Doc.CursorPoint.x = 2;
    for (uint8_t shade : {uint8_t{0}, uint8_t{1}}) {
        SCOPED_TRACE(testing::Message() << "shade " << int(shade));
        Active().ShadeMode = shade;
        Doc.CursorPoint.y = 5;  // a quarter turn counter-clockwise about (2, 0)
        Paint();
        EXPECT_TRUE(Shows(2, 4, kRedPx));
        EXPECT_FALSE(Shows(6, 0, kRedPx));
        EXPECT_TRUE(Shows(2, -4, kGreenPx));
        EXPECT_FALSE(Shows(-2, 0, kGreenPx));
        EXPECT_TRUE(Shows(-2, 6, kBluePx));

        Doc.CursorPoint.y = 0;  // on the base
        Paint();
        EXPECT_FALSE(Shows(2, 4, kRedPx));
        EXPECT_FALSE(Shows(6, 0, kRedPx));
        EXPECT_TRUE(Shows(-2, 0, kGreenPx));
        EXPECT_TRUE(Shows(-2, 6, kBluePx));
    }
}

// A mirrored copy is sent in reversed corner order, so it still faces the viewer: under
// back-face culling it shows beside its original, while a face wound the other way does not.
TEST_F(RenderPreviewTest, MirrorCopyKeepsItsFrontFace) {
    Group& g = *View->GetMainDrawing();
    Square(g, 3, 0, 1, kRed);
    const double a[3] = {-1, 4, 0}, b[3] = {0, 6, 0}, c[3] = {1, 4, 0};  // clockwise from above
    AddTriangle(g, a, b, c, kGreen);
    SelectTriangles({0, 1});
    Doc.PreviewKind = 10;
    Doc.PreviewValues[0] = 1;
    Doc.CursorPoint.y = 5;  // mirror across the y axis
    Active().ShadeMode = 1;
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    Paint();
    EXPECT_TRUE(Near(Pixel(Px(3), Py(0)), kRedPx));
    EXPECT_TRUE(Near(Pixel(Px(-3), Py(0)), kRedPx));
    EXPECT_TRUE(Near(Pixel(Px(0), Py(4.5)), {0, 0, 0}));
}

// The scale pass scales a flagged root's translation about the base; its elements are scaled
// about the group's own origin only where their vertices are grip-marked. The current group's
// marked faces scale about the base.
TEST_F(RenderPreviewTest, ScalePreviewMovesAFlaggedRootAndScalesMarkedCorners) {
    Square(*View->GetMainDrawing(), -2, -4, 0.5, kRed);
    SelectTriangles({0, 1});
    GroupStore& store = *View->GetStore();
    Group* flagged = store.NewGroup();
    Square(*flagged, 0, 0, 1, kGreen);
    Place(*flagged, 4, 0);
    flagged->wholeGroupTransform = 1;
    Group* still = store.NewGroup();
    Square(*still, 0, 0, 1, kBlue);
    Place(*still, -6, 6);
    Doc.PreviewKind = 7;
    Doc.PreviewParam = 7;
    Doc.PreviewValues[0] = 5;
    Doc.GripBasePoint.x = 2;
    Doc.CursorPoint.x = 12;  // factor 10 / 5 = 2 about (2, 0)
    for (uint8_t shade : {uint8_t{0}, uint8_t{1}}) {
        for (uint8_t marked : {uint8_t{0}, uint8_t{1}}) {
            SCOPED_TRACE(testing::Message() << "shade " << int(shade) << " marked " << int(marked));
            Active().ShadeMode = shade;
            flagged->MarkAllVertices(marked);
            Paint();
            // The root's origin goes from x = 4 to 2 + 2 * (4 - 2) = 6.
            EXPECT_TRUE(Shows(6, 0, kGreenPx));
            EXPECT_FALSE(Shows(3.4, -0.6, kGreenPx));  // on the diagonal of the square at x = 4
            // On the diagonal of the square scaled to (4..8, -2..2), outside the unscaled one.
            EXPECT_EQ(Shows(7.4, 1.4, kGreenPx), marked == 1);
            EXPECT_TRUE(Shows(-6, 6, kBluePx));
            EXPECT_TRUE(Shows(-6, -8, kRedPx));
            EXPECT_FALSE(Shows(-2, -4, kRedPx));
        }
    }
}

// The box band is drawn from the band base with the sizes of the preview values; the entry on
// the box's normal axis is measured at each paint from the grip base to the cursor in the
// box's own plane.
TEST_F(RenderPreviewTest, BoxBandDrawsItsFacesAndMeasuresItsHeight) {
    Doc.CurrentColour = {0.0f, 0.0f, 1.0f};
    Doc.RubberBandKind = 2;
    Doc.RubberBand.x = Doc.GripBasePoint.x = -2;
    Doc.RubberBand.y = Doc.GripBasePoint.y = -2;
    Doc.CursorPoint.x = 1;
    Doc.CursorPoint.y = 2;
    Active().ShadeMode = 1;
    struct Case {
        int axis;
        double sizes[3];
        double written;    // the new value on the normal axis
        double inside[2];  // a point inside the box seen from above
        double outside[2];
    };
    const Case cases[] = {
        {2, {4, 3, 0}, 5, {0, -0.5}, {3, 0}},     // height along z from (3, 4) in x-y
        {2, {-4, 3, 0}, 5, {-4, -0.5}, {0, -0.5}},  // a negative size extends to -x
        {0, {0, 3, 2}, 4, {0, -0.5}, {3, -0.5}},   // the y-z plane: (4, 0) gives 4 along x
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "axis " << c.axis << " sizes " << c.sizes[0]);
        Doc.PreviewParam = c.axis;
        std::copy(c.sizes, c.sizes + 3, Doc.PreviewValues);
        Paint();
        EXPECT_DOUBLE_EQ(Doc.PreviewValues[c.axis], c.written);
        EXPECT_TRUE(Near(Pixel(Px(c.inside[0]), Py(c.inside[1])), kBluePx));
        EXPECT_TRUE(Near(Pixel(Px(c.outside[0]), Py(c.outside[1])), {0, 0, 0}));
    }
}

// The sphere band draws the last stored group scaled by the band radius; with an empty store
// there is nothing to draw.
TEST_F(RenderPreviewTest, SphereBandScalesTheLastGroupAndSkipsAnEmptyStore) {
    Doc.RubberBandKind = 3;
    Doc.RubberBand.x = 2;
    Doc.CursorPoint.x = 5;  // radius 3
    Active().ShadeMode = 1;
    Paint();
    EXPECT_TRUE(Near(Pixel(Px(2), Py(0)), {0, 0, 0}));

    Group* sphere = View->GetStore()->NewGroup();
    sphere->AddSphere(kGreen, 2);
    sphere->state = 0;  // as the sphere command leaves it while the radius is sought
    Place(*sphere, 2, 0);
    Paint();
    EXPECT_TRUE(Near(Pixel(Px(2), Py(0)), kGreenPx));
    EXPECT_TRUE(Near(Pixel(Px(4.5), Py(0)), kGreenPx));
    EXPECT_TRUE(Near(Pixel(Px(5.5), Py(0)), {0, 0, 0}));
    Doc.RubberBandKind = 0;
    Paint();
    EXPECT_TRUE(Near(Pixel(Px(2), Py(0)), {0, 0, 0}));
}

// The extrude preview draws the wall a selected line sweeps from its place to the cursor.
TEST_F(RenderPreviewTest, ExtrudeWallOfASelectedLineFollowsTheCursor) {
    Group& g = *View->GetMainDrawing();
    AddLine(g, -4, 0, 4, 0, kRed, 0, 2);
    Doc.SelectedLines = {0};
    g.MarkSelectedVertices(1, Doc.SelectedLines, 1);
    Doc.CursorPoint.y = 4;  // the wall rises to y = 4
    for (uint8_t shade : {uint8_t{0}, uint8_t{1}, uint8_t{2}}) {
        SCOPED_TRACE(testing::Message() << "shade " << int(shade));
        Active().ShadeMode = shade;
        Doc.PreviewKind = 0;
        Paint();
        EXPECT_FALSE(Shows(0, 2, kRedPx));
        Doc.PreviewKind = 12;
        Paint();
        EXPECT_TRUE(Shows(0, 2, kRedPx));  // on the wall's diagonal
    }
}

// In hidden-line mode a moved copy hides what lies behind it, and its old place hides nothing.
TEST_F(RenderPreviewTest, HiddenLineMovedCopyOccludes) {
    Group& g = *View->GetMainDrawing();
    Square(g, -4, 0, 2, kWhite, 0, 1, 1);
    AddLine(g, -8, 0, 8, 0, kRed, -1);
    SelectTriangles({0, 1});
    Active().ShadeMode = 2;
    Paint();
    EXPECT_FALSE(LineAt(Px(-3), Py(0), kRedPx));
    EXPECT_TRUE(LineAt(Px(5), Py(0), kRedPx));
    Doc.PreviewKind = 1;
    Doc.CursorPoint.x = 8;  // the square moves over x = 2 .. 6
    Paint();
    EXPECT_TRUE(LineAt(Px(-3), Py(0), kRedPx));
    EXPECT_FALSE(LineAt(Px(5), Py(0), kRedPx));
}

// The untextured passes of the wireframe renderer draw every group whose alpha is not 0, with
// no opaque and blended split; the scale pass draws a group of matching state whatever its
// alpha.
TEST_F(RenderPreviewTest, WireframePassesByAlpha) {
    Group* g = View->GetStore()->NewGroup();
    Square(*g, 0, 0, 2, kGreen);
    Active().ShadeMode = 0;
    struct Case {
        float alpha;
        int kind;
        bool shown;
    };
    const Case cases[] = {{1.0f, 0, true}, {0.5f, 0, true}, {0.0f, 0, false}, {0.0f, 1, false}, {0.0f, 7, true}};
    Doc.PreviewValues[0] = 1;
    Doc.CursorPoint.x = 1;  // scale factor 1, move by (1, 0, 0): the square's centre stays covered
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "alpha " << c.alpha << " kind " << c.kind);
        g->alpha = c.alpha;
        Doc.PreviewKind = c.kind;
        Paint();
        EXPECT_EQ(Shows(0, 0, kGreenPx), c.shown);
    }
}

// The planar texture preview shows the selected faces with texture coordinates projected from
// the cursor, here onto the top right texel of a 2 x 2 image, while the faces' own coordinates
// show the bottom left one.
TEST_F(RenderPreviewTest, PlanarTexturePreviewProjectsFromTheCursor) {
    const wxString dir = wxFileName::CreateTempFileName("marbolt-planar");
    wxRemoveFile(dir);
    ASSERT_TRUE(wxMkdir(dir));
    const wxString file = dir + "/tiles.png";
    wxImage image(2, 2);
    const unsigned char rgb[12] = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};  // top row first
    std::copy(rgb, rgb + 12, image.GetData());
    ASSERT_TRUE(image.SaveFile(file, wxBITMAP_TYPE_PNG));
    Doc.TextureFiles.Add(file);
    View->ReloadTextures();
    wxFileName::Rmdir(dir, wxPATH_RMDIR_RECURSIVE);
    ASSERT_EQ(View->GetLoadedTextureCount(), 1);

    Square(*View->GetMainDrawing(), 2, 2, 2, kWhite, 1);
    SelectTriangles({0, 1});
    Active().ShadeMode = 1;
    Doc.PreviewKind = 0;
    Paint();
    EXPECT_TRUE(Near(Pixel(Px(2), Py(2)), {0, 0, 204}));  // selected: dimmed blue
    Doc.PreviewKind = 11;
    Doc.PreviewValues[0] = Doc.PreviewValues[1] = 8;
    Doc.CursorPoint.x = Doc.CursorPoint.y = -4;  // u, v = (x + 4) / 8 from 0.5 to 1
    Paint();
    // The pixel's centre lies a little off the texel's, so the filter mixes in a few units.
    EXPECT_TRUE(Near(Pixel(Px(2), Py(2)), kGreenPx, 6));
}

// A picked print window follows a move preview: its pages are drawn once more shifted by the
// move. A page grid that is only shown stays put.
TEST_F(RenderPreviewTest, PickedPrintPagesFollowTheMove) {
    Doc.PrintWindow = {0, 0, 2, 2};
    Doc.PageCount = 1;
    Doc.CursorPoint.x = 4;
    // Any dash of the page's right edge, moved to x = 6, in the picked pages' colour.
    auto movedEdgeShown = [this] {
        for (int y = Py(0.2); y <= Py(1.8); ++y)
            for (int x = Px(6) - 1; x <= Px(6) + 1; ++x)
                if (Near(Pixel(x, y), {179, 128, 128}, 2)) return true;
        return false;
    };
    struct Case {
        int shown;
        int kind;
        bool moved;
    };
    const Case cases[] = {{2, 1, true}, {2, 2, true}, {2, 8, true}, {2, 4, false}, {1, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "shown " << c.shown << " kind " << c.kind);
        Doc.PrintPageShown = c.shown;
        Doc.PreviewKind = c.kind;
        Paint();
        EXPECT_EQ(movedEdgeShown(), c.moved);
    }
}

// The blended sweeps of the smooth renderer run the same stored-group previews: a half
// transparent flagged group is blended at its moved, turned or scaled place only.
TEST_F(RenderPreviewTest, TransparentGroupTakesThePreviewTransform) {
    Group* glass = View->GetStore()->NewGroup();
    Square(*glass, 0, 0, 1, kWhite);
    Place(*glass, 4, 0);
    glass->alpha = 0.5f;
    glass->wholeGroupTransform = 1;
    Active().ShadeMode = 1;
    Doc.PreviewParam = 7;
    struct Case {
        int kind;
        double reference;  // first preview value
        double cursor[2];
        double expected[2];
    };
    const Case cases[] = {
        {1, 0, {4, 0}, {8, 0}},  // moved by the cursor
        {4, 1, {0, 5}, {0, 4}},  // a quarter turn about the origin
        {7, 5, {10, 0}, {8, 0}},  // twice as far from the origin
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind);
        Doc.PreviewKind = c.kind;
        Doc.PreviewValues[0] = c.reference;
        Doc.CursorPoint.x = c.cursor[0];
        Doc.CursorPoint.y = c.cursor[1];
        Paint();
        const Rgb blended = Pixel(Px(c.expected[0]), Py(c.expected[1]));
        EXPECT_NEAR(blended[0], 128, 1);
        EXPECT_NEAR(blended[2], 128, 1);
        EXPECT_TRUE(Near(Pixel(Px(4), Py(0)), {0, 0, 0}));
    }
}

// A flagged camera that the viewport looks through shows its moving view during a move preview;
// a rotate preview with the cursor on the base leaves its view as it stands.
TEST_F(RenderPreviewTest, FlaggedCameraViewFollowsThePreview) {
    // A stored square in the x-z plane facing a camera ten units back along -y, which looks
    // along +y. (The current group draws nothing while a rotation has no length.)
    Group& g = *View->GetStore()->NewGroup();
    const double a[3] = {-1, 0, -1}, b[3] = {1, 0, -1}, c[3] = {1, 0, 1}, d[3] = {-1, 0, 1};
    AddTriangle(g, a, b, c, kGreen);
    AddTriangle(g, a, c, d, kGreen);
    Camera* camera = View->GetStore()->NewCamera();
    Place(*camera, 0, -10);
    camera->wholeGroupTransform = 1;
    Active().ViewCamera = camera;
    camera->SetupProjection(&Active());
    Active().ShadeMode = 1;
    Paint();
    EXPECT_TRUE(Near(Pixel(200, 150), kGreenPx));

    Doc.PreviewKind = 1;
    Doc.CursorPoint.x = 3;  // the camera moves three units along +x: the square slides left
    Paint();
    EXPECT_TRUE(Near(Pixel(200, 150), {0, 0, 0}));
    EXPECT_TRUE(Near(Pixel(200 - 108, 150), kGreenPx));

    Doc.PreviewKind = 4;
    Doc.PreviewValues[0] = 1;
    Doc.CursorPoint.x = 0;  // on the base: no turn
    Paint();
    EXPECT_TRUE(Near(Pixel(200, 150), kGreenPx));
    Active().ViewCamera = nullptr;
}

// With ortho on, the preview's cursor is clamped as a click is: against the band's base, or
// without a band against the grip base only when the command asks for it.
TEST_F(RenderPreviewTest, OrthoClampsThePreviewLikeAClick) {
    Square(*View->GetMainDrawing(), 0, 0, 0.5, kRed);
    SelectTriangles({0, 1});
    Active().ShadeMode = 1;
    Doc.PreviewKind = 1;
    Doc.OrthoOn = 1;
    Doc.CursorPoint.x = 5;
    Doc.CursorPoint.y = 1;
    Doc.RubberBand.y = 3;
    Doc.BandBaseColour = Doc.BandSecondColour = {0.0f, 0.0f, 1.0f};  // the band line is not the square
    struct Case {
        int band;
        int fromGripBase;
        double centre[2];  // where the moved square lands
    };
    const Case cases[] = {{1, 0, {5, 3}}, {0, 1, {5, 0}}, {0, 0, {5, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "band " << c.band << " grip base " << c.fromGripBase);
        Doc.RubberBand.Shown = c.band;
        Doc.OrthoFromGripBase = static_cast<uint8_t>(c.fromGripBase);
        Paint();
        for (const Case& other : cases)
            EXPECT_EQ(Near(Pixel(Px(other.centre[0]), Py(other.centre[1])), kRedPx), &other == &c);
    }
}
