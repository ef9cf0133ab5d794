// Carried ids as runs: adding an id joins it to the runs beside it, freeing one splits its run;
// and the free id a new group takes.
#include "model/group_ids.h"

#include <iterator>

#include "model/free_group_id.h"

void GroupIds::Clear() {
    carriers_.clear();
    runs_.clear();
}

void GroupIds::Add(int32_t id) {
    if (carriers_[id]++ != 0) return;
    const int64_t at = id;
    auto after = runs_.upper_bound(at);
    const bool joinsAfter = after != runs_.end() && after->first == at + 1;
    if (after != runs_.begin()) {
        auto before = std::prev(after);
        if (before->second == at) {
            before->second = joinsAfter ? after->second : at + 1;
            if (joinsAfter) runs_.erase(after);
            return;
        }
    }
    const int64_t end = joinsAfter ? after->second : at + 1;
    if (joinsAfter) runs_.erase(after);
    runs_.emplace(at, end);
}

void GroupIds::Remove(int32_t id) {
    auto found = carriers_.find(id);
    if (found == carriers_.end()) return;
    if (--found->second != 0) return;
    carriers_.erase(found);
    const int64_t at = id;
    auto run = std::prev(runs_.upper_bound(at));  // the run holding id, which is carried
    const int64_t end = run->second;
    if (run->first == at)
        runs_.erase(run);
    else
        run->second = at;
    if (at + 1 < end) runs_.emplace(at + 1, end);
}

int GroupIds::Carriers(int32_t id) const {
    const auto found = carriers_.find(id);
    return found == carriers_.end() ? 0 : found->second;
}

int64_t GroupIds::FreeFrom(int64_t start) const {
    auto after = runs_.upper_bound(start);
    if (after == runs_.begin()) return start;
    const auto run = std::prev(after);
    return run->second > start ? run->second : start;
}

int32_t FreeGroupId(const GroupIds& ids, int32_t start, int32_t restart) {
    const int64_t id = ids.FreeFrom(start);
    // No id lies past the largest int.
    if (id > INT32_MAX) return start > restart ? FreeGroupId(ids, restart, restart) : start;
    return static_cast<int32_t>(id);
}
