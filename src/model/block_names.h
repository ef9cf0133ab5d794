// The names of a group's selection blocks. Most groups name none, so only the named ids are
// held, in ascending id order: a group that names no block holds no name at all.
#pragma once

#include <cstdint>
#include <vector>

#include <wx/string.h>

class BlockNames {
public:
    // The name of block id (0 to 255), or an empty string where the block has none.
    const wxString& Get(int id) const;
    // An empty name forgets the entry; an id outside 0 to 255 is ignored.
    void Set(int id, const wxString& name);
    // Block to takes block from's name and from's name becomes empty.
    void Move(int from, int to);
    void Clear() { entries_.clear(); }
    bool IsEmpty() const { return entries_.empty(); }

    bool operator==(const BlockNames& other) const { return entries_ == other.entries_; }
    bool operator!=(const BlockNames& other) const { return !(*this == other); }

private:
    struct Entry {
        uint8_t id;
        wxString name;
        bool operator==(const Entry& other) const { return id == other.id && name == other.name; }
    };
    std::vector<Entry> entries_;
};
