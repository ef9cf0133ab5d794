// Whole and listed-element copies of a group, and merges with their selection-block ids.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "model/camera.h"
#include "model/group.h"
#include "model/line_data.h"
#include "model/triangle_data.h"
#include "test_font.h"
#include "text_strokes.h"

namespace {

// kDeg turns degrees into radians, so 90 * kDeg below is π/2, the parent's quarter turn about z.
const double kDeg = M_PI / 180.0;
const float kWhite[3] = {1, 1, 1};

// Every line lies on z = 0; a nonzero snap makes it a snap line, so Fill can check that snapLines
// follows through copies and merges.
void AddLine(Group& g, double x1, double y1, double x2, double y2, int snap = 0) {
    LineData l;
    l.Set(x1, y1, 0, x2, y2, 0);
    l.snap = snap;
    g.AddLine(l);
}

// A group with one of everything: two lines sharing an end (the second a snap line), a
// triangle, a circle, a text, blocks and names.
void Fill(Group& g) {
    AddLine(g, 0, 0, 10, 0);
    AddLine(g, 10, 0, 10, 10, 1);
    TriangleData t;
    t.SetVertex1(10, 0, 0);
    t.SetVertex2(20, 0, 0);
    t.SetVertex3(10, 5, 0);
    t.SetNormal1(0, 0, 1);
    // Only corner 2 gets a colour of its own, so reading c[1]->r == 0.5 in a copy shows that a
    // non-white colour came across.
    t.SetColour2(0.5f, 0.25f, 0);
    t.texture = 3;
    g.AddTriangle(t);
    const double c[3] = {30, 0, 0}, s[3] = {35, 0, 0};
    const uint8_t arcIds[4] = {4, 0, 0, 0};
    g.AddArc(c, s, s, 2, kWhite, arcIds);
    const double at[3] = {40, 0, 0};
    g.AddText("A", at, 1, 0, 2, 0, 2, kWhite, nullptr, "stdtext");
    ASSERT_EQ(0, g.AddToBlock(4, {0}, 1));
    g.SetBlockName(4, "four");
    g.lineAttrs[0].state = 2;
}

// True when every record an element of g points at belongs to g's own pools.
bool OwnsAllRecords(const Group& g) {
    // A vertex counts as owned only when g.iv's Index finds that exact pointer. A colour is looked
    // up by value through Index(*p), and a null colour fails.
    auto v = [&](const Vertex* p) { return g.iv.Index(p) >= 0; };
    auto c = [&](const Colour* p) { return p != nullptr && g.colours.Index(*p) >= 0; };
    for (const Line& l : g.lines)
        if (!v(l.v1) || !v(l.v2) || !c(l.c1) || !c(l.c2)) return false;
    for (const Triangle& t : g.triangles)
        for (int k = 0; k < 3; ++k)
            if (!v(t.v[k]) || !c(t.c[k]) || g.normals.Index(t.n[k]) < 0 || g.texCoords.Index(*t.t[k]) < 0)
                return false;
    for (const Arc& a : g.arcs)
        if (!v(a.centre) || !v(a.start) || !v(a.end) || !c(a.colour)) return false;
    for (const CadText& t : g.texts)
        if (!v(t.insertion) || !c(t.colour)) return false;
    return true;
}

}  // namespace

TEST(GroupCopyTest, WholeCopyOwnsItsRecordsAndKeepsTheAttributes) {
    FontTestScope font;
    InstallTestFont();
    // A camera is used as the source so that the copy's type 0 shows CopyOf builds a plain group
    // whatever the source's type.
    Camera source;  // a camera's copy is a plain group
    Fill(source);
    source.alpha = 0.5f;
    source.wholeGroupTransform = 2;
    source.index = 7;
    source.SetName("src");

    // CopyOf drops the name and id and sets alpha back to 1.0, but keeps wholeGroupTransform and
    // index. Elements, attributes, block names and snap lines all come across.
    auto copy = Group::CopyOf(source);
    EXPECT_EQ(0, copy->type);
    EXPECT_EQ("", copy->GetName());
    EXPECT_EQ(0, copy->GetId());
    EXPECT_EQ(1.0f, copy->alpha);
    EXPECT_EQ(2, copy->wholeGroupTransform);
    EXPECT_EQ(7, copy->index);
    EXPECT_TRUE(OwnsAllRecords(*copy));
    // Equal vertex counts show that no record was dropped or duplicated on the way across.
    EXPECT_EQ(source.iv.GetCount(), copy->iv.GetCount());
    ASSERT_EQ(2, copy->lines.GetCount());
    EXPECT_EQ(copy->lines[0].v2, copy->lines[1].v1);  // the shared end stays shared
    EXPECT_EQ(2, copy->lineAttrs[0].state);  // attributes copied as they are
    EXPECT_EQ(4, copy->lineAttrs[0].blockIds[0]);
    EXPECT_EQ("four", copy->BlockName(4));
    ASSERT_EQ(1, copy->snapLines.GetCount());
    EXPECT_EQ(copy->lines.Ptr(1), copy->snapLines[0]);
    EXPECT_EQ(3, copy->triangles[0].texture);
    EXPECT_EQ(0.5f, copy->triangles[0].c[1]->r);
    EXPECT_TRUE(copy->arcs[0].IsCircle());
    // The arc's first drawn point matches only if centre, start and plane all arrived intact.
    EXPECT_EQ(source.arcs[0].Points().Next().x, copy->arcs[0].Points().Next().x);
    EXPECT_EQ(StrokesOf(source.texts[0]).size(), StrokesOf(copy->texts[0]).size());
    EXPECT_EQ(source.texts[0].width, copy->texts[0].width);
    EXPECT_EQ(1, source.lines[1].index);  // the source learns each line's place in the copy
}

// The parent turns 90° about z and moves 5 along x; the child tilts 10° about x and moves 2 along
// y. After linking, the child's world matrix carries both placements.
TEST(GroupCopyTest, CopyOfALinkedGroupStandsWhereItStood) {
    Group parent, child;
    parent.rotation[2] = 90 * kDeg;
    parent.position[0] = 5;
    parent.AnglesToMatrix();
    parent.ApplyPosition();
    child.rotation[0] = 10 * kDeg;
    child.position[1] = 2;
    child.AnglesToMatrix();
    child.ApplyPosition();
    ASSERT_EQ(0, child.LinkTo(&parent));
    // The parent is flagged dirty before UpdateWorldMatrix, so that the child's worldMatrix is
    // computed from the link before the copy reads it.
    parent.dirty = 1;
    parent.UpdateWorldMatrix();
    AddLine(child, 1, 2, 3, 4);

    auto copy = Group::CopyOf(child);
    EXPECT_EQ(nullptr, copy->parent);
    // Its placement fields are read from the child's world matrix, and its matrices are theirs.
    for (int i = 0; i < 16; ++i) {
        // The copy has no parent, so its world matrix must be its local one exactly. The local one
        // may differ from the child's world matrix by rounding only, within 1e-15.
        EXPECT_NEAR(child.worldMatrix[i], copy->localMatrix[i], 1e-15) << i;
        EXPECT_EQ(copy->localMatrix[i], copy->worldMatrix[i]) << i;
    }
    // Entry 12 is the x translation, the same slot that ApplyPosition fills in the life tests.
    EXPECT_EQ(child.worldMatrix[12], copy->position[0]);
    double before[16];
    std::copy(copy->localMatrix, copy->localMatrix + 16, before);
    // Rebuilding from the copy's rotation fields must reproduce the local matrix bit for bit, so
    // the angles read back agree with the matrix they were read from.
    copy->AnglesToMatrix();
    for (int i = 0; i < 16; ++i) EXPECT_EQ(before[i], copy->localMatrix[i]) << i;
    // Coordinates are copied as they are.
    EXPECT_EQ(1, copy->lines[0].v1->x);
}

// 500 lines with distinct ends give 1000 vertices, plus the triangle's. The ASSERT_GT guards that
// figure, so a copy holding 2 vertices proves that only the records used are taken.
TEST(GroupCopyTest, ListedCopyTakesOnlyWhatTheElementsUse) {
    Group source;
    for (int i = 0; i < 500; ++i) AddLine(source, i, 1, i, 2);
    TriangleData t;
    t.SetVertex1(0, 0, 5);
    t.SetNormal1(0, 0, 1);
    t.SetTexCoord1(0.5f, 0.5f);
    source.AddTriangle(t);
    source.SetSnapLines(1, {7});
    source.AddToBlock(9, {7}, 1);
    source.lineAttrs[7].state = 2;
    source.alpha = 0.25f;
    ASSERT_GT(source.iv.GetCount(), 999);

    const IndexArray lines{7}, none;
    auto copy = Group::CopyOfListed(source, &lines, &none, &none, &none);
    EXPECT_EQ(2, copy->iv.GetCount());
    // Both ends of the line use the default colour, so one colour record serves them.
    EXPECT_EQ(1, copy->colours.GetCount());
    EXPECT_EQ(0, copy->normals.GetCount());
    EXPECT_EQ(0, copy->texCoords.GetCount());
    ASSERT_EQ(1, copy->lines.GetCount());
    EXPECT_EQ(7, copy->lines[0].v1->x);
    EXPECT_EQ(1, copy->lineAttrs[0].snap);
    EXPECT_EQ(9, copy->lineAttrs[0].blockIds[0]);
    // The source line's state 2 arrives as 1: a listed copy resets state, while a whole copy keeps
    // it.
    EXPECT_EQ(1, copy->lineAttrs[0].state);
    ASSERT_EQ(1, copy->snapLines.GetCount());
    EXPECT_EQ(0.25f, copy->alpha);
    EXPECT_TRUE(OwnsAllRecords(*copy));

    // A position listed twice is copied twice; one outside the table is skipped.
    const IndexArray twice{3, 3, 900};
    auto doubled = Group::CopyOfListed(source, &twice, &none, &none, &none);
    EXPECT_EQ(2, doubled->lines.GetCount());
    EXPECT_EQ(0, doubled->snapLines.GetCount());
}

// AddVertexTagged makes a second record even for an equal point. The two lines are then pointed at
// the two equal records.
TEST(GroupCopyTest, EqualRecordsInTheSourceMapToOneRecord) {
    Group source;
    const double p[3] = {1, 1, 1};
    Vertex* a = source.AddVertexTagged(p, 0);
    Vertex* b = source.AddVertexTagged(p, 0);
    ASSERT_NE(a, b);
    AddLine(source, 0, 0, 5, 5);
    AddLine(source, 9, 9, 8, 8);
    source.lines[0].v2 = a;
    source.lines[1].v1 = b;

    // The source holds 6 records: four line ends plus a and b. A whole copy takes all of them but
    // pools by value, so a and b become one record: 5 in the copy.
    auto copy = Group::CopyOf(source);
    EXPECT_EQ(source.iv.GetCount() - 1, copy->iv.GetCount());
    EXPECT_EQ(copy->lines[0].v2, copy->lines[1].v1);
    EXPECT_EQ(1, copy->lines[0].v2->x);
    EXPECT_TRUE(OwnsAllRecords(*copy));
}

// An incoming id that clashes with a target id moves to an id unused by the target and by the
// element's other incoming ids. With target {5,6} and incoming {5,7}, 5 cannot take 6 (target) or
// 7 (incoming), so it becomes 8.
TEST(GroupCopyTest, MergeGivesIncomingBlocksIdsThatClashWithNothing) {
    struct Case {
        std::vector<int> target;     // ids the target's elements carry
        std::vector<int> source;     // ids of one source element
        std::vector<int> expected;   // that element's ids after the merge
    } cases[] = {
        {{}, {5}, {5}},
        {{5, 6}, {5, 7}, {8, 7}},
        {{5, 6}, {5, 6}, {7, 8}},
        {{200}, {200, 201}, {202, 201}},
    };
    for (const Case& c : cases) {
        Group target, source;
        for (int id : c.target) {
            AddLine(target, id, 0, id, 1);
            // Each target line gets its own block, one id per line.
            ASSERT_EQ(0, target.AddToBlock(id, {target.lines.GetCount() - 1}, 1));
            target.SetBlockName(id, wxString::Format("t%d", id));
        }
        AddLine(source, 0, 0, 1, 1);
        for (int id : c.source) {
            ASSERT_EQ(0, source.AddToBlock(id, {0}, 1));
            source.SetBlockName(id, wxString::Format("s%d", id));
        }
        // The merged element is the last line of the target, read just below.
        target.Merge(source, 1);
        const LineAttr& merged = target.lineAttrs[target.lines.GetCount() - 1];
        std::vector<int> got;
        // Block ids are packed from slot 0, and the first zero ends the list.
        for (int s = 0; s < 4 && merged.blockIds[s] != 0; ++s) got.push_back(merged.blockIds[s]);
        EXPECT_EQ(c.expected, got) << "case " << c.target.size() << "/" << c.source.size();
        // Names follow their blocks; the target's own blocks keep theirs.
        for (size_t k = 0; k < c.source.size(); ++k)
            EXPECT_EQ(wxString::Format("s%d", c.source[k]), target.BlockName(c.expected[k]));
        for (int id : c.target) EXPECT_EQ(wxString::Format("t%d", id), target.BlockName(id));
        // The merged element never carries the same id twice.
        EXPECT_EQ(std::set<int>(got.begin(), got.end()).size(), got.size());
    }
}

TEST(GroupCopyTest, MergeWrapsToLowIdsAndDropsOnlyWhenNoneIsLeft) {
    // Ids 200 to 255 taken: the incoming 200 wraps around to 1.
    Group target, source;
    for (int i = 0; i < 14; ++i) AddLine(target, i, 0, i, 1);
    // The 56 ids from 200 to 255 need 14 lines of four slots each, so no id above 199 is left for
    // the incoming 200.
    for (int id = 200; id <= 255; ++id) ASSERT_EQ(0, target.AddToBlock(id, {(id - 200) / 4}, 1)) << id;
    AddLine(source, 5, 5, 6, 6);
    source.AddToBlock(200, {0}, 1);
    target.Merge(source, 0);
    EXPECT_EQ(1, target.lineAttrs[target.lines.GetCount() - 1].blockIds[0]);

    // Every id used by the target: the block is dropped from the merged element.
    Group full, incoming;
    for (int i = 0; i < 64; ++i) AddLine(full, i, 0, i, 1);
    // The 255 ids fill 64 lines: 63 with four ids each and the last with three. No id from 1 to
    // 255 is free.
    for (int id = 1; id <= 255; ++id) ASSERT_EQ(0, full.AddToBlock(id, {(id - 1) / 4}, 1));
    AddLine(incoming, 0, 5, 1, 5);
    incoming.AddToBlock(9, {0}, 1);
    incoming.SetBlockName(9, "gone");
    full.Merge(incoming, 0);
    EXPECT_EQ(0, full.lineAttrs[full.lines.GetCount() - 1].blockIds[0]);
    // After the merge that had to drop block 9, the source no longer answers a name for it.
    EXPECT_EQ("", incoming.BlockName(9));
}

TEST(GroupCopyTest, MergeCopiesEveryKindIntoTheTargetsRecords) {
    FontTestScope font;
    InstallTestFont();
    Group target, source;
    Fill(source);
    source.texts[0].style = "other";
    target.Merge(source, 0);
    EXPECT_EQ(1, target.lines.GetCount());  // the snap line stays behind
    EXPECT_EQ(0, target.snapLines.GetCount());
    EXPECT_EQ(1, target.triangles.GetCount());
    ASSERT_EQ(1, target.arcs.GetCount());
    EXPECT_EQ(4, target.arcAttrs[0].blockIds[0]);
    EXPECT_TRUE(target.arcs[0].IsCircle());
    ASSERT_EQ(1, target.texts.GetCount());
    // The merged text reports "stdtext", though the source's style field was changed to "other"
    // before the merge.
    EXPECT_EQ("stdtext", target.texts[0].style);
    EXPECT_EQ("four", target.BlockName(4));
    EXPECT_TRUE(OwnsAllRecords(target));
    // Two lines, a triangle, a circle and a text make 5.
    EXPECT_EQ(5, source.lines.GetCount() + source.triangles.GetCount() + source.arcs.GetCount() +
                     source.texts.GetCount());  // the source keeps its elements

    Group withSnaps;
    // With flag 1 the snap line is merged too, and it is listed as a snap line in the target.
    withSnaps.Merge(source, 1);
    EXPECT_EQ(2, withSnaps.lines.GetCount());
    EXPECT_EQ(1, withSnaps.snapLines.GetCount());
}
