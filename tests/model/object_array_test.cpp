// The owning object arrays: separate heap copies, identity search, safe removal, and copies of
// arcs and texts that keep pooled pointers but own their generated points.
#include <gtest/gtest.h>

#include <memory>

#include "model/arc.h"
#include "model/cad_text.h"
#include "model/object_array.h"
#include "model/records.h"

// Add with a count appends that many heap copies of the value, so no slot aliases the caller's
// Vertex or another slot.
TEST(ObjectArrayTest, AddMakesSeparateHeapCopies) {
    VertexArray a;
    Vertex v;
    v.x = 1.5;
    a.Add(v, 3);
    // A count of zero appends nothing, so the array keeps its three copies.
    a.Add(v, 0);
    ASSERT_EQ(a.GetCount(), 3);
    EXPECT_NE(&a[0], &a[1]);
    EXPECT_NE(&a[1], &a[2]);
    EXPECT_NE(&a[0], &v);
    a[0].x = 7;
    EXPECT_EQ(a[1].x, 1.5);
    EXPECT_EQ(a[2].x, 1.5);
}

TEST(ObjectArrayTest, IndexFindsTheObjectNotAnEqualValue) {
    ElemAttrArray a;
    a.Add(ElemAttr{}, 2);
    ElemAttr equal;
    // Index matches by address, not by value: a default ElemAttr equal to both entries but living
    // elsewhere gives -1.
    EXPECT_EQ(a.Index(a[1]), 1);
    EXPECT_EQ(a.Index(a[0]), 0);
    EXPECT_EQ(a.Index(equal), -1);
}

TEST(ObjectArrayTest, RemoveAtOutsideTheTableRemovesNothing) {
    struct Case {
        int pos, count;
        int left;
    };
    // Each case is {pos, count, left} on five entries. Positions 5, 6 and -1 remove nothing. A
    // count of zero removes nothing. Position 4 with count 3 removes only the one entry up to the
    // end, leaving 4.
    const Case cases[] = {{5, 1, 5}, {6, 1, 5}, {-1, 1, 5}, {4, 3, 4}, {1, 1, 4}, {0, 0, 5}};
    for (const Case& c : cases) {
        LineAttrArray a;
        for (int i = 0; i < 5; ++i) {
            LineAttr attr;
            attr.snap = i;
            a.Add(attr);
        }
        a.RemoveAt(c.pos, c.count);
        EXPECT_EQ(a.GetCount(), c.left) << c.pos << "," << c.count;
        if (c.pos == 1 && c.count == 1) {
            // Removing position 1 shifts the entry with snap 2 down into its place.
            EXPECT_EQ(a[1].snap, 2);
        }
    }
    // PointerList ignores out-of-range positions too, past the end or negative.
    PointerList<Line> snaps;
    Line l;
    snaps.Add(&l);
    snaps.RemoveAt(1);
    snaps.RemoveAt(-3);
    EXPECT_EQ(snaps.GetCount(), 1);
}

TEST(ObjectArrayTest, InsertAndRemoveFlaggedKeepOrder) {
    LineAttrArray a;
    for (int i = 0; i < 6; ++i) {
        LineAttr attr;
        attr.snap = i;
        a.Add(attr);
    }
    LineAttr extra;
    extra.snap = 100;
    // Inserting two at index 2 gives two separate copies and pushes the old entry 2 up to index 4.
    a.Insert(extra, 2, 2);
    ASSERT_EQ(a.GetCount(), 8);
    EXPECT_EQ(a[2].snap, 100);
    EXPECT_EQ(a[3].snap, 100);
    EXPECT_NE(&a[2], &a[3]);
    EXPECT_EQ(a[4].snap, 2);
    // Drop every other one; a short flag list leaves the tail alone.
    a.RemoveFlagged({1, 0, 1, 0, 1});
    // Before the call the snaps are 0,1,100,100,2,3,4,5. The flags drop indices 0, 2 and 4 (snaps
    // 0, 100 and 2), and the three entries past the flag list stay, giving 1,100,3,4,5.
    ASSERT_EQ(a.GetCount(), 5);
    const int expect[] = {1, 100, 3, 4, 5};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(a[i].snap, expect[i]);
}

TEST(ObjectArrayTest, AssignmentReplacesWithCopies) {
    VertexArray a, b;
    Vertex v;
    v.y = 2;
    a.Add(v, 2);
    v.y = 9;
    b.Add(v, 5);
    // Assignment discards b's five entries and fills b with fresh copies of a's two.
    b = a;
    ASSERT_EQ(b.GetCount(), 2);
    EXPECT_EQ(b[0].y, 2);
    EXPECT_NE(&b[0], &a[0]);
}

TEST(ObjectArrayTest, ArcCopiesShareRecords) {
    Vertex centre, start;
    start.x = 5;
    Colour colour;
    auto source = std::make_unique<ArcArray>();
    auto arc = std::make_unique<Arc>();
    arc->centre = &centre;
    arc->start = &start;
    arc->end = &start;
    arc->colour = &colour;
    source->Append(std::move(arc));

    // The copy holds a new Arc but keeps the same centre, start, end and colour pointers.
    ArcArray copy(*source);
    ASSERT_EQ(copy.GetCount(), 1);
    EXPECT_NE(&copy[0], &(*source)[0]);
    EXPECT_EQ(copy[0].centre, &centre);
    EXPECT_EQ(copy[0].start, &start);
    EXPECT_EQ(copy[0].end, &start);
    EXPECT_EQ(copy[0].colour, &colour);
    source.reset();  // the copy must not depend on the source
    EXPECT_EQ(copy[0].Points().Next().x, 5.0);
}

TEST(ObjectArrayTest, TextCopiesOutliveTheSource) {
    Vertex insertion;
    Colour colour;
    auto source = std::make_unique<CadTextArray>();
    auto text = std::make_unique<CadText>();
    text->insertion = &insertion;
    text->colour = &colour;
    text->text = "ab";
    text->style = "stdtext";
    auto font = std::make_shared<LoadedFont>();
    text->font = font;
    source->Append(std::move(text));

    CadTextArray copy;
    // DoCopy copies the strings, keeps the insertion and colour pointers and shares the same font
    // object.
    copy.DoCopy(*source);
    source.reset();
    ASSERT_EQ(copy.GetCount(), 1);
    const CadText& t = copy[0];
    EXPECT_EQ(t.text, "ab");
    EXPECT_EQ(t.style, "stdtext");
    EXPECT_EQ(t.insertion, &insertion);
    EXPECT_EQ(t.colour, &colour);
    EXPECT_EQ(t.font, font);
}
