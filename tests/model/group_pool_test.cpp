// Pooling: one record per exact value, the snap rule, records added beside an equal one, and
// moved vertices put back in order or merged into an equal one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "model/group.h"
#include "model/line_data.h"
#include "model/triangle_data.h"
#include "test_font.h"
#include "text_strokes.h"

namespace {

bool SortedStrictly(const VertexPool& pool) {
    for (int i = 1; i < pool.GetCount(); ++i)
        if (CompareVertex(pool[i - 1], pool[i]) >= 0) return false;
    return true;
}

}  // namespace

TEST(GroupPoolTest, EqualValuesShareOneRecord) {
    Group g;
    Vertex* a = g.AddVertex(1, 2, 3);
    Vertex* b = g.AddVertex(1, 2, 3);
    EXPECT_EQ(a, b);
    EXPECT_EQ(g.iv.GetCount(), 1);
    EXPECT_EQ(g.AddVertex(0, 0, 0.0), g.AddVertex(-0.0, 0, -0.0));
    EXPECT_EQ(g.iv.GetCount(), 2);
    EXPECT_NE(g.AddVertex(1, 2, std::nextafter(3.0, 4.0)), a);

    Normal* n = g.AddNormal(0, 0, 1);
    EXPECT_EQ(g.AddNormal(-0.0f, 0, 1), n);
    EXPECT_NE(g.AddNormal(0, 0, 0.99999994f), n);
    EXPECT_EQ(g.normals.GetCount(), 2);

    Colour* half = g.AddColour(0.5f, 0, 0);
    EXPECT_EQ(g.AddColour(0.5f, 0, 0), half);
    Colour* next = g.AddColour(std::nextafter(0.5f, 1.0f), 0, 0);
    EXPECT_NE(next, half);
    EXPECT_EQ(g.colours.GetCount(), 2);
    EXPECT_EQ(half->index, 0);
    EXPECT_EQ(next->index, 1);
    EXPECT_EQ(half->a, 1.0f);

    TexCoord* t = g.AddTexCoord(0.25f, 0.75f);
    EXPECT_EQ(g.AddTexCoord(0.25f, 0.75f), t);
    EXPECT_EQ(g.AddTexCoord(0.75f, 0.25f)->index, 1);
}

TEST(GroupPoolTest, VerticesStaySortedWhateverTheOrderOfAddition) {
    Group g;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const double xs[] = {3, nan, -1, inf, 0, -inf, 2, -0.0, 1e-300};
    for (double x : xs) g.AddVertex(x, 1, 1);
    for (double x : xs) g.AddVertex(x, 0, 5);
    // NaN pools with itself (same bits) like any value.
    ASSERT_EQ(g.iv.GetCount(), 16);
    EXPECT_TRUE(SortedStrictly(g.iv));
    EXPECT_EQ(g.iv[0].x, -inf);
    EXPECT_EQ(g.iv[0].y, 0.0);
    EXPECT_TRUE(std::isnan(g.iv[15].x));
    EXPECT_TRUE(std::isnan(g.iv[14].x));
    EXPECT_EQ(g.iv[13].x, inf);
    // Lookup of each record's position agrees with the order.
    for (int i = 0; i < g.iv.GetCount(); ++i) EXPECT_EQ(g.iv.Index(g.iv.Ptr(i)), i);
}

TEST(GroupPoolTest, LineSnapIsStoredAsOneForAnyNonzeroValue) {
    struct Case {
        int snap;
        int stored;
        bool listed;
    };
    const Case cases[] = {{1, 1, true}, {0, 0, false}, {-1, 1, true}, {7, 1, true}};
    for (const Case& c : cases) {
        Group g;
        LineData d;
        d.Set(0, 0, 0, 1, 0, 0);
        d.snap = c.snap;
        d.state = 2;
        g.AddLine(d);
        ASSERT_EQ(g.lines.GetCount(), 1);
        EXPECT_EQ(g.lineAttrs[0].snap, c.stored) << c.snap;
        EXPECT_EQ(g.lineAttrs[0].state, 2);
        EXPECT_EQ(g.snapLines.GetCount(), c.listed ? 1 : 0) << c.snap;
        if (c.listed) {
            EXPECT_EQ(g.snapLines[0], g.lines.Ptr(0));
        }

        // Copying the line into another group follows the same rule and resets the state.
        Group h;
        g.lineAttrs[0].snap = c.snap;
        g.lineAttrs[0].blockIds[0] = 9;
        h.AddLine(g.lines[0], g.lineAttrs[0]);
        EXPECT_EQ(h.lineAttrs[0].snap, c.stored);
        EXPECT_EQ(h.lineAttrs[0].state, 1);
        EXPECT_EQ(h.lineAttrs[0].blockIds[0], 9);
        EXPECT_EQ(h.snapLines.GetCount(), c.listed ? 1 : 0);
        EXPECT_NE(h.lines[0].v1, g.lines[0].v1);
        EXPECT_EQ(h.lines[0].v2->x, 1.0);
    }
}

TEST(GroupPoolTest, LineWithEqualEndsHasOneVertex) {
    Group g;
    LineData d;
    d.Set(2, 2, 2, 2, 2, 2);
    g.AddLine(d);
    EXPECT_EQ(g.lines[0].v1, g.lines[0].v2);
    EXPECT_EQ(g.iv.GetCount(), 1);
    EXPECT_EQ(g.lines[0].c1, g.lines[0].c2);
}

TEST(GroupPoolTest, TriangleFromValuesAndFromAnotherGroup) {
    Group g;
    TriangleData d;
    d.state = 0x102;  // only the low byte is kept
    d.texture = 4;
    d.SetVertex1(0, 0, 0);
    d.SetVertex2(1, 0, 0);
    d.SetVertex3(0, 1, 0);
    d.SetColour2(1, 0, 0);
    d.SetNormal1(0, 0, 1);
    d.SetNormal2(0, 0, 1);
    d.SetNormal3(0, 0, 1);
    d.SetTexCoord3(1, 1);
    g.AddTriangle(d);
    ASSERT_EQ(g.triangles.GetCount(), 1);
    EXPECT_EQ(g.triangleAttrs[0].state, 2);
    EXPECT_EQ(g.triangles[0].texture, 4);
    EXPECT_EQ(g.iv.GetCount(), 3);
    EXPECT_EQ(g.colours.GetCount(), 2);
    EXPECT_EQ(g.normals.GetCount(), 1);
    EXPECT_EQ(g.texCoords.GetCount(), 2);
    // Colours and uvs enter in corner order: white before red, (0,0) before (1,1).
    EXPECT_EQ(g.colours[0].g, 1.0f);
    EXPECT_EQ(g.texCoords[1].u, 1.0f);

    Group h;
    g.triangleAttrs[0].blockIds[0] = 3;
    h.AddTriangle(g.triangles[0], g.triangleAttrs[0]);
    const Triangle& t = h.triangles[0];
    EXPECT_EQ(h.triangleAttrs[0].state, 1);
    EXPECT_EQ(h.triangleAttrs[0].blockIds[0], 3);
    EXPECT_EQ(t.texture, 4);
    EXPECT_EQ(h.iv.Index(t.v[1]), 2);  // (0,0,0) < (0,1,0) < (1,0,0)
    EXPECT_EQ(t.v[1]->x, 1.0);
    EXPECT_EQ(t.c[1]->r, 1.0f);
    EXPECT_EQ(t.c[1]->g, 0.0f);
    EXPECT_EQ(t.n[2]->z, 1.0f);
    EXPECT_EQ(t.t[2]->v, 1.0f);
    EXPECT_EQ(h.colours.Index(*t.c[0]), 0);

    Triangle* empty = h.AddEmptyTriangle();
    EXPECT_EQ(h.triangles.GetCount(), 2);
    EXPECT_EQ(h.triangleAttrs.GetCount(), 2);
    EXPECT_EQ(empty->v[0], nullptr);
    EXPECT_EQ(empty->texture, 0);
}

TEST(GroupPoolTest, TaggedVertexIsASecondRecord) {
    Group g;
    Vertex* v = g.AddVertex(1, 1, 1);
    const double p[3] = {1, 1, 1};
    Vertex* tagged = g.AddVertexTagged(p, 5);
    EXPECT_NE(tagged, v);
    EXPECT_EQ(tagged->mark, 5);
    EXPECT_EQ(tagged->grip, 0);
    EXPECT_EQ(g.iv.GetCount(), 2);
    EXPECT_GE(g.iv.Index(tagged), 0);
    EXPECT_GE(g.iv.Index(v), 0);
    // Ordinary adds still answer one of the equal records, never a third one, and leave no
    // freed record listed, whatever sits around the equal pair.
    for (int i = 0; i < 20; ++i) {
        const double q[3] = {1, 1, static_cast<double>(i % 3)};
        g.AddVertexTagged(q, 0);
        Vertex* again = g.AddVertex(1, 1, 1);
        EXPECT_TRUE(again == v || again == tagged);
    }
    EXPECT_EQ(g.iv.GetCount(), 22);
    int ones = 0;
    for (const Vertex& r : g.iv) ones += r.z == 1.0;  // reads every listed record
    EXPECT_EQ(ones, 2 + 7);
}

// Among equal records the first added is the one found, also after the pool's lookup grew: for
// some of these points the equal records' run of lookup slots wraps past the table's end.
TEST(GroupPoolTest, FirstOfEqualRecordsIsFoundAfterThePoolGrows) {
    for (int k = 0; k < 200; ++k) {
        Group g;
        const double p[3] = {0.5 * k, 1, 2};
        Vertex* first = g.AddVertex(p);
        for (int i = 0; i < 3; ++i) g.AddVertexTagged(p, 1);
        for (int i = 0; i < 40; ++i) g.AddVertex(1000.0 + i, 0, 0);
        EXPECT_EQ(g.AddVertex(p), first) << "point " << k;
    }
}

TEST(GroupPoolTest, ArcFromValuesFlattensAndClosesCircles) {
    Group g;
    const float red[3] = {1, 0, 0};
    const double centre[3] = {0, 0, 1};
    const double start[3] = {2, 0, 5};  // off the centre's z: stored at z = 1
    const double end[3] = {0, 2, -3};
    const uint8_t ids[4] = {4, 0, 0, 0};
    Arc* arc = g.AddArc(centre, start, end, 2, red, ids);
    ASSERT_EQ(g.arcs.GetCount(), 1);
    EXPECT_EQ(arc->start->z, 1.0);
    EXPECT_EQ(arc->end->z, 1.0);
    EXPECT_FALSE(arc->IsCircle());
    EXPECT_EQ(g.arcAttrs[0].blockIds[0], 4);
    EXPECT_EQ(g.arcAttrs[0].state, 1);
    EXPECT_EQ(arc->Points().Next().z, 1.0);  // drawn from the stored start

    Arc* circle = g.AddArc(centre, start, start, 2, red, nullptr);
    EXPECT_TRUE(circle->IsCircle());
    EXPECT_EQ(g.arcAttrs[1].blockIds[0], 0);
    const double sameAfterFlattening[3] = {2, 0, -7};
    Arc* closed = g.AddArc(centre, start, sameAfterFlattening, 2, red, nullptr);
    EXPECT_TRUE(closed->IsCircle());
    EXPECT_EQ(closed->start, arc->start);
    // Plane 0 flattens x.
    const double c0[3] = {3, 0, 0}, s0[3] = {9, 1, 0};
    Arc* yz = g.AddArc(c0, s0, s0, 0, red, nullptr);
    EXPECT_EQ(yz->start->x, 3.0);
    EXPECT_EQ(yz->plane, 0);

    Group h;
    Arc* copy = h.AddArc(*arc, g.arcAttrs[0]);
    EXPECT_EQ(copy->centre, arc->centre);  // still the source's records until re-pointed
    EXPECT_EQ(copy->plane, 2);
    EXPECT_EQ(h.arcAttrs[0].blockIds[0], 4);
    EXPECT_EQ(copy->Points().Next().x, arc->Points().Next().x);
}

TEST(GroupPoolTest, TextFromValuesAndCopies) {
    FontTestScope scope;
    InstallTestFont();
    Group g;
    const double at[3] = {1, 2, 0};
    const float blue[3] = {0, 0, 1};
    CadText* t = g.AddText("A", at, 7, 0, 2, 0, 2, blue, nullptr, "stdtext");
    ASSERT_EQ(g.texts.GetCount(), 1);
    EXPECT_EQ(g.textAttrs.GetCount(), 1);
    EXPECT_EQ(t->insertion, g.AddVertex(1, 2, 0));
    EXPECT_EQ(t->colour, g.AddColour(0, 0, 1));
    EXPECT_DOUBLE_EQ(t->width, 10.0);
    EXPECT_EQ(StrokesOf(*t).size(), 2u);

    t->style = "other";
    Group h;
    CadText* copy = h.AddText(*t, g.textAttrs[0]);
    EXPECT_EQ(copy->style, "stdtext");
    EXPECT_EQ(copy->insertion, t->insertion);
    EXPECT_EQ(copy->colour, t->colour);
    EXPECT_EQ(copy->text, "A");
    EXPECT_EQ(copy->alignment, 7);
    EXPECT_EQ(StrokesOf(*copy).size(), 2u);
    EXPECT_EQ(h.iv.GetCount(), 0);
}

// Line, triangle, arc and text all on W; W is taken out, moved and put back.
TEST(GroupPoolTest, ReinsertMergesOrResorts) {
    FontTestScope scope;
    InstallTestFont();
    for (bool ontoV : {true, false}) {
        Group g;
        LineData l;
        l.Set(5, 5, 0, 9, 9, 0);
        g.AddLine(l);
        TriangleData t;
        t.SetVertex1(5, 5, 0);
        t.SetVertex2(6, 5, 0);
        t.SetVertex3(5, 6, 0);
        g.AddTriangle(t);
        const double w[3] = {5, 5, 0}, s[3] = {7, 5, 0};
        const float white[3] = {1, 1, 1};
        g.AddArc(w, s, s, 2, white, nullptr);
        g.AddText("A", w, 1, 0, 2, 0, 1, white, nullptr, "stdtext");
        Vertex* v = g.AddVertex(-1, 0, 0);
        Vertex* W = g.AddVertex(5, 5, 0);
        ASSERT_EQ(g.lines[0].v1, W);
        const int count = g.iv.GetCount();

        ASSERT_TRUE(g.iv.TakeOut(W));
        EXPECT_EQ(g.iv.GetCount(), count - 1);
        EXPECT_EQ(g.iv.Index(W), -1);
        EXPECT_EQ(g.iv.Find(*W), nullptr);
        if (ontoV) {
            W->x = -1;
            W->y = 0;
        } else {
            W->x = 8;  // a free spot between (7,5,0) and (9,9,0)
        }
        Vertex* survivor = g.ReinsertVertex(W);
        if (ontoV) {
            EXPECT_EQ(survivor, v);  // W was freed (ASan would report any later use)
            EXPECT_EQ(g.iv.GetCount(), count - 1);
            EXPECT_EQ(g.lines[0].v1, v);
            EXPECT_EQ(g.triangles[0].v[0], v);
            EXPECT_EQ(g.arcs[0].centre, v);
            EXPECT_EQ(g.texts[0].insertion, v);
        } else {
            EXPECT_EQ(survivor, W);
            EXPECT_EQ(g.iv.GetCount(), count);
            EXPECT_EQ(g.lines[0].v1, W);
            EXPECT_EQ(g.arcs[0].centre, W);
            const int at = g.iv.Index(W);
            ASSERT_GT(at, 0);
            EXPECT_EQ(g.iv[at - 1].x, 7.0);
            EXPECT_EQ(g.iv[at + 1].x, 9.0);
            EXPECT_EQ(g.iv.Find(*W), W);
        }
        EXPECT_TRUE(SortedStrictly(g.iv));
    }
}

TEST(GroupPoolTest, ManyTakeOutsThenReinsertsKeepOrderAndLookup) {
    Group g;
    std::vector<Vertex*> row;
    for (int i = 0; i < 100; ++i) row.push_back(g.AddVertex(i, 0, 0));
    // Shift every even vertex up by 0.5: none merges, and the order interleaves differently.
    for (int i = 0; i < 100; i += 2) ASSERT_TRUE(g.iv.TakeOut(row[static_cast<size_t>(i)]));
    EXPECT_FALSE(g.iv.TakeOut(row[0]));  // already out
    EXPECT_EQ(g.iv.GetCount(), 50);
    for (int i = 0; i < 100; i += 2) {
        row[static_cast<size_t>(i)]->x += 0.5;
        EXPECT_EQ(g.ReinsertVertex(row[static_cast<size_t>(i)]), row[static_cast<size_t>(i)]);
    }
    ASSERT_EQ(g.iv.GetCount(), 100);
    EXPECT_TRUE(SortedStrictly(g.iv));
    for (int i = 0; i < 100; ++i) {
        const Vertex* r = row[static_cast<size_t>(i)];
        EXPECT_EQ(g.iv.Find(*r), r);
        EXPECT_EQ(g.iv.Index(r), i);  // 0.5, 1, 2.5, 3, ...: the add order is kept
    }
    // A record never taken out is left alone by ReinsertVertex.
    EXPECT_EQ(g.ReinsertVertex(row[1]), row[1]);
    EXPECT_EQ(g.iv.GetCount(), 100);
    g.iv.RemoveAt(100);
    g.iv.RemoveAt(-1);
    EXPECT_EQ(g.iv.GetCount(), 100);
    g.iv.RemoveAt(0);
    EXPECT_EQ(g.iv.GetCount(), 99);
    EXPECT_EQ(g.iv.Find(*row[1]), row[1]);
    EXPECT_EQ(g.iv[0].x, 1.0);
}

// A vertex taken out and never put back is still freed with the group (ASan's leak check).
TEST(GroupPoolTest, TakenOutRecordIsFreedWithThePool) {
    Group g;
    Vertex* v = g.AddVertex(1, 2, 3);
    ASSERT_TRUE(g.iv.TakeOut(v));
    EXPECT_TRUE(g.iv.IsTakenOut(v));
    EXPECT_EQ(g.iv.GetCount(), 0);
}

// Records in every state at once: listed, waiting in the unsorted tail, taken out, moved back,
// merged away. Clearing (and destroying) frees each exactly once; ASan reports any slip.
TEST(GroupPoolTest, ClearFreesRecordsInEveryStateOnce) {
    for (bool clearFirst : {true, false}) {
        Group g;
        Vertex* a = g.AddVertex(1, 0, 0);
        Vertex* b = g.AddVertex(2, 0, 0);
        Vertex* c = g.AddVertex(3, 0, 0);
        Vertex* d = g.AddVertex(4, 0, 0);
        ASSERT_EQ(g.iv.GetCount(), 4);  // settled
        ASSERT_TRUE(g.iv.TakeOut(a));
        ASSERT_TRUE(g.iv.TakeOut(b));
        ASSERT_TRUE(g.iv.TakeOut(c));
        a->x = 4;
        EXPECT_EQ(g.ReinsertVertex(a), d);  // merged: a is freed
        b->x = 9;
        EXPECT_EQ(g.ReinsertVertex(b), b);  // listed again, in the tail
        g.AddVertex(5, 0, 0);                // tail
        EXPECT_TRUE(g.iv.IsTakenOut(c));     // c stays out
        EXPECT_EQ(g.iv.GetCount(), 3);
        if (clearFirst) {
            g.Clear();
            EXPECT_EQ(g.iv.GetCount(), 0);
            Vertex* fresh = g.AddVertex(4, 0, 0);
            EXPECT_EQ(g.iv.Ptr(0), fresh);
        }
    }
}

// Loaders may append equal colours and uvs as a file has them; lookups answer the first one
// still there.
TEST(GroupPoolTest, OrderedPoolAnswersTheFirstEqualRecord) {
    ColourArray pool;
    Colour red;
    red.r = 1;
    Colour* first = pool.AddUnchecked(red);
    Colour* second = pool.AddUnchecked(red);
    Colour green;
    green.g = 1;
    pool.AddUnchecked(green);
    ASSERT_NE(first, second);
    EXPECT_EQ(second->index, 1);
    EXPECT_EQ(pool.Add(red), first);
    pool.RemoveAt(0);
    EXPECT_EQ(pool.Add(red), second);
    pool.RemoveAt(7);  // outside: nothing
    pool.RemoveIf([&](const Colour& c) { return &c == second; });
    EXPECT_EQ(pool.Find(red), nullptr);
    EXPECT_EQ(pool.GetCount(), 1);
    ColourArray copy(pool);
    ASSERT_EQ(copy.GetCount(), 1);
    EXPECT_NE(copy.Ptr(0), pool.Ptr(0));
    EXPECT_EQ(copy.Find(green), copy.Ptr(0));
}

// Random mixes of adds, take-outs with moves and put-backs, and removals, checked after every
// step against the set of records the pool should list.
TEST(GroupPoolTest, SortedPoolStaysConsistentUnderRandomOperations) {
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> op(0, 9), coord(0, 6);
    VertexPool pool;
    std::vector<Vertex*> listed;  // what the pool should hold
    std::vector<Vertex*> out;     // taken out, not yet put back
    auto value = [&] {
        Vertex v;
        v.x = coord(rng);
        v.y = coord(rng) * 0.5;
        v.z = coord(rng) == 0 ? -0.0 : 0.0;
        return v;
    };
    auto erase = [](std::vector<Vertex*>& list, Vertex* r) {
        list.erase(std::find(list.begin(), list.end(), r));
    };
    for (int step = 0; step < 3000; ++step) {
        const int o = op(rng);
        if (o <= 3) {
            bool added = false;
            Vertex* r = pool.Add(value(), &added);
            if (added) listed.push_back(r);
            ASSERT_NE(std::find(listed.begin(), listed.end(), r), listed.end());
        } else if (o == 4) {
            listed.push_back(pool.AddUnchecked(value()));
        } else if (o == 5 && !listed.empty()) {
            Vertex* r = listed[static_cast<size_t>(step) % listed.size()];
            ASSERT_TRUE(pool.TakeOut(r));
            erase(listed, r);
            const Vertex to = value();
            r->x = to.x;
            r->y = to.y;
            r->z = to.z;
            out.push_back(r);
        } else if (o == 6 && !out.empty()) {
            Vertex* r = out.back();
            out.pop_back();
            const Vertex before = *r;
            Vertex* equal = pool.Find(before);
            Vertex* back = pool.Reinsert(r);
            if (equal != nullptr) {
                ASSERT_EQ(back, equal);
            } else {
                ASSERT_EQ(back, r);
                listed.push_back(r);
            }
        } else if (o == 7 && !listed.empty()) {
            const int pos = static_cast<int>(static_cast<size_t>(step) % listed.size());
            Vertex* r = pool.Ptr(pos);
            pool.RemoveAt(pos);
            erase(listed, r);
        } else if (o == 8 && step % 5 == 0) {
            const double x = coord(rng);
            listed.erase(std::remove_if(listed.begin(), listed.end(), [&](const Vertex* v) { return v->x == x; }),
                         listed.end());
            pool.RemoveIf([&](const Vertex& v) { return v.x == x; });
        }
        ASSERT_EQ(pool.GetCount(), static_cast<int>(listed.size())) << step;
        if (step % 50 == 0 || o == 7) {
            for (int i = 1; i < pool.GetCount(); ++i) ASSERT_LT(CompareVertex(pool[i - 1], pool[i]), 1) << step;
            for (Vertex* r : listed) {
                ASSERT_EQ(pool.Ptr(pool.Index(r)), r) << step;
                const Vertex* hit = pool.Find(*r);
                ASSERT_NE(hit, nullptr);
                EXPECT_EQ(CompareVertex(*hit, *r), 0);
            }
            for (Vertex* r : out) EXPECT_EQ(pool.Index(r), -1);
        }
    }
}

// Random adds (checked and unchecked) and removals on an ordered pool, checked after every step
// against a plain list: the order of addition stays, and a lookup answers the first equal record
// still listed, also after removals have left gaps in the pool's hash.
TEST(GroupPoolTest, OrderedPoolStaysConsistentUnderRandomOperations) {
    // Gaps first: distinct values, every other one removed, then a repeat of each survivor; the
    // lookup still answers the survivor, not the repeat.
    ColourArray gaps;
    for (int i = 0; i < 400; ++i) {
        Colour c;
        c.r = static_cast<float>(i);
        gaps.Add(c);
    }
    for (int i = 398; i >= 0; i -= 2) gaps.RemoveAt(i);
    for (int i = 0; i < 200; ++i) {
        Colour* survivor = gaps.Ptr(i);
        ASSERT_NE(gaps.AddUnchecked(*survivor), survivor);
        ASSERT_EQ(gaps.Find(*survivor), survivor) << i;
    }

    std::mt19937 rng(11);
    std::uniform_int_distribution<int> op(0, 11), component(0, 40);
    ColourArray pool;
    std::vector<Colour*> listed;
    auto value = [&] {
        Colour c;
        c.r = static_cast<float>(component(rng));
        c.g = component(rng) < 20 ? -0.0f : 0.0f;
        return c;
    };
    auto same = [](const Colour& a, const Colour& b) { return a.r == b.r && a.g == b.g && a.b == b.b; };
    for (int step = 0; step < 4000; ++step) {
        const int o = op(rng);
        if (o <= 4) {
            const Colour c = value();
            bool added = false;
            Colour* r = pool.Add(c, &added);
            if (added) listed.push_back(r);
            ASSERT_NE(std::find(listed.begin(), listed.end(), r), listed.end()) << step;
            ASSERT_TRUE(same(*r, c)) << step;
        } else if (o == 5) {
            listed.push_back(pool.AddUnchecked(value()));
        } else if (o <= 9 && !listed.empty()) {
            const size_t pos = static_cast<size_t>(step) % listed.size();
            pool.RemoveAt(static_cast<int>(pos));
            listed.erase(listed.begin() + static_cast<std::ptrdiff_t>(pos));
        } else if (o == 10 && step % 7 == 0) {
            const float r = static_cast<float>(component(rng));
            listed.erase(std::remove_if(listed.begin(), listed.end(), [&](const Colour* c) { return c->r == r; }),
                         listed.end());
            pool.RemoveIf([&](const Colour& c) { return c.r == r; });
        }
        ASSERT_EQ(pool.GetCount(), static_cast<int>(listed.size())) << step;
        for (size_t i = 0; i < listed.size(); ++i) ASSERT_EQ(pool.Ptr(static_cast<int>(i)), listed[i]) << step;
        for (int k = 0; k <= 40; k += 3) {
            Colour probe;
            probe.r = static_cast<float>(k);
            const auto first = std::find_if(listed.begin(), listed.end(), [&](const Colour* c) { return same(*c, probe); });
            ASSERT_EQ(pool.Find(probe), first == listed.end() ? nullptr : *first) << step << " value " << k;
        }
    }
}

// Re-keying after in-place changes: a changed record that now equals an unchanged one joins the
// unchanged one, even when the changed one was added first, so no two equal records stay.
TEST(GroupPoolTest, RekeyJoinsChangedRecordsToTheUnchangedOne) {
    SortedPool<Normal> pool;
    Normal value;
    value.x = 1;
    Normal* changedFirst = pool.Add(value);
    value.x = 0;
    value.z = 1;
    Normal* unchanged = pool.Add(value);
    value.z = 0;
    value.y = 1;
    Normal* changedLater = pool.Add(value);
    // Turn the first and the third onto the second's value.
    for (Normal* n : {changedFirst, changedLater}) {
        n->x = 0, n->y = 0, n->z = 1;
        n->duplicate = -1;
    }
    auto merged = pool.Rekey([](const Normal& n) { return n.duplicate == -1; });
    ASSERT_EQ(merged.size(), 2u);
    for (const auto& m : merged) EXPECT_EQ(m.second, unchanged);
    EXPECT_EQ(pool.GetCount(), 1);
    EXPECT_EQ(pool.Ptr(0), unchanged);
    value.x = 0, value.y = 0, value.z = 1;
    EXPECT_EQ(pool.Find(value), unchanged);
}
