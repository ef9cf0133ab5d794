// Records in blocks and whole tables added at once: survivors of a purge stay where they are while
// freed slots are handed out again, and a table added in one go ends in the same order, with the
// same records, as the same table added record by record.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "model/group.h"
#include "model/line_data.h"

namespace {

// What a pool holds, in its order: the exact bits of each record's components and its index.
struct Seen {
    double x, y, z;
    int32_t index;
    bool operator==(const Seen& o) const {
        return std::memcmp(&x, &o.x, 3 * sizeof(double)) == 0 && index == o.index;
    }
};

std::vector<Seen> Contents(const VertexPool& pool) {
    std::vector<Seen> out;
    for (const Vertex& v : pool) out.push_back(Seen{v.x, v.y, v.z, v.index});
    return out;
}

}  // namespace

TEST(GroupTablesTest, PurgeKeepsSurvivorsInPlaceAndReusesFreedSlots) {
    Group g;
    LineData d;
    const int n = 300;
    for (int i = 0; i < n; ++i) {
        d.Set(i, 0, 0, i, 1, 0);
        d.SetColour1(static_cast<float>(i) / n, 0, 0);
        g.AddLine(d);
    }
    std::vector<const Line*> keptLines;
    std::vector<const Vertex*> keptVertices;
    std::set<const void*> freed;
    for (int i = 0; i < n; ++i) {
        const Line& l = g.lines[i];
        if (i % 3 == 0) {
            g.lineAttrs[i].state = 2;
            freed.insert(&l);
            freed.insert(l.v1);
            freed.insert(l.v2);
        } else {
            keptLines.push_back(&l);
            keptVertices.push_back(l.v1);
            keptVertices.push_back(l.v2);
        }
    }
    g.DeleteSelected(nullptr, nullptr, nullptr, nullptr);

    ASSERT_EQ(g.lines.GetCount(), static_cast<int>(keptLines.size()));
    ASSERT_EQ(g.iv.GetCount(), static_cast<int>(keptVertices.size()));
    for (int i = 0; i < g.lines.GetCount(); ++i) {
        EXPECT_EQ(g.lines.Ptr(i), keptLines[static_cast<size_t>(i)]);
        EXPECT_EQ(g.lines[i].v1, keptVertices[static_cast<size_t>(i) * 2]);
        EXPECT_EQ(g.lines[i].v2, keptVertices[static_cast<size_t>(i) * 2 + 1]);
        EXPECT_EQ(g.lines[i].v1->x, g.lines[i].v2->x);
        EXPECT_EQ(g.lines[i].v2->y, 1.0);
    }

    // New lines and vertices take the freed slots; the survivors still answer their values.
    for (int i = 0; i < n / 3; ++i) {
        d.Set(1000 + i, 0, 0, 1000 + i, 1, 0);
        g.AddLine(d);
    }
    int reused = 0;
    for (int i = static_cast<int>(keptLines.size()); i < g.lines.GetCount(); ++i) {
        reused += freed.count(g.lines.Ptr(i)) + freed.count(g.lines[i].v1) + freed.count(g.lines[i].v2);
        EXPECT_EQ(g.lines[i].v1->x, 1000 + i - static_cast<int>(keptLines.size()));
    }
    EXPECT_EQ(reused, n);
    for (const Vertex* v : keptVertices) EXPECT_EQ(g.iv.Find(*v), v);
    for (int i = 1; i < g.iv.GetCount(); ++i) EXPECT_LT(CompareVertex(g.iv[i - 1], g.iv[i]), 0);
}

TEST(GroupTablesTest, TableAddedAtOnceMatchesRecordByRecord) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        std::vector<double> before;  // already in the group
        std::vector<double> table;
    };
    const Case cases[] = {
        {"in order", {}, {0, 0, 0, 0, 0, 1, 0, 1, 0, 1, 0, 0}},
        {"reversed with repeats", {}, {2, 2, 2, 1, 1, 1, 2, 2, 2, 0, 0, 0, 1, 1, 1, 2, 2, 2}},
        {"signed zeros and NaN", {}, {nan, 0, 0, -0.0, 0, 0, 0, 0, 0, -1, nan, 0, nan, 0, 0, -0.0, -0.0, 0}},
        {"after records", {5, 5, 5, 1, 1, 1, -3, 0, 0}, {1, 1, 1, 6, 0, 0, 5, 5, 5, -4, 0, 0, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        for (Group::Repeats repeats : {Group::Repeats::Keep, Group::Repeats::Share}) {
            Group bulk, single;
            for (size_t i = 0; i + 2 < c.before.size(); i += 3) {
                bulk.AddVertex(&c.before[i]);
                single.AddVertex(&c.before[i]);
            }
            bulk.iv.GetCount();
            const std::vector<Vertex*> at = bulk.AddVertexTable(c.table, repeats);
            std::vector<Vertex*> one;
            for (size_t i = 0; i + 2 < c.table.size(); i += 3) {
                if (repeats == Group::Repeats::Share) {
                    one.push_back(single.AddVertex(&c.table[i]));
                } else {
                    one.push_back(single.AddVertexTagged(&c.table[i], 0));
                    one.back()->index = static_cast<int32_t>(i / 3);
                }
                single.iv.GetCount();  // settles the order after every record
            }
            const std::string label = std::string(c.name) + (repeats == Group::Repeats::Keep ? " keep" : " share");
            EXPECT_TRUE(Contents(bulk.iv) == Contents(single.iv)) << label;
            ASSERT_EQ(at.size(), one.size()) << label;
            for (size_t i = 0; i < at.size(); ++i) {
                EXPECT_EQ(bulk.iv.Index(at[i]), single.iv.Index(one[i])) << label << " entry " << i;
                Vertex wanted;
                wanted.x = c.table[i * 3], wanted.y = c.table[i * 3 + 1], wanted.z = c.table[i * 3 + 2];
                EXPECT_EQ(CompareVertex(*at[i], wanted), 0) << label << " entry " << i;
            }
            for (int i = 0; i < bulk.iv.GetCount(); ++i) EXPECT_EQ(bulk.iv.Index(bulk.iv.Ptr(i)), i) << label;
        }
    }
}

// A file object's four tables added at once, large enough to be built side by side, give the same
// pools and the same records by position as the four tables added one after the other, and the
// large vertex table comes out in order; the
// colours and texture coordinates share their repeats, the vertices and normals keep theirs.
TEST(GroupTablesTest, TablesBuiltSideBySideMatchTablesAddedInTurn) {
    const size_t n = 70000;  // past the sizes that take threads and that sort in two halves
    std::vector<double> xyz;
    std::vector<float> rgb, normals, uv;
    for (size_t i = 0; i < n; ++i) {
        const double x = static_cast<double>((i * 7919) % 1000), y = static_cast<double>(i / 2000);
        xyz.insert(xyz.end(), {x, y, static_cast<double>(i % 3 == 0 ? 0 : 1)});
        normals.insert(normals.end(), {static_cast<float>(i % 17), 0, 1});
        uv.insert(uv.end(), {static_cast<float>(i % 101) / 100, static_cast<float>(i % 13)});
        if (i < 50) rgb.insert(rgb.end(), {static_cast<float>(i % 5), 0, 0});
    }
    using Repeats = Group::Repeats;
    Group together, inTurn;
    const Group::TableRecords at =
        together.AddTables(xyz, rgb, normals, uv, Repeats::Keep, Repeats::Share, 0, 2 * n, 0, 0);
    const std::vector<Vertex*> vertices = inTurn.AddVertexTable(xyz, Repeats::Keep);
    const std::vector<Colour*> colours = inTurn.AddColourTable(rgb, Repeats::Share);
    const std::vector<Normal*> normalRecords = inTurn.AddNormalTable(normals, Repeats::Keep);
    const std::vector<TexCoord*> texCoords = inTurn.AddTexCoordTable(uv, Repeats::Share);

    EXPECT_TRUE(Contents(together.iv) == Contents(inTurn.iv));
    // Ascending, equal values in file order.
    for (int i = 1; i < together.iv.GetCount(); ++i) {
        const int c = CompareVertex(together.iv[i - 1], together.iv[i]);
        ASSERT_TRUE(c < 0 || (c == 0 && together.iv[i - 1].index < together.iv[i].index)) << i;
    }
    ASSERT_EQ(at.vertices.size(), n);
    ASSERT_EQ(at.normals.size(), n);
    ASSERT_EQ(at.texCoords.size(), n);
    ASSERT_EQ(at.colours.size(), 50u);
    EXPECT_EQ(together.normals.GetCount(), inTurn.normals.GetCount());
    EXPECT_EQ(together.colours.GetCount(), 5);
    EXPECT_EQ(together.texCoords.GetCount(), inTurn.texCoords.GetCount());
    for (size_t i = 0; i < n; ++i) {
        ASSERT_EQ(together.iv.Index(at.vertices[i]), inTurn.iv.Index(vertices[i])) << i;
        ASSERT_EQ(together.normals.Index(at.normals[i]), inTurn.normals.Index(normalRecords[i])) << i;
        ASSERT_EQ(at.texCoords[i]->index, texCoords[i]->index) << i;
        ASSERT_EQ(together.texCoords.Ptr(at.texCoords[i]->index), at.texCoords[i]) << i;
    }
    for (size_t i = 0; i < at.colours.size(); ++i)
        EXPECT_EQ(together.colours.Index(*at.colours[i]), inTurn.colours.Index(*colours[i])) << i;
    for (int i = 0; i < together.texCoords.GetCount(); ++i) {
        EXPECT_EQ(together.texCoords[i].u, inTurn.texCoords[i].u) << i;
        EXPECT_EQ(together.texCoords[i].v, inTurn.texCoords[i].v) << i;
    }

    // The reserved room takes the elements that refer to the records.
    for (size_t i = 0; i + 2 < n; i += 3) {
        Triangle t;
        for (int k = 0; k < 3; ++k) {
            t.v[k] = at.vertices[i + static_cast<size_t>(k)];
            t.n[k] = at.normals[i + static_cast<size_t>(k)];
            t.t[k] = at.texCoords[i + static_cast<size_t>(k)];
            t.c[k] = at.colours[static_cast<size_t>(k)];
        }
        together.AppendTriangle(t, ElemAttr{});
    }
    EXPECT_EQ(together.triangles.GetCount(), static_cast<int>(n / 3));
    EXPECT_EQ(together.triangleAttrs.GetCount(), static_cast<int>(n / 3));
}
