// The pools of a group that keep their order of addition (colours, texture coordinates): one
// record per distinct exact value, found through a hash instead of a scan.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "model/object_array.h"
#include "model/pool_index.h"
#include "model/pool_keys.h"

template <typename R>
class OrderedPool {
public:
    using Key = PoolKey<R>;

    OrderedPool() = default;
    OrderedPool(const OrderedPool& other) { CopyFrom(other); }
    OrderedPool& operator=(const OrderedPool& other) {
        if (this != &other) {
            Clear();
            CopyFrom(other);
        }
        return *this;
    }
    ~OrderedPool() = default;

    int GetCount() const { return items_.GetCount(); }
    bool IsEmpty() const { return items_.IsEmpty(); }
    R& operator[](int i) const { return *items_.Ptr(i); }
    R& Item(int i) const { return *items_.Ptr(i); }
    R* Ptr(int i) const { return items_.Ptr(i); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

    // The position of this very record, or -1.
    int Index(const R& rec) const { return items_.Index(rec); }

    // The first record with exactly these components (-0.0 as 0.0), or none.
    R* Find(const R& value) const { return hash_.Find(Key::Of(value)); }
    // Starts loading what a Find or Add of value will read first.
    void Prefetch(const R& value) const { hash_.Prefetch(Key::Of(value)); }

    // The first equal record, or a new one appended with `index` its position.
    R* Add(const R& value, bool* added = nullptr) {
        const Key key = Key::Of(value);
        const uint32_t tag = PoolIndex<R>::TagOf(key);
        if (R* hit = hash_.Find(key, tag)) {
            if (added) *added = false;
            return hit;
        }
        if (added) *added = true;
        return Push(value, key, tag);
    }

    // Always a new record at the end, with `index` its position, even beside an equal one.
    R* AddUnchecked(const R& value) {
        const Key key = Key::Of(value);
        return Push(value, key, PoolIndex<R>::TagOf(key));
    }

    // Takes ownership of a record the caller made and appends it as it is.
    R* Append(std::unique_ptr<R> rec) {
        R* p = items_.Append(std::move(rec));
        Register(p);
        return p;
    }

    // Frees the record at a position; a position outside the table removes nothing.
    void RemoveAt(int pos) {
        if (pos < 0 || pos >= GetCount()) return;
        hash_.Erase(items_.Ptr(pos), Key::Of(items_[pos]));
        items_.RemoveAt(pos);
        if (repeats_ > 0) Rehash();
    }

    // Frees every record for which remove(record) is true, in one pass, keeping the order;
    // remove is called once per record, in order.
    template <typename Pred>
    void RemoveIf(Pred remove) {
        bool removed = false;
        items_.RemoveIf([&](R& r) {
            if (!remove(r)) return false;
            hash_.Erase(&r, Key::Of(r));
            removed = true;
            return true;
        });
        if (removed && repeats_ > 0) Rehash();
    }

    void Clear() {
        items_.DoEmpty();
        hash_.Clear();
        repeats_ = 0;
    }
    // The object arrays' name for emptying.
    void DoEmpty() { Clear(); }
    void Reserve(size_t n) {
        items_.Reserve(n);
        hash_.Reserve(n);
    }

private:
    void CopyFrom(const OrderedPool& other) {
        items_.DoCopy(other.items_);
        Rehash();
    }

    // A new record at the end, numbered by its position.
    R* Push(const R& value, const Key& key, uint32_t tag) {
        R* rec = items_.AddNew(PoolTraits<R>::Fresh(value));
        rec->index = items_.GetCount() - 1;
        if (!hash_.InsertFirst(rec, key, tag)) ++repeats_;
        return rec;
    }

    // The hash lists only the first record of each value, so that lookups answer the first.
    void Register(R* rec) {
        if (!hash_.InsertFirst(rec, Key::Of(*rec))) ++repeats_;
    }

    // After removals among repeated values a later equal record may have become the first.
    void Rehash() {
        hash_.Clear();
        repeats_ = 0;
        hash_.Reserve(static_cast<size_t>(items_.GetCount()));
        for (R& r : items_) Register(&r);
    }

    ObjectArray<R> items_;
    PoolIndex<R> hash_;
    size_t repeats_ = 0;  // records added beside an equal earlier one
};

using ColourArray = OrderedPool<Colour>;
using TexCoordArray = OrderedPool<TexCoord>;
