// The hash side of the pools: an open-addressing table from a record's key to the record.
// Equal keys may be present more than once (records added without the equality check); a
// lookup answers the first one it meets.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/pool_keys.h"

template <typename R>
class PoolIndex {
public:
    using Key = PoolKey<R>;

    void Clear() {
        slots_.clear();
        used_ = 0;
        filled_ = 0;
    }
    void Reserve(size_t n) {
        if (n < used_) n = used_;
        if ((n + 1) * 2 > slots_.size()) Rehash(n);
    }

    R* Find(const Key& key) const {
        if (slots_.empty()) return nullptr;
        for (size_t i = key.Hash() & Mask();; i = (i + 1) & Mask()) {
            const Slot& s = slots_[i];
            if (s.rec == nullptr) return nullptr;
            if (s.rec != Tomb() && s.key == key) return s.rec;
        }
    }

    void Insert(R* rec, const Key& key) {
        if ((filled_ + 1) * 2 > slots_.size()) Rehash(used_ + 1);
        size_t i = key.Hash() & Mask();
        while (slots_[i].rec != nullptr && slots_[i].rec != Tomb()) i = (i + 1) & Mask();
        if (slots_[i].rec == nullptr) ++filled_;
        slots_[i] = Slot{key, rec};
        ++used_;
    }

    // Drops this very record, found under the key it was inserted with.
    bool Erase(const R* rec, const Key& key) {
        if (slots_.empty()) return false;
        for (size_t i = key.Hash() & Mask();; i = (i + 1) & Mask()) {
            Slot& s = slots_[i];
            if (s.rec == nullptr) return false;
            if (s.rec == rec) {
                s.rec = Tomb();
                --used_;
                return true;
            }
        }
    }

private:
    // The key is kept beside the pointer so that probing never touches the records.
    struct Slot {
        Key key;
        R* rec = nullptr;
    };
    static R* Tomb() {
        static R tomb;
        return &tomb;
    }
    size_t Mask() const { return slots_.size() - 1; }

    void Rehash(size_t want) {
        size_t size = 16;
        while (size < want * 2 + 2) size *= 2;
        std::vector<Slot> old;
        old.swap(slots_);
        slots_.assign(size, Slot{});
        used_ = 0;
        filled_ = 0;
        for (const Slot& s : old) {
            if (s.rec == nullptr || s.rec == Tomb()) continue;
            size_t i = s.key.Hash() & Mask();
            while (slots_[i].rec != nullptr) i = (i + 1) & Mask();
            slots_[i] = s;
            ++used_;
            ++filled_;
        }
    }

    std::vector<Slot> slots_;
    size_t used_ = 0;    // live entries
    size_t filled_ = 0;  // live entries and tombstones
};
