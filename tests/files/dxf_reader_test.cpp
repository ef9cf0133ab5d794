// Reading DXF: the fixtures written as other programs write, each entity kind with its codes,
// and what the reader leaves out.
#include <cmath>
#include <functional>

#include "../model/test_font.h"
#include "document/document_state.h"
#include "dxf_fixture.h"
#include "text_strokes.h"
#include "zkv_test_model.h"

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
        double angle, height;
    };
    // Fit and aligned texts run from their first point along the baseline to their second, the
    // aligned one at the height that makes its seven letters (advance 1) span it.
    const Expected expected[6] = {{5, 2, 2, 0, 0, 2.5},  {7, 3, 3, 0, 45, 2.5},  {7, 5, 5, 0, 45, std::sqrt(2.0) / 7},
                                  {7, 7, 7, 0, 0, 2.5},  {8, 9, 9, 0, 0, 2.5}, {7, 10, 10, 1, 0, 2.5}};
    for (int i = 0; i < 6; ++i) {
        const CadText& t = r.group.texts[i];
        EXPECT_EQ(t.alignment, expected[i].alignment) << i;
        EXPECT_EQ(t.flip, expected[i].flip) << i;
        EXPECT_NEAR(t.angle, expected[i].angle, 1e-12) << i;
        EXPECT_NEAR(t.height, expected[i].height, 1e-12) << i;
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

// A file whose header names the code page ANSI_1252 reads its bytes 0x80 to 0x9F as that code
// page has them (the five it leaves undefined as in Latin-1), and DXF export keeps each letter.
// Another code page named, or none, reads as Latin-1; a file that is UTF-8 throughout as UTF-8.
TEST_F(DxfReader, WindowsCodePageSignsAndQuotes) {
    const std::vector<uint8_t> fixture = DxfFixture("ansi_1252.dxf");
    const std::wstring text = L"Preis 5 \u20AC \u2013 \u201Cgut\u201D \u201Eso\u201C \u2014 \u2026";
    const std::wstring mtext =
        L"Caf\u00E9 \u2122\\n\u0160\u0161\u017D\u017E\u0178 \u0152\u0153 \u0192 \u2020\u2021 \u2030 "
        L"\u02C6\u02DC \u2039\u203A \u201A\u2018\u2019 \u2022 \u0081\u008D\u008F\u0090\u009D";
    TestModel read;
    {
        DxfContent content;
        DxfRefusal refusal;
        ASSERT_TRUE(DxfFile::Parse(fixture, read.doc.OriginOffset, content, refusal));
        DxfFile::Build(content, read.main);
    }
    ASSERT_EQ(read.main.texts.GetCount(), 2);
    EXPECT_EQ(read.main.texts[0].text.ToStdWstring(), text);
    EXPECT_EQ(read.main.texts[1].text.ToStdWstring(), mtext);

    std::string exported;
    wxString failure;
    ASSERT_TRUE(DxfFile::Compose(read.main, read.store, read.doc.OriginOffset, exported, failure)) << failure;
    Read back;
    ParseInto(DxfBytes(exported), back);
    ASSERT_TRUE(back.ok);
    ASSERT_EQ(back.group.texts.GetCount(), 3);  // the MTEXT's two lines are two TEXTs
    EXPECT_EQ(back.group.texts[0].text.ToStdWstring(), text);
    EXPECT_EQ((back.group.texts[1].text + "\\n" + back.group.texts[2].text).ToStdWstring(), mtext);

    auto named = [&fixture](const std::string& codePage) {
        std::string file(fixture.begin(), fixture.end());
        file.replace(file.find("ANSI_1252"), 9, codePage);
        Read r;
        ParseInto(DxfBytes(file), r);
        EXPECT_TRUE(r.ok) << codePage;
        return r.group.texts.GetCount() > 0 ? r.group.texts[0].text.ToStdWstring() : std::wstring();
    };
    EXPECT_EQ(named("ansi_1252"), text);
    const std::wstring latin1 = L"Preis 5 \u0080 \u0096 \u0093gut\u0094 \u0084so\u0093 \u0097 \u0085";
    EXPECT_EQ(named("ANSI_1251"), latin1);
    EXPECT_EQ(named("ANSI_12520"), latin1);

    Read utf8;
    ParseInto(DxfBytes("0\nSECTION\n2\nHEADER\n9\n$DWGCODEPAGE\n3\nANSI_1252\n0\nENDSEC\n"
                       "0\nSECTION\n2\nENTITIES\n0\nTEXT\n1\n5 \xe2\x82\xac\n0\nENDSEC\n0\nEOF\n"),
              utf8);
    ASSERT_EQ(utf8.group.texts.GetCount(), 1);
    EXPECT_EQ(utf8.group.texts[0].text.ToStdWstring(), L"5 \u20AC");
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

// Every justification pair gives an alignment 1 to 9, also at the limits of an int. An aligned or
// fit text without a second point starts at its first, bottom left.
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
        {"5", "0", 7},           {"2147483646", "0", 1},   {"3", "1", 1},
        {"3", "0", 7},
    };
    for (const Case& c : cases) {
        Read r;
        ParseInto(DxfBytes(Entities(std::string("0\nTEXT\n72\n") + c.h + "\n73\n" + c.v + "\n1\nt\n")), r);
        ASSERT_TRUE(r.ok);
        ASSERT_EQ(r.group.texts.GetCount(), 1);
        EXPECT_EQ(r.group.texts[0].alignment, c.alignment) << c.h << " " << c.v;
    }
}

// A font switch runs from \F or \f to the next ';' and goes as a whole.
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
        {"a\\\\Fx;Fy;z", "a\\Fx;Fy;z"},  // an escaped backslash starts no switch
        {"ab\\Fno end", "ab"},
        {"\\fArial;a\\F;b", "ab"},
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

// A file without entities adds nothing; one that holds no DXF pairs at all is no such file.
TEST_F(DxfReader, EmptyFilesReadAsNothing) {
    for (const std::string text : {"", "\xff\xd8\xff\xe0"}) {
        Read r;
        ParseInto(DxfBytes(text), r);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.refusal.reason, "not a DXF file");
    }
    for (const std::string text : {"0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\n", "0\nSECTION\n2\nHEADER\n0\nENDSEC\n"}) {
        Read r;
        ParseInto(DxfBytes(text), r);
        EXPECT_TRUE(r.ok);
        EXPECT_EQ(r.group.lines.GetCount(), 0);
    }
}

// A small plan's annotations as other programs write them: percent codes, \U+XXXX letters,
// MTEXT formatting codes, and an MTEXT turned by its direction alone.
TEST_F(DxfReader, PlanAnnotationsReadAsTheyShow) {
    Read r;
    ParseInto(DxfFixture("kitchen_r2000.dxf"), r);
    ASSERT_TRUE(r.ok);
    struct Expected {
        const char* text;  // UTF-8
        double angle;
    };
    const Expected expected[] = {
        {"KITCHEN", 0},
        {"45\xc2\xb0", 90},
        {"\xc3\x98" "12 \xc2\xb1" "0,5", 0},
        {"Direcci\xc3\xb3n: \xc2\xbf" "A\xc3\xb1" "adir?", 0},
        {"Cocina\\nEncimera 1/2 pulg.", 90},
        {"sub over strike a b\\nc \\ {x} \xc2\xb0", 0.5 * 180 / M_PI},
        {"Sal\xc3\xb3n", 90},
    };
    ASSERT_EQ(r.group.texts.GetCount(), 7);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(r.group.texts[i].text, wxString::FromUTF8(expected[i].text)) << i;
        EXPECT_NEAR(r.group.texts[i].angle, expected[i].angle, 1e-9) << i;
    }
}

// Writers give an MTEXT's turn as the direction of its baseline (11, 21, 31) besides or instead
// of the angle in 50; whichever comes later holds, and a direction along z alone turns nothing.
TEST_F(DxfReader, MTextTurnsToItsDirection) {
    struct Case {
        const char* codes;
        double angle;
    };
    const Case cases[] = {
        {"50\n0.5\n", 0.5 * 180 / M_PI},
        {"11\n0.0\n21\n1.0\n31\n0.0\n", 90},
        {"11\n-3\n21\n0\n", 180},
        {"11\n1\n21\n-1\n", -45},
        {"21\n2\n", 90},
        {"50\n1\n11\n0\n21\n-2\n31\n0\n", -90},
        {"11\n0\n21\n1\n31\n0\n50\n0.25\n", 0.25 * 180 / M_PI},
        {"50\n0.25\n11\n0\n21\n0\n31\n1\n", 0.25 * 180 / M_PI},
        {"11\n1\n21\n1\n101\nEmbedded Object\n11\n0\n21\n1\n", 45},
    };
    for (const Case& c : cases) {
        Read r;
        ParseInto(DxfBytes(Entities(std::string("0\nMTEXT\n10\n1\n20\n2\n40\n2.5\n") + c.codes + "1\nNorte\n")), r);
        ASSERT_TRUE(r.ok) << c.codes;
        ASSERT_EQ(r.group.texts.GetCount(), 1) << c.codes;
        EXPECT_NEAR(r.group.texts[0].angle, c.angle, 1e-9) << c.codes;
        ExpectPoint(r.group.texts[0].insertion, 1, 2, 0);
    }
}

// TEXT and MTEXT alike: percent codes in either case and \U+XXXX escapes of any character,
// a pair of escapes for one beyond U+FFFF; what is no whole code stays as written.
TEST_F(DxfReader, TextCodesBecomeTheirCharacters) {
    struct Case {
        const char* value;
        const char* text;  // UTF-8
    };
    const Case cases[] = {
        {"%%uKITCHEN%%u", "KITCHEN"},
        {"45%%D", "45\xc2\xb0"},
        {"%%p0,5 %%P", "\xc2\xb1" "0,5 \xc2\xb1"},
        {"%%c12 %%C", "\xc3\x98" "12 \xc3\x98"},
        {"100%%% 50% %%o%%kx%%O%%K", "100% 50% x"},
        {"%%177%%064%%248", "\xc2\xb1@\xc3\xb8"},
        {"%%000 %%12 %%x %%", "%%000 %%12 %%x %%"},
        {"\\U+00e1\\U+00C9\\U+00bf\\U+00A1\\U+00D1\\U+00FC", "\xc3\xa1\xc3\x89\xc2\xbf\xc2\xa1\xc3\x91\xc3\xbc"},
        {"\\U+20AC \\U+D83D\\U+DE00", "\xe2\x82\xac \xf0\x9f\x98\x80"},
        {"\\U+D83D \\U+DE00 \\U+0000 \\U+00G1 \\U+00E", "\\U+D83D \\U+DE00 \\U+0000 \\U+00G1 \\U+00E"},
        {"\\u+00E1", "\\u+00E1"},
    };
    for (const char* kind : {"TEXT", "MTEXT"})
        for (const Case& c : cases) {
            Read r;
            ParseInto(DxfBytes(Entities(std::string("0\n") + kind + "\n1\n" + c.value + "\n")), r);
            ASSERT_TRUE(r.ok) << kind << " " << c.value;
            ASSERT_EQ(r.group.texts.GetCount(), 1) << kind << " " << c.value;
            EXPECT_EQ(r.group.texts[0].text, wxString::FromUTF8(c.text)) << kind << " " << c.value;
        }
    // A TEXT has no formatting codes: its backslashes are characters.
    Read text;
    ParseInto(DxfBytes(Entities("0\nTEXT\n1\nC:\\Temp\\{a}\\P\n")), text);
    ASSERT_EQ(text.group.texts.GetCount(), 1);
    EXPECT_EQ(text.group.texts[0].text, "C:\\Temp\\{a}\\P");
}

// The text an MTEXT reads as is built as it stands: cleaning it a second time would turn what
// its escapes made (a backslash before P, a percent sign before d) into codes again.
TEST_F(DxfReader, MTextIsReadOnce) {
    const double zero[3] = {0, 0, 0};
    DxfContent content;
    DxfRefusal refusal;
    ASSERT_TRUE(DxfFile::Parse(DxfBytes(Entities("0\nMTEXT\n40\n1\n1\nA\\\\Pb %%%%%%d\n")), zero,
                               content, refusal));
    ASSERT_EQ(content.texts.size(), 1u);
    EXPECT_EQ(content.texts[0].text, "A\\Pb %%d");
    Group g;
    DxfFile::Build(content, g);
    ASSERT_EQ(g.texts.GetCount(), 1);
    EXPECT_EQ(g.texts[0].text, content.texts[0].text);
    EXPECT_FALSE(StrokesOf(g.texts[0]).empty());
}

}  // namespace
