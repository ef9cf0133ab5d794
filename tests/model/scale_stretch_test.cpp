// The scale kernel (listed elements and whole groups, in place and as copies) and the stretch
// kernel (elements at a grip joined to a new position).
#include <gtest/gtest.h>

#include <cmath>

#include "model/group.h"
#include "test_font.h"
#include "transform_fixture.h"

using namespace transform_fixture;

namespace {

// An empty list for the kinds of element a test leaves out.
const IndexArray kNone;
const double kOrigin[3] = {0, 0, 0};

TEST(Scale, AChainStaysJoined) {
    Group g;
    const Pt chain[4] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {4, 0, 0}};
    for (int i = 0; i < 3; ++i) AddLine(g, chain[i], chain[i + 1]);
    AddLine(g, {0, 5, 0}, {1, 5, 0});  // unselected, elsewhere
    const IndexArray listed{0, 1, 2};
    g.MarkSelectedVertices(1, listed, 1);
    // The arguments are the factor, the base and the axis mask, then the lines, triangles, texts
    // and arcs to change. Mask 7 scales x, y and z.
    g.Scale(2, kOrigin, 7, &listed, &kNone, &kNone, &kNone, 0, 0);
    // The chain 0, 1, 2, 4 is scaled by 2 about the origin and becomes 0, 2, 4, 8.
    const Pt scaled[4] = {{0, 0, 0}, {2, 0, 0}, {4, 0, 0}, {8, 0, 0}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(At(g.lines[i].v1, scaled[i])) << i;
        EXPECT_TRUE(At(g.lines[i].v2, scaled[i + 1])) << i;
        if (i > 0) {
            EXPECT_EQ(g.lines[i].v1, g.lines[i - 1].v2) << i;
        }
    }
    EXPECT_TRUE(At(g.lines[3].v2, {1, 5, 0}));
    // Four chain points plus the two of the unselected line: the shared joints were moved, not
    // duplicated.
    EXPECT_EQ(g.iv.GetCount(), 6);
    EXPECT_TRUE(MarksClear(g));
    EXPECT_TRUE(PoolHasNoEqualPair(g));
}

TEST(Scale, PointsScaleOnTheMaskedAxesOnly) {
    struct Case {
        int mask;
        double factor;
        Pt to;
    };
    // (3, 5, 7) about (1, 0, 0).
    const Case cases[] = {
        {1, 2, {5, 5, 7}}, {2, 2, {3, 10, 7}}, {4, 2, {3, 5, 14}}, {3, 2, {5, 10, 7}},
        {7, -1, {-1, -5, -7}}, {15, 0.5, {2, 2.5, 3.5}}, {6, 0, {3, 0, 0}},
    };
    const double base[3] = {1, 0, 0};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        for (int type : {0, 1}) {
            Group g;
            AddLine(g, {3, 5, 7}, {1, 0, 0});
            AddLine(g, {9, 9, 9}, {9, 9, 8});
            IndexArray one{0};
            g.MarkSelectedVertices(1, one, 1);
            g.Scale(c.factor, base, c.mask, &one, &kNone, &kNone, &kNone, type, 0);
            EXPECT_TRUE(At(g.lines[type == 1 ? 2 : 0].v1, c.to));
        }
    }
}

TEST(Scale, ArcsScaleOnlyWhenTheMaskFitsTheirPlane) {
    struct Case {
        const char* name;
        int mask;
        bool xyScaled, yzScaled;
    };
    // The X-Y circle (plane 2) is scaled only when the mask covers x and y. The Y-Z circle (plane
    // 0) is scaled only when it covers y and z. With type 1 only the arcs that were scaled get a
    // copy.
    const Case cases[] = {
        {"x and y", 3, true, false},
        {"all three", 7, true, true},
        {"y and z", 6, false, true},
        {"x alone", 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int type : {0, 1}) {
            SCOPED_TRACE(type);
            Group g;
            AddCircle(g, {1, 1, 0}, {2, 1, 0}, 2);
            AddCircle(g, {0, 1, 1}, {0, 2, 1}, 0);
            AddLine(g, {9, 9, 9}, {9, 9, 8});
            const IndexArray both{0, 1};
            g.MarkSelectedVertices(1, both, 7);
            g.Scale(2, kOrigin, c.mask, &kNone, &kNone, &kNone, &both, type, 0);
            const Arc* xy = &g.arcs[0];
            const Arc* yz = &g.arcs[1];
            if (type == 1) {
                const int copies = int(c.xyScaled) + int(c.yzScaled);
                ASSERT_EQ(g.arcs.GetCount(), 2 + copies);
                if (c.xyScaled) xy = &g.arcs[2];
                if (c.yzScaled) yz = &g.arcs[c.xyScaled ? 3 : 2];
            }
            if (c.xyScaled) {
                EXPECT_TRUE(At(xy->centre, {2, 2, 0}));
                // A radius of 1 doubles to 2 along with the centre, so the arc stays a circle.
                EXPECT_EQ(xy->GetRadius(), 2);
            } else {
                EXPECT_TRUE(At(xy->centre, {1, 1, 0}));
                EXPECT_EQ(xy->GetRadius(), 1);
            }
            if (c.yzScaled) {
                EXPECT_TRUE(At(yz->centre, {0, 2, 2}));
                EXPECT_EQ(yz->GetRadius(), 2);
            } else {
                EXPECT_TRUE(At(yz->centre, {0, 1, 1}));
                EXPECT_EQ(yz->GetRadius(), 1);
            }
            EXPECT_TRUE(xy->IsCircle());
            EXPECT_TRUE(yz->IsCircle());
            EXPECT_TRUE(AllReferencesPooled(g));
        }
    }
}

TEST(Scale, WholeGroups) {
    struct Case {
        const char* name;
        int mask;
        bool orphanKept;
        bool arcScaled;
    };
    const Case cases[] = {
        {"all axes purge nothing", 7, true, true},
        {"the sphere's mask fits no arc", 15, false, false},
        {"x and y", 3, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Group g;
        AddLine(g, {1, 1, 1}, {2, 2, 2});
        Arc* circle = AddCircle(g, {1, 0, 0}, {2, 0, 0}, 2);
        g.AddVertex(5, 5, 5);
        // Null lists scale the whole group.
        g.Scale(3, kOrigin, c.mask, nullptr, nullptr, nullptr, nullptr, 0, 0);
        EXPECT_TRUE(At(g.lines[0].v2, {6, 6, (c.mask & 4) ? 6.0 : 2.0}));
        // The unreferenced vertex at (5, 5, 5) is found afterwards only with mask 7. Masks 15 and
        // 3 both leave it absent.
        EXPECT_EQ(Find(g, {15, 15, (c.mask & 4) ? 15.0 : 5.0}) != nullptr, c.orphanKept);
        // Mask 15 leaves the X-Y circle unscaled, although it includes the x and y bits.
        EXPECT_TRUE(At(circle->centre, c.arcScaled ? Pt{3, 0, 0} : Pt{1, 0, 0}));
        EXPECT_TRUE(circle->IsCircle());
        EXPECT_TRUE(MarksClear(g));
        EXPECT_TRUE(AllReferencesPooled(g));
    }
}

TEST(Scale, TextsChangeHeightOnAnyMask) {
    FontTestScope font;
    InstallTestFont();
    for (int mask : {1, 7}) {
        for (int type : {0, 1}) {
            SCOPED_TRACE(mask * 10 + type);
            Group g;
            const double at[3] = {1, 1, 0};
            const float colour[3] = {1, 1, 1};
            g.AddText("A", at, 1, 0, 2, 0, 2, colour, nullptr, "stdtext");
            AddLine(g, {9, 9, 9}, {9, 9, 8});
            IndexArray one{0};
            g.MarkSelectedVertices(1, one, 6);
            g.Scale(3, kOrigin, mask, &kNone, &kNone, &one, &kNone, type, 0);
            const CadText& t = g.texts[type == 1 ? 1 : 0];
            // The height is scaled 2 -> 6 whatever the mask. The insertion point moves only on the
            // masked axes, so mask 1 keeps y at 1.
            EXPECT_EQ(t.height, 6);
            EXPECT_EQ(t.width, 30);
            EXPECT_TRUE(At(t.insertion, {3, mask == 1 ? 1.0 : 3.0, 0}));
            EXPECT_EQ(t.Corners()[1].x, t.insertion->x + 30);
        }
    }
}

TEST(Scale, AFactorOfZeroMergesListedPoints) {
    Group g;
    AddLine(g, {1, 0, 0}, {2, 0, 0});
    AddLine(g, {3, 0, 0}, {4, 0, 0});
    AddLine(g, {9, 9, 9}, {9, 9, 8});
    const IndexArray two{0, 1};
    g.MarkSelectedVertices(1, two, 1);
    // A factor of 0 takes every listed end to the base. The four ends become one shared record.
    g.Scale(0, kOrigin, 7, &two, &kNone, &kNone, &kNone, 0, 0);
    EXPECT_EQ(g.lines[0].v1, g.lines[1].v2);
    EXPECT_TRUE(At(g.lines[0].v1, {0, 0, 0}));
    // The merged record plus the two of the unlisted line.
    EXPECT_EQ(g.iv.GetCount(), 3);
    EXPECT_TRUE(PoolHasNoEqualPair(g));
}

TEST(Stretch, ListedElementsJoinTheDestination) {
    Group g;
    AddLine(g, {0, 0, 0}, {1, 1, 0});
    AddLine(g, {1, 1, 0}, {2, 0, 0});
    AddLine(g, {1, 1, 0}, {1, 5, 0});  // unselected, also at the grip
    const IndexArray two{0, 1}, all{0, 1, 2};
    const double grip[3] = {1, 1, 0}, v[3] = {0, 2, 0};
    // Only vertices of the listed lines that sit at the grip are marked.
    g.MarkVerticesAt(1, grip, two, kNone, kNone, kNone);
    // The second point is a displacement: the grip (1, 1, 0) plus (0, 2, 0) lands at (1, 3, 0).
    g.Stretch(grip, v, two, kNone, kNone, kNone, 0);
    EXPECT_TRUE(At(g.lines[0].v2, {1, 3, 0}));
    EXPECT_EQ(g.lines[1].v1, g.lines[0].v2);
    // The unselected line keeps its end at the grip, which gives it a record of its own.
    EXPECT_TRUE(At(g.lines[2].v1, {1, 1, 0}));
    EXPECT_TRUE(AllReferencesPooled(g));

    // Onto an existing vertex: the moved ends share that vertex's record.
    g.MarkAllVertices(0);
    const double from[3] = {1, 3, 0}, onto[3] = {0, 2, 0};
    g.MarkVerticesAt(1, from, two, kNone, kNone, kNone);
    // The second point is again a displacement: (1, 3, 0) + (0, 2, 0) = (1, 5, 0), the unselected
    // line's far end.
    g.Stretch(from, onto, two, kNone, kNone, kNone, 0);
    EXPECT_EQ(g.lines[0].v2, g.lines[2].v2);
    EXPECT_EQ(g.lines[1].v1, g.lines[2].v2);
    // The records left are (0, 0, 0), (2, 0, 0), (1, 1, 0) and (1, 5, 0).
    EXPECT_EQ(g.iv.GetCount(), 4);
}

TEST(Stretch, AnArcEndAtTheGripReshapesTheArc) {
    Group g;
    Arc* arc = AddArc(g, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 2);
    AddLine(g, {1, 0, 0}, {1, -1, 0});
    const IndexArray one{0};
    const double grip[3] = {1, 0, 0}, v[3] = {1, 0, 0};
    g.MarkVerticesAt(1, grip, one, kNone, kNone, one);
    // The arc's start moves from (1, 0, 0) by (1, 0, 0) and stays shared with the listed line's
    // start.
    g.Stretch(grip, v, one, kNone, kNone, one, 1);
    EXPECT_TRUE(At(arc->start, {2, 0, 0}));
    EXPECT_EQ(arc->start, g.lines[0].v1);
    // The new centre lies at the same distance, the square root of 2.5, from the moved start (2,
    // 0, 0) and from the unmoved end (0, 1, 0).
    EXPECT_TRUE(Near(arc->centre, {0.5, -0.5, 0}));
    EXPECT_TRUE(At(arc->end, {0, 1, 0}));
    EXPECT_TRUE(AllReferencesPooled(g));
}

}  // namespace
