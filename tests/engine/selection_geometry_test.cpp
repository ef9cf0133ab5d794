// Window selection, grips and object snap on small groups, measured in a 400 x 300 Top view at
// 15 pixels a unit: model (x, y) lies at (200 + 15 x, 150 - 15 y) from the top left.
#include <gtest/gtest.h>

#include "../model/kernel_fixture.h"
#include "model/arc.h"
#include "model/group_store.h"
#include "view/grips.h"
#include "view/object_snap.h"
#include "view/screen_projection.h"
#include "view/window_select.h"

namespace {

using kernel_fixture::AddLine;
using kernel_fixture::AddTri;
using kernel_fixture::P;

// An orthographic Top view. p[0] = 1 / 13.33 = 0.075 over the 200-pixel half width gives 15 pixels
// a unit, and p[5] = 0.1 over the 150-pixel half height gives the same 15, which is the mapping At
// assumes.
Viewport TopView() {
    Viewport vp;
    vp.RectWidth = 400;
    vp.RectHeight = 300;
    vp.HalfHeight = 10;
    double* p = vp.ProjectionMatrix;
    p[0] = 1 / (10.0 * 400 / 300);
    p[5] = 0.1;
    p[10] = -0.001;
    return vp;
}

struct Pixel {
    int x, y;
};
// Rounds to the nearest pixel, so At(2, 0) is (230, 150) and At(0.5, 0.5) is (208, 143).
Pixel At(double x, double y) { return {static_cast<int>(std::lround(200 + 15 * x)), static_cast<int>(std::lround(150 - 15 * y))}; }

class SelectionGeometry : public ::testing::Test {
protected:
    // The view matrix is rebuilt from vp before each test, and every selection and snap call takes
    // both.
    void SetUp() override { ViewProjection(vp, m); }
    Viewport vp = TopView();
    double m[16];
    Group g;
    IndexArray lines, triangles, texts, arcs;
    // Hands the selection calls pointers to the four index arrays, which they fill by element
    // kind.
    SelectionLists Lists() { return {&lines, &triangles, &texts, &arcs}; }
};

// The line lies on pixel row 150, from column 200 to column 230.
TEST_F(SelectionGeometry, WindowBoundsAreStrict) {
    AddLine(g, {0, 0, 0}, {2, 0, 0});  // pixels (200,150) to (230,150)
    struct Case {
        int x0, y0, w, h;
        bool selected;
    };
    const Case cases[] = {
        {190, 140, 50, 20, true},   // wholly inside
        {200, 140, 40, 20, false},  // an end on the first column
        {190, 130, 50, 21, false},  // on the last row (y1 = 150)
        {190, 150, 50, 20, false},  // on the first row
        {239, 159, -50, -20, true}, // dragged up and left, normalised to the first window
    };
    for (const Case& c : cases) {
        lines.clear();
        // Each round resets the line to state 1, so a selection (state 2) made by the previous
        // case cannot leak into this one.
        g.lineAttrs.Item(0).state = 1;
        // The last argument is a visibility mask; 15 shows everything.
        SelectGroupElementsInWindow(g, NormaliseWindow(c.x0, c.y0, c.w, c.h), Lists(), vp, m, 15);
        EXPECT_EQ(!lines.empty(), c.selected) << c.x0 << "," << c.y0 << " " << c.w << "x" << c.h;
        EXPECT_EQ(g.lineAttrs.Item(0).state, c.selected ? 2 : 1);
    }
}

// The arc's start and end are the same point, so it is drawn as a full circle round (2, 2).
TEST_F(SelectionGeometry, VisibilityDecidesWhatAWindowTakes) {
    AddLine(g, {0, 0, 0}, {1, 0, 0});
    AddTri(g, {0, 0, 0}, {1, 0, 0}, {0, 1, 0});
    const double c[3] = {2, 2, 0}, s[3] = {3, 2, 0};
    const float white[3] = {1, 1, 1};
    g.AddArc(c, s, s, 2, white, nullptr);
    const PixelWindow all = NormaliseWindow(0, 0, 400, 300);
    // Mask 2 takes only triangles, and mask 1 below takes the line together with the arc.
    SelectGroupElementsInWindow(g, all, Lists(), vp, m, 2);
    EXPECT_TRUE(lines.empty());
    EXPECT_TRUE(arcs.empty()) << "arcs follow the lines' bit";
    EXPECT_EQ(triangles, IndexArray{0});
    SelectGroupElementsInWindow(g, all, Lists(), vp, m, 1);
    EXPECT_EQ(lines, IndexArray{0});
    EXPECT_EQ(arcs, IndexArray{0});
    // Unselecting by a window that holds only the line leaves the others.
    UnselectGroupElementsInWindow(g, NormaliseWindow(195, 140, 25, 15), Lists(), vp, m, 3);
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(triangles, IndexArray{0}) << "the triangle's third corner is outside";
    EXPECT_EQ(g.lineAttrs.Item(0).state, 1);
}

// The circle has radius 1 round the origin. Its start, (1, 0), falls at pixel (215, 150).
TEST_F(SelectionGeometry, CircleNeedsItsThirdPointsInside) {
    const double c[3] = {0, 0, 0}, s[3] = {1, 0, 0};
    const float white[3] = {1, 1, 1};
    g.AddArc(c, s, s, 2, white, nullptr);
    // Start (215,150) inside, but the points at 120 and 240 degrees (x = -0.5) fall left of 195.
    SelectGroupElementsInWindow(g, NormaliseWindow(195, 120, 30, 60), Lists(), vp, m, 15);
    EXPECT_TRUE(arcs.empty());
    SelectGroupElementsInWindow(g, NormaliseWindow(190, 120, 30, 60), Lists(), vp, m, 15);
    EXPECT_EQ(arcs, IndexArray{0});
}

// The box is read as bottom-up pixels: the end (2, 1) gives hi[1] = 150 + 15 = 165, not the
// top-down 135 that At would give.
TEST_F(SelectionGeometry, ZoomExtentsBoxOnlyFromShownPoints) {
    double lo[2], hi[2];
    EXPECT_FALSE(GroupScreenExtents(g, lo, hi, m, vp, false)) << "an empty group has no box";
    AddLine(g, {0, 0, 0}, {2, 1, 0});
    ASSERT_TRUE(GroupScreenExtents(g, lo, hi, m, vp, false));
    EXPECT_NEAR(lo[0], 200, 1e-9);
    EXPECT_NEAR(hi[0], 230, 1e-9);
    EXPECT_NEAR(hi[1], 165, 1e-9);
    // With no draw flags set, nothing is shown, so no box is returned, just as for an empty group.
    g.drawFlags = 0;
    EXPECT_FALSE(GroupScreenExtents(g, lo, hi, m, vp, false));
}

TEST_F(SelectionGeometry, SelectionByBlock) {
    AddLine(g, {0, 0, 0}, {1, 0, 0});
    AddLine(g, {0, 1, 0}, {1, 1, 0});
    g.lineAttrs.Item(1).blockIds[0] = 3;
    EXPECT_FALSE(SelectByBlock(g, 5, Lists()));
    EXPECT_TRUE(lines.empty());
    EXPECT_TRUE(SelectByBlock(g, 3, Lists()));
    EXPECT_EQ(lines, IndexArray{1});
    EXPECT_TRUE(SelectByBlock(g, 3, Lists())) << "carried, though already selected";
    EXPECT_EQ(lines, IndexArray{1});
    RemoveBlockFromSelection(g, 3, Lists());
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(g.lineAttrs.Item(1).state, 1);
}

// Both lines end at pixel (230, 150) and are both selected, yet that end is found once. Offsets of
// ±3 fall within the 4-pixel box and 4 does not, so the test is strict.
TEST_F(SelectionGeometry, GripBoxIsStrictAndSharedEndsAreOneGrip) {
    AddLine(g, {0, 0, 0}, {2, 0, 0});
    AddLine(g, {2, 0, 0}, {2, 2, 0});
    lines = {0, 1};
    GripScene scene;
    scene.current = &g;
    scene.lines = &lines;
    const Pixel end = At(2, 0);
    struct Case {
        int dx;
        bool found;
    };
    for (const Case& c : {Case{3, true}, Case{4, false}, Case{-3, true}}) {
        const SnapResult r = FindGripPoint(scene, end.x + c.dx, end.y, 4, 4, vp, m);
        EXPECT_EQ(r.found != 0, c.found) << c.dx;
        if (c.found) {
            EXPECT_EQ(r.x, 2);
        }
    }
    // Hidden lines hide their grips; nothing selected, nothing found.
    scene.visibilityMask = 2;
    EXPECT_FALSE(FindGripPoint(scene, end.x, end.y, 4, 4, vp, m).found);
    scene.visibilityMask = 15;
    lines.clear();
    EXPECT_FALSE(FindGripPoint(scene, end.x, end.y, 4, 4, vp, m).found);
}

// Both lines project to the same pixels; only their depth differs.
TEST_F(SelectionGeometry, NearerGripInDepthWins) {
    AddLine(g, {0, 0, -5}, {1, 0, -5});
    AddLine(g, {0, 0, 5}, {1, 0, 5});
    lines = {0, 1};
    GripScene scene;
    scene.current = &g;
    scene.lines = &lines;
    const Pixel p = At(0, 0);
    const SnapResult r = FindGripPoint(scene, p.x, p.y, 4, 4, vp, m);
    ASSERT_TRUE(r.found);
    EXPECT_EQ(r.z, 5) << "the Top view looks down the z axis";
}

// With the page shown as 1 the corners give no grips; at 2 the corner (3, 2), at pixel (245, 120),
// is found.
TEST_F(SelectionGeometry, PrintWindowCornersAreGripsWhenPicked) {
    GripScene scene;
    scene.printPageShown = 1;
    scene.printWindow[0] = 1, scene.printWindow[1] = 1, scene.printWindow[2] = 3, scene.printWindow[3] = 2;
    const Pixel corner = At(3, 2);
    EXPECT_FALSE(FindGripPoint(scene, corner.x, corner.y, 4, 4, vp, m).found);
    scene.printPageShown = 2;
    const SnapResult r = FindGripPoint(scene, corner.x, corner.y, 4, 4, vp, m);
    ASSERT_TRUE(r.found);
    EXPECT_EQ(r.x, 3);
    EXPECT_EQ(r.y, 2);
}

// Flags 2, 4 and 8 snap to end, middle and nearest point. Kind 1 with index 0 names the line, as
// kind 2 names the triangle further down.
TEST_F(SelectionGeometry, LineSnapModes) {
    AddLine(g, {0, 0, 0}, {4, 0, 0});
    struct Case {
        int flags;
        double cursor[2];
        double expected[3];
    };
    const Case cases[] = {
        {2, {1, 1}, {0, 0, 0}},        // end: the nearer one
        {2, {3.5, 1}, {4, 0, 0}},
        {4, {0.1, 1}, {2, 0, 0}},      // middle
        {8, {1, 1}, {1, 0, 0}},        // nearest
        {8, {-3, 1}, {0, 0, 0}},       // nearest, clamped to the segment
        {2 | 8, {1, 1}, {1, 0, 0}},    // the nearest point beats the end
        {2 | 8, {0, 1}, {0, 0, 0}},    // unless the end is the nearest point
    };
    for (const Case& c : cases) {
        SnapResult r;
        const Pixel p = At(c.cursor[0], c.cursor[1]);
        SnapGroupElement(g, 1, 0, p.x, p.y, c.flags, r, vp, m);
        ASSERT_TRUE(r.found) << c.flags;
        EXPECT_NEAR(r.x, c.expected[0], 1e-9) << c.flags << " at " << c.cursor[0];
        EXPECT_NEAR(r.y, c.expected[1], 1e-9) << c.flags << " at " << c.cursor[0];
    }
}

// The cursor (2.8, 0.5) is nearer x = 3, but that line stops at y = 1 and never meets the first
// line. So the crossing with the line at x = 1 is taken.
TEST_F(SelectionGeometry, IntersectionSnapWithinBothSegments) {
    AddLine(g, {0, 0, 0}, {4, 0, 0});
    AddLine(g, {1, -1, 0}, {1, 1, 0});
    AddLine(g, {3, 1, 0}, {3, 5, 0});  // would cross only beyond its own end
    SnapResult r;
    const Pixel p = At(2.8, 0.5);
    SnapGroupElement(g, 1, 0, p.x, p.y, 16, r, vp, m);
    ASSERT_TRUE(r.found);
    EXPECT_NEAR(r.x, 1, 1e-12);
    EXPECT_NEAR(r.y, 0, 1e-12);
}

TEST_F(SelectionGeometry, TriangleCornerTiePrefersCornerThree) {
    AddTri(g, {0, 0, 0}, {2, 0, 0}, {1, 1, 0});
    SnapResult r;
    // Corners 1 (0,0) and 3 (1,1) lie equally far from the cursor.
    const Pixel p = At(0.5, 0.5);
    SnapGroupElement(g, 2, 0, p.x, p.y, 2, r, vp, m);
    ASSERT_TRUE(r.found);
    EXPECT_EQ(r.x, 1);
    EXPECT_EQ(r.y, 1);
}

TEST_F(SelectionGeometry, EdgeSeenEndOnIsNoSnap) {
    // Both ends project to pixel (215, 135), so the nearest-point mode has no segment on screen to
    // measure against.
    AddLine(g, {1, 1, -2}, {1, 1, 2});  // along the view direction: one pixel on screen
    SnapResult r;
    const Pixel p = At(1.2, 1);
    SnapGroupElement(g, 1, 0, p.x, p.y, 8, r, vp, m);
    EXPECT_FALSE(r.found);
}

TEST_F(SelectionGeometry, GridThenStoredGroupReplacesIt) {
    GroupStore store;
    Group* stored = store.NewGroup();
    AddLine(*stored, {5, 5, 0}, {6, 5, 0}, 1);  // a snap line
    // Element 12 is the translation on x, so once the world matrices are updated the group's
    // origin sits at (1, 0).
    stored->localMatrix[12] = 1;  // placed one unit along x
    stored->dirty = 1;
    store.UpdateWorldMatrices();
    SnapScene scene;
    scene.current = &g;
    scene.store = &store;
    scene.snapFlags = 1 | 2 | 64;
    // The cursor (0.26, 0.74) rounds to the grid node (0, 1).
    scene.cursorPoint[0] = 0.26, scene.cursorPoint[1] = 0.74;
    const Pixel p = At(0.26, 0.74);
    SnapResult grid = SnapCursor(scene, PickHit{}, p.x, p.y, vp);
    ASSERT_TRUE(grid.found);
    EXPECT_EQ(grid.x, 0);
    EXPECT_EQ(grid.y, 1);
    // The stored group's origin wins even though the grid node is nearer.
    const SnapResult group = SnapCursor(scene, PickHit{PickGroup, 0}, p.x, p.y, vp);
    ASSERT_TRUE(group.found);
    EXPECT_EQ(group.x, 1);
    EXPECT_EQ(group.y, 0);
    // No grid node while the plane is edge-on.
    scene.cursorOnPlane = false;
    EXPECT_FALSE(SnapCursor(scene, PickHit{}, p.x, p.y, vp).found);
}

}  // namespace
