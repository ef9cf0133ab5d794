// Reading a native model of many groups costs the same for each group however many the file
// holds: eight times the groups take about eight times the processor time, where work that walks
// every group once for each group would take sixty-four.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "files/zkv_content.h"
#include "files/zkv_file.h"
#include "files/zkv_older_content.h"
#include "model/group.h"
#include "model/group_store.h"
#include "model/line_data.h"
#include "work_growth.h"

namespace {

// A saved model of count groups of one line each.
std::vector<uint8_t> ManyGroups(int count) {
    Group main;
    GroupStore store;
    for (int i = 0; i < count; ++i) {
        LineData l;
        l.Set(i, 0, 0, i, 1, 0);
        store.NewGroup()->AddLine(l);
    }
    std::vector<uint8_t> bytes;
    ZkvFile::WriteBinary(bytes, main, store, wxArrayString(), ZkvViewSettings());
    return bytes;
}

// A text model of the older version whose count groups of the root row receive nothing, then
// one that receives a line.
std::vector<uint8_t> ManyEmptyGroups(int count) {
    const std::string group = "[GROUP]\n[SIZE]\n0,1,0,0,0,0\n[NAMES]\n[ID]\n[END]\n";
    std::string text = "ver3data=4.0\nnumlines=1\nnumtriangles=0\nnumtextures=0\n";
    text.reserve(text.size() + group.size() * static_cast<size_t>(count + 1) + 64);
    for (int i = 0; i <= count; ++i) text += group;
    text += "[LINES]\n0,0,0,1,1,1,1,1,1,1,1,1,0,0\n[END]\n";
    return std::vector<uint8_t>(text.begin(), text.end());
}

// The processor time of one build into an empty model; check then looks at the store.
template <class Build, class Check>
double BuildSeconds(Build build, Check check) {
    Group main;
    GroupStore store;
    const double seconds = ProcessorSeconds([&] { build(main, store); });
    check(store);
    return seconds;
}

}  // namespace

TEST(ManyGroupsReadTest, EightTimesTheGroupsTakeAboutEightTimesTheTime) {
    ExpectLinearGrowth("build of a model of many groups", 4000, [](int count) -> TimedRun {
        auto content = std::make_shared<ZkvContent>();
        EXPECT_EQ(ZkvFile::kRead, ZkvFile::ParseBinary(ManyGroups(count), *content));
        return [content, count] {
            return BuildSeconds(
                [&](Group& main, GroupStore& store) { ZkvFile::BuildModel(*content, main, store, nullptr); },
                [&](const GroupStore& store) {
                    ASSERT_EQ(count, store.GetCount());
                    EXPECT_EQ(300 + count - 1, store.Item(count - 1)->GetId());
                    EXPECT_EQ(store.Item(count - 1), store.LastRoot());
                });
        };
    });
}

// The empty groups leave the model, but hold their ids while the groups are made.
TEST(ManyGroupsReadTest, EightTimesTheEmptyGroupsOfAnOlderFileTakeAboutEightTimesTheTime) {
    ExpectLinearGrowth("build of an older model of many empty groups", 16000, [](int count) -> TimedRun {
        auto content = std::make_shared<ZkvOlderContent>();
        ZkvParseError error;
        const double offset[3] = {0, 0, 0};
        EXPECT_EQ(ZkvFile::kRead, ZkvFile::ParseText40(ManyEmptyGroups(count), offset, *content, error));
        return [content, count] {
            return BuildSeconds(
                [&](Group&, GroupStore& store) {
                    wxArrayString textures;
                    ZkvFile::BuildOlder(*content, "/models/", store, textures);
                },
                [&](const GroupStore& store) {
                    ASSERT_EQ(1, store.GetCount());
                    EXPECT_EQ(300 + count, store.Item(0)->GetId());
                });
        };
    });
}
