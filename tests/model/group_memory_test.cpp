// What a small group holds of the heap: a model of many groups costs in proportion to what its
// groups hold, not to tables made ready for elements they never get. Counted by the heap's own
// figures (the sanitizer's or glibc's), so the bounds hold under either.
#include <gtest/gtest.h>

#include "../../bench/resident.h"
#include "model/group_store.h"
#include "model/line_data.h"
#include "model/undo_snapshot.h"

namespace {

constexpr int kGroups = 2000;

void AddGroupsOfOneLine(GroupStore& store) {
    LineData line;
    for (int i = 0; i < kGroups; ++i) {
        line.Set(i, 0, 0, i, 1, 0);
        store.NewGroup()->AddLine(line);
    }
}

}  // namespace

// A group of one line made as the commands make groups, and an undo level of it; a group that
// names a block holds that name and no room for the 255 others.
TEST(GroupMemoryTest, AGroupOfOneLineAndItsUndoLevelHoldLittle) {
    GroupStore store;
    const double atStart = bench::HeapInUseBytes();
    AddGroupsOfOneLine(store);
    const double built = bench::HeapInUseBytes();
    EXPECT_LT((built - atStart) / kGroups, 3072.0) << "bytes a group";

    for (int i = 0; i < kGroups; ++i) store.Item(i)->SetBlockName(7, "door");
    const double named = bench::HeapInUseBytes();
    EXPECT_LT((named - built) / kGroups, 256.0) << "bytes a block name";

    store.Renumber();
    const double offset[3] = {0, 0, 0};
    UndoSnapshot level;
    level.Capture(store, offset, offset);
    EXPECT_LT((bench::HeapInUseBytes() - named) / kGroups, 1536.0) << "bytes a group in an undo level";
}
