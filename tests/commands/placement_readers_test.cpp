// After the grip rotate command turns a stored group, grips, object snap and window selection
// place its points exactly where WorldPlacement puts them, as the writers and the range check do.
#include <cmath>

#include "../model/kernel_fixture.h"
#include "command_fixture.h"
#include "model/group_placement.h"
#include "view/grips.h"
#include "view/object_snap.h"
#include "view/screen_projection.h"
#include "view/window_select.h"

namespace {

using Point = std::array<double, 3>;

Point Place(const double m[16], const Vertex& v) {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12], m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13],
            m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14]};
}

class PlacementReadersTest : public CommandTest {
protected:
    // A group turned about a skew axis by its fields, with a snap line far enough out that the
    // rounding of its placement shows in the coordinates; seen in a Top view 4000 units high.
    void SetUp() override {
        Group* g = Store.NewGroup();
        g->position[0] = 30, g->position[1] = -20, g->position[2] = 7;
        g->rotation[0] = 1, g->rotation[1] = -0.5, g->rotation[2] = 0.25;
        kernel_fixture::AddLine(*g, {700, -400, 300}, {-300, 500, 200}, 1);
        Store.ApplyPlacements();
        Store.UpdateWorldMatrices();
        vp.RectWidth = 400, vp.RectHeight = 300, vp.HalfHeight = 2000;
        double* p = vp.ProjectionMatrix;
        p[0] = 1 / (2000.0 * 400 / 300), p[5] = 1 / 2000.0, p[10] = -1e-4;
        ViewProjection(vp, m);
    }

    Group& G() { return *Store.Item(0); }

    // Turns the group by the grip rotate command about (1, 2, 3) in the active view's plane.
    void RotateByCommand(const char* degrees) {
        Document.SelectedGroups = {0};
        G().state = 2;
        Grip(1, 2, 3);
        Type("rotate");
        Type(degrees);
        ASSERT_FALSE(Engine->IsRunning());
    }

    // The pixel (from the left and top edges) where a placed point is seen.
    void PixelOf(const Point& p, int& x, int& y) const {
        const ScreenPoint s = ProjectToScreen(m, vp, p.data());
        x = static_cast<int>(std::lround(s.x));
        y = static_cast<int>(std::lround(vp.RectHeight - s.y));
    }

    Viewport vp;
    double m[16];
};

TEST_F(PlacementReadersTest, GripsSnapAndWindowSelectionReadWorldPlacement) {
    for (const char* degrees : {"57.29577951308232", "-123.4", "33"}) {
        SCOPED_TRACE(degrees);
        RotateByCommand(degrees);
        double world[16];
        WorldPlacement(G(), world);
        const Line& l = G().lines[0];
        for (const Vertex* v : {l.v1, l.v2}) {
            const Point want = Place(world, *v);
            int x = 0, y = 0;
            PixelOf(want, x, y);

            GripScene grips;
            grips.store = &Store;
            const IndexArray groups{0};
            grips.groups = &groups;
            const SnapResult grip = FindGripPoint(grips, x, y, 4, 4, vp, m);
            ASSERT_TRUE(grip.found);
            EXPECT_EQ(want, (Point{grip.x, grip.y, grip.z})) << "grip";

            SnapResult snap;
            SnapStoredGroup(G(), x, y, snap, vp, m);
            ASSERT_TRUE(snap.found);
            EXPECT_EQ(want, (Point{snap.x, snap.y, snap.z})) << "snap";
        }

        // The screen box a window selection tests is the box of the points placed by it.
        double seen[16], lo[2], hi[2], wantLo[2], wantHi[2];
        Mat4Multiply(m, world, seen);
        ASSERT_TRUE(GroupScreenExtents(G(), lo, hi, m, vp, true));
        ASSERT_TRUE(GroupScreenExtents(G(), wantLo, wantHi, seen, vp, false));
        for (int k = 0; k < 2; ++k) {
            EXPECT_EQ(wantLo[k], lo[k]) << "window box, axis " << k;
            EXPECT_EQ(wantHi[k], hi[k]) << "window box, axis " << k;
        }
    }
}

}  // namespace
