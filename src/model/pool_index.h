// The hash side of the pools: an open-addressing table from a record's key to the record.
// Equal keys may be present more than once (records added without the equality check); a
// lookup answers the first one it meets. A slot holds the record and the low half of its hash
// rather than a copy of its key: probing reads a record only when the hashes agree, and the table
// of a large model stays small beside its records.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <type_traits>

#include "model/huge_pages.h"
#include "model/pool_keys.h"

template <typename R>
class PoolIndex {
public:
    using Key = PoolKey<R>;

    void Clear() {
        slots_.reset();
        size_ = 0;
        used_ = 0;
        filled_ = 0;
    }
    // Room for n entries; none asked of an empty table allocates nothing.
    void Reserve(size_t n) {
        if (n < used_) n = used_;
        if (n == 0) return;
        if ((n + 1) * 2 > size_) Rehash(n);
    }

    // The part of a key's hash the table keeps; callers that look up and then insert the same
    // key compute it once and pass it to both.
    static uint32_t TagOf(const Key& key) { return static_cast<uint32_t>(key.Hash()); }

    R* Find(const Key& key) const { return Find(key, TagOf(key)); }
    R* Find(const Key& key, uint32_t tag) const {
        if (size_ == 0) return nullptr;
        for (size_t i = tag & Mask();; i = (i + 1) & Mask()) {
            const Slot& s = slots_[i];
            if (s.rec == nullptr) return nullptr;
            if (s.tag == tag && s.rec != Tomb() && Key::Of(*s.rec) == key) return s.rec;
        }
    }

    // Starts loading the slot a lookup of key begins at, so that several lookups wait for memory
    // together rather than one after the other.
    void Prefetch(const Key& key) const {
        if (size_ != 0) __builtin_prefetch(&slots_[static_cast<uint32_t>(key.Hash()) & Mask()]);
    }

    void Insert(R* rec, const Key& key) { Insert(rec, TagOf(key)); }
    void Insert(R* rec, uint32_t tag) {
        if ((filled_ + 1) * 2 > size_) Rehash(used_ + 1);
        size_t i = tag & Mask();
        while (slots_[i].rec != nullptr && slots_[i].rec != Tomb()) i = (i + 1) & Mask();
        if (slots_[i].rec == nullptr) ++filled_;
        slots_[i] = Slot{rec, tag};
        ++used_;
    }

    // Inserts rec unless a record with an equal key is present: one probe for both. True when
    // inserted.
    bool InsertFirst(R* rec, const Key& key) { return InsertFirst(rec, key, TagOf(key)); }
    bool InsertFirst(R* rec, const Key& key, uint32_t tag) {
        if ((filled_ + 1) * 2 > size_) Rehash(used_ + 1);
        Slot* reuse = nullptr;
        size_t i = tag & Mask();
        for (;; i = (i + 1) & Mask()) {
            Slot& s = slots_[i];
            if (s.rec == nullptr) break;
            if (s.rec == Tomb()) {
                if (reuse == nullptr) reuse = &s;
            } else if (s.tag == tag && Key::Of(*s.rec) == key) {
                return false;
            }
        }
        if (reuse == nullptr) {
            reuse = &slots_[i];
            ++filled_;
        }
        *reuse = Slot{rec, tag};
        ++used_;
        return true;
    }

    // Drops this very record, found under the key it was inserted with.
    bool Erase(const R* rec, const Key& key) {
        if (size_ == 0) return false;
        for (size_t i = static_cast<uint32_t>(key.Hash()) & Mask();; i = (i + 1) & Mask()) {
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
    struct Slot {
        R* rec;
        uint32_t tag;  // the low half of the key's hash; tables stay below 2^32 slots
    };
    static_assert(std::is_trivial<Slot>::value, "an empty table is zeroed memory");
    // A large table lies in huge pages: its lookups land all over it.
    struct FreeSlots {
        void operator()(Slot* p) const { std::free(p); }
    };
    static R* Tomb() {
        static R tomb;
        return &tomb;
    }
    size_t Mask() const { return size_ - 1; }

    void Rehash(size_t want) {
        // Small to start with: most pools of a model of many groups hold a record or two.
        size_t size = 4;
        while (size < want * 2 + 2) size *= 2;
        std::unique_ptr<Slot[], FreeSlots> old(static_cast<Slot*>(AllocateLarge(size * sizeof(Slot))));
        std::memset(static_cast<void*>(old.get()), 0, size * sizeof(Slot));
        old.swap(slots_);
        const size_t oldSize = size_;
        size_ = size;
        used_ = 0;
        filled_ = 0;
        // Equal keys stay in the order a lookup meets them, the first added first: each run of
        // occupied slots is moved from its start, so the walk begins just after an empty slot
        // (there always is one) rather than inside a run that wraps past the table's end.
        size_t begin = 0;
        while (begin < oldSize && old[begin].rec != nullptr) ++begin;
        for (size_t j = 0; j < oldSize; ++j) {
            const Slot& s = old[(begin + j) & (oldSize - 1)];
            if (s.rec == nullptr || s.rec == Tomb()) continue;
            size_t i = s.tag & Mask();
            while (slots_[i].rec != nullptr) i = (i + 1) & Mask();
            slots_[i] = s;
            ++used_;
            ++filled_;
        }
    }

    std::unique_ptr<Slot[], FreeSlots> slots_;
    size_t size_ = 0;
    size_t used_ = 0;    // live entries
    size_t filled_ = 0;  // live entries and tombstones
};
