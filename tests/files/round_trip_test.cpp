// Whatever the program writes, it reads: random models, placed and sized up to the range of
// numbers, saved in every format the program writes and read back through the same parse, build
// and range check as Open, are never refused.
#include <cmath>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "files/dxf_file.h"
#include "files/obj_file.h"
#include "files/stl_file.h"
#include "model/arc.h"
#include "model/cad_text.h"
#include "model/placement_range.h"
#include "model/text_length.h"
#include "model/line_data.h"
#include "model/triangle_data.h"
#include "zkv_test_model.h"

namespace {

const float kColour[3] = {0.25f, 0.5f, 1.0f};

class RandomModel {
public:
    explicit RandomModel(uint64_t seed) : rng_(seed) {}

    // A coordinate: small, past the float range, or near the largest double, of either sign.
    double Coordinate() {
        static const double scales[] = {0, 1, 1e3, 1e39, 1e150, 1e306, 1e307, 5e307, 1e308, 1.7e308};
        return scales[Pick(std::size(scales))] * Uniform(-1, 1);
    }
    void Point(double p[3]) {
        for (int k = 0; k < 3; ++k) p[k] = Pick(3) == 0 ? 0 : Coordinate();
    }

    // Letters, blanks, stored breaks, Latin-1 letters and a backslash.
    wxString Text() {
        static const wchar_t* const bits[] = {L"A", L"b", L" ", L"\\n", L"\u00e9", L"\u00d8", L"\\", L"%", L"7"};
        wxString s;
        const size_t n = 1 + Pick(8);
        for (size_t i = 0; i < n; ++i) s += bits[Pick(std::size(bits))];
        return s;
    }

    void FillGroup(Group& g) {
        for (size_t i = Pick(3); i-- > 0;) {
            double a[3], b[3];
            Point(a);
            Point(b);
            LineData l;
            l.Set(a[0], a[1], a[2], b[0], b[1], b[2]);
            l.SetColour1(kColour);
            l.SetColour2(kColour);
            g.AddLine(l);
        }
        for (size_t i = Pick(3); i-- > 0;) {
            double p[3][3];
            for (auto& c : p) Point(c);
            TriangleData t;
            t.SetVertex1(p[0]);
            t.SetVertex2(p[1]);
            t.SetVertex3(p[2]);
            t.SetColour1(kColour);
            t.SetColour2(kColour);
            t.SetColour3(kColour);
            t.SetNormal1(0, 0, 1);
            t.SetNormal2(0, 0, 1);
            t.SetNormal3(0, 0, 1);
            g.AddTriangle(t);
        }
        for (size_t i = Pick(3); i-- > 0;) {
            double at[3];
            Point(at);
            static const double angles[] = {0, 90, 33.3, -720, 1e10, 1e308};
            const double height = std::fabs(Coordinate()) / 1e3 + 0.5;
            g.AddText(Text(), at, 1 + static_cast<int>(Pick(9)), static_cast<int>(Pick(2)), 2,
                      angles[Pick(std::size(angles))], height, kColour, nullptr, "stdtext");
        }
        for (size_t i = Pick(2); i-- > 0;) {
            double c[3], s[3], e[3];
            Point(c);
            const double r = std::fabs(Coordinate()) / 4 + 1;
            const double a = Uniform(0, 6.28), b = Uniform(0, 6.28);
            s[0] = c[0] + r * std::cos(a), s[1] = c[1] + r * std::sin(a), s[2] = c[2];
            e[0] = c[0] + r * std::cos(b), e[1] = c[1] + r * std::sin(b), e[2] = c[2];
            g.AddArc(c, s, e, 2, kColour, nullptr);
        }
    }

    // A main drawing and up to four groups, placed, turned and linked at random.
    void Fill(TestModel& m) {
        FillGroup(m.main);
        Group* previous = nullptr;
        for (size_t i = Pick(5); i-- > 0;) {
            Group* g = m.store.NewGroup();
            FillGroup(*g);
            for (double& x : g->position) x = Pick(2) == 0 ? 0 : Coordinate();
            for (double& r : g->rotation) r = Pick(2) == 0 ? 0 : Uniform(-3.2, 3.2);
            g->ApplyPosition();
            g->AnglesToMatrix();
            g->dirty = 1;  // as a placement edit leaves it
            if (previous != nullptr && Pick(2) == 0) m.store.Link(previous, g);
            previous = g;
        }
        m.store.UpdateWorldMatrices();
    }

private:
    size_t Pick(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng_); }
    double Uniform(double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng_); }

    std::mt19937_64 rng_;
};

// Line n (from 1) of a file's text, for a refusal that names it.
std::string LineOf(const std::string& text, uint64_t n) {
    size_t start = 0;
    for (uint64_t i = 1; i < n && start != std::string::npos; ++i) {
        start = text.find('\n', start);
        if (start != std::string::npos) ++start;
    }
    if (start == std::string::npos) return std::string();
    return text.substr(start, text.find('\n', start) - start);
}

bool StaysFinite(TestModel& m) { return ModelStaysFinite(&m.main, m.store, nullptr, nullptr, m.doc.OriginOffset); }

// Each writer's file, read as the program reads it.
void ExpectReadsBack(TestModel& m) {
    const double zero[3] = {0, 0, 0};
    {
        TestModel back;
        ASSERT_EQ(back.Read(m.Write()), ZkvFile::kRead) << "ZKV 5.0";
        EXPECT_TRUE(StaysFinite(back)) << "ZKV 5.0";
    }
    {
        const std::string text = ZkvFile::WriteText40(m.doc, 0, 1);
        ZkvOlderContent content;
        ZkvParseError error;
        ASSERT_EQ(ZkvFile::ParseText40(std::vector<uint8_t>(text.begin(), text.end()), zero, content, error),
                  ZkvFile::kRead)
            << "ZKV 4.0, " << error.at << ": " << error.reason << "\n" << LineOf(text, error.at);
        TestModel back;
        ZkvFile::BuildOlder(content, "/models/", back.store, back.doc.TextureFiles);
        EXPECT_TRUE(StaysFinite(back)) << "ZKV 4.0";
    }
    {
        std::string out;
        wxString failure;
        ASSERT_TRUE(DxfFile::Compose(m.main, m.store, m.doc.OriginOffset, out, failure)) << failure;
        DxfContent content;
        DxfRefusal refusal;
        ASSERT_TRUE(DxfFile::Parse(std::vector<uint8_t>(out.begin(), out.end()), zero, content, refusal))
            << "DXF, line " << refusal.line << ": " << refusal.reason;
        TestModel back;
        DxfFile::Build(content, back.main);
        EXPECT_TRUE(StaysFinite(back)) << "DXF";
    }
    {
        std::string out;
        ObjFile::Compose(m.main, m.store, m.doc.OriginOffset, out);
        ObjContent content;
        wxString refusal;
        ASSERT_TRUE(ObjFile::Parse(std::vector<uint8_t>(out.begin(), out.end()), "/models/",
                                   [](const wxString&, std::vector<uint8_t>&) { return false; }, content, refusal))
            << "OBJ, " << refusal;
        TestModel back;
        ObjFile::Build(content, back.store, back.doc.TextureFiles, zero);
        EXPECT_TRUE(StaysFinite(back)) << "OBJ";
    }
    {
        // A model past the float range writes no STL file at all.
        std::vector<uint8_t> out;
        if (!StlFile::Compose(m.main, m.store, m.doc.OriginOffset, out)) return;
        StlContent content;
        wxString refusal;
        ASSERT_TRUE(StlFile::Parse(out, content, refusal)) << "STL, " << refusal;
        TestModel back;
        StlFile::Build(content, back.main, zero);
        EXPECT_TRUE(StaysFinite(back)) << "STL";
    }
}

}  // namespace

TEST(RoundTrip, EveryWrittenFormatReadsBack) {
    int models = 0;
    for (uint64_t seed = 1; models < 300 && seed < 3000; ++seed) {
        TestModel m;
        RandomModel(seed).Fill(m);
        // Every writer adds the origin offset, which may carry points near the range past it.
        const double offsets[] = {0, 1e307, -8e307, 1.5e308};
        m.doc.OriginOffset[seed % 3] = offsets[seed % 4];
        // Only a model inside the range is one the program holds.
        if (!StaysFinite(m)) continue;
        ++models;
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        ExpectReadsBack(m);
        if (HasFatalFailure() || HasNonfatalFailure()) break;
    }
    EXPECT_EQ(models, 300);
}

// A TEXT turned by 1e308 degrees, a finite angle whose radians are not: it reads with a finite
// box, and every file written of it reads back.
TEST(RoundTrip, TextTurnedByAHugeAngle) {
    const std::string file = "0\nSECTION\n2\nENTITIES\n0\nTEXT\n10\n1\n20\n2\n40\n3\n50\n1e308\n1\nAB\n0\nENDSEC\n0\nEOF\n";
    const double zero[3] = {0, 0, 0};
    DxfContent content;
    DxfRefusal refusal;
    ASSERT_TRUE(DxfFile::Parse(std::vector<uint8_t>(file.begin(), file.end()), zero, content, refusal));
    TestModel m;
    DxfFile::Build(content, m.main);
    ASSERT_EQ(m.main.texts.GetCount(), 1);
    for (const TextCorner& corner : m.main.texts[0].Corners())
        EXPECT_TRUE(std::isfinite(corner.x) && std::isfinite(corner.y) && std::isfinite(corner.z));
    ExpectReadsBack(m);
}

// Texts as long as the model holds them, a stored break counted once, are written and read back
// by every format; one character more is kept out of the model by the range check.
TEST(RoundTrip, TextsAsLongAsTheModelHoldsReadBack) {
    const wxString line(L'\u00e9', 120);
    wxString broken;
    while (TextUnitCount(broken) + line.length() + 1 <= 60000) broken += line + "\\n";
    broken += wxString('%', kMaxTextUnits - TextUnitCount(broken));
    const wxString texts[] = {wxString('A', kMaxTextUnits), broken};
    for (const wxString& text : texts) {
        ASSERT_EQ(TextUnitCount(text), kMaxTextUnits);
        TestModel m;
        const double at[3] = {0, 0, 0};
        m.main.AddText(text, at, 1, 0, 2, 0, 1, kColour, nullptr, "stdtext");
        ASSERT_TRUE(StaysFinite(m));
        ExpectReadsBack(m);
        m.main.texts[0].text += "x";
        EXPECT_FALSE(StaysFinite(m));
    }
}
