// Texts whose size runs past the model's range, in every format that carries texts: the file reads
// and the model's range check, which ends every read, names the text; a large text within range
// is read, passes the check and is laid out with the shipped font.
#include <gtest/gtest.h>

#include <wx/ffile.h>
#include <wx/filename.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

#include "files/dxf_file.h"
#include "model/font_file.h"
#include "model/placement_range.h"
#include "model/zkv_chunks.h"
#include "zkv_test_model.h"
#include "text_strokes.h"

namespace {

const float kWhite[3] = {1, 1, 1};

std::string Number(double v) {
    char s[32];
    std::snprintf(s, sizeof s, "%.17g", v);
    return s;
}

void WriteBytes(const wxString& path, const std::string& bytes) {
    wxFFile out(path, "wb");
    out.Write(bytes.data(), bytes.size());
}

std::string DxfText(double height) {
    return "0\nSECTION\n2\nENTITIES\n0\nTEXT\n8\n0\n10\n1\n20\n2\n30\n0\n40\n" + Number(height) +
           "\n1\nRoom 12\n0\nENDSEC\n0\nEOF\n";
}

std::string DxfMText(double height) {
    return "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\n0\n11\n1\n0\nMTEXT\n8\n0\n10\n1\n20\n2\n30\n0\n40\n" +
           Number(height) + "\n41\n0\n71\n1\n1\nedges 1 & 3 all visible\n0\nENDSEC\n0\nEOF\n";
}

std::string Binary50(double height) {
    TestModel source;
    const double at[3] = {1, 2, 0};
    source.main.AddText("Room 12", at, 1, 0, 2, 0, height, kWhite, nullptr, "stdtext");
    const std::vector<uint8_t> bytes = source.Write();
    return std::string(bytes.begin(), bytes.end());
}

// The text row goes to group 8, which no row declares: a group of its own.
std::string Text40(double height) {
    return "ver3data=4.0\nn\nn\nn\n[TEXT]\nRoom 12,1,2,0,1,0,2,0," + Number(height) + ",1,1,1,8,stdtext\n[END]\n";
}

// One [TEXT] section as the tagged writer lays it out; the angle and height start at byte 71.
std::string Tagged40b(double height) {
    std::string b = "ver3data=4.0b\n\xff\xff\xff\xff\xff";
    auto u32 = [&b](uint32_t v) {
        for (int i = 0; i < 4; ++i) b += static_cast<char>(v >> (8 * i));
    };
    auto str = [&b](const std::string& s) {
        b += static_cast<char>(s.size());
        b += '\0';
        b += s;
    };
    auto f64 = [&b](double v) {
        char bytes[8];
        std::memcpy(bytes, &v, 8);
        b.append(bytes, 8);
    };
    const size_t section = b.size();
    u32(0);
    str("[TEXT]");
    u32(1);
    str("Room 12");
    for (double v : {1.0, 2.0, 0.0}) f64(v);
    b += std::string("\x01\x00\x02", 3);  // alignment, flip, plane
    for (double v : {0.0, height, 1.0, 1.0, 1.0}) f64(v);
    u32(8);
    str("stdtext");
    const uint32_t length = static_cast<uint32_t>(b.size() - section);
    for (int i = 0; i < 4; ++i) b[section + static_cast<size_t>(i)] = static_cast<char>(length >> (8 * i));
    return b;
}

class TextSizeTest : public ::testing::Test {
protected:
    void SetUp() override {
        InstallFontFileLoader();
        Dir = wxFileName::GetTempDir() + "/marbolt-text-size/";
        wxFileName::Mkdir(Dir, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    }
    void TearDown() override { wxFileName::Rmdir(Dir, wxPATH_RMDIR_RECURSIVE); }

    wxString Dir;
};

// Each reader reads a file into the model as Insert does, answering why it refused it.
using Reader = std::function<wxString(const wxString& path, TestModel& m)>;

wxString ReadDxf(const wxString& path, TestModel& m) {
    std::vector<uint8_t> bytes;
    if (!ZkvReadFile(path, bytes)) return "cannot open";
    DxfContent content;
    DxfRefusal refusal;
    if (!DxfFile::Parse(bytes, m.doc.OriginOffset, content, refusal)) return DxfFile::RefusalText("t.dxf", refusal);
    DxfFile::Build(content, *m.doc.CurrentGroup);
    return "";
}

wxString InsertBinary(const wxString& path, TestModel& m) {
    ZkvFile file;
    file.InsertBinary(path, m.doc, nullptr);
    return file.LastRefusal();
}

wxString InsertOlder(const wxString& path, TestModel& m) {
    ZkvFile file;
    file.InsertOlder(path, m.doc, nullptr);
    return file.LastRefusal();
}

std::vector<const CadText*> AllTexts(const TestModel& m) {
    std::vector<const CadText*> texts;
    for (const CadText& t : m.main.texts) texts.push_back(&t);
    for (const Group& g : m.store.groups)
        for (const CadText& t : g.texts) texts.push_back(&t);
    return texts;
}

bool Finite(const TextCorner& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

TEST_F(TextSizeTest, OverflowingHeightIsRefusedByTheRangeCheckAndAFineOneIsRead) {
    struct Case {
        const char* name;
        std::function<std::string(double)> file;
        Reader read;
    };
    const Case cases[] = {
        {"DXF TEXT", DxfText, ReadDxf},           {"DXF MTEXT", DxfMText, ReadDxf},
        {"binary 5.0", Binary50, InsertBinary},   {"text 4.0", Text40, InsertOlder},
        {"tagged 4.0b", Tagged40b, InsertOlder},
    };
    auto fault = [](TestModel& m) {
        return ModelRangeFault(m.doc.CurrentGroup, m.store, nullptr, nullptr, m.doc.OriginOffset);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const wxString path = Dir + "file";
        {
            TestModel m;
            WriteBytes(path, c.file(1e308));
            EXPECT_EQ(c.read(path, m), "");
            EXPECT_EQ(fault(m), RangeFault::kText);
        }

        // A large height within range reads, passes and lays out to finite numbers.
        TestModel m;
        WriteBytes(path, c.file(1e297));
        EXPECT_EQ(c.read(path, m), "");
        EXPECT_EQ(fault(m), RangeFault::kNone);
        const std::vector<const CadText*> texts = AllTexts(m);
        EXPECT_EQ(texts.size(), 1u);
        if (texts.size() != 1u) continue;
        const CadText& t = *texts[0];
        EXPECT_EQ(t.height, 1e297);
        const auto ends = StrokeEndsOf(t);
        EXPECT_FALSE(ends.empty());
        EXPECT_TRUE(std::isfinite(t.width) && std::isfinite(t.totalHeight));
        for (const TextCorner& corner : t.Corners()) EXPECT_TRUE(Finite(corner));
        for (const auto& p : ends) ASSERT_TRUE(std::isfinite(p[0]) && std::isfinite(p[1]) && std::isfinite(p[2]));
    }
}
