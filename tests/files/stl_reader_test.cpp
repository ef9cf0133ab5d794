// Reading STL: binary and ASCII files told apart, damaged files refused whole and where, the
// normals a facet gets, and what a read adds to the current group.
#include <cmath>
#include <cstring>
#include <string>

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include "files/stl_file.h"
#include "model/triangle_data.h"
#include "model/zkv_chunks.h"
#include "time_limit.h"
#include "zkv_test_model.h"

namespace {

// One binary STL facet record as this test builds it: the normal, then three corners, each as
// three floats in the order they are written.
struct Facet {
    float n[3];
    float p[3][3];
};

// Appends the float's four bytes least significant first, by shifting its integer copy, so the
// bytes come out little-endian whatever the host's byte order.
void PutF32(std::vector<uint8_t>& b, float v) {
    uint32_t u;
    std::memcpy(&u, &v, 4);
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(u >> (8 * i)));
}

// A binary file: the header text padded with blanks, the count, the facets, then extra zeros.
std::vector<uint8_t> Binary(const std::string& header, const std::vector<Facet>& facets, uint32_t count,
                            size_t extra = 0) {
    // The header is cut or blank-padded to exactly 80 bytes. The count follows at bytes 80 to 83,
    // so facets start at byte 84. Each facet takes 50 bytes: 12 floats and two zero attribute
    // bytes. The count is passed apart from the facets so a file can claim more than it holds: two
    // facets with count 3 give 84 + 100 = 184 bytes.
    std::vector<uint8_t> b(header.begin(), header.end());
    b.resize(80, ' ');
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(count >> (8 * i)));
    for (const Facet& f : facets) {
        for (float v : f.n) PutF32(b, v);
        for (const auto& c : f.p)
            for (float v : c) PutF32(b, v);
        b.push_back(0);
        b.push_back(0);
    }
    b.resize(b.size() + extra, 0);
    return b;
}

// The string's bytes with no terminator, as a text file would hold them.
std::vector<uint8_t> Text(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

// A fixture that fails to read records a test failure but still returns an empty buffer, so the
// remaining cases go on running.
std::vector<uint8_t> Fixture(const char* name) {
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(ZkvReadFile(wxString(MARBOLT_FIXTURE_DIR "/") + name, bytes)) << name;
    return bytes;
}

// The two halves of the 2 by 2 square in the z = 0 plane. They share the diagonal from (0,0,0) to
// (2,2,0).
const Facet kSquareA{{0, 0, 1}, {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}}};
const Facet kSquareB{{0, 0, 1}, {{0, 0, 0}, {2, 2, 0}, {0, 2, 0}}};

std::string AsciiFacet(const std::string& normal, const std::string& v1, const std::string& v2,
                       const std::string& v3) {
    return " facet normal " + normal + "\n  outer loop\n   vertex " + v1 + "\n   vertex " + v2 + "\n   vertex " +
           v3 + "\n  endloop\n endfacet\n";
}

TEST(StlParse, FilesReadOrRefused) {
    const float nan = std::nanf("");
    const Facet nanCorner{{0, 0, 1}, {{0, 0, 0}, {nan, 0, 0}, {2, 2, 0}}};
    const std::string good = AsciiFacet("0 0 1", "0 0 0", "1 0 0", "0 1 0");
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        int triangles;           // -1: refused
        const char* reasonStart;  // of a refusal
    };
    const Case cases[] = {
        {"binary whose header says solid", Fixture("solid_header_binary.stl"), 2, ""},
        {"ascii with CR LF, tabs and two solids", Fixture("crlf_tabs_ascii.stl"), 2, ""},
        {"binary, trailing bytes passed over", Binary("model", {kSquareA}, 1, 50), 1, ""},
        {"binary without facets", Binary("model", {}, 0), 0, ""},
        {"count 3 in 184 bytes", Binary("model", {kSquareA, kSquareB}, 3), -1, "byte 80:"},
        {"count 0xFFFFFFFF in 84 bytes", Binary("model", {}, 0xFFFFFFFFu), -1, "byte 80:"},
        {"shorter than the header", Text("model"), -1, "byte 80:"},
        {"binary corner not a number", Binary("model", {kSquareA, nanCorner}, 2), -1, "byte 146:"},
        {"ascii cut inside a facet", Text("solid x\n facet normal 0 0 1\n  outer loop\n   vertex 0 0 0\n"), -1,
         "line 4:"},
        {"ascii vertex of two numbers", Text("solid x\n" + AsciiFacet("0 0 1", "0 0 0", "1 2", "0 1 0")), -1,
         "line 5:"},
        {"ascii vertex not a number", Text("solid x\n" + AsciiFacet("0 0 1", "nan 0 0", "1 0 0", "0 1 0")), -1,
         "line 4:"},
        {"ascii vertex beyond single precision",
         Text("solid x\n" + good + AsciiFacet("0 0 1", "0 0 0", "1e39 0 0", "0 1 0")), -1, "line 12:"},
        {"ascii vertex with a word after its number", Text("solid x\n" + AsciiFacet("0 0 1", "0 0 0", "1 0 0", "0 1x 0")),
         -1, "line 6:"},
        {"ascii fourth vertex", Text("solid x\n facet normal 0 0 1\n vertex 0 0 0\n vertex 1 0 0\n vertex 0 1 0\n"
                                     " vertex 1 1 0\n endfacet\n"),
         -1, "line 6:"},
        {"ascii vertex outside a facet", Text("solid x\n vertex 0 0 0\n"), -1, "line 2:"},
        {"ascii normal of two numbers", Text("solid x\n" + AsciiFacet("0 1", "0 0 0", "1 0 0", "0 1 0")), -1,
         "line 2:"},
        {"ascii solid named normals, no facet", Text("solid normals\nendsolid normals\n"), 0, ""},
        {"ascii facet without end lines", Text("SOLID\nfacet normal 0 0 1\nvertex 0 0 0\nvertex 1 0 0\nvertex 0 1 0\n"
                                               "facet normal 0 0 1\nvertex 0 0 0\nvertex 1 0 0\nvertex 0 1 0\n"),
         2, ""},
    };
    // A refused file must leave no facets behind, so a damaged file is refused whole rather than
    // read in part.
    for (const Case& c : cases) {
        StlContent content;
        wxString refusal;
        const bool read = StlFile::Parse(c.bytes, content, refusal);
        if (c.triangles < 0) {
            EXPECT_FALSE(read) << c.what;
            EXPECT_TRUE(refusal.StartsWith(c.reasonStart)) << c.what << ": " << refusal;
            EXPECT_TRUE(content.facets.empty()) << c.what;
        } else {
            EXPECT_TRUE(read) << c.what << ": " << refusal;
            EXPECT_EQ(content.facets.size(), static_cast<size_t>(c.triangles)) << c.what;
        }
    }
}

// The tolerance of 1e-6 allows for the rounding in a normalised cross product.
void ExpectNormal(const StlFacet& f, float x, float y, float z, const char* what) {
    EXPECT_NEAR(f.normal[0], x, 1e-6) << what;
    EXPECT_NEAR(f.normal[1], y, 1e-6) << what;
    EXPECT_NEAR(f.normal[2], z, 1e-6) << what;
}

// All three binary facets lie in the x = 0 plane. Their edges (0,3,0) and (0,0,3) cross to
// (9,0,0), which normalises to (1,0,0). A NaN normal is replaced by that computed one, a zero
// normal stays zero, and a given normal is kept even though it does not match the corners.
TEST(StlParse, NormalsGivenComputedOrKeptZero) {
    const float nan = std::nanf("");
    const Facet nanNormal{{nan, 0, 1}, {{0, 0, 0}, {0, 3, 0}, {0, 0, 3}}};
    const Facet zeroNormal{{0, 0, 0}, {{0, 0, 0}, {0, 3, 0}, {0, 0, 3}}};
    const Facet given{{0.6f, 0.8f, 0}, {{0, 0, 0}, {0, 3, 0}, {0, 0, 3}}};
    // The same content is parsed into three times. The checks on facets[0] and facets[1] assume
    // each parse replaces what the previous one left.
    StlContent content;
    wxString refusal;
    ASSERT_TRUE(StlFile::Parse(Binary("model", {nanNormal, zeroNormal, given}, 3), content, refusal));
    ExpectNormal(content.facets[0], 1, 0, 0, "binary normal not a number");
    ExpectNormal(content.facets[1], 0, 0, 0, "binary zero normal");
    ExpectNormal(content.facets[2], 0.6f, 0.8f, 0, "binary normal as given");

    ASSERT_TRUE(StlFile::Parse(Fixture("crlf_tabs_ascii.stl"), content, refusal));
    ExpectNormal(content.facets[0], 0, 0, 1, "ascii normal as given");
    ExpectNormal(content.facets[1], 1, 0, 0, "ascii zero normal");
    const std::string text = "solid\n" + AsciiFacet("nan 0 0", "0 0 0", "0 3 0", "0 0 3") +
                             AsciiFacet("0 0 0", "1 1 1", "2 2 2", "3 3 3");
    ASSERT_TRUE(StlFile::Parse(Text(text), content, refusal));
    ExpectNormal(content.facets[0], 1, 0, 0, "ascii normal not a number");
    // The collinear corners (1,1,1), (2,2,2) and (3,3,3) have no area, so no normal can be
    // computed and it stays zero.
    ExpectNormal(content.facets[1], 0, 0, 0, "ascii facet without area");
}

// The progress callback returns false to cancel. Parse then fails but leaves the reason empty,
// which tells a cancel apart from a refusal. This two-facet file reaches the callback once.
TEST(StlParse, ProgressCanCancel) {
    StlContent content;
    wxString refusal = "unset";
    int calls = 0;
    const bool read = StlFile::Parse(Binary("model", {kSquareA, kSquareB}, 2), content, refusal, [&](int percent) {
        ++calls;
        EXPECT_GE(percent, 0);
        return false;
    });
    EXPECT_FALSE(read);
    EXPECT_TRUE(refusal.empty());
    EXPECT_EQ(calls, 1);
}

// Every prefix of the fixtures, and byte noise, ends in a parse or a refusal, quickly.
TEST(StlParse, CutAndNoisyFilesEndQuickly) {
    WithinTimeLimit([] {
        for (const char* name : {"solid_header_binary.stl", "crlf_tabs_ascii.stl"}) {
            const std::vector<uint8_t> whole = Fixture(name);
            // The prefix length runs up to the full size inclusive, so the whole file is parsed
            // too. Every refusal of a cut file must carry a reason.
            for (size_t n = 0; n <= whole.size(); ++n) {
                const std::vector<uint8_t> cut(whole.begin(), whole.begin() + static_cast<long>(n));
                StlContent content;
                wxString refusal;
                if (!StlFile::Parse(cut, content, refusal)) {
                    EXPECT_FALSE(refusal.empty()) << name << " " << n;
                }
            }
        }
        // A fixed seed for the well-known 1664525 / 1013904223 linear congruential generator makes
        // the noise the same on every run. The buffers grow from 84 to 1477 bytes in steps of 7,
        // and each byte is taken from the generator's top eight bits.
        uint32_t seed = 12345;
        for (int round = 0; round < 200; ++round) {
            std::vector<uint8_t> noise(84 + static_cast<size_t>(round) * 7);
            for (uint8_t& b : noise) {
                seed = seed * 1664525u + 1013904223u;
                b = static_cast<uint8_t>(seed >> 24);
            }
            StlContent content;
            wxString refusal;
            // Noise that happens to parse must still yield only finite normals.
            if (!StlFile::Parse(noise, content, refusal)) continue;
            for (const StlFacet& f : content.facets)
                for (float v : f.normal) EXPECT_TRUE(std::isfinite(v));
        }
    });
}

class StlLoad : public ScratchDirTest {
protected:
    StlLoad() : ScratchDirTest("stlload") {}

    // Writes the bytes under the scratch directory and returns the path. A failed open or short
    // write fails the test.
    wxString Put(const wxString& name, const std::vector<uint8_t>& bytes) const {
        const wxString path = Path(name);
        wxFFile f(path, "wb");
        EXPECT_TRUE(f.IsOpened() && f.Write(bytes.data(), bytes.size()) == bytes.size());
        return path;
    }
};

// The document's origin offset (1,2,3) is subtracted from every corner, so (1,2,3) loads as
// (0,0,0) and (3,4,3) as (2,2,0). On success Load returns 1 and calls the hook once, with true,
// before building.
TEST_F(StlLoad, AddsWhitePooledTrianglesLessTheOffset) {
    TestModel m;
    m.doc.OriginOffset[0] = 1;
    m.doc.OriginOffset[1] = 2;
    m.doc.OriginOffset[2] = 3;
    const Facet at123{{0, 0, 1}, {{1, 2, 3}, {3, 2, 3}, {3, 4, 3}}};
    const Facet neighbour{{0, 0, 1}, {{1, 2, 3}, {3, 4, 3}, {1, 4, 3}}};
    StlFile file;
    int hooked = 0;
    ASSERT_EQ(file.Load(Put("a.stl", Binary("model", {at123, neighbour}, 2)), &m.doc, nullptr,
                        [&](bool addsAnything) {
                            EXPECT_TRUE(addsAnything);
                            ++hooked;
                        }),
              1);
    EXPECT_EQ(hooked, 1);
    ASSERT_EQ(m.main.triangles.GetCount(), 2);
    // The two facets use the four corners (1,2,3), (3,2,3), (3,4,3) and (1,4,3). The diagonal's
    // ends are pooled rather than stored twice, and one white colour and three texture coordinates
    // serve both triangles.
    EXPECT_EQ(m.main.iv.GetCount(), 4);  // the shared corners are one record each
    EXPECT_EQ(m.main.colours.GetCount(), 1);
    EXPECT_EQ(m.main.texCoords.GetCount(), 3);
    const Triangle& t = m.main.triangles[0];
    EXPECT_EQ(t.v[0]->x, 0);
    EXPECT_EQ(t.v[0]->y, 0);
    EXPECT_EQ(t.v[0]->z, 0);
    EXPECT_EQ(t.v[2]->x, 2);
    EXPECT_EQ(t.v[2]->y, 2);
    const float uv[3][2] = {{0, 1}, {1, 1}, {1, 0}};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(t.c[k]->r, 1.0f);
        EXPECT_EQ(t.c[k]->g, 1.0f);
        EXPECT_EQ(t.c[k]->b, 1.0f);
        EXPECT_EQ(t.t[k]->u, uv[k][0]);
        EXPECT_EQ(t.t[k]->v, uv[k][1]);
        EXPECT_EQ(t.n[k]->z, 1.0f);
    }
    EXPECT_EQ(t.texture, 0);
}

// The group starts with one triangle, so "changes nothing" is checked against pools that already
// hold records.
TEST_F(StlLoad, RefusedOrMissingFileChangesNothing) {
    TestModel m;
    TriangleData d;
    d.SetVertex2(1, 0, 0);
    d.SetVertex3(0, 1, 0);
    m.main.AddTriangle(d);
    const auto counts = [&] {
        return std::vector<int>{m.main.triangles.GetCount(), m.main.iv.GetCount(), m.main.colours.GetCount(),
                                m.main.normals.GetCount(), m.main.texCoords.GetCount()};
    };
    const std::vector<int> before = counts();
    bool hooked = false;
    const BeforeBuild hook = [&](bool) { hooked = true; };
    const std::string cut = "solid x\n" + AsciiFacet("0 0 1", "5 5 5", "6 5 5", "5 6 5") +
                            " facet normal 0 0 1\n  outer loop\n   vertex 0 0 0\n";
    StlFile file;
    // A refused file gives -3 and a missing one -1. Neither calls the hook, and LastRefusal holds
    // the reason from the latest load.
    EXPECT_EQ(file.Load(Put("cut.stl", Text(cut)), &m.doc, nullptr, hook), -3);
    EXPECT_TRUE(file.LastRefusal().StartsWith("line 11:")) << file.LastRefusal();
    EXPECT_EQ(file.Load(Put("big.stl", Binary("model", {kSquareA}, 0xFFFFFFFFu)), &m.doc, nullptr, hook), -3);
    EXPECT_TRUE(file.LastRefusal().StartsWith("byte 80:")) << file.LastRefusal();
    EXPECT_EQ(file.Load(Path("missing.stl"), &m.doc, nullptr, hook), -1);
    EXPECT_FALSE(hooked);
    EXPECT_EQ(counts(), before);
}

}  // namespace
