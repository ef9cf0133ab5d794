// The ids that the stored groups carry, counted, kept as runs of consecutive ids so that the
// first free id from any start is found without a walk of the groups.
#pragma once

#include <cstdint>
#include <map>
#include <unordered_map>

class GroupIds {
public:
    void Clear();
    void Add(int32_t id);     // one more group carries the id
    void Remove(int32_t id);  // one group fewer carries it
    int Carriers(int32_t id) const;
    // The smallest id at or above start that no group carries; past INT32_MAX when every id from
    // start up is carried.
    int64_t FreeFrom(int64_t start) const;

private:
    std::unordered_map<int32_t, int32_t> carriers_;
    std::map<int64_t, int64_t> runs_;  // first id of a run of carried ids -> one past its last
};
