// What each format that stores text does with a character beyond Latin-1 (U+20AC) and beyond
// U+FFFF (U+1F600), saved and read back as Open reads it: the README's word on each, shown.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "files/dxf_file.h"
#include "model/font_file.h"
#include "zkv_test_model.h"

namespace {

const wxString kWide = wxString::FromUTF8("\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80");  // é € 😀
const wxString kWideLatin1 = wxString::FromUTF8("\xc3\xa9??");                      // é ? ?

// What a model read back holds of the strings below.
struct Strings {
    wxString text, groupName, blockName, texture;
};

void Fill(TestModel& m) {
    const double p[3] = {0, 0, 0};
    const float white[3] = {1, 1, 1};
    const uint8_t block[4] = {1, 0, 0, 0};
    m.main.AddText("t" + kWide, p, 1, 0, 2, 0, 1, white, block, "stdtext");
    m.main.SetBlockName(1, "b" + kWide);
    Group* g = m.store.NewGroup();
    g->SetName("g" + kWide);
    AddUnitTriangle(*g, 1);
    m.doc.TextureFiles.Add("/models/x" + kWide + ".png");
}

Strings Take(const Group& main, const GroupStore& store, const wxArrayString& textures) {
    Strings s;
    std::vector<const Group*> groups = {&main};
    for (int i = 0; i < store.GetCount(); ++i) groups.push_back(store.Item(i));
    for (const Group* g : groups) {
        if (!g->texts.IsEmpty()) s.text = g->texts[0].text;
        if (g->GetName().StartsWith("g")) s.groupName = g->GetName();
        if (!g->BlockName(1).empty()) s.blockName = g->BlockName(1);
    }
    if (!textures.IsEmpty()) s.texture = textures[0];
    return s;
}

std::vector<uint8_t> Bytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

TEST(TextCharacters, EachFormatKeepsOrLosesWhatItSays) {
    InstallFontFileLoader();
    TestModel m;
    Fill(m);
    const double zero[3] = {0, 0, 0};

    // ZKV 5.0 stores every string in Latin-1: each character past U+00FF, one past U+FFFF too,
    // becomes one "?".
    {
        TestModel back;
        ASSERT_EQ(back.Read(m.Write()), ZkvFile::kRead);
        const Strings s = Take(back.main, back.store, back.doc.TextureFiles);
        EXPECT_EQ(s.text, "t" + kWideLatin1);
        EXPECT_EQ(s.groupName, "g" + kWideLatin1);
        EXPECT_EQ(s.blockName, "b" + kWideLatin1);
        EXPECT_EQ(s.texture, "/models/x" + kWideLatin1 + ".png");
    }
    // ZKV 4.0 text is UTF-8 and keeps every character; it holds no block names.
    {
        const std::string file = ZkvFile::WriteText40(m.doc, 0, 1);
        ZkvOlderContent content;
        ZkvParseError error;
        ASSERT_EQ(ZkvFile::ParseText40(Bytes(file), zero, content, error), ZkvFile::kRead) << error.reason;
        Group main;
        GroupStore store;
        wxArrayString textures;
        ZkvFile::BuildOlder(content, "/models/", store, textures);
        const Strings s = Take(main, store, textures);
        EXPECT_EQ(s.text, "t" + kWide);
        EXPECT_EQ(s.groupName, "g" + kWide);
        EXPECT_EQ(s.blockName, "");
        EXPECT_EQ(s.texture, "/models/x" + kWide + ".png");
    }
    // DXF keeps a text's every character, as \U+XXXX escapes (two for one past U+FFFF) that the
    // reader joins again; it holds no names and no textures.
    {
        std::string file;
        wxString failure;
        ASSERT_TRUE(DxfFile::Compose(m.main, m.store, m.doc.OriginOffset, file, failure)) << failure;
        EXPECT_NE(file.find("t\\U+00E9\\U+20AC\\U+D83D\\U+DE00"), std::string::npos);
        DxfContent content;
        DxfRefusal refusal;
        ASSERT_TRUE(DxfFile::Parse(Bytes(file), zero, content, refusal)) << refusal.reason;
        Group main;
        DxfFile::Build(content, main);
        const Strings s = Take(main, GroupStore(), wxArrayString());
        EXPECT_EQ(s.text, "t" + kWide);
    }
}

}  // namespace
