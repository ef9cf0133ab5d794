// A model whose groups hang in one chain far deeper than the link command makes: Open reads it,
// checks it and places it in time linear in its groups, and Save writes back the file it read.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "link_chain_model.h"
#include "model/group_placement.h"
#include "model/placement_range.h"
#include "time_limit.h"
#include "zkv_test_model.h"

TEST(DeepLinksTest, AChainAHundredThousandDeepOpensPlacedAndSavesBackAsRead) {
    constexpr int kDepth = 100000;
    const std::vector<uint8_t> file = LinkChainModel(kDepth, true);
    // Placing each group by a walk up its chain takes hours here; the limit lies far above the
    // slowest run seen, under a minute under the sanitizers on a busy machine.
    WithinTimeLimit([&] {
        TestModel m;
        ASSERT_EQ(ZkvFile::kRead, m.Read(file));
        ASSERT_EQ(kDepth, m.store.GetCount());
        // What Open does once the file is built: the range check, then the placements.
        EXPECT_EQ(RangeFault::kNone, ModelRangeFault(&m.main, m.store, nullptr, nullptr, m.doc.OriginOffset));
        m.store.ApplyPlacements();
        m.store.UpdateWorldMatrices();
        m.store.Renumber();

        int misplaced = 0, unlinked = 0;
        double origin[3] = {0, 0, 0};
        for (int k = 0; k < kDepth; ++k) {
            const Group& g = *m.store.Item(k);
            if (g.parent != (k == 0 ? nullptr : m.store.Item(k - 1))) ++unlinked;
            origin[0] += std::cos(k * kChainTurn);
            origin[1] += std::sin(k * kChainTurn);
            const double* at = g.worldMatrix + 12;
            if (!(std::fabs(at[0] - origin[0]) < 1e-6 && std::fabs(at[1] - origin[1]) < 1e-6 && at[2] == 0))
                ++misplaced;
        }
        EXPECT_EQ(0, unlinked);
        EXPECT_EQ(0, misplaced);
        // Down the chain the placement is the one every writer and the range check take, to the bit.
        for (int k : {0, 1, 2, 777, kDepth / 2, kDepth - 1}) {
            double world[16];
            WorldPlacement(*m.store.Item(k), world);
            EXPECT_EQ(0, std::memcmp(world, m.store.Item(k)->worldMatrix, sizeof world)) << "group " << k;
        }

        std::vector<uint8_t> saved;
        ZkvFile::WriteBinary(saved, m.main, m.store, m.doc.TextureFiles, ZkvViewSettings());
        EXPECT_TRUE(saved == file);
    }, 600);
}
