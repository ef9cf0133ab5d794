// Exploding arcs into lines along their tessellation.
#include <gtest/gtest.h>

#include <cmath>

#include "model/circle_segments.h"
#include "model/group.h"

TEST(ArcExplodeTest, ListedArcsBecomeSegmentsAndSelectedArcsGo) {
    const int saved = GetCircleSegments();
    SetCircleSegments(4);
    Group g;
    const float red[3] = {1, 0, 0};
    const float blue[3] = {0, 0, 1};
    const double o[3] = {0, 0, 0}, a[3] = {1, 0, 0}, b[3] = {0, 1, 0};
    const double c2[3] = {10, 0, 0}, s2[3] = {12, 0, 0};
    g.AddArc(o, a, b, 2, red, nullptr);        // quarter arc, listed and selected
    g.AddArc(c2, s2, s2, 2, blue, nullptr);    // circle, selected but not listed: deleted, no lines
    g.AddArc(o, b, a, 2, blue, nullptr);       // three-quarter arc, neither: stays
    g.arcAttrs[0].state = 2;
    g.arcAttrs[1].state = 2;
    IndexArray list{0, 7};  // a position outside the table is passed over

    Arc::ExplodeToLines(g, list);

    EXPECT_TRUE(list.empty());
    ASSERT_EQ(g.arcs.GetCount(), 1);
    ASSERT_EQ(g.lines.GetCount(), 4);
    // Consecutive points of the quarter, ending exactly on (0,1,0), in the arc's colour.
    const Line& first = g.lines[0];
    EXPECT_DOUBLE_EQ(first.v1->x, 1);
    EXPECT_DOUBLE_EQ(first.v2->x, std::cos(M_PI / 8));
    const Line& last = g.lines[3];
    EXPECT_EQ(last.v2->x, 0.0);
    EXPECT_EQ(last.v2->y, 1.0);
    for (const Line& l : g.lines) {
        EXPECT_EQ(l.c1, l.c2);
        EXPECT_EQ(l.c1->r, 1.0f);
        EXPECT_EQ(l.c1->b, 0.0f);
    }
    // The circle's own vertices are purged; the kept arc's and the lines' stay shared.
    for (const Vertex& v : g.iv) EXPECT_LT(v.x, 5.0);
    SetCircleSegments(saved);
}
