// Reading DXF: the fixtures written as other programs write, each entity kind with its codes,
// and what the reader leaves out.
#include <cmath>
#include <functional>

#include "../model/test_font.h"
#include "document/document_state.h"
#include "dxf_fixture.h"

namespace {

struct Read {
    bool ok = false;
    DxfRefusal refusal;
    Group group;
};

void ParseInto(const std::vector<uint8_t>& bytes, Read& r, const double offset[3] = nullptr) {
    const double zero[3] = {0, 0, 0};
    DxfContent content;
    r.ok = DxfFile::Parse(bytes, offset ? offset : zero, content, r.refusal);
    if (r.ok) DxfFile::Build(content, r.group);
}

void ExpectPoint(const Vertex* v, double x, double y, double z) {
    ASSERT_NE(v, nullptr);
    EXPECT_NEAR(v->x, x, 1e-9);
    EXPECT_NEAR(v->y, y, 1e-9);
    EXPECT_NEAR(v->z, z, 1e-9);
}

void ExpectColour(const Colour* c, float r, float g, float b) {
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->r, r);
    EXPECT_EQ(c->g, g);
    EXPECT_EQ(c->b, b);
}

class DxfReader : public ::testing::Test {
protected:
    void SetUp() override { InstallTestFont(); }
    FontTestScope font_;
};

TEST_F(DxfReader, EntitiesOnlyFileWithLfEnds) {
    Read r;
    ParseInto(DxfFixture("entities_only.dxf"), r);
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(r.group.lines.GetCount(), 3);
    ExpectColour(r.group.lines[0].c1, 1, 1, 1);
    ExpectColour(r.group.lines[1].c1, 1, 0, 0);
    ExpectColour(r.group.lines[1].c2, 1, 0, 0);
    ExpectColour(r.group.lines[2].c1, 1, 1, 1);  // 256, by layer, has no entry
    ExpectPoint(r.group.lines[1].v2, 10, 5, 0);
    // A face whose fourth corner is its third, one of four corners, one without a fourth.
    ASSERT_EQ(r.group.triangles.GetCount(), 4);
    const Triangle& second = r.group.triangles[2];
    ExpectPoint(second.v[0], 0, 0, 2);
    ExpectPoint(second.v[1], 1, 1, 2);
    ExpectPoint(second.v[2], 0, 1, 2);
    EXPECT_EQ(second.n[0]->z, 1.0f);
    EXPECT_EQ(second.t[0]->v, 1.0f);
    EXPECT_EQ(second.t[2]->u, 1.0f);
    ExpectPoint(r.group.triangles[3].v[2], 1, 1, 3);
}

TEST_F(DxfReader, PolylinesOfAnR12File) {
    Read r;
    ParseInto(DxfFixture("r12_polylines.dxf"), r);
    ASSERT_TRUE(r.ok);
    // Closed: 4 segments; 3D (flags 8), open: 2; polyface mesh: none; the LINE; not the block's.
    ASSERT_EQ(r.group.lines.GetCount(), 7);
    ExpectPoint(r.group.lines[3].v1, 0, 3, 0);
    ExpectPoint(r.group.lines[3].v2, 0, 0, 0);
    ExpectPoint(r.group.lines[5].v2, 2, 0, 2);
    ExpectPoint(r.group.lines[6].v1, 5, 5, 0);
}

TEST_F(DxfReader, LightweightPolylinesCloseOnTheirFirstBitOnly) {
    Read r;
    ParseInto(DxfFixture("r2000_lwpolylines.dxf"), r);
    ASSERT_TRUE(r.ok);
    // Flags 0, 1, 128, 129: 3, 4, 3, 4 segments; 30 vertices with widths and bulges: 29.
    ASSERT_EQ(r.group.lines.GetCount(), 3 + 4 + 3 + 4 + 29);
    ExpectColour(r.group.lines[0].c1, 0, 1, 0);
    ExpectPoint(r.group.lines[6].v2, 0, 0, 0);
    ExpectPoint(r.group.lines[13].v1, 0, 3, 0);
    ExpectPoint(r.group.lines[13].v2, 0, 0, 0);
    ExpectPoint(r.group.lines[42].v2, 29, 1.5, 0);
}

TEST_F(DxfReader, TextsAndTheirAlignments) {
    Read r;
    ParseInto(DxfFixture("texts.dxf"), r);
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(r.group.texts.GetCount(), 7);
    struct Expected {
        int alignment;
        double x, y;
        int flip;
    };
    const Expected expected[6] = {{5, 2, 2, 0}, {9, 4, 4, 0}, {1, 6, 6, 0}, {7, 7, 7, 0}, {8, 9, 9, 0}, {7, 10, 10, 1}};
    for (int i = 0; i < 6; ++i) {
        const CadText& t = r.group.texts[i];
        EXPECT_EQ(t.alignment, expected[i].alignment) << i;
        EXPECT_EQ(t.flip, expected[i].flip) << i;
        EXPECT_EQ(t.height, 2.5);
        EXPECT_EQ(t.style, "stdtext");
        ExpectPoint(t.insertion, expected[i].x, expected[i].y, 0);
    }
    EXPECT_EQ(r.group.texts[3].text, "left with zeros");
    const CadText& m = r.group.texts[6];
    EXPECT_EQ(m.text, "Hello\\nWorld");
    EXPECT_NEAR(m.angle, 90, 1e-12);
    EXPECT_EQ(m.alignment, 1);
    ExpectPoint(m.insertion, 0, 20, 0);
}

TEST_F(DxfReader, ArcRunsCounterClockwiseAndCircleIsFull) {
    Read r;
    ParseInto(DxfFixture("arcs.dxf"), r);
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(r.group.arcs.GetCount(), 2);
    const Arc& a = r.group.arcs[0];
    ExpectPoint(a.centre, 1, 1, 0);
    ExpectPoint(a.start, 3, 1, 0);
    ExpectPoint(a.end, 1, 3, 0);
    EXPECT_FALSE(a.IsCircle());
    EXPECT_EQ(a.plane, 2);
    const Arc& c = r.group.arcs[1];
    EXPECT_TRUE(c.IsCircle());
    ExpectPoint(c.start, -1.5, 0, 0);
    ExpectColour(c.colour, 0, 0, 1);
}

TEST_F(DxfReader, UnknownEntitiesAddNothing) {
    Read r;
    ParseInto(DxfFixture("skipped.dxf"), r);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.group.lines.GetCount() + r.group.texts.GetCount() + r.group.arcs.GetCount() +
                  r.group.triangles.GetCount(),
              0);
}

TEST_F(DxfReader, TextEncodingsAndTheFirstEntitiesSectionOnly) {
    for (const char* name : {"latin1.dxf", "bom.dxf"}) {
        Read r;
        ParseInto(DxfFixture(name), r);
        ASSERT_TRUE(r.ok) << name;
        ASSERT_EQ(r.group.texts.GetCount(), 1) << name;
        EXPECT_EQ(r.group.texts[0].text, wxString::FromUTF8("Caf\xc3\xa9")) << name;
    }
    Read second;
    ParseInto(DxfFixture("latin1.dxf"), second);
    EXPECT_EQ(second.group.lines.GetCount(), 0);  // its LINE is in the second section
    Read bom;
    ParseInto(DxfFixture("bom.dxf"), bom);
    EXPECT_EQ(bom.group.lines.GetCount(), 1);
}

TEST_F(DxfReader, PointsLoseTheOriginOffset) {
    const double offset[3] = {1, 2, 3};
    Read r;
    ParseInto(DxfFixture("bom.dxf"), r, offset);
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(r.group.lines.GetCount(), 1);
    ExpectPoint(r.group.lines[0].v1, -1, -2, -3);
    ExpectPoint(r.group.lines[0].v2, 0, -1, -2);
    ExpectPoint(r.group.texts[0].insertion, -1, -2, -3);
}

// File > Insert's Load: the hook runs after the parse, and the points lose the origin offset
// and go to the current group that the document has after it.
TEST_F(DxfReader, LoadBuildsWithTheGroupAndOffsetLeftByTheHook) {
    DocumentState doc;
    Group edited, top;
    doc.CurrentGroup = &edited;
    doc.OriginOffset[0] = 5;
    int hooked = 0;
    DxfFile file;
    const int result = file.Load(wxString(MARBOLT_FIXTURE_DIR) + "/bom.dxf", &doc, nullptr, [&](bool adds) {
        EXPECT_TRUE(adds);
        EXPECT_EQ(edited.lines.GetCount(), 0);
        ++hooked;
        doc.CurrentGroup = &top;
        doc.OriginOffset[0] = 1;
        doc.OriginOffset[1] = 2;
        doc.OriginOffset[2] = 3;
    });
    ASSERT_EQ(result, DxfFile::kRead);
    EXPECT_EQ(hooked, 1);
    EXPECT_TRUE(file.LastRefusal().empty());
    EXPECT_EQ(edited.lines.GetCount(), 0);
    ASSERT_EQ(top.lines.GetCount(), 1);
    ExpectPoint(top.lines[0].v1, -1, -2, -3);
}

// Small files of one entity each, for the rules no fixture shows.
std::string Entities(const std::string& body) { return "0\nSECTION\n2\nENTITIES\n" + body + "0\nENDSEC\n0\nEOF\n"; }

TEST_F(DxfReader, ValuesOutsideTheirRange) {
    Read r;
    ParseInto(DxfBytes(Entities("0\nLINE\n62\n-5\n11\n1\n0\nLINE\n62\n99999999999\n11\n2\n"
                                "0\nMTEXT\n71\n12\n1\nx\n0\nTEXT\n72\n9\n73\n1\n11\n3\n1\ny\n"
                                "0\nLINE\n10\n1e-400\n11\n+4\n")),
              r);
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(r.group.lines.GetCount(), 3);
    ExpectColour(r.group.lines[0].c1, 1, 1, 1);  // a negative colour number is entry 0
    ExpectColour(r.group.lines[1].c1, 1, 1, 1);  // one too large for an int does not scan
    ExpectPoint(r.group.lines[2].v1, 0, 0, 0);   // underflow is 0
    ExpectPoint(r.group.lines[2].v2, 4, 0, 0);
    ASSERT_EQ(r.group.texts.GetCount(), 2);
    EXPECT_EQ(r.group.texts[0].alignment, 1);  // attachment 12
    EXPECT_EQ(r.group.texts[1].alignment, 1);  // 9 + 7
    ExpectPoint(r.group.texts[1].insertion, 3, 0, 0);
}

// Since R2018 an MTEXT ends in an embedded-object part whose 10, 40 and 41 are a direction and
// column sizes, not the text's point, height and width.
TEST_F(DxfReader, MTextWithAnEmbeddedObjectPart) {
    Read r;
    ParseInto(DxfFixture("r2018_mtext.dxf"), r);
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(r.group.texts.GetCount(), 2);
    const CadText& first = r.group.texts[0];
    ExpectPoint(first.insertion, 12.5, 7.25, 0);
    EXPECT_EQ(first.height, 0.25);
    EXPECT_EQ(first.alignment, 1);
    ExpectColour(first.colour, 1, 0, 0);
    EXPECT_EQ(first.text, "edges 1 & 3\\nall visible");  // wrapped to 4.0 at 0.25: no other break
    const CadText& second = r.group.texts[1];
    ExpectPoint(second.insertion, -3, 2, 0);
    EXPECT_EQ(second.height, 0.5);
    EXPECT_EQ(second.alignment, 7);
    EXPECT_EQ(second.text, "Sheet\\nscale 1:50");
    EXPECT_NEAR(second.totalHeight, 0.5 + 1.3 * 0.5, 1e-12);  // laid out as two lines
}

// Older MTEXTs without that part keep reading their codes where they stand; a paragraph break
// is a line break of the text, with and without a width to wrap to.
TEST_F(DxfReader, MTextParagraphsBecomeLineBreaks) {
    Read r;
    ParseInto(DxfBytes(Entities("0\nMTEXT\n10\n1\n20\n2\n40\n0.5\n41\n0\n1\none\\Ptwo\\P\\Pthree\n"
                                "0\nMTEXT\n40\n1\n41\n10\n1\nab\\Pcd\n"
                                "0\nMTEXT\n40\n1\n41\n3\n1\nabc\\Pdef gh\n")),
              r);
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(r.group.texts.GetCount(), 3);
    ExpectPoint(r.group.texts[0].insertion, 1, 2, 0);
    EXPECT_EQ(r.group.texts[0].height, 0.5);
    EXPECT_EQ(r.group.texts[0].text, "one\\ntwo\\n\\nthree");
    EXPECT_EQ(r.group.texts[1].text, "ab\\ncd");
    EXPECT_EQ(r.group.texts[2].text, "abc\\ndef\\ngh");  // the width counts again after the break
}

// Every justification pair gives an alignment 1 to 9, also at the limits of an int.
TEST_F(DxfReader, TextJustificationOfAnyValue) {
    struct Case {
        const char* h;
        const char* v;
        int alignment;
    };
    const Case cases[] = {
        {"2147483647", "1", 1},  {"2147483647", "2", 1},   {"2147483647", "3", 1},
        {"2147483647", "0", 1},  {"2147483647", "2147483647", 1}, {"2147483641", "-2147483648", 1},
        {"-2147483648", "1", 1}, {"-2147483648", "0", 1},  {"-2147483648", "-2147483648", 1},
        {"2", "2147483647", 3},  {"8", "-2147483648", 9},  {"-5", "1", 2},
        {"-2", "2", 2},          {"2", "1", 9},            {"4", "0", 5},
        {"5", "0", 9},           {"2147483646", "0", 1},   {"3", "1", 1},
    };
    for (const Case& c : cases) {
        Read r;
        ParseInto(DxfBytes(Entities(std::string("0\nTEXT\n72\n") + c.h + "\n73\n" + c.v + "\n1\nt\n")), r);
        ASSERT_TRUE(r.ok);
        ASSERT_EQ(r.group.texts.GetCount(), 1);
        EXPECT_EQ(r.group.texts[0].alignment, c.alignment) << c.h << " " << c.v;
    }
}

// A font switch runs from \F to the next ';' and goes as a whole, also when taking one out
// joins a backslash and an F into the next one.
TEST_F(DxfReader, FontSwitchesLeaveTheirText) {
    struct Case {
        std::string in;
        std::string out;
    };
    std::string many, manyOut;
    for (int k = 0; k < 7000; ++k) {
        many += "\\Fa|b0;x" + std::to_string(k % 10);
        manyOut += "x" + std::to_string(k % 10);
    }
    const Case cases[] = {
        {"\\Farial;a\\Fromans;b;c", "ab;c"},
        {"a\\\\Fx;Fy;z", "az"},
        {"ab\\Fno end", "ab"},
        {"\\fArial;a\\F;b", "\\fArial;ab"},
        {"\\F", ""},
        {many, manyOut},
    };
    for (const Case& c : cases) {
        DxfContent content;
        DxfRefusal refusal;
        const double zero[3] = {0, 0, 0};
        ASSERT_TRUE(DxfFile::Parse(DxfBytes(Entities("0\nMTEXT\n1\n" + c.in + "\n")), zero, content, refusal));
        ASSERT_EQ(content.texts.size(), 1u);
        EXPECT_EQ(content.texts[0].text, wxString(c.out)) << c.in.substr(0, 40);
    }
}

TEST_F(DxfReader, EmptyFilesReadAsNothing) {
    for (const std::string text : {"", "0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\n", "0\nSECTION\n2\nHEADER\n0\nENDSEC\n"}) {
        Read r;
        ParseInto(DxfBytes(text), r);
        EXPECT_TRUE(r.ok);
        EXPECT_EQ(r.group.lines.GetCount(), 0);
    }
}

}  // namespace
