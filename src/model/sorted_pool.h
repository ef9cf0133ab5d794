// The sorted pools of a group (vertices, normals, the region kernel's scratch vertices): one
// record per distinct exact value, kept in ascending order of their components.
//
// New records go to an unsorted tail and a hash finds equal values, so that adding costs a hash
// lookup; the tail is merged in (and records taken out are dropped) in one pass the next time
// anything asks for positions or iterates. Records live in blocks owned by the pool and keep
// their addresses for their whole life; a freed record's slot is reused.
// Records with equal components stay in the order they were added (a file's table order), so
// that the same model always lists them, and is saved, the same way.
// A record's components may change only while it is taken out (TakeOut ... Reinsert).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <unordered_set>
#include <utility>
#include <vector>

#include "model/block_array.h"
#include "model/huge_pages.h"
#include "model/pool_index.h"
#include "model/pool_keys.h"
#include "model/side_job.h"

template <typename R>
class SortedPool {
public:
    using Key = PoolKey<R>;

private:
    struct Entry {
        Key key;
        R* rec;
        uint32_t seq;  // order of addition: breaks ties between equal keys
        bool gone;     // taken out; dropped at the next settling
    };

    static_assert(std::is_trivially_destructible<R>::value, "records are dropped with their blocks");

public:
    // Owns a record that left the pool (Rekey) and frees it into the pool's blocks.
    using Owned = typename BlockSlots<R>::Owned;

    SortedPool() = default;
    SortedPool(const SortedPool&) = delete;
    SortedPool& operator=(const SortedPool&) = delete;
    ~SortedPool() { Clear(); }

    int GetCount() const { return static_cast<int>(sorted_.size() - gone_ + tail_.size()); }
    bool IsEmpty() const { return GetCount() == 0; }

    R& operator[](int i) const { return *Ptr(i); }
    R& Item(int i) const { return *Ptr(i); }
    R* Ptr(int i) const {
        Settle();
        return sorted_[static_cast<size_t>(i)].rec;
    }

    // The record with exactly these components (-0.0 as 0.0), or none.
    R* Find(const R& value) const { return hash_.Find(Key::Of(value)); }
    // Starts loading what a Find or Add of value will read first.
    void Prefetch(const R& value) const { hash_.Prefetch(Key::Of(value)); }

    // The position of this very record, or -1.
    int Index(const R* rec) const {
        if (rec == nullptr) return -1;
        Settle();
        const size_t at = Locate(Key::Of(*rec), rec);
        return at == kNone ? -1 : static_cast<int>(at);
    }

    // The record equal to value, or a new one holding value's components (its other fields as a
    // fresh record has them). added tells which.
    R* Add(const R& value, bool* added = nullptr) {
        const Key key = Key::Of(value);
        const uint32_t tag = PoolIndex<R>::TagOf(key);
        if (R* hit = hash_.Find(key, tag)) {
            if (added) *added = false;
            return hit;
        }
        if (added) *added = true;
        return Append(store_.New(PoolTraits<R>::Fresh(value)), key, tag);
    }

    // Always a new record, even when an equal one exists.
    R* AddUnchecked(const R& value) {
        return Append(store_.New(PoolTraits<R>::Fresh(value)), Key::Of(value));
    }

    // Takes the record out of the order and the lookup; the pool keeps owning it until Reinsert.
    // False when it is not a listed record of this pool.
    bool TakeOut(R* rec) {
        if (rec == nullptr) return false;
        MergeTail();
        const Key key = Key::Of(*rec);
        const size_t at = Locate(key, rec);
        if (at == kNone) return false;
        sorted_[at].gone = true;
        ++gone_;
        hash_.Erase(rec, key);
        if (!taken_) taken_ = std::make_unique<std::unordered_set<R*>>();
        taken_->insert(rec);
        return true;
    }

    // Puts a taken-out record back at its new value. When an equal record exists the taken-out
    // one is freed and the equal one returned; the caller re-points the users.
    R* Reinsert(R* rec) {
        if (!taken_) return rec;
        auto it = taken_->find(rec);
        if (it == taken_->end()) return rec;
        taken_->erase(it);
        const Key key = Key::Of(*rec);
        if (R* hit = hash_.Find(key)) {
            store_.Delete(rec);
            return hit;
        }
        return Append(rec, key);
    }

    bool IsTakenOut(const R* rec) const { return taken_ && taken_->count(const_cast<R*>(rec)) != 0; }

    // Orders and hashes every record anew after the caller changed the components of some of
    // them in place, outside TakeOut ... Reinsert: one sort and one hash rebuild for any number of
    // changed records. A changed record (changed(record) true) that now equals another leaves the
    // pool for the survivor of its value: the first unchanged record of that value (whose users
    // the caller does not know), else the first changed one. Each such pair (record, survivor) is
    // returned, the record still alive for its users to be re-pointed, and freed with the
    // returned owner.
    template <typename Changed>
    std::vector<std::pair<Owned, R*>> Rekey(Changed changed) {
        Settle();
        for (Entry& e : sorted_) e.key = Key::Of(*e.rec);
        SortEntries(sorted_);
        std::vector<std::pair<Owned, R*>> merged;
        hash_.Clear();
        hash_.Reserve(sorted_.size());
        size_t out = 0;
        for (size_t run = 0; run < sorted_.size();) {
            size_t end = run + 1;
            while (end < sorted_.size() && sorted_[run].key.Compare(sorted_[end].key) == 0) ++end;
            size_t keep = run;
            for (size_t i = run; i < end; ++i)
                if (!changed(*sorted_[i].rec)) {
                    keep = i;
                    break;
                }
            R* const survivor = sorted_[keep].rec;  // read before compaction can move it
            for (size_t i = run; i < end; ++i) {
                if (i != keep && changed(*sorted_[i].rec)) {
                    merged.emplace_back(store_.Own(sorted_[i].rec), survivor);
                    continue;
                }
                hash_.Insert(sorted_[i].rec, sorted_[i].key);
                sorted_[out++] = sorted_[i];
            }
            run = end;
        }
        sorted_.resize(out);
        return merged;
    }

    // Frees the record at a position; a position outside the table removes nothing.
    void RemoveAt(int pos) {
        if (pos < 0 || pos >= GetCount()) return;
        Settle();
        R* rec = sorted_[static_cast<size_t>(pos)].rec;
        hash_.Erase(rec, sorted_[static_cast<size_t>(pos)].key);
        sorted_.erase(sorted_.begin() + pos);
        store_.Delete(rec);
    }

    // Frees every listed record for which remove(record) is true, in one pass; remove is called
    // once per record, in order, so it may also update the survivors.
    template <typename Pred>
    void RemoveIf(Pred remove) {
        Settle();
        size_t out = 0;
        for (size_t i = 0; i < sorted_.size(); ++i) {
            Entry& e = sorted_[i];
            if (remove(*e.rec)) {
                hash_.Erase(e.rec, e.key);
                store_.Delete(e.rec);
            } else {
                sorted_[out++] = e;
            }
        }
        sorted_.resize(out);
    }

    // The object arrays' name for emptying.
    void DoEmpty() { Clear(); }

    // Frees every record, taken-out ones included.
    void Clear() {
        store_.Release();
        sorted_.clear();
        sorted_.shrink_to_fit();
        tail_.clear();
        tail_.shrink_to_fit();
        gone_ = 0;
        taken_.reset();
        hash_.Clear();
    }

    // Room for n records in all; the new ones come in one block and join the order in one merge.
    void Reserve(size_t n) {
        const size_t have = static_cast<size_t>(GetCount());
        if (n > have) {
            store_.Reserve(n - have);
            ReserveLarge(tail_, tail_.size() + (n - have));
        }
        hash_.Reserve(n);
    }

    class iterator {
    public:
        using Base = typename std::vector<Entry>::const_iterator;
        explicit iterator(Base it) : it_(it) {}
        R& operator*() const { return *it_->rec; }
        R* operator->() const { return it_->rec; }
        iterator& operator++() { ++it_; return *this; }
        bool operator!=(const iterator& o) const { return it_ != o.it_; }
        bool operator==(const iterator& o) const { return it_ == o.it_; }
    private:
        Base it_;
    };
    iterator begin() const { Settle(); return iterator(sorted_.begin()); }
    iterator end() const { Settle(); return iterator(sorted_.end()); }

private:
    static constexpr size_t kNone = static_cast<size_t>(-1);
    static constexpr size_t kKeptTail = 4096;

    // A function object rather than a function pointer, so that sorting inlines it. An address
    // would break ties differently from run to run.
    struct ByKeyThenAddition {
        bool operator()(const Entry& a, const Entry& b) const { return Less(a, b); }
    };
    static bool Less(const Entry& a, const Entry& b) {
        const int c = a.key.Compare(b.key);
        if (c != 0) return c < 0;
        return a.seq < b.seq;
    }

    R* Append(R* rec, const Key& key) { return Append(rec, key, PoolIndex<R>::TagOf(key)); }
    R* Append(R* rec, const Key& key, uint32_t tag) {
        PushBackLarge(tail_, Entry{key, rec, nextSeq_++, false});
        hash_.Insert(rec, tag);
        return rec;
    }

    // Position in sorted_ (taken-out entries counted) of the live entry holding rec, or kNone.
    size_t Locate(const Key& key, const R* rec) const {
        MergeTail();
        auto it = std::lower_bound(sorted_.begin(), sorted_.end(), key,
                                   [](const Entry& e, const Key& k) { return e.key.Compare(k) < 0; });
        for (; it != sorted_.end() && it->key.Compare(key) == 0; ++it)
            if (it->rec == rec && !it->gone) return static_cast<size_t>(it - sorted_.begin());
        return kNone;
    }

    void MergeTail() const {
        if (tail_.empty()) return;
        // A table read from a file usually comes in order already.
        if (!std::is_sorted(tail_.begin(), tail_.end(), ByKeyThenAddition())) SortEntries(tail_);
        if (sorted_.empty()) {
            sorted_.swap(tail_);
        } else {
            const size_t mid = sorted_.size();
            GrowLarge(sorted_, mid + tail_.size());
            sorted_.insert(sorted_.end(), tail_.begin(), tail_.end());
            std::inplace_merge(sorted_.begin(), sorted_.begin() + static_cast<std::ptrdiff_t>(mid),
                               sorted_.end(), ByKeyThenAddition());
        }
        // A large tail (a whole table added at once) is not kept as spare room.
        if (tail_.capacity() > kKeptTail)
            std::vector<Entry>().swap(tail_);
        else
            tail_.clear();
    }

    // A large table is sorted in two halves side by side, then merged.
    static void SortEntries(std::vector<Entry>& entries) {
        constexpr size_t kHalvesFrom = 65536;
        if (entries.size() < kHalvesFrom) {
            std::sort(entries.begin(), entries.end(), ByKeyThenAddition());
            return;
        }
        const auto mid = entries.begin() + static_cast<std::ptrdiff_t>(entries.size() / 2);
        auto front = Beside([&] { std::sort(entries.begin(), mid, ByKeyThenAddition()); });
        std::sort(mid, entries.end(), ByKeyThenAddition());
        front.get();
        std::inplace_merge(entries.begin(), mid, entries.end(), ByKeyThenAddition());
    }

    // Merges the tail and drops taken-out entries: afterwards positions are valid.
    void Settle() const {
        MergeTail();
        if (gone_ == 0) return;
        sorted_.erase(std::remove_if(sorted_.begin(), sorted_.end(), [](const Entry& e) { return e.gone; }),
                      sorted_.end());
        gone_ = 0;
    }

    mutable std::vector<Entry> sorted_;
    mutable std::vector<Entry> tail_;
    mutable size_t gone_ = 0;  // taken-out entries still in sorted_
    uint32_t nextSeq_ = 0;
    // Made by the first TakeOut: most pools are never edited by the move kernels.
    std::unique_ptr<std::unordered_set<R*>> taken_;
    PoolIndex<R> hash_;
    BlockSlots<R> store_;
};

using VertexPool = SortedPool<Vertex>;
using NormalPool = SortedPool<Normal>;
