// Damaged and hostile DXF files: each is read, or refused whole with the line where it went
// wrong, and a refused file leaves the content it was given as it was. Every parse runs against
// a clock so that a reader that stops advancing fails the test instead of hanging it.
#include <algorithm>
#include <cmath>

#include "../model/test_font.h"
#include "dxf_fixture.h"
#include "model/group_store.h"
#include "model/placement_range.h"
#include "model/text_length.h"
#include "time_limit.h"

namespace {

std::string Entities(const std::string& body) { return "0\nSECTION\n2\nENTITIES\n" + body + "0\nENDSEC\n0\nEOF\n"; }

// Content holding one line already: a refused parse must leave it so.
DxfContent Marked() {
    DxfContent c;
    c.lines.push_back(DxfLineRecord{{7, 7, 7}, {8, 8, 8}, {1, 1, 1}});
    return c;
}

TEST(DxfHostile, FileCutAfterEveryLine) {
    const std::vector<uint8_t> whole = DxfFixture("r2000_lwpolylines.dxf");
    const double zero[3] = {0, 0, 0};
    WithinTimeLimit([&] {
        size_t cuts = 0;
        for (size_t end = 0; end <= whole.size(); ++end) {
            if (end != whole.size() && whole[end] != '\n') continue;
            ++cuts;
            const std::vector<uint8_t> cut(whole.begin(), whole.begin() + static_cast<long>(end));
            DxfContent content;
            DxfRefusal refusal;
            ASSERT_TRUE(DxfFile::Parse(cut, zero, content, refusal)) << end;
            EXPECT_LE(content.lines.size(), 43u);
            Group g;
            DxfFile::Build(content, g);
            EXPECT_EQ(g.lines.GetCount(), static_cast<int>(content.lines.size()));
        }
        EXPECT_GT(cuts, 500u);
    });
}

// A plan cut after any of its lines: what is read is the whole plan's first entities, exactly,
// with nothing made of values the file never gave; the entity the cut fell into, a polyline with
// all its vertices, is left out; and a cut inside a section says at which line the file ended.
TEST(DxfHostile, CutPlanKeepsItsWholeEntitiesOnly) {
    FontTestScope font;
    InstallTestFont();
    const std::vector<uint8_t> whole = DxfFixture("kitchen_r2000.dxf");
    const double zero[3] = {0, 0, 0};
    DxfContent full;
    DxfRefusal refusal;
    ASSERT_TRUE(DxfFile::Parse(whole, zero, full, refusal));
    ASSERT_EQ(full.endedEarlyAt, 0u);
    ASSERT_EQ(full.lines.size(), 2u + 4 + 3);
    ASSERT_EQ(full.texts.size(), 7u);

    // The lines of the file, and where each section starts and ends.
    std::vector<size_t> lineEnds;
    std::vector<std::string> lines;
    for (size_t at = 0; at < whole.size();) {
        size_t end = at;
        while (whole[end] != '\n') ++end;
        lines.emplace_back(whole.begin() + static_cast<long>(at), whole.begin() + static_cast<long>(end) - 1);
        lineEnds.push_back(end + 1);
        at = end + 1;
    }
    std::vector<size_t> sectionLines, endLines;  // 1-based
    for (size_t k = 0; k < lines.size(); ++k) {
        if (lines[k] == "SECTION") sectionLines.push_back(k + 1);
        if (lines[k] == "ENDSEC") endLines.push_back(k + 1);
    }
    ASSERT_EQ(sectionLines.size(), 2u);
    ASSERT_EQ(endLines.size(), 2u);

    auto sameLine = [](const DxfLineRecord& a, const DxfLineRecord& b) {
        return std::equal(a.p1, a.p1 + 3, b.p1) && std::equal(a.p2, a.p2 + 3, b.p2) && a.colour == b.colour;
    };
    auto sameText = [](const DxfTextRecord& a, const DxfTextRecord& b) {
        return a.text == b.text && std::equal(a.point, a.point + 3, b.point) && a.angle == b.angle &&
               a.height == b.height && a.alignment == b.alignment;
    };
    auto sameArc = [](const DxfArcRecord& a, const DxfArcRecord& b) {
        return std::equal(a.centre, a.centre + 3, b.centre) && std::equal(a.start, a.start + 3, b.start) &&
               std::equal(a.end, a.end + 3, b.end);
    };
    // Once the code 0 after an entity's values has been read, the entities before it are whole:
    // the reader holds what it holds for the same lines closed by an ENDSEC. A polyline is whole
    // once the name after its last vertex is read; until then the reader holds what it held at
    // the POLYLINE.
    DxfContent expected;
    std::string entity;
    WithinTimeLimit([&] {
        for (size_t n = 0; n < lines.size(); ++n) {
            const size_t count = n + 1;
            const bool name = n >= 1 && lines[n - 1] == "  0";
            if (name) entity = lines[n];
            const bool ended = lines[n] == "  0" && entity != "POLYLINE" && entity != "VERTEX";
            if ((name && entity != "VERTEX") || ended) {
                // The lines up to the last code 0, then the end of the section.
                const size_t zeroLine = ended ? n : n - 1;
                std::vector<uint8_t> closed(whole.begin(), whole.begin() + static_cast<long>(lineEnds[zeroLine]));
                const std::string endsec = "ENDSEC\r\n";
                closed.insert(closed.end(), endsec.begin(), endsec.end());
                expected = DxfContent();
                ASSERT_TRUE(DxfFile::Parse(closed, zero, expected, refusal)) << count;
            }
            const std::vector<uint8_t> cut(whole.begin(), whole.begin() + static_cast<long>(lineEnds[n]));
            DxfContent content;
            ASSERT_TRUE(DxfFile::Parse(cut, zero, content, refusal)) << count;
            const bool inside = (count >= sectionLines[0] && count < endLines[0]) ||
                                (count >= sectionLines[1] && count < endLines[1]);
            EXPECT_EQ(content.endedEarlyAt, inside ? count : 0) << count;
            ASSERT_EQ(content.lines.size(), expected.lines.size()) << count;
            ASSERT_EQ(content.texts.size(), expected.texts.size()) << count;
            ASSERT_EQ(content.arcs.size(), expected.arcs.size()) << count;
            ASSERT_EQ(content.triangles.size(), expected.triangles.size()) << count;
            for (size_t i = 0; i < content.lines.size(); ++i) EXPECT_TRUE(sameLine(content.lines[i], full.lines[i])) << count;
            for (size_t i = 0; i < content.texts.size(); ++i) EXPECT_TRUE(sameText(content.texts[i], full.texts[i])) << count;
            for (size_t i = 0; i < content.arcs.size(); ++i) EXPECT_TRUE(sameArc(content.arcs[i], full.arcs[i])) << count;
        }
    });
    EXPECT_EQ(expected.lines.size(), full.lines.size());
    EXPECT_EQ(expected.texts.size(), full.texts.size());
    EXPECT_EQ(expected.triangles.size(), full.triangles.size());
}

TEST(DxfHostile, RefusedWithTheLineOrRead) {
    FontTestScope font;
    InstallTestFont();
    const std::string longText(70000, 'x');
    struct Case {
        const char* name;
        std::string file;
        size_t refusedAt;  // 0: read
        const char* reason;
        size_t lines;
        size_t endedEarlyAt = 0;
        size_t triangles = 0;
    };
    const Case cases[] = {
        {"nan", Entities("0\nLINE\n10\nnan\n"), 8, "not a finite number", 0},
        {"inf", Entities("0\nLINE\n20\n-inf\n"), 8, "not a finite number", 0},
        {"1e999", Entities("0\nLINE\n8\n0\n30\n1e999\n"), 10, "not a finite number", 0},
        {"extrusion nan", Entities("0\nARC\n40\n1\n220\nnan\n"), 10, "not a finite number", 0},
        {"elevation 1e999", Entities("0\nPOLYLINE\n30\n1e999\n"), 8, "not a finite number", 0},
        // No direction at all is taken as +Z; one past the range of a length still has one.
        {"zero extrusion", Entities("0\nTEXT\n210\n0\n220\n0\n230\n0\n0\nLWPOLYLINE\n230\n0\n10\n0\n20\n0\n10\n"
                                    "1\n20\n0\n"),
         0, "", 1},
        {"extrusion of 1e308s", Entities("0\nLWPOLYLINE\n210\n1e308\n220\n-1e308\n230\n1e308\n10\n0\n20\n0\n10\n1\n20\n0\n"),
         0, "", 1},
        {"70,000-character MTEXT", Entities("0\nMTEXT\n3\n" + longText.substr(0, 40000) + "\n1\n" +
                                            longText.substr(40000) + "\n"),
         10, "text too long", 0},
        {"vertex counts 2147483647 and -5",
         Entities("0\nLWPOLYLINE\n90\n2147483647\n10\n0\n20\n0\n10\n1\n20\n0\n0\nLWPOLYLINE\n90\n-5\n10\n0\n20\n"
                  "0\n10\n0\n20\n1\n"),
         0, "", 2},
        {"no SEQEND at the end", "0\nSECTION\n2\nENTITIES\n0\nPOLYLINE\n70\n1\n0\nVERTEX\n10\n0\n0\nVERTEX\n10\n1\n0\nVERTEX\n20\n1\n",
         0, "", 0, 20},
        {"VERTEX without POLYLINE", Entities("0\nVERTEX\n10\n0\n0\nVERTEX\n10\n1\n0\nSEQEND\n"), 0, "", 0},
        {"end after SECTION", "0\nSECTION\n", 0, "", 0, 2},
        {"end after ENTITIES", "0\nSECTION\n2\nENTITIES\n", 0, "", 0, 4},
        {"end inside the header", "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n", 0, "", 0, 8},
        {"code without value", "0\nSECTION\n2\nENTITIES\n0\nLINE\n11\n1\n21", 0, "", 0, 9},
        {"end after a whole LINE", "0\nSECTION\n2\nENTITIES\n0\nLINE\n11\n1\n0\nLINE\n", 0, "", 1, 10},
        // The code 0 after an entity's last value ends it whole; the polyline still waits for the
        // record after its last vertex.
        {"cut just after the 0 that ends a LINE",
         "0\nSECTION\n2\nENTITIES\n0\n3DFACE\n10\n0\n11\n1\n12\n1\n22\n1\n0\n3DFACE\n10\n0\n11\n1\n21\n1\n"
         "12\n0\n22\n1\n0\nLINE\n11\n1\n  0\n",
         0, "", 1, 31, 2},
        {"the same without its line end", "0\nSECTION\n2\nENTITIES\n0\nLINE\n11\n1\n  0", 0, "", 1, 9},
        {"cut just after the 0 that ends an LWPOLYLINE",
         "0\nSECTION\n2\nENTITIES\n0\nLWPOLYLINE\n70\n1\n10\n0\n20\n0\n10\n1\n20\n0\n10\n1\n20\n1\n0\n", 0, "",
         3, 21},
        {"cut just after the 0 that ends a VERTEX",
         "0\nSECTION\n2\nENTITIES\n0\nPOLYLINE\n70\n1\n0\nVERTEX\n10\n0\n0\nVERTEX\n10\n1\n0\n", 0, "", 0, 17},
        {"codes that are no numbers", Entities("0\nLINE\nabc\n10\n 1 1\n11\n0\nLINE\n11\n2\n"), 0, "", 2},
        {"cut inside the word VERTEX",
         "0\nSECTION\n2\nENTITIES\n0\nPOLYLINE\n70\n1\n0\nVERTEX\n10\n0\n0\nVERTEX\n10\n1\n0\nVERTE", 0, "", 0, 18},
        // The record after the last vertex can be no VERTEX: the polyline is whole.
        {"cut inside the word SEQEND",
         "0\nSECTION\n2\nENTITIES\n0\nPOLYLINE\n70\n1\n0\nVERTEX\n10\n0\n0\nVERTEX\n10\n1\n0\nVERTEX\n20\n1\n0\nSEQE",
         0, "", 3, 22},
        {"cut just after the word SEQEND",
         "0\nSECTION\n2\nENTITIES\n0\nPOLYLINE\n70\n1\n0\nVERTEX\n10\n0\n0\nVERTEX\n10\n1\n0\nVERTEX\n20\n1\n0\nSEQEND",
         0, "", 3, 22},
        {"cut after SEQEND and its line end",
         "0\nSECTION\n2\nENTITIES\n0\nPOLYLINE\n70\n0\n0\nVERTEX\n10\n0\n0\nVERTEX\n10\n1\n0\nVERTEX\n20\n1\n0\nSEQEND\r",
         0, "", 2, 22},
        {"cut after the word VERTEX", "0\nSECTION\n2\nENTITIES\n0\nLINE\n0\nPOLYLINE\n70\n1\n0\nVERTEX\n10\n0\n0\nVERTEX",
         0, "", 1, 16},
        {"only line ends", "\r\n\r\n\n\r\r\r\n", 1, "not a DXF file", 0},
        {"a JPEG image", std::string("\xff\xd8\xff\xe0\0\x10JFIF\0\x01\x01\0\0\x01\0\x01\0\0\xff\xdb\n0\nSECTION\n", 33),
         1, "not a DXF file", 0},
        {"a comment first", "999\nmade by hand\n0\nSECTION\n2\nENTITIES\n0\nLINE\n0\nENDSEC\n", 0, "", 1},
        {"NUL bytes", std::string("0\nSECTION\n2\nENTITIES\n0\nLINE\n11\n\0\0\0\n0\nENDSEC\n", 44), 0, "", 1},
        // The sentinel line's first word names the writer; only its end is looked at.
        {"binary", std::string("Maker Binary DXF\r\n\x1a\0", 20) + std::string("\0\0SECTION\0\x02\0ENTITIES\0", 21),
         1, "a binary DXF file cannot be read", 0},
    };
    // An offset near the largest double: reading adds it to every x.
    const double offset[3] = {-1e308, 0, 0};
    for (const Case& c : cases) {
        DxfContent content = Marked();
        DxfRefusal refusal;
        bool ok = false;
        WithinTimeLimit([&] { ok = DxfFile::Parse(DxfBytes(c.file), offset, content, refusal); });
        if (c.refusedAt != 0) {
            EXPECT_FALSE(ok) << c.name;
            EXPECT_EQ(refusal.line, c.refusedAt) << c.name;
            EXPECT_EQ(refusal.reason, c.reason) << c.name;
            ASSERT_EQ(content.lines.size(), 1u) << c.name;
            EXPECT_EQ(content.lines[0].p1[0], 7) << c.name;
            EXPECT_TRUE(content.texts.empty() && content.arcs.empty() && content.triangles.empty()) << c.name;
            continue;
        }
        ASSERT_TRUE(ok) << c.name << ": " << refusal.reason << " line " << refusal.line;
        EXPECT_EQ(content.lines.size(), c.lines) << c.name;
        EXPECT_EQ(content.endedEarlyAt, c.endedEarlyAt) << c.name;
        EXPECT_EQ(content.triangles.size(), c.triangles) << c.name;
        Group g;
        DxfFile::Build(content, g);
    }
}

// Where a number lies is the model's range check's to judge, with the origin offset the read
// adds, as it judges every change: the parse takes numbers past the range, Build adds them, and
// the check names what leaves it.
TEST(DxfHostile, NumbersPastTheRangeAreTheRangeChecksToJudge) {
    FontTestScope font;
    InstallTestFont();
    struct Case {
        const char* name;
        std::string entity;
        RangeFault fault;
    };
    const Case cases[] = {
        {"circle 1e308 r 1e308", "0\nCIRCLE\n10\n1e308\n40\n1e308\n", RangeFault::kArcRadius},
        {"circle of radius 1e200", "0\nCIRCLE\n10\n-0.9e300\n40\n1e200\n", RangeFault::kArcRadius},
        {"arc whose radius squares past the range", "0\nARC\n10\n-0.9e300\n40\n2e150\n51\n90\n",
         RangeFault::kArcRadius},
        {"a point past the range", "0\nLINE\n10\n1.7e308\n", RangeFault::kPoint},
        {"a point the offset stores past the range", "0\nLINE\n10\n0.5e300\n", RangeFault::kPoint},
        {"a face corner past the range", "0\n3DFACE\n10\n1e308\n11\n1\n22\n1\n", RangeFault::kPoint},
        {"a text too large", "0\nTEXT\n40\n1e299\n1\nAB\n", RangeFault::kText},
        {"an arc in range", "0\nARC\n10\n-0.5e300\n40\n0.99e150\n51\n90\n", RangeFault::kNone},
        // Tilted, its OCS z far out: every segment it is drawn with is placed at one point there,
        // which is judged as any point, not dropped with the segments.
        {"tilted arc at OCS z 1e308", "0\nARC\n30\n1e308\n40\n1\n51\n90\n210\n1\n220\n1\n230\n1\n",
         RangeFault::kPoint},
        {"tilted circle at OCS z 1e308", "0\nCIRCLE\n30\n1e308\n40\n1\n210\n0\n220\n1\n230\n2\n",
         RangeFault::kPoint},
    };
    // An origin offset near the edge of the range: reading takes it off every x.
    const double offset[3] = {-0.9e300, 0, 0};
    for (const Case& c : cases) {
        DxfContent content;
        DxfRefusal refusal;
        ASSERT_TRUE(DxfFile::Parse(DxfBytes(Entities(c.entity)), offset, content, refusal)) << c.name;
        Group g;
        DxfFile::Build(content, g);
        EXPECT_EQ(ModelRangeFault(&g, GroupStore(), nullptr, nullptr, offset), c.fault) << c.name;
    }
}

// An extrusion gives its direction however long it is: one whose length overflows a double and
// one of subnormal components as much as a unit one. A 2D polyline at elevation 4 from its OCS
// origin along x stands 4 along that direction.
TEST(DxfHostile, ExtrusionsAtTheExtremesKeepTheirDirection) {
    const double third = 1 / std::sqrt(3.0);
    struct Case {
        const char* name;
        const char* extrusion;
        double axis[3];
    };
    const Case cases[] = {
        {"length past the largest double", "210\n1.797e308\n220\n1.797e308\n230\n1.797e308\n", {third, third, third}},
        {"largest doubles of either sign", "210\n-1.7976931348623157e308\n220\n1.7976931348623157e308\n230\n0\n",
         {-std::sqrt(0.5), std::sqrt(0.5), 0}},
        {"subnormal", "210\n5e-324\n220\n5e-324\n230\n5e-324\n", {third, third, third}},
        {"subnormal along x", "210\n-4.9e-324\n220\n0\n230\n0\n", {-1, 0, 0}},
        {"1e308s", "210\n1e308\n220\n1e308\n230\n1e308\n", {third, third, third}},
    };
    const double zero[3] = {0, 0, 0};
    for (const Case& c : cases) {
        DxfContent content;
        DxfRefusal refusal;
        const std::string entity =
            std::string("0\nLWPOLYLINE\n38\n4\n") + c.extrusion + "10\n0\n20\n0\n10\n1\n20\n0\n";
        ASSERT_TRUE(DxfFile::Parse(DxfBytes(Entities(entity)), zero, content, refusal)) << c.name;
        ASSERT_EQ(content.lines.size(), 1u) << c.name;
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(content.lines[0].p1[k], 4 * c.axis[k], 1e-12) << c.name << " " << k;
    }
}

// Corners up to the largest double are read, and their faces get a unit normal although the
// squares of their edges' products would overflow.
TEST(DxfHostile, FacesOfHugeCornersKeepTheirNormals) {
    const std::string max = "1.7976931348623157e308";
    struct Case {
        const char* name;
        std::string face;
        size_t triangles;
        float normal[3];
    };
    const Case cases[] = {
        {"edges near 1e200", "10\n0\n11\n1e200\n22\n1e200\n", 1, {0, 0, 1}},
        {"corners 1e300 apart", "10\n-1e300\n11\n1e300\n22\n1e300\n", 1, {0, 0, 1}},
        {"the largest doubles, four corners",
         "10\n-" + max + "\n20\n-" + max + "\n11\n" + max + "\n21\n-" + max + "\n12\n" + max + "\n22\n" + max +
             "\n13\n-" + max + "\n23\n" + max + "\n",
         2, {0, 0, 1}},
        {"standing in x-z", "10\n0\n11\n" + max + "\n32\n" + max + "\n", 1, {0, -1, 0}},
        {"tiny and huge edges", "10\n0\n11\n1e300\n22\n1e-300\n", 1, {0, 0, 1}},
    };
    const double zero[3] = {0, 0, 0};
    for (const Case& c : cases) {
        DxfContent content;
        DxfRefusal refusal;
        ASSERT_TRUE(DxfFile::Parse(DxfBytes(Entities("0\n3DFACE\n" + c.face)), zero, content, refusal))
            << c.name << ": " << refusal.reason;
        ASSERT_EQ(content.triangles.size(), c.triangles) << c.name;
        for (const DxfTriangleRecord& t : content.triangles)
            for (int k = 0; k < 3; ++k) EXPECT_EQ(t.normal[k], c.normal[k]) << c.name << " " << k;
        Group g;
        DxfFile::Build(content, g);
        EXPECT_EQ(g.triangles.GetCount(), static_cast<int>(c.triangles)) << c.name;
    }
}

TEST(DxfHostile, RefusalLineNamesFileLineAndReason) {
    DxfRefusal r;
    r.line = 12;
    r.reason = "not a finite number";
    EXPECT_EQ(DxfFile::RefusalText("bad.dxf", r), "Error: bad.dxf line 12: not a finite number");
}

// A text of exactly the longest length is read, a line break counted once as the model holds it;
// one more character is refused.
TEST(DxfHostile, LongestTextIsRead) {
    FontTestScope font;
    InstallTestFont();
    std::string lines;
    for (int i = 0; i < 5000; ++i) lines += std::string(12, 'B') + "\\P";
    std::string wrapped;
    for (int i = 0; i < 20000; ++i) wrapped += "{\\H1x;a}";
    const struct {
        std::string entity;
        size_t units;
    } cases[] = {
        {"0\nTEXT\n1\n" + std::string(65536, 'A') + "\n", 65536},
        {"0\nMTEXT\n3\n" + lines.substr(0, 40000) + "\n1\n" + lines.substr(40000) + std::string(536, 'C') + "\n",
         65536},
        {"0\nMTEXT\n1\n" + lines + std::string(537, 'C') + "\n", 65537},
        // Another writer's MTEXT of 20,000 letters, each in a group of its own height: eight
        // characters a letter, counted once the codes are read.
        {"0\nMTEXT\n1\n" + wrapped + "\n", 20000},
    };
    const double zero[3] = {0, 0, 0};
    for (const auto& c : cases) {
        DxfContent content;
        DxfRefusal refusal;
        const bool read = DxfFile::Parse(DxfBytes(Entities(c.entity)), zero, content, refusal);
        if (c.units > kMaxTextUnits) {
            EXPECT_FALSE(read);
            EXPECT_EQ(refusal.reason, "text too long");
            continue;
        }
        ASSERT_TRUE(read) << refusal.line << ": " << refusal.reason;
        ASSERT_EQ(content.texts.size(), 1u);
        EXPECT_EQ(TextUnitCount(content.texts[0].text), c.units);
    }
}

}  // namespace
