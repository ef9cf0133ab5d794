// The sorted pools of a group (vertices, normals, the region kernel's scratch vertices): one
// record per distinct exact value, kept in ascending order of their components.
//
// New records go to an unsorted tail and a hash finds equal values, so that adding costs a hash
// lookup; the tail is merged in (and records taken out are dropped) in one pass the next time
// anything asks for positions or iterates. Records keep their addresses for their whole life.
// Records with equal components stay in the order they were added (a file's table order), so
// that the same model always lists them, and is saved, the same way.
// A record's components may change only while it is taken out (TakeOut ... Reinsert).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_set>
#include <utility>
#include <vector>

#include "model/pool_index.h"
#include "model/pool_keys.h"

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

public:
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
        if (R* hit = hash_.Find(key)) {
            if (added) *added = false;
            return hit;
        }
        if (added) *added = true;
        return Append(std::make_unique<R>(PoolTraits<R>::Fresh(value)), key);
    }

    // Always a new record, even when an equal one exists.
    R* AddUnchecked(const R& value) {
        return Append(std::make_unique<R>(PoolTraits<R>::Fresh(value)), Key::Of(value));
    }

    // Appends one record per x, y, z triple of a file's table, in file order and without the
    // equality check, each indexed by its file position; returns them by position so that the
    // file's references resolve directly.
    template <typename T>
    std::vector<R*> AppendFileTriples(const std::vector<T>& xyz) {
        std::vector<R*> at(xyz.size() / 3);
        Reserve(at.size());
        for (size_t i = 0; i < at.size(); ++i) {
            R r;
            r.x = xyz[i * 3];
            r.y = xyz[i * 3 + 1];
            r.z = xyz[i * 3 + 2];
            at[i] = AddUnchecked(r);
            at[i]->index = static_cast<int32_t>(i);
        }
        return at;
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
        taken_.insert(rec);
        return true;
    }

    // Puts a taken-out record back at its new value. When an equal record exists the taken-out
    // one is freed and the equal one returned; the caller re-points the users.
    R* Reinsert(R* rec) {
        auto it = taken_.find(rec);
        if (it == taken_.end()) return rec;
        taken_.erase(it);
        const Key key = Key::Of(*rec);
        if (R* hit = hash_.Find(key)) {
            delete rec;
            return hit;
        }
        std::unique_ptr<R> own(rec);
        return Append(std::move(own), key);
    }

    bool IsTakenOut(const R* rec) const { return taken_.count(const_cast<R*>(rec)) != 0; }

    // Orders and hashes every record anew after the caller changed the components of some of
    // them in place, outside TakeOut ... Reinsert: one sort and one hash rebuild for any number of
    // changed records. A changed record (changed(record) true) that now equals another leaves the
    // pool for the survivor of its value: the first unchanged record of that value (whose users
    // the caller does not know), else the first changed one. Each such pair (record, survivor) is
    // returned, the record still alive for its users to be re-pointed, and freed with the
    // returned owner.
    template <typename Changed>
    std::vector<std::pair<std::unique_ptr<R>, R*>> Rekey(Changed changed) {
        Settle();
        for (Entry& e : sorted_) e.key = Key::Of(*e.rec);
        std::sort(sorted_.begin(), sorted_.end(), ByKeyThenAddition());
        std::vector<std::pair<std::unique_ptr<R>, R*>> merged;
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
                    merged.emplace_back(std::unique_ptr<R>(sorted_[i].rec), survivor);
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
        delete rec;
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
                delete e.rec;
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
        // No need to sort what is about to go: entries left by a take-out belong to taken_ (or
        // were freed or listed again on the way back), every other entry owns its record.
        for (Entry& e : sorted_)
            if (!e.gone) delete e.rec;
        for (Entry& e : tail_) delete e.rec;
        for (R* r : taken_) delete r;
        sorted_.clear();
        sorted_.shrink_to_fit();
        tail_.clear();
        tail_.shrink_to_fit();
        gone_ = 0;
        taken_.clear();
        hash_.Clear();
    }

    void Reserve(size_t n) {
        sorted_.reserve(n);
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

    R* Append(std::unique_ptr<R> rec, const Key& key) {
        R* p = rec.release();
        tail_.push_back(Entry{key, p, nextSeq_++, false});
        hash_.Insert(p, key);
        return p;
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
        std::sort(tail_.begin(), tail_.end(), ByKeyThenAddition());
        const size_t mid = sorted_.size();
        sorted_.insert(sorted_.end(), tail_.begin(), tail_.end());
        tail_.clear();
        std::inplace_merge(sorted_.begin(), sorted_.begin() + static_cast<std::ptrdiff_t>(mid),
                           sorted_.end(), ByKeyThenAddition());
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
    std::unordered_set<R*> taken_;
    PoolIndex<R> hash_;
};

using VertexPool = SortedPool<Vertex>;
using NormalPool = SortedPool<Normal>;
