// Writing DXF: the colour index, the entity records between the templates, whole files that a
// strict reader accepts and that read back to the same model, and failed writes that leave the
// old file alone.
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include "../model/test_font.h"
#include "files/dxf_file.h"
#include "model/data_dir.h"
#include "model/line_data.h"
#include "model/triangle_data.h"
#include "model/zkv_chunks.h"
#include "zkv_test_model.h"

namespace {

// Each LF gains a CR before it and every other byte is copied as it is. The expected records below
// are written with LF, but the composed entities use CR LF, so they are compared in this form.
std::string Crlf(const std::string& lf) {
    std::string out;
    for (char c : lf) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

// Reads a template from the data directory. A failed read is recorded as a test failure, not an
// abort, and the string is built from whatever the vector then holds.
std::string ReadTemplate(const char* name) {
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(ZkvReadFile(DataDir::Get() + "/" + name, bytes));
    return std::string(bytes.begin(), bytes.end());
}

// Spot-checks entries of the colour index as fractions of 255, within 1e-6. Entries 0, 7 and 255
// are all white, 1 is pure red and 8 is half grey. The others sample the rest of the table.
TEST(DxfPalette, EntriesOfTheColourIndex) {
    const AciTable& p = AciPalette();
    auto expect = [&](int k, float r, float g, float b) {
        EXPECT_NEAR(p[k][0], r, 1e-6) << k;
        EXPECT_NEAR(p[k][1], g, 1e-6) << k;
        EXPECT_NEAR(p[k][2], b, 1e-6) << k;
    };
    expect(0, 1, 1, 1);
    expect(1, 1, 0, 0);
    expect(7, 1, 1, 1);
    expect(8, 0.5f, 0.5f, 0.5f);
    expect(9, 192 / 255.f, 192 / 255.f, 192 / 255.f);
    expect(20, 1, 63 / 255.f, 0);
    expect(21, 1, 159 / 255.f, 0.5f);
    expect(25, 153 / 255.f, 95 / 255.f, 76 / 255.f);
    expect(187, 79 / 255.f, 63 / 255.f, 0.5f);
    expect(250, 51 / 255.f, 51 / 255.f, 51 / 255.f);
    expect(255, 1, 1, 1);
}

// Lines white, red, beyond red and of two colours; a triangle; three texts; two arcs and a
// circle in the main drawing; a line in a group moved by its matrix.
void BuildModelOne(TestModel& m) {
    // The beyond colour lies outside 0..1 and is still written as index 1, like red. The
    // grey-then-red line is written as 62 8, which is the grey of its first end.
    const float white[3] = {1, 1, 1}, red[3] = {1, 0, 0}, beyond[3] = {5, 0, 0}, grey[3] = {0.5f, 0.5f, 0.5f};
    LineData l;
    l.Set(0, 0, 0, 1, 0, 0);
    m.main.AddLine(l);
    l.Set(0, 1, 0, 1, 1, 0);
    l.SetColour1(red);
    l.SetColour2(red);
    m.main.AddLine(l);
    l.Set(0, 2, 0, 1, 2, 0);
    l.SetColour1(beyond);
    l.SetColour2(beyond);
    m.main.AddLine(l);
    l.Set(0, 3, 0, 1, 3, 0);
    l.SetColour1(grey);
    l.SetColour2(red);
    m.main.AddLine(l);
    TriangleData t;
    t.SetVertex1(0, 0, 0);
    t.SetVertex2(1, 0, 0);
    t.SetVertex3(0, 1, 0);
    m.main.AddTriangle(t);
    const double p1[3] = {10, 0, 0}, p2[3] = {20, 0, 0}, p3[3] = {30, 0, 0};
    // A stored break is a backslash followed by n, so each of these texts is written as two TEXT
    // records. At height 2 the lines are 2.6 apart. The alignment-7 text at y 0 gives lines at 2.6
    // and 0. The alignment-1 text gives lines at -2 and -4.6, and its records also carry 72 and
    // 11. The last text's second line is empty.
    m.main.AddText("A\\nB", p1, 7, 0, 2, 0, 2, white, nullptr, "stdtext");
    m.main.AddText("A\\nB", p2, 1, 0, 2, 0, 2, white, nullptr, "stdtext");
    m.main.AddText("A\\n", p3, 7, 0, 2, 0, 2, white, nullptr, "stdtext");
    const double centre[3] = {0, 0, 0};
    // A point on the unit circle at the given angle with z 0, so both arcs are written with radius
    // 1. The arc from 350 to 10 degrees is written as running from -10 to 10.
    auto at = [](double degrees, double out[3]) {
        out[0] = std::cos(degrees * M_PI / 180);
        out[1] = std::sin(degrees * M_PI / 180);
        out[2] = 0;
    };
    double s[3], e[3];
    at(170, s);
    at(190, e);
    m.main.AddArc(centre, s, e, 2, white, nullptr);
    at(350, s);
    at(10, e);
    m.main.AddArc(centre, s, e, 2, white, nullptr);
    // Start and end are the same point, which makes this a circle: it is written as a CIRCLE of
    // radius 2 centred at (6,7,3) once the offset is added.
    const double circleCentre[3] = {5, 5, 0}, circleStart[3] = {7, 5, 0};
    m.main.AddArc(circleCentre, circleStart, circleStart, 2, white, nullptr);
    // The group's line at 0..1, moved to x 100, is written at 101..102: the placement is folded
    // into the coordinates.
    Group* moved = m.store.NewGroup();
    l.Set(0, 0, 0, 1, 0, 0);
    moved->AddLine(l);
    const double place[3] = {100, 0, 0};
    moved->SetPosition(place);
    moved->SavePosition();  // the placement every writer takes is the position field
    // The offset is added to every written coordinate, so the first line from (0,0,0) is written
    // at (1,2,3).
    m.doc.OriginOffset[0] = 1;
    m.doc.OriginOffset[1] = 2;
    m.doc.OriginOffset[2] = 3;
}

// The records of the model above, written out by hand.
const char* const kModelOneEntities = R"(0
LINE
5
E5
330
1F
100
AcDbEntity
8
0
62
0
100
AcDbLine
10
1.000000
20
2.000000
30
3.000000
11
2.000000
21
2.000000
31
3.000000
0
LINE
5
E6
330
1F
100
AcDbEntity
8
0
62
1
100
AcDbLine
10
1.000000
20
3.000000
30
3.000000
11
2.000000
21
3.000000
31
3.000000
0
LINE
5
E7
330
1F
100
AcDbEntity
8
0
62
1
100
AcDbLine
10
1.000000
20
4.000000
30
3.000000
11
2.000000
21
4.000000
31
3.000000
0
LINE
5
100
330
1F
100
AcDbEntity
8
0
62
8
100
AcDbLine
10
1.000000
20
5.000000
30
3.000000
11
2.000000
21
5.000000
31
3.000000
0
3DFACE
5
101
330
1F
100
AcDbEntity
8
0
62
0
100
AcDbFace
10
1.000000
20
2.000000
30
3.000000
11
2.000000
21
2.000000
31
3.000000
12
1.000000
22
3.000000
32
3.000000
13
1.000000
23
3.000000
33
3.000000
0
TEXT
5
102
330
1F
100
AcDbEntity
  8
0
62
0
100
AcDbText
10
11.000000
20
4.600000
30
3.000000
40
2.000000
  1
A
50
0.000000
71
0
100
AcDbText
0
TEXT
5
103
330
1F
100
AcDbEntity
  8
0
62
0
100
AcDbText
10
11.000000
20
2.000000
30
3.000000
40
2.000000
  1
B
50
0.000000
71
0
100
AcDbText
0
TEXT
5
104
330
1F
100
AcDbEntity
  8
0
62
0
100
AcDbText
10
21.000000
20
0.000000
30
3.000000
40
2.000000
  1
A
50
0.000000
71
0
72
0
11
21.000000
21
0.000000
31
3.000000
100
AcDbText
0
TEXT
5
105
330
1F
100
AcDbEntity
  8
0
62
0
100
AcDbText
10
21.000000
20
-2.600000
30
3.000000
40
2.000000
  1
B
50
0.000000
71
0
72
0
11
21.000000
21
-2.600000
31
3.000000
100
AcDbText
0
TEXT
5
106
330
1F
100
AcDbEntity
  8
0
62
0
100
AcDbText
10
31.000000
20
4.600000
30
3.000000
40
2.000000
  1
A
50
0.000000
71
0
100
AcDbText
0
TEXT
5
107
330
1F
100
AcDbEntity
  8
0
62
0
100
AcDbText
10
31.000000
20
2.000000
30
3.000000
40
2.000000
  1

50
0.000000
71
0
100
AcDbText
0
ARC
5
108
330
1F
100
AcDbEntity
  8
0
 62
   0
100
AcDbCircle
10
1.000000
20
2.000000
30
3.000000
40
1.000000
100
AcDbArc
50
170.000000
51
190.000000
0
ARC
5
109
330
1F
100
AcDbEntity
  8
0
 62
   0
100
AcDbCircle
10
1.000000
20
2.000000
30
3.000000
40
1.000000
100
AcDbArc
50
-10.000000
51
10.000000
0
CIRCLE
5
10A
330
1F
100
AcDbEntity
  8
0
 62
   0
100
AcDbCircle
10
6.000000
20
7.000000
30
3.000000
40
2.000000
0
LINE
5
10B
330
1F
100
AcDbEntity
8
0
62
0
100
AcDbLine
10
101.000000
20
2.000000
30
3.000000
11
102.000000
21
2.000000
31
3.000000
)";

// The composed file must be the head template, then exactly the records above, then the tail
// template.
TEST(DxfWriter, ModelBetweenTheTemplates) {
    FontTestScope font;
    InstallTestFont();
    TestModel m;
    BuildModelOne(m);
    std::string out;
    wxString failure;
    ASSERT_TRUE(DxfFile::Compose(m.main, m.store, m.doc.OriginOffset, out, failure));
    const std::string head = ReadTemplate("testmin.txt"), tail = ReadTemplate("testfin.txt");
    // This ensures the substr ranges below stay inside the output.
    ASSERT_GT(out.size(), head.size() + tail.size());
    EXPECT_EQ(out.substr(0, head.size()), head);
    EXPECT_EQ(out.substr(out.size() - tail.size()), tail);
    EXPECT_EQ(out.substr(head.size(), out.size() - head.size() - tail.size()), Crlf(kModelOneEntities));
}

// With nothing to write, no bytes at all lie between the two templates.
TEST(DxfWriter, EmptyModelIsTheTemplatesBackToBack) {
    TestModel m;
    std::string out;
    wxString failure;
    ASSERT_TRUE(DxfFile::Compose(m.main, m.store, m.doc.OriginOffset, out, failure));
    EXPECT_EQ(out, ReadTemplate("testmin.txt") + ReadTemplate("testfin.txt"));
}

// A reader that accepts only well-formed files: every line a pair, sections in their order,
// each entity and object handle given once, every pointer naming a handle.
struct StrictResult {
    // Section names in the order they appear.
    std::vector<std::string> sections;
    bool endsWithEof = false;
    // Handles from codes 5 and 105 outside the header. A handle seen twice is an error.
    std::map<std::string, std::string> handleKinds;  // handle -> entity or record kind
    // Pairs of pointer code and target handle, checked after the scan.
    std::vector<std::pair<int, std::string>> pointers;
    // The value of $HANDSEED, which every handle must stay below.
    std::string handseed;
    // The last problem found. Line-level and code-line problems stop the scan at once; the others
    // let it go on. Empty means none.
    std::string error;
};

// Parses a hex handle; a value that is not hex throws std::invalid_argument.
uint64_t Hex(const std::string& s) { return std::stoull(s, nullptr, 16); }

// Every line, the last included, must end in CR LF, and no bare CR or LF may stand inside a line.
// Lines pair up as code and value. The kind is the value of the last code-0 pair.
StrictResult StrictRead(const std::string& file) {
    StrictResult r;
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < file.size()) {
        const size_t end = file.find("\r\n", at);
        if (end == std::string::npos) {
            r.error = "a line without CR LF";
            return r;
        }
        lines.push_back(file.substr(at, end - at));
        if (lines.back().find_first_of("\r\n") != std::string::npos) {
            r.error = "a raw line break inside line " + std::to_string(lines.size());
            return r;
        }
        at = end + 2;
    }
    if (lines.size() % 2 != 0) {
        r.error = "odd line count";
        return r;
    }
    std::string kind, lastVariable;
    bool inSection = false, expectName = false;
    for (size_t i = 0; i < lines.size(); i += 2) {
        // A code is an integer, blanks before it allowed.
        const std::string& codeLine = lines[i];
        // Leading blanks are skipped, so "  5" reads as 5. An all-blank line leaves an empty
        // range, which from_chars refuses.
        const size_t digits = std::min(codeLine.find_first_not_of(' '), codeLine.size());
        int code = -1;
        const auto scan = std::from_chars(codeLine.data() + digits, codeLine.data() + codeLine.size(), code);
        // The number must use the whole line, so "5 " or "5x" is an error.
        if (scan.ec != std::errc() || scan.ptr != codeLine.data() + codeLine.size()) {
            r.error = "code line " + codeLine;
            return r;
        }
        const std::string& value = lines[i + 1];
        if (code == 0) {
            kind = value;
            if (value == "SECTION") {
                if (inSection) r.error = "SECTION inside a section";
                inSection = expectName = true;
            } else if (value == "ENDSEC") {
                if (!inSection) r.error = "ENDSEC outside a section";
                inSection = false;
            } else if (value == "EOF") {
                // EOF counts only when it is the last pair and no section is still open.
                r.endsWithEof = i + 2 == lines.size() && !inSection;
            }
            continue;
        }
        // The pair after SECTION must have code 2. Its value is recorded even when the code is
        // wrong, and the error is kept.
        if (expectName) {
            if (code != 2) r.error = "section without name";
            r.sections.push_back(value);
            expectName = false;
            continue;
        }
        if (code == 9) lastVariable = value;
        // Header variables follow "0 SECTION" with no other code-0 pair in between, so the kind is
        // still SECTION there. That is how the seed's code 5 is told apart from an entity handle.
        if (code == 5 && lastVariable == "$HANDSEED" && kind == "SECTION") {
            r.handseed = value;
            lastVariable.clear();
            continue;
        }
        if ((code == 5 || code == 105) && kind != "SECTION") {
            if (!r.handleKinds.emplace(value, kind).second) r.error = "handle " + value + " twice";
        }
        if (code == 330 || code == 340 || code == 350 || code == 360) r.pointers.emplace_back(code, value);
    }
    return r;
}

// The handle of the block record named *Model_Space.
std::string ModelSpaceRecord(const std::string& file) {
    // Searching starts at the first block record that has a handle. If there is none, the search
    // from npos finds nothing and the function returns "". From the name it steps back to its
    // BLOCK_RECORD line. The 7 skipped bytes are "\r\n  5\r\n", 2 + 3 + 2, leaving the handle
    // line.
    const size_t name = file.find("\r\n*Model_Space\r\n", file.find("BLOCK_RECORD\r\n  5\r\n"));
    if (name == std::string::npos) return "";
    const size_t record = file.rfind("BLOCK_RECORD\r\n", name);
    const size_t handleCode = file.find("\r\n  5\r\n", record);
    const size_t start = handleCode + 7;
    return file.substr(start, file.find("\r\n", start) - start);
}

// Besides the pairing rules, the file must carry a model-space record 1F, a seed above every
// handle, and pointers that all name a given handle.
void ExpectWellFormed(const std::string& file) {
    const StrictResult r = StrictRead(file);
    ASSERT_EQ(r.error, "");
    const std::vector<std::string> order = {"HEADER", "CLASSES", "TABLES", "BLOCKS", "ENTITIES", "OBJECTS"};
    EXPECT_EQ(r.sections, order);
    EXPECT_TRUE(r.endsWithEof);
    EXPECT_EQ(ModelSpaceRecord(file), "1F");
    EXPECT_EQ(r.handleKinds.count("1F"), 1u);
    ASSERT_FALSE(r.handseed.empty());
    // For model one the largest entity handle is 10B, so the seed must be at least 10C.
    for (const auto& [handle, kind] : r.handleKinds) EXPECT_LT(Hex(handle), Hex(r.handseed)) << handle;
    for (const auto& [code, target] : r.pointers) {
        if (code == 330 && target == "0") continue;  // the owner of the table heads and the root
        EXPECT_EQ(r.handleKinds.count(target), 1u) << code << " " << target;
    }
}

// Both the empty model and model one must pass the strict reader.
TEST(DxfWriter, WholeFilesAreWellFormedAndReadBack) {
    FontTestScope font;
    InstallTestFont();
    {
        TestModel empty;
        std::string out;
        wxString failure;
        ASSERT_TRUE(DxfFile::Compose(empty.main, empty.store, empty.doc.OriginOffset, out, failure));
        ExpectWellFormed(out);
    }
    TestModel m;
    BuildModelOne(m);
    std::string out;
    wxString failure;
    ASSERT_TRUE(DxfFile::Compose(m.main, m.store, m.doc.OriginOffset, out, failure));
    ExpectWellFormed(out);

    // Read back with the same offset: the main drawing's elements, the moved group's line moved.
    DxfContent content;
    DxfRefusal refusal;
    // Reading with the same offset takes it off again. The first line, written at (1,2,3), comes
    // back at (0,0,0).
    ASSERT_TRUE(DxfFile::Parse(std::vector<uint8_t>(out.begin(), out.end()), m.doc.OriginOffset, content, refusal));
    Group back;
    DxfFile::Build(content, back);
    // Four lines from the main drawing plus the moved group's line, now a plain line in the one
    // group read back.
    ASSERT_EQ(back.lines.GetCount(), 5);
    ASSERT_EQ(back.triangles.GetCount(), 1);
    ASSERT_EQ(back.arcs.GetCount(), 3);
    // Three model texts of two lines each.
    ASSERT_EQ(back.texts.GetCount(), 6);  // one per written line
    auto near = [](const Vertex* v, double x, double y, double z) {
        EXPECT_NEAR(v->x, x, 1e-6);
        EXPECT_NEAR(v->y, y, 1e-6);
        EXPECT_NEAR(v->z, z, 1e-6);
    };
    for (int i = 0; i < 4; ++i) {
        near(back.lines[i].v1, 0, i, 0);
        near(back.lines[i].v2, 1, i, 0);
    }
    near(back.lines[4].v1, 100, 0, 0);
    // The palette colours come back exactly: index 1 as red, and index 8, written for the grey
    // end, as 0.5.
    EXPECT_EQ(back.lines[1].c1->r, 1.0f);
    EXPECT_EQ(back.lines[1].c1->g, 0.0f);
    EXPECT_EQ(back.lines[3].c1->r, 0.5f);
    // The z of 0 is expected because the offset's z of 3 was added on writing and taken off on
    // reading.
    for (int k = 0; k < 3; ++k) near(back.triangles[0].v[k], m.main.triangles[0].v[k]->x, m.main.triangles[0].v[k]->y, 0);
    for (int i = 0; i < 3; ++i) {
        const Arc& a = back.arcs[i];
        const Arc& o = m.main.arcs[i];
        near(a.centre, o.centre->x, o.centre->y, o.centre->z);
        near(a.start, o.start->x, o.start->y, o.start->z);
        near(a.end, o.end->x, o.end->y, o.end->z);
        // The circle written as a CIRCLE reads back as a circle, and the arcs as arcs.
        EXPECT_EQ(a.IsCircle(), o.IsCircle());
    }
    // Each written line comes back as a bottom-left text at the point the writer gave it: the
    // same place on the drawing, whatever the text's own alignment was.
    const char* strings[6] = {"A", "B", "A", "B", "A", ""};
    // x is 10, 20 and 30 for texts 0–1, 2–3 and 4–5. The y values repeat the spacing worked out
    // for the model's texts.
    const double ys[6] = {2.6, 0, -2, -4.6, 2.6, 0};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(back.texts[i].text, strings[i]);
        // Alignment-1 records come back as alignment 7 at their written point, which keeps the
        // drawing unchanged.
        EXPECT_EQ(back.texts[i].alignment, 7);
        EXPECT_EQ(back.texts[i].height, 2);
        near(back.texts[i].insertion, 10 * (1 + i / 2), ys[i], 0);
    }
}

// The file names no code page, so letters beyond ASCII go out as \U+XXXX and the file stays plain
// ASCII; read back they are the same letters (and typed percent codes the same signs), and the
// same model writes the same bytes again.
TEST(DxfWriter, LettersBeyondAsciiWriteAsEscapes) {
    FontTestScope font;
    InstallTestFont();
    struct Case {
        const char* text;  // UTF-8
        const char* value;
    };
    const Case cases[] = {
        {"Direcci\xc3\xb3n", "Direcci\\U+00F3n"},
        {"\xc2\xbf" "A\xc3\xb1" "adir? \xc2\xa1S\xc3\xad!", "\\U+00BFA\\U+00F1adir? \\U+00A1S\\U+00ED!"},
        {"\xc3\x81\xc3\x89\xc3\x8d\xc3\x93\xc3\x9a\xc3\x9c\xc3\x91 \xc3\xa1\xc3\xa9\xc3\xad\xc3\xb3\xc3\xba\xc3\xbc\xc3\xb1",
         "\\U+00C1\\U+00C9\\U+00CD\\U+00D3\\U+00DA\\U+00DC\\U+00D1 \\U+00E1\\U+00E9\\U+00ED\\U+00F3\\U+00FA\\U+00FC\\U+00F1"},
        {"45\xc2\xb0 \xc2\xb1" "0,5 \xc3\x98" "12", "45\\U+00B0 \\U+00B10,5 \\U+00D812"},
        {"\xe2\x82\xac \xf0\x9f\x98\x80", "\\U+20AC \\U+D83D\\U+DE00"},
        // Typed percent codes stay what was typed; a lone percent sign stays as it is.
        {"%%d 50% %%%", "%%%%%%d 50% %%%%%%%%%"},
    };
    const float white[3] = {1, 1, 1};
    const double at[3] = {10, 20, 0};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        TestModel m;
        const wxString text = wxString::FromUTF8(c.text);
        m.main.AddText(text, at, 7, 0, 2, 0, 2, white, nullptr, "stdtext");
        std::string out;
        wxString failure;
        ASSERT_TRUE(DxfFile::Compose(m.main, m.store, m.doc.OriginOffset, out, failure));
        ExpectWellFormed(out);
        // Every byte must be plain ASCII.
        EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](char b) { return static_cast<unsigned char>(b) < 0x80; }));
        // The value follows the group code 1, which is written with two leading blanks.
        EXPECT_NE(out.find("\r\n  1\r\n" + std::string(c.value) + "\r\n"), std::string::npos);

        DxfContent content;
        DxfRefusal refusal;
        ASSERT_TRUE(DxfFile::Parse(std::vector<uint8_t>(out.begin(), out.end()), m.doc.OriginOffset, content, refusal));
        TestModel back;
        DxfFile::Build(content, back.main);
        ASSERT_EQ(back.main.texts.GetCount(), 1);
        EXPECT_EQ(back.main.texts[0].text, text);
        std::string again;
        ASSERT_TRUE(DxfFile::Compose(back.main, back.store, back.doc.OriginOffset, again, failure));
        // Composing what was read back must give the same bytes, so the escaping round-trips
        // exactly.
        EXPECT_EQ(again, out);
    }
}

// Texts from files of other programs may hold raw line breaks, DXF pairs and NUL characters.
// Each must write as valid pairs, one TEXT per line placed as the stored break places it, and
// read back with every line; nothing in a text may become an entity of its own.
TEST(DxfWriter, HostileTextsWriteOneTextPerLine) {
    FontTestScope font;
    InstallTestFont();
    // A text holding line breaks and DXF pairs. If the breaks were written raw, a reader would
    // find a CIRCLE and a LINE.
    const std::string crafted = "A\n0\nCIRCLE\n8\n0\n10\n1\n20\n1\n30\n0\n40\n5\n0\nLINE\n8\n0\n10\n0\n20\n0\n30\n0\n"
                                "11\n9\n21\n9\n31\n0";
    std::vector<std::string> craftedLines;
    // Splits at each LF. When find returns npos the rest is taken as the last piece and the loop
    // ends.
    for (size_t at = 0, end = 0; end != std::string::npos; at = end + 1) {
        end = crafted.find('\n', at);
        craftedLines.push_back(crafted.substr(at, end == std::string::npos ? end : end - at));
    }
    struct Case {
        std::string text;  // UTF-8, may hold NUL
        std::vector<std::string> lines;
    };
    // CR LF, a lone CR, a lone LF and the stored backslash-n each end a line. A trailing break
    // leaves an empty last line. NULs are dropped, and blanks and tabs are kept.
    const Case cases[] = {
        {"A\nB", {"A", "B"}},
        {"A\r\nB", {"A", "B"}},
        {"A\rB", {"A", "B"}},
        {"A\\nB\r\nC\n", {"A", "B", "C", ""}},
        {"\n\r\r\n", {"", "", "", ""}},
        {"  A B  \r\n\tC\t", {"  A B  ", "\tC\t"}},
        {std::string("A\0B\0", 4) + "\nC", {"AB", "C"}},
        {crafted, craftedLines},
    };
    const std::string head = ReadTemplate("testmin.txt"), tail = ReadTemplate("testfin.txt");
    // Each case is run for three alignments, at an angle of 30, so line placement is checked
    // beyond bottom-left.
    for (int alignment : {7, 1, 5})
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::PrintToString(c.text) + " alignment " + std::to_string(alignment));
            const float white[3] = {1, 1, 1};
            const double at[3] = {10, 20, 0};
            // The hostile text and the same lines joined by the stored break must compose to
            // identical entity records.
            TestModel hostile, stored;
            hostile.main.AddText(wxString::FromUTF8(c.text.data(), c.text.size()), at, alignment, 0, 2, 30, 2, white,
                                 nullptr, "stdtext");
            // The same lines joined by the stored break.
            wxString joined;
            for (size_t i = 0; i < c.lines.size(); ++i) joined += (i ? "\\n" : "") + wxString::FromUTF8(c.lines[i]);
            stored.main.AddText(joined, at, alignment, 0, 2, 30, 2, white, nullptr, "stdtext");

            std::string out, expected;
            wxString failure;
            ASSERT_TRUE(DxfFile::Compose(hostile.main, hostile.store, hostile.doc.OriginOffset, out, failure));
            ASSERT_TRUE(DxfFile::Compose(stored.main, stored.store, stored.doc.OriginOffset, expected, failure));
            ExpectWellFormed(out);
            // Only the entities differ between the files: compare those.
            ASSERT_GT(out.size(), head.size() + tail.size());
            ASSERT_GT(expected.size(), head.size() + tail.size());
            // The templates are the same in both files, so comparing the part between them
            // compares every entity.
            EXPECT_EQ(out.substr(head.size(), out.size() - head.size() - tail.size()),
                      expected.substr(head.size(), expected.size() - head.size() - tail.size()));
            EXPECT_EQ(out.find('\0'), std::string::npos);

            DxfContent content;
            DxfRefusal refusal;
            ASSERT_TRUE(DxfFile::Parse(std::vector<uint8_t>(out.begin(), out.end()), hostile.doc.OriginOffset,
                                       content, refusal));
            // Nothing from the crafted text may come back as a line, face or arc: it stays inside
            // the text values.
            EXPECT_TRUE(content.lines.empty());
            EXPECT_TRUE(content.triangles.empty());
            EXPECT_TRUE(content.arcs.empty());
            // Exactly one text per line, with each line's bytes unchanged.
            ASSERT_EQ(content.texts.size(), c.lines.size());
            for (size_t i = 0; i < c.lines.size(); ++i)
                EXPECT_EQ(content.texts[i].text.utf8_string(), c.lines[i]) << i;
        }
}

// Random texts of letters, codes and characters that look like codes, exported and read back by
// the program: each line comes back as it was, a unit that is no character (a lone surrogate
// half, a value beyond U+10FFFF) as the '?' written for it.
TEST(DxfWriter, RandomTextsReadBackAsTyped) {
    // Pieces are escapes, percent codes and caret or brace sequences. Each must come back as the
    // characters typed, not as what it would encode.
    FontTestScope font;
    InstallTestFont();
    const std::vector<std::wstring> pieces = {
        L"\\", L"U", L"+", L"%", L"^", L"{", L"}", L";", L"/", L"#", L" ", L"J", L"I", L"n", L"0", L"\t",
        L"\\n", L"\\U+0041", L"\\U+00e9", L"\\U+D83D\\U+DE00", L"%%d", L"%%%", L"%%177", L"^J", L"^ ", L"\\P",
        L"\\S1/2;", L"\\C1x", L"\\\\",
    };
    // These include lone surrogate halves and 0x110000, which wchar_t can hold here and which the
    // writer turns into '?'.
    const std::vector<wchar_t> letters = {'a', 'Z', 0xA0, 0xB0, 0xD8, 0xE9, 0xFF, 0x15C, 0x3B1,
                                          0x20AC, 0x10000, 0x1F600, 0x10FFFF, 0xD800, 0xDC00, 0x110000};
    // A fixed seed makes every run test the same 40 files of 50 texts.
    std::mt19937 random(3434);
    const float white[3] = {1, 1, 1};
    const double at[3] = {10, 20, 0};
    for (int file = 0; file < 40; ++file) {
        TestModel m;
        std::vector<std::wstring> expected;  // every line of every text, in order
        for (int t = 0; t < 50; ++t) {
            std::wstring text, kept;
            const int count = 1 + static_cast<int>(random() % 20);
            for (int k = 0; k < count; ++k) {
                if (random() % 2) {
                    const std::wstring& p = pieces[random() % pieces.size()];
                    text += p;
                    kept += p;
                } else {
                    // Two draws in three take a listed letter; the rest take a code from 0x20 to
                    // 0xFF.
                    const wchar_t c = random() % 3 ? letters[random() % letters.size()]
                                                   : static_cast<wchar_t>(0x20 + random() % 0xE0);
                    text += c;
                    // The expected text mirrors the writer's treatment: a surrogate half or a
                    // value past U+10FFFF becomes '?'.
                    kept += (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF ? L'?' : c;
                }
            }
            m.main.AddText(wxString(text), at, 7, 0, 2, 0, 2, white, nullptr, "stdtext");
            // The stored break, a backslash and n, ends a line: the export writes one TEXT a line.
            size_t start = 0;
            // Scans left to right. For "x\\ny" it yields "x" and "y", and a backslash already used
            // in a pair is not looked at again.
            for (size_t i = 0; i + 1 < kept.size(); ++i)
                if (kept[i] == '\\' && kept[i + 1] == 'n') {
                    expected.push_back(kept.substr(start, i - start));
                    // Skips both the backslash and the n.
                    start = ++i + 1;
                }
            expected.push_back(kept.substr(start));
        }
        std::string out;
        wxString failure;
        ASSERT_TRUE(DxfFile::Compose(m.main, m.store, m.doc.OriginOffset, out, failure));
        ASSERT_TRUE(std::all_of(out.begin(), out.end(), [](char b) { return static_cast<unsigned char>(b) < 0x80; }));
        // A reader that takes \U+ for an escape wherever it stands finds four upper-case hex
        // digits after each.
        for (size_t at = out.find("\\U+"); at != std::string::npos; at = out.find("\\U+", at + 1)) {
            ASSERT_LE(at + 7, out.size());
            for (size_t k = at + 3; k < at + 7; ++k)
                ASSERT_TRUE(std::isdigit(static_cast<unsigned char>(out[k])) || (out[k] >= 'A' && out[k] <= 'F'))
                    << out.substr(at, 7);
        }
        DxfContent content;
        DxfRefusal refusal;
        ASSERT_TRUE(DxfFile::Parse(std::vector<uint8_t>(out.begin(), out.end()), m.doc.OriginOffset, content, refusal));
        TestModel back;
        DxfFile::Build(content, back.main);
        // The total must equal the number of lines of all 50 texts.
        ASSERT_EQ(back.main.texts.GetCount(), static_cast<int>(expected.size()));
        for (size_t i = 0; i < expected.size(); ++i)
            ASSERT_EQ(back.main.texts[static_cast<int>(i)].text, wxString(expected[i])) << "file " << file << " line " << i;
    }
}

// Each test gets a fresh temporary directory holding old.dxf with nine known bytes.
class DxfSave : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = wxFileName::CreateTempFileName("dxfsave");
        // The temporary name is created as a file; it is removed so the same name can become the
        // directory.
        wxRemoveFile(dir_);
        ASSERT_TRUE(wxFileName::Mkdir(dir_));
        path_ = dir_ + "/old.dxf";
        wxFile old(path_, wxFile::write);
        ASSERT_TRUE(old.Write("old bytes", 9));
    }
    void TearDown() override {
        // Write access is restored first, in case a test stopped while the file or directory was
        // read-only. Otherwise the removal could fail.
        chmod(dir_.utf8_str(), 0700);
        chmod(path_.utf8_str(), 0600);
        DataDir::Set(MARBOLT_BUILD_DIR);
        wxFileName::Rmdir(dir_, wxPATH_RMDIR_RECURSIVE);
    }
    // The old bytes are intact, and the directory still holds only one file, so a failed write
    // leaves nothing behind. Without wxDIR_DIRS the listing does not look into subdirectories.
    void ExpectOldFile() {
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(ZkvReadFile(path_, bytes));
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "old bytes");
        wxArrayString files;
        EXPECT_EQ(wxDir::GetAllFiles(dir_, &files, "", wxDIR_FILES), 1u);
    }
    // Adds n unit lines standing at x 0..n-1.
    static void AddLines(TestModel& m, int n) {
        LineData l;
        for (int i = 0; i < n; ++i) {
            l.Set(i, 0, 0, i, 1, 0);
            m.main.AddLine(l);
        }
    }

    wxString dir_, path_;
};

// Writing a document puts on disk exactly the bytes Compose gives for its main group and store.
TEST_F(DxfSave, WritesTheComposedFile) {
    TestModel m;
    AddLines(m, 3);
    wxString failure;
    ASSERT_TRUE(DxfFile::Write(path_, m.doc, failure));
    std::string composed;
    ASSERT_TRUE(DxfFile::Compose(m.main, m.store, m.doc.OriginOffset, composed, failure));
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(ZkvReadFile(path_, bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), composed);
}

TEST_F(DxfSave, FailuresLeaveTheOldFile) {
    TestModel m;
    // 500 lines make the file larger than the 4096-byte limit below.
    AddLines(m, 500);
    wxString failure;

    // A file-size limit below the new file's size stands in for a full disk.
    bool written = true;
    {
        // The braces bound the limit object's lifetime to the one write.
        FileSizeLimit limit(4096);
        ASSERT_TRUE(limit.Set());
        written = DxfFile::Write(path_, m.doc, failure);
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(failure, "Create file failed " + path_);
    ExpectOldFile();

    // A target in a directory that does not exist fails at creation and names the full target
    // path.
    EXPECT_FALSE(DxfFile::Write(dir_ + "/missing/new.dxf", m.doc, failure));
    EXPECT_EQ(failure, "Create file failed " + dir_ + "/missing/new.dxf");
    ExpectOldFile();

    if (geteuid() != 0) {  // the super-user writes any file and into any directory
        // A read-only target fails with "Open file failed" rather than "Create file failed", so
        // the two messages tell these cases apart.
        ASSERT_EQ(chmod(path_.utf8_str(), 0400), 0);
        EXPECT_FALSE(DxfFile::Write(path_, m.doc, failure));
        EXPECT_EQ(failure, "Open file failed " + path_);
        ExpectOldFile();
        ASSERT_EQ(chmod(path_.utf8_str(), 0600), 0);

        // The directory is made read-only while old.dxf itself stays writable. The write still
        // fails at creation, so writing needs a new entry in the directory.
        ASSERT_EQ(chmod(dir_.utf8_str(), 0500), 0);
        EXPECT_FALSE(DxfFile::Write(path_, m.doc, failure));
        EXPECT_EQ(failure, "Create file failed " + path_);
        ASSERT_EQ(chmod(dir_.utf8_str(), 0700), 0);
        ExpectOldFile();
    }

    // Templates from a directory that lacks one of them.
    const wxString data = dir_ + "/data";
    ASSERT_TRUE(wxFileName::Mkdir(data));
    DataDir::Set(data);
    // With no templates present, the head template is the first one reported missing. Once it is
    // copied, the tail template is reported.
    EXPECT_FALSE(DxfFile::Write(path_, m.doc, failure));
    EXPECT_EQ(failure, "testmin.txt not found");
    ASSERT_TRUE(wxCopyFile(wxString(MARBOLT_BUILD_DIR) + "/testmin.txt", data + "/testmin.txt"));
    EXPECT_FALSE(DxfFile::Write(path_, m.doc, failure));
    EXPECT_EQ(failure, "testfin.txt not found");
    // The data directory is reset before its copy is removed, so later writes read the build
    // templates again.
    DataDir::Set(MARBOLT_BUILD_DIR);
    wxFileName::Rmdir(data, wxPATH_RMDIR_RECURSIVE);
    ExpectOldFile();
}

}  // namespace
