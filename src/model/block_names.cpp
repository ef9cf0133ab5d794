// The named selection blocks of a group, held only where a name is given.
#include "model/block_names.h"

#include <algorithm>

namespace {

bool IsBlockId(int id) { return id >= 0 && id <= 255; }

}  // namespace

// Binary search by id, which holds only because Set inserts at the lower bound and so keeps the
// entries in ascending id order.
const wxString& BlockNames::Get(int id) const {
    // A static empty string, so the returned reference stays valid when no entry matches.
    static const wxString none;
    auto at = std::lower_bound(entries_.begin(), entries_.end(), id,
                               [](const Entry& e, int wanted) { return e.id < wanted; });
    return at != entries_.end() && at->id == id ? at->name : none;
}

void BlockNames::Set(int id, const wxString& name) {
    if (!IsBlockId(id)) return;
    auto at = std::lower_bound(entries_.begin(), entries_.end(), id,
                               [](const Entry& e, int wanted) { return e.id < wanted; });
    const bool present = at != entries_.end() && at->id == id;
    if (name.empty()) {
        if (present) entries_.erase(at);
    } else if (present) {
        at->name = name;
    } else {
        // The cast to uint8_t cannot truncate, since IsBlockId has already limited id to 0..255.
        entries_.insert(at, Entry{static_cast<uint8_t>(id), name});
    }
}

void BlockNames::Move(int from, int to) {
    if (!IsBlockId(from) || !IsBlockId(to) || from == to) return;
    // Copied, not bound by reference: the next Set erases the entry that Get's reference points
    // into. When from has no name, to's entry is erased too.
    const wxString name = Get(from);
    Set(from, wxString());
    Set(to, name);
}
