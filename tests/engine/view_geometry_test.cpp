// The view's interaction geometry without a display: the working-plane point, ortho, the fit
// onto a window, the arc-band centres and the construction previews.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "model/matrix.h"
#include "view/construction_previews.h"
#include "view/print_pages.h"
#include "view/rubber_band.h"
#include "view/screen_projection.h"
#include "view/window_select.h"
#include "view/working_plane.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// A viewport looking along a standard direction: rows are screen x, screen y and depth.
Viewport MakeViewport(const double rx[3], const double ry[3], const double rz[3], int w, int h,
                      double halfHeight, int plane) {
    // Copies the three rows into the upper-left 3x3 of a column-major ViewMatrix, so element (row
    // r, column c) sits at index 4*c + r. Entries outside that block keep whatever Viewport starts
    // with.
    Viewport vp;
    for (int c = 0; c < 3; ++c) {
        vp.ViewMatrix[4 * c] = rx[c];
        vp.ViewMatrix[4 * c + 1] = ry[c];
        vp.ViewMatrix[4 * c + 2] = rz[c];
    }
    vp.RectWidth = w;
    vp.RectHeight = h;
    vp.HalfHeight = halfHeight;
    vp.WorkingPlane = static_cast<uint8_t>(plane);
    double* p = vp.ProjectionMatrix;
    for (int i = 0; i < 16; ++i) p[i] = 0;
    // Builds an orthographic projection: x is scaled by the half width (halfHeight times the
    // aspect), y by halfHeight, and depth over a span of 2000. With 400 x 300 and halfHeight 10,
    // p[0] is 1/13.33 = 0.075.
    p[0] = 1 / (halfHeight * w / h);
    p[5] = 1 / halfHeight;
    p[10] = -2.0 / 2000;
    p[15] = 1;
    return vp;
}

struct NamedView {
    const char* name;
    double rx[3], ry[3], rz[3];
};

// In every entry rz equals rx cross ry, so each view is a right-handed frame. For example, Front
// gives (1,0,0) x (0,0,1) = (0,-1,0).
const NamedView kViews[] = {
    {"Top", {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},   {"Bottom", {1, 0, 0}, {0, -1, 0}, {0, 0, -1}},
    {"Left", {0, -1, 0}, {0, 0, 1}, {-1, 0, 0}}, {"Right", {0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
    {"Back", {-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {"Front", {1, 0, 0}, {0, 0, 1}, {0, -1, 0}},
};

// An unknown name falls back to Top rather than failing.
const NamedView& View(const char* name) {
    for (const NamedView& v : kViews)
        if (std::string(v.name) == name) return v;
    return kViews[0];
}

TEST(WorkingPlane, UnprojectsTheCursorOntoThePlane) {
    const NamedView& top = View("Top");
    // 300 pixels span 2 * 10 units, so one world unit is 15 pixels. This gives the multipliers
    // used for the cursor position below.
    const Viewport vp = MakeViewport(top.rx, top.ry, top.rz, 400, 300, 10, 2);
    // World (x, y) lies at (W/2 + x H/20, H/2 - y H/20) with H = 300.
    const PlanePoint p = PointOnWorkingPlane(vp, 200 + 2 * 15, 150 - 3 * 15, 4.0);
    ASSERT_TRUE(p.valid);
    EXPECT_NEAR(p.p[0], 2, 1e-12);
    EXPECT_NEAR(p.p[1], 3, 1e-12);
    // The plane's height is passed in and comes back unchanged as z, so an exact comparison is
    // used here.
    EXPECT_EQ(p.p[2], 4.0);
}

TEST(WorkingPlane, EdgeOnPlaneGivesNoPoint) {
    const NamedView& front = View("Front");
    // Front's depth row is (0,-1,0), so the z plane is seen edge-on and the cursor ray never meets
    // it.
    EXPECT_FALSE(PointOnWorkingPlane(MakeViewport(front.rx, front.ry, front.rz, 400, 300, 10, 2), 200, 100, 0).valid);
    // Top turned by 90 degrees about the screen x axis, as a vertical rotate drag does: the
    // rounding residue of cos 90° must not pass for a plane seen at an angle.
    const NamedView& top = View("Top");
    Viewport turned = MakeViewport(top.rx, top.ry, top.rz, 400, 300, 10, 2);
    double r[16], v[16];
    Mat4Identity(r);
    Mat4Rotation(std::cos(kPi / 2), std::sin(kPi / 2), 1, 0, r);
    // Multiplying the rotation on the left turns the view about its own screen axis rather than
    // the world axis.
    Mat4Multiply(r, turned.ViewMatrix, v);
    for (int i = 0; i < 16; ++i) turned.ViewMatrix[i] = v[i];
    ASSERT_NE(turned.ViewMatrix[5], 0.0);  // the residue the guard is for
    EXPECT_FALSE(PointOnWorkingPlane(turned, 200, 100, 0).valid);
    // Turned by 60 degrees the plane is still seen and the point exists.
    Mat4Rotation(std::cos(kPi / 3), std::sin(kPi / 3), 1, 0, r);
    // A fresh viewport is needed because the rotated one above was overwritten in place.
    Viewport tilted = MakeViewport(top.rx, top.ry, top.rz, 400, 300, 10, 2);
    Mat4Multiply(r, tilted.ViewMatrix, v);
    for (int i = 0; i < 16; ++i) tilted.ViewMatrix[i] = v[i];
    EXPECT_TRUE(PointOnWorkingPlane(tilted, 200, 100, 0).valid);
}

TEST(Ortho, KeepsTheAxisOfTheLargerDifference) {
    struct Case {
        double p[3];
        double expected[3];
    };
    const double base[3] = {0, 0, 0};
    // In the tie case {1,1}, y is the axis kept, so equal differences favour the second axis
    // passed. The third coordinate is never touched: 7 survives in the last case.
    const Case cases[] = {{{5, 1, 0}, {5, 0, 0}}, {{1, 1, 0}, {0, 1, 0}}, {{1, 5, 0}, {0, 5, 0}},
                          {{-3, 2, 7}, {-3, 0, 7}}};
    for (const Case& c : cases) {
        double p[3] = {c.p[0], c.p[1], c.p[2]};
        ClampOrtho(p, base, 0, 1);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(p[i], c.expected[i]) << c.p[0] << "," << c.p[1] << " axis " << i;
    }
}

TEST(ZoomFit, PrintWindowFitsInEveryStandardView) {
    struct Case {
        const char* view;
        double halfHeight;
    };
    // The same 6 x 12 window gives one halfHeight per pair of opposite views. How much of it shows
    // depends on which world axes lie on the screen.
    const Case cases[] = {{"Top", 7.2}, {"Bottom", 7.2}, {"Left", 5.4}, {"Right", 5.4}, {"Back", 2.7}, {"Front", 2.7}};
    for (const Case& c : cases) {
        const NamedView& v = View(c.view);
        const Viewport vp = MakeViewport(v.rx, v.ry, v.rz, 400, 300, 10, 2);
        const std::optional<ZoomFit> fit = FitViewportToPrintWindow(vp, 0, 0, 6, 12);
        ASSERT_TRUE(fit.has_value()) << c.view;
        EXPECT_NEAR(fit->halfHeight, c.halfHeight, 1e-9) << c.view;
    }
}

TEST(ZoomFit, WindowFitsWidthOrHeightAndKeepsACentredView) {
    const NamedView& top = View("Top");
    const Viewport vp = MakeViewport(top.rx, top.ry, top.rz, 400, 300, 10, 2);
    // Wide and flat: 200 x 10 pixels, fits the width.
    auto wide = FitViewportToRect(100, 145, 300, 155, 1, vp);
    ASSERT_TRUE(wide);
    EXPECT_NEAR(wide->halfHeight, 10 * 200.0 / 400, 1e-12);
    EXPECT_NEAR(wide->dx, 0, 1e-12);
    EXPECT_NEAR(wide->dy, 0, 1e-12);
    // Tall and narrow, off centre: fits the height and shifts the view.
    auto tall = FitViewportToRect(0, 0, 20, 150, 1, vp);
    ASSERT_TRUE(tall);
    EXPECT_NEAR(tall->halfHeight, 10 * 150.0 / 300, 1e-12);
    EXPECT_GT(tall->dx, 0);
    EXPECT_GT(tall->dy, 0);
    // A rectangle with no area yields no fit.
    EXPECT_FALSE(FitViewportToRect(50, 60, 50, 60, 1, vp));
}

TEST(ArcBand, CentreConstructions) {
    const double origin[3] = {0, 0, 0}, a2[3] = {2, 0, 0};
    struct RadiusCase {
        double cursor[3];
        double centre[2];
    };
    const double r = std::sqrt(2.0);
    // Kind 8 is traced here. The radius is the cursor's distance from the second point. √2 over a
    // chord of 2 puts the centre 1 off the chord's midpoint: (1,-1). A radius of 0.5 is below the
    // half chord, and the expected centre is the midpoint (1,0) itself.
    for (const RadiusCase& c : {RadiusCase{{r, 0, 0}, {1, -1}}, RadiusCase{{0.5, 0, 0}, {1, 0}}}) {
        const auto shape = ArcBandGeometry(8, a2, origin, c.cursor, 2);
        ASSERT_TRUE(shape);
        EXPECT_NEAR(shape->centre[0], c.centre[0], 1e-12);
        EXPECT_NEAR(shape->centre[1], c.centre[1], 1e-12);
        EXPECT_EQ(shape->centre[2], 0);
    }
    const double a7[3] = {1, 0, 0}, b7[3] = {-1, 0, 0};
    struct AngleCase {
        double theta;
        double centre[2];
    };
    for (const AngleCase& c : {AngleCase{kPi, {0, 0}}, AngleCase{kPi / 2, {0, -1}}}) {
        // The cursor sits at angle theta about b7, and a7 lies along +x from it. Theta = π gives a
        // half circle centred on the chord's midpoint (0,0). Theta = π/2 puts the centre at 1 /
        // tan(45°) = 1 from the midpoint.
        const double cursor[3] = {-1 + std::cos(c.theta), std::sin(c.theta), 0};
        const auto shape = ArcBandGeometry(7, a7, b7, cursor, 2);
        ASSERT_TRUE(shape) << c.theta;
        EXPECT_NEAR(shape->centre[0], c.centre[0], 1e-12) << c.theta;
        EXPECT_NEAR(shape->centre[1], c.centre[1], 1e-12) << c.theta;
    }
}

TEST(ArcBand, DegenerateInputDrawsNothing) {
    const double a[3] = {0, 0, 0}, b[3] = {1, 1, 0}, c[3] = {2, 2, 0}, onAxis[3] = {3, 1, 0};
    EXPECT_FALSE(ArcBandGeometry(4, a, b, c, 2)) << "collinear three points";
    EXPECT_FALSE(ArcBandGeometry(5, a, b, c, 2)) << "collinear three points";
    EXPECT_FALSE(ArcBandGeometry(8, b, b, c, 2)) << "end equals start: no chord";
    EXPECT_FALSE(ArcBandGeometry(7, b, b, c, 2)) << "end equals start";
    EXPECT_FALSE(ArcBandGeometry(7, a, b, onAxis, 2)) << "included angle 0";
    // Kinds outside 1..8 are rejected, as 0 and 9 show.
    EXPECT_FALSE(ArcBandGeometry(0, a, b, c, 2));
    EXPECT_FALSE(ArcBandGeometry(9, a, b, c, 2));
    EXPECT_FALSE(ArcCentreByRadius(1, 1, 1, 1, 4));
}

TEST(ArcBand, CircleKindsAndThreePoints) {
    const double a[3] = {0, 0, 0}, b[3] = {2, 0, 5}, c[3] = {0, 2, 1};
    // In the plane, the three points (0,0), (2,0) and (0,2) have circumcentre (1,1). The z values
    // 0 and 5 of a and b do not affect it.
    const auto kind4 = ArcBandGeometry(4, a, b, c, 2);
    ASSERT_TRUE(kind4);
    EXPECT_NEAR(kind4->centre[0], 1, 1e-12);
    EXPECT_NEAR(kind4->centre[1], 1, 1e-12);
    EXPECT_EQ(kind4->centre[2], 1) << "the normal coordinate is the cursor's";
    EXPECT_TRUE(kind4->fullCircle);
    const auto kind2 = ArcBandGeometry(2, a, b, c, 2);
    ASSERT_TRUE(kind2);
    // The expected x 1 and z 3 equal those of the midpoint of b (2,0,5) and c (0,2,1).
    EXPECT_EQ(kind2->start[0], 1);
    EXPECT_EQ(kind2->start[2], 3);
    // Kind 6 puts the end on the circle about B through A, towards the cursor.
    const double b6[3] = {0, 0, 0}, a6[3] = {2, 0, 0}, c6[3] = {0, 5, 0};
    // The radius is |a6 - b6| = 2, and the cursor lies straight up +y from b6, so the end lands at
    // (0,2).
    const auto kind6 = ArcBandGeometry(6, a6, b6, c6, 2);
    ASSERT_TRUE(kind6);
    EXPECT_NEAR(kind6->end[0], 0, 1e-12);
    EXPECT_NEAR(kind6->end[1], 2, 1e-12);
}

TEST(ConstructionPreview, PolygonHasAVertexAtTheCursor) {
    const double centre[3] = {0, 0, 0}, cursor[3] = {1, 0, 3};
    // The cursor at (1,0) fixes radius 1 and the first vertex. The vertices then run
    // counter-clockwise in 120° steps, and the last segment returns to (1,0).
    const auto segs = PolygonPreviewSegments(3, centre, cursor, 2);
    ASSERT_EQ(segs.size(), 3u);
    EXPECT_EQ(segs[0].p[0], 1);
    EXPECT_EQ(segs[0].p[2], 0) << "the polygon stays in the plane through the centre";
    EXPECT_NEAR(segs[0].q[0], -0.5, 1e-12);
    EXPECT_NEAR(segs[0].q[1], 0.8660254037844386, 1e-12);
    EXPECT_NEAR(segs[1].q[0], -0.5, 1e-12);
    EXPECT_NEAR(segs[1].q[1], -0.8660254037844386, 1e-12);
    EXPECT_NEAR(segs[2].q[0], 1, 1e-12);
    EXPECT_TRUE(PolygonPreviewSegments(0, centre, cursor, 2).empty());
}

TEST(ConstructionPreview, RectangleStaysInThePlaneThroughTheBase) {
    const double base[3] = {1, 1, 2}, cursor[3] = {4, 3, 9};
    const auto segs = RectPreviewSegments(base, cursor, 2);
    ASSERT_EQ(segs.size(), 4u);
    // Corners (1,1) and (4,3) span the rectangle. The cursor's z of 9 is dropped in favour of the
    // base's 2.
    const double expected[4][2][2] = {{{1, 1}, {4, 1}}, {{4, 1}, {4, 3}}, {{1, 1}, {1, 3}}, {{1, 3}, {4, 3}}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(segs[i].p[0], expected[i][0][0]);
        EXPECT_EQ(segs[i].p[1], expected[i][0][1]);
        EXPECT_EQ(segs[i].q[0], expected[i][1][0]);
        EXPECT_EQ(segs[i].q[1], expected[i][1][1]);
        EXPECT_EQ(segs[i].p[2], 2);
        EXPECT_EQ(segs[i].q[2], 2);
    }
}

TEST(ConstructionPreview, BoxFacesPointOutwardWithNegativeSizes) {
    const double base[3] = {1, 1, 1}, sizes[3] = {-2, 3, -1};
    const auto tris = BoxPreviewTriangles(base, sizes);
    ASSERT_EQ(tris.size(), 12u);
    // Negative sizes make the box span x from 1 to -1, y from 1 to 4 and z from 1 to 0. Its centre
    // is their midpoints. The box has 6 faces of two triangles each.
    const double centre[3] = {0, 2.5, 0.5};
    for (const BoxTriangle& t : tris) {
        double e1[3], e2[3], n[3], toFace[3];
        for (int k = 0; k < 3; ++k) {
            e1[k] = t.corner[1][k] - t.corner[0][k];
            e2[k] = t.corner[2][k] - t.corner[0][k];
            toFace[k] = t.corner[0][k] - centre[k];
        }
        // Cross product of the two triangle edges: its sign against the stored normal gives the
        // winding.
        n[0] = e1[1] * e2[2] - e1[2] * e2[1];
        n[1] = e1[2] * e2[0] - e1[0] * e2[2];
        n[2] = e1[0] * e2[1] - e1[1] * e2[0];
        double along = 0, outward = 0;
        for (int k = 0; k < 3; ++k) {
            along += n[k] * t.normal[k];
            outward += toFace[k] * t.normal[k];
        }
        EXPECT_GT(along, 0) << "counter-clockwise seen from outside";
        EXPECT_GT(outward, 0) << "normal points away from the centre";
        for (const auto& c : t.corner) {
            // Only x and z are bounded here, the two axes the negative sizes flip.
            EXPECT_GE(c[0], -1);
            EXPECT_LE(c[0], 1);
            EXPECT_GE(c[2], 0);
            EXPECT_LE(c[2], 1);
        }
    }
}

TEST(PrintPages, GridOfPages) {
    const auto five = PrintPageRects(0, 0, 2, 1, 5);
    ASSERT_EQ(five.size(), 5u);
    // Five pages fill rows of three, left to right. The next row starts one page height up, at
    // bottom 1.
    const double expected[5][2] = {{0, 0}, {2, 0}, {4, 0}, {0, 1}, {2, 1}};
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(five[k].left, expected[k][0]) << k;
        EXPECT_EQ(five[k].bottom, expected[k][1]) << k;
        EXPECT_EQ(five[k].right - five[k].left, 2) << k;
    }
    ASSERT_EQ(PrintPageRects(0, 0, 2, 1, 1).size(), 1u);
    // A count of zero gives no pages.
    EXPECT_TRUE(PrintPageRects(0, 0, 2, 1, 0).empty());
}

}  // namespace
