// Reading a native model of many groups costs the same for each group however many the file
// holds: four times the groups take about four times the processor time, where work that walks
// every group once for each group would take sixteen.
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <vector>

#include "files/zkv_content.h"
#include "files/zkv_file.h"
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

// The least processor time of three builds of the parsed file into an empty model, in seconds.
double BuildSeconds(const ZkvContent& content, int count) {
    double best = 1e9;
    for (int round = 0; round < 3; ++round) {
        Group main;
        GroupStore store;
        const std::clock_t start = std::clock();
        ZkvFile::BuildModel(content, main, store, nullptr);
        best = std::min(best, static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC);
        EXPECT_EQ(count, store.GetCount());
        EXPECT_EQ(300 + count - 1, store.Item(count - 1)->GetId());
        EXPECT_EQ(store.Item(count - 1), store.LastRoot());
    }
    return best;
}

}  // namespace

TEST(ManyGroupsReadTest, FourTimesTheGroupsTakeAboutFourTimesTheTime) {
    constexpr int kSmall = 2000;
    double seconds[2] = {};
    for (int k = 0; k < 2; ++k) {
        const int count = kSmall << (2 * k);
        ZkvContent content;
        ASSERT_EQ(ZkvFile::kRead, ZkvFile::ParseBinary(ManyGroups(count), content));
        seconds[k] = BuildSeconds(content, count);
    }
    // Linear work gives 4; work in the square of the groups gives 16. The bound leaves room for
    // a loaded machine and the allocator's growth.
    EXPECT_LT(seconds[1], 8 * seconds[0]) << seconds[0] << " s for " << kSmall << " groups, " << seconds[1]
                                          << " s for " << 4 * kSmall;
}
