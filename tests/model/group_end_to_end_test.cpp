// A small drawing built, copied, edited, purged and renumbered end to end; run under the
// sanitizers, it also shows that no record is leaked or used after it is freed.
#include <gtest/gtest.h>

#include "model/group.h"
#include "model/line_data.h"
#include "model/triangle_data.h"
#include "test_font.h"
#include "text_strokes.h"

// The 8 distinct points are (0,0), (10,0), (10,10), (20,0), (10,5), (30,0), (35,0) and (40,0).
// (10,0,0) is shared by both lines and the triangle, and the circle's start and end are one
// record.
TEST(GroupEndToEndTest, BuildCopyDeletePurgeRenumber) {
    FontTestScope scope;
    InstallTestFont();
    Group g;
    LineData l;
    l.Set(0, 0, 0, 10, 0, 0);
    g.AddLine(l);
    l.Set(10, 0, 0, 10, 10, 0);
    g.AddLine(l);
    TriangleData t;
    t.SetVertex1(10, 0, 0);
    t.SetVertex2(20, 0, 0);
    t.SetVertex3(10, 5, 0);
    t.SetNormal1(0, 0, 1);
    t.SetNormal2(0, 0, 1);
    t.SetNormal3(0, 0, 1);
    g.AddTriangle(t);
    const float white[3] = {1, 1, 1};
    const double centre[3] = {30, 0, 0}, through[3] = {35, 0, 0}, at[3] = {40, 0, 0};
    g.AddArc(centre, through, through, 2, white, nullptr);
    g.AddText("A", at, 1, 0, 2, 0, 2, white, nullptr, "stdtext");
    ASSERT_EQ(g.iv.GetCount(), 8);

    // These copies are taken before any deletion; further down, the arc copy's centre is still the
    // same record as the group's.
    ArcArray arcsCopy(g.arcs);
    CadTextArray textsCopy(g.texts);
    g.lineAttrs[1].state = 2;
    IndexArray selLines{1}, none;
    g.DeleteSelected(&selLines, &none, &none, &none);
    g.Purge();
    g.Renumber(0xFF);

    ASSERT_EQ(g.iv.GetCount(), 7);
    const double xs[7] = {0, 10, 10, 20, 30, 35, 40};
    const double ys[7] = {0, 0, 5, 0, 0, 0, 0};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(g.iv[i].index, i);
        EXPECT_EQ(g.iv[i].x, xs[i]) << i;
        EXPECT_EQ(g.iv[i].y, ys[i]) << i;
    }
    EXPECT_EQ(g.colours.GetCount(), 1);
    EXPECT_EQ(g.normals.GetCount(), 1);
    EXPECT_EQ(g.texCoords.GetCount(), 1);
    EXPECT_EQ(g.lines.GetCount(), 1);
    EXPECT_EQ(g.triangles.GetCount(), 1);
    EXPECT_EQ(g.arcs.GetCount(), 1);
    EXPECT_EQ(g.texts.GetCount(), 1);
    EXPECT_EQ(g.lines[0].v2->index, 1);
    EXPECT_EQ(g.triangles[0].v[2]->index, 2);
    EXPECT_EQ(g.arcs[0].centre->index, 4);
    EXPECT_EQ(g.texts[0].insertion->index, 6);

    // The copies share the pooled records that survived; a text's copy keeps its strokes.
    EXPECT_EQ(arcsCopy[0].centre, g.arcs[0].centre);
    const std::vector<TextStroke> strokes = StrokesOf(g.texts[0]);
    ASSERT_EQ(strokes.size(), 2u);
    ASSERT_NE(strokes[1].b[0], 0.0);
    // Removing the text and the arc frees (30,0), (35,0) and (40,0), leaving 4 records. The text
    // copy must still give the same strokes afterwards.
    g.DeleteText(0, 1);
    g.DeleteArc(0, 1);
    EXPECT_EQ(g.iv.GetCount(), 4);
    const std::vector<TextStroke> copied = StrokesOf(textsCopy[0]);
    ASSERT_EQ(copied.size(), 2u);
    EXPECT_EQ(copied[1].b[0], strokes[1].b[0]);
}
