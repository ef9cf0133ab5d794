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
