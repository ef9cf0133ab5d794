// Reading a native model of many groups costs the same for each group however many the file
// holds: four times the groups take about four times the processor time, where work that walks
// every group once for each group would take sixteen.
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

#include "files/zkv_content.h"
#include "files/zkv_file.h"
#include "files/zkv_older_content.h"
#include "model/group.h"
#include "model/group_store.h"
#include "model/line_data.h"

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

// The least processor time of three builds into an empty model, in seconds; check looks at
// the store of each.
template <class Build, class Check>
double LeastBuildSeconds(Build build, Check check) {
    double best = 1e9;
    for (int round = 0; round < 3; ++round) {
        Group main;
        GroupStore store;
        const std::clock_t start = std::clock();
        build(main, store);
        best = std::min(best, static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC);
        check(store);
    }
    return best;
}

// Linear work gives 4 for four times the groups; work in the square of the groups gives 16. The
// bound leaves room for a loaded machine and the allocator's growth.
template <class Seconds>
void ExpectAboutFourTimes(int small, Seconds seconds) {
    const double once = seconds(small);
    const double fourTimes = seconds(4 * small);
    EXPECT_LT(fourTimes, 8 * once) << once << " s for " << small << " groups, " << fourTimes << " s for " << 4 * small;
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

}  // namespace

TEST(ManyGroupsReadTest, FourTimesTheGroupsTakeAboutFourTimesTheTime) {
    ExpectAboutFourTimes(2000, [](int count) {
        ZkvContent content;
        EXPECT_EQ(ZkvFile::kRead, ZkvFile::ParseBinary(ManyGroups(count), content));
        return LeastBuildSeconds(
            [&](Group& main, GroupStore& store) { ZkvFile::BuildModel(content, main, store, nullptr); },
            [&](const GroupStore& store) {
                ASSERT_EQ(count, store.GetCount());
                EXPECT_EQ(300 + count - 1, store.Item(count - 1)->GetId());
                EXPECT_EQ(store.Item(count - 1), store.LastRoot());
            });
    });
}

// The empty groups leave the model, but hold their ids while the groups are made.
TEST(ManyGroupsReadTest, FourTimesTheEmptyGroupsOfAnOlderFileTakeAboutFourTimesTheTime) {
    ExpectAboutFourTimes(16000, [](int count) {
        ZkvOlderContent content;
        ZkvParseError error;
        const double offset[3] = {0, 0, 0};
        EXPECT_EQ(ZkvFile::kRead, ZkvFile::ParseText40(ManyEmptyGroups(count), offset, content, error));
        return LeastBuildSeconds(
            [&](Group&, GroupStore& store) {
                wxArrayString textures;
                ZkvFile::BuildOlder(content, "/models/", store, textures);
            },
            [&](const GroupStore& store) {
                ASSERT_EQ(1, store.GetCount());
                EXPECT_EQ(300 + count, store.Item(0)->GetId());
            });
    });
}
