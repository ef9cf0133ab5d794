// Selection blocks, element states and snap lines of a group.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "model/group.h"
#include "model/line_data.h"
#include "model/triangle_data.h"

namespace {

void AddLines(Group& g, int n) {
    for (int i = 0; i < n; ++i) {
        LineData l;
        l.Set(i, 0, 0, i, 1, 0);
        g.AddLine(l);
    }
}

void AddTriangles(Group& g, int n) {
    for (int i = 0; i < n; ++i) {
        TriangleData t;
        t.SetVertex1(i, 0, 0);
        t.SetVertex2(i + 1, 0, 0);
        t.SetVertex3(i, 1, 0);
        g.AddTriangle(t);
    }
}

std::array<int, 4> Ids(const uint8_t ids[4]) { return {ids[0], ids[1], ids[2], ids[3]}; }

}  // namespace

TEST(GroupBlocksTest, NextFreeIdSkipsEveryKindsIds) {
    Group g;
    AddLines(g, 1);
    AddTriangles(g, 1);
    const double c[3] = {0, 0, 0}, s[3] = {1, 0, 0};
    const float white[3] = {1, 1, 1};
    const uint8_t arcIds[4] = {3, 0, 0, 0};
    g.AddArc(c, s, s, 2, white, arcIds);
    ASSERT_EQ(0, g.AddToBlock(1, {0}, 2));
    ASSERT_EQ(0, g.AddToBlock(2, {0}, 1));
    EXPECT_EQ(4, g.NextFreeBlockId(1));
    EXPECT_EQ(5, g.NextFreeBlockId(5));
    EXPECT_EQ(0, g.NextFreeBlockId(0));
    EXPECT_EQ(1, g.FindBlock(3));
    EXPECT_EQ(0, g.FindBlock(4));
}

TEST(GroupBlocksTest, NoFreeIdWhenAllAreUsed) {
    Group g;
    AddLines(g, 64);
    for (int id = 1; id <= 255; ++id) ASSERT_EQ(0, g.AddToBlock(id, {(id - 1) / 4}, 1));
    for (int start : {1, 100, 255, 256}) EXPECT_EQ(0, g.NextFreeBlockId(start)) << start;
}

TEST(GroupBlocksTest, AddToBlockFillsFreeSlotsAndReportsFullOnes) {
    Group g;
    AddLines(g, 2);
    for (int id : {10, 11, 12, 13}) ASSERT_EQ(0, g.AddToBlock(id, {0}, 1));
    // Already a member: nothing changes and it does not count as full.
    EXPECT_EQ(0, g.AddToBlock(12, {0}, 1));
    EXPECT_EQ((std::array<int, 4>{10, 11, 12, 13}), Ids(g.lineAttrs[0].blockIds));
    // A full element keeps its ids; the other listed one is still served.
    EXPECT_EQ(-1, g.AddToBlock(20, {0, 1}, 1));
    EXPECT_EQ((std::array<int, 4>{10, 11, 12, 13}), Ids(g.lineAttrs[0].blockIds));
    EXPECT_EQ((std::array<int, 4>{20, 0, 0, 0}), Ids(g.lineAttrs[1].blockIds));
    // A kind that is none of the four changes nothing.
    EXPECT_EQ(0, g.AddToBlock(30, {0}, 4));
    EXPECT_EQ(0, g.FindBlock(30));
    // 256 is no block id: it must not land on block 0 or wrap to another.
    EXPECT_EQ(0, g.AddToBlock(256 + 21, {1}, 1));
    EXPECT_EQ((std::array<int, 4>{20, 0, 0, 0}), Ids(g.lineAttrs[1].blockIds));
}

TEST(GroupBlocksTest, DeleteKeepsTheRestPacked) {
    Group g;
    AddTriangles(g, 1);
    for (int id : {3, 5, 7}) ASSERT_EQ(0, g.AddToBlock(id, {0}, 2));
    g.SetBlockName(3, "three");
    g.DeleteBlock(3);
    EXPECT_EQ((std::array<int, 4>{7, 5, 0, 0}), Ids(g.triangleAttrs[0].blockIds));
    EXPECT_EQ("", g.BlockName(3));
    // Two free slots again.
    EXPECT_EQ(0, g.AddToBlock(8, {0}, 2));
    EXPECT_EQ(0, g.AddToBlock(9, {0}, 2));
    EXPECT_EQ((std::array<int, 4>{7, 5, 8, 9}), Ids(g.triangleAttrs[0].blockIds));
}

TEST(GroupBlocksTest, RenumberMovesIdsAndName) {
    Group g;
    AddLines(g, 2);
    ASSERT_EQ(0, g.AddToBlock(4, {0, 1}, 1));
    ASSERT_EQ(0, g.AddToBlock(6, {1}, 1));
    g.SetBlockName(4, "four");
    g.RenumberBlock(4, 9);
    EXPECT_EQ((std::array<int, 4>{9, 0, 0, 0}), Ids(g.lineAttrs[0].blockIds));
    EXPECT_EQ((std::array<int, 4>{9, 6, 0, 0}), Ids(g.lineAttrs[1].blockIds));
    EXPECT_EQ("four", g.BlockName(9));
    EXPECT_EQ("", g.BlockName(4));
}

TEST(GroupBlocksTest, StatesByKindAndList) {
    Group g;
    AddLines(g, 3);
    AddTriangles(g, 3);
    g.SetStateAll(2, 1);
    for (const LineAttr& a : g.lineAttrs) EXPECT_EQ(2, a.state);
    for (const ElemAttr& a : g.triangleAttrs) EXPECT_EQ(1, a.state);
    g.SetStateList(2, {0, 2}, 2);
    EXPECT_EQ(2, g.triangleAttrs[0].state);
    EXPECT_EQ(1, g.triangleAttrs[1].state);
    EXPECT_EQ(2, g.triangleAttrs[2].state);
    g.SetStateAll(1, 5);  // not a kind: nothing
    EXPECT_EQ(2, g.lineAttrs[0].state);
}

TEST(GroupBlocksTest, SnapLinesAreListedOnce) {
    Group g;
    AddLines(g, 5);
    g.SetSnapLines(1, {0, 1, 2, 3});
    ASSERT_EQ(4, g.snapLines.GetCount());
    // Again with another flag: only the value changes.
    g.SetSnapLines(7, {1});
    EXPECT_EQ(4, g.snapLines.GetCount());
    EXPECT_EQ(7, g.lineAttrs[1].snap);
    // The third listed line becomes ordinary: exactly its own entry leaves.
    g.SetSnapLines(0, {4, 0, 2});
    ASSERT_EQ(2, g.snapLines.GetCount());
    EXPECT_EQ(g.lines.Ptr(1), g.snapLines[0]);
    EXPECT_EQ(g.lines.Ptr(3), g.snapLines[1]);
    EXPECT_EQ(0, g.lineAttrs[2].snap);
    EXPECT_EQ(0, g.lineAttrs[4].snap);
}
