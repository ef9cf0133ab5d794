// Typed tables that own one copy of each element, so that elements keep their addresses while
// the table grows or shrinks (other records point at them). The elements live in blocks owned by
// the table, freed slots are reused; a polymorphic element (a camera among the groups) is a heap
// object of its own.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "model/block_array.h"
#include "model/huge_pages.h"

template <typename T>
class ObjectArray {
    static constexpr bool kInBlocks = !std::is_polymorphic<T>::value;

public:
    ObjectArray() = default;
    ObjectArray(const ObjectArray& other) { DoCopy(other); }
    ObjectArray(ObjectArray&& other) noexcept
        : items_(std::exchange(other.items_, {})), slots_(std::move(other.slots_)) {}
    ObjectArray& operator=(const ObjectArray& other) {
        if (this != &other) {
            DoEmpty();
            DoCopy(other);
        }
        return *this;
    }
    ObjectArray& operator=(ObjectArray&& other) noexcept {
        if (this != &other) {
            DoEmpty();
            items_ = std::exchange(other.items_, {});
            slots_ = std::move(other.slots_);
        }
        return *this;
    }
    ~ObjectArray() { FreeAll(); }

    // Frees every element and releases the storage.
    void DoEmpty() {
        FreeAll();
        items_.clear();
        items_.shrink_to_fit();
        if constexpr (kInBlocks) slots_.Release();
    }
    // Frees every element; the blocks stay for the next elements.
    void Clear() {
        FreeAll();
        items_.clear();
        if constexpr (kInBlocks) slots_.Reset();
    }

    // Frees count elements from pos on; a position outside the table removes nothing and a
    // count that runs past the end stops there.
    void RemoveAt(int pos, int count = 1) {
        if (pos < 0 || count <= 0 || static_cast<size_t>(pos) >= items_.size()) return;
        size_t end = std::min(items_.size(), static_cast<size_t>(pos) + static_cast<size_t>(count));
        for (size_t i = static_cast<size_t>(pos); i < end; ++i) Free(items_[i]);
        items_.erase(items_.begin() + pos, items_.begin() + static_cast<std::ptrdiff_t>(end));
    }

    // Appends `copies` new copies of the element.
    void Add(const T& item, int copies = 1) {
        for (int i = 0; i < copies; ++i) PushBackLarge(items_, Make(item));
    }

    // Appends one new element made from the arguments (a default one without) and returns it.
    template <typename... Args>
    T* AddNew(Args&&... args) {
        PushBackLarge(items_, Make(std::forward<Args>(args)...));
        return items_.back();
    }

    // Inserts `copies` new copies at pos (clamped to the table).
    void Insert(const T& item, int pos, int copies = 1) {
        if (copies <= 0) return;
        size_t at = pos < 0 ? 0 : std::min(items_.size(), static_cast<size_t>(pos));
        std::vector<T*> fresh;
        fresh.reserve(static_cast<size_t>(copies));
        for (int i = 0; i < copies; ++i) fresh.push_back(Make(item));
        items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(at), fresh.begin(), fresh.end());
    }

    void DoCopy(const ObjectArray& other) {
        Reserve(items_.size() + other.items_.size());
        for (const T* p : other.items_) PushBackLarge(items_, Make(*p));
    }

    // The position of this very object (by address), or -1.
    int Index(const T& item) const {
        for (size_t i = 0; i < items_.size(); ++i)
            if (items_[i] == &item) return static_cast<int>(i);
        return -1;
    }

    // Takes ownership of an element allocated by the caller and returns the table's element (an
    // element kept in blocks is moved into one).
    T* Append(std::unique_ptr<T> item) {
        PushBackLarge(items_, Own(std::move(item)));
        return items_.back();
    }
    T* InsertOwned(std::unique_ptr<T> item, int pos) {
        size_t at = pos < 0 ? 0 : std::min(items_.size(), static_cast<size_t>(pos));
        auto it = items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(at), Own(std::move(item)));
        return *it;
    }
    // Gives up ownership of the element at pos and closes the gap.
    std::unique_ptr<T> Detach(int pos) {
        T* p = items_[static_cast<size_t>(pos)];
        items_.erase(items_.begin() + pos);
        if constexpr (kInBlocks) {
            auto out = std::make_unique<T>(std::move(*p));
            Free(p);
            return out;
        } else {
            return std::unique_ptr<T>(p);
        }
    }

    // Removes (and frees) every element for which remove(element) is true, in one pass that keeps
    // the order; remove is called once per element, front to back.
    template <typename Pred>
    void RemoveIf(Pred remove) {
        size_t out = 0;
        for (size_t i = 0; i < items_.size(); ++i) {
            T* p = items_[i];
            if (remove(*p))
                Free(p);
            else
                items_[out++] = p;
        }
        items_.resize(out);
    }

    // Removes (and frees) the elements whose flag is nonzero; flags run parallel to the table
    // (missing flags count as zero).
    void RemoveFlagged(const std::vector<char>& flags) {
        size_t i = 0;
        RemoveIf([&](const T&) {
            const bool drop = i < flags.size() && flags[i] != 0;
            ++i;
            return drop;
        });
    }

    void Swap(int a, int b) { std::swap(items_[static_cast<size_t>(a)], items_[static_cast<size_t>(b)]); }
    // Room for n elements in all, the new ones in one block.
    void Reserve(size_t n) {
        if (n > items_.size()) {
            if constexpr (kInBlocks) slots_.Reserve(n - items_.size());
        }
        if (n > items_.capacity()) {
            ReserveLarge(items_, n);
            PopulateLarge(items_.data() + items_.size(), (items_.capacity() - items_.size()) * sizeof(T*));
        }
    }

    int GetCount() const { return static_cast<int>(items_.size()); }
    bool IsEmpty() const { return items_.empty(); }
    T& operator[](int i) { return *items_[static_cast<size_t>(i)]; }
    const T& operator[](int i) const { return *items_[static_cast<size_t>(i)]; }
    T& Item(int i) { return *items_[static_cast<size_t>(i)]; }
    const T& Item(int i) const { return *items_[static_cast<size_t>(i)]; }
    T* Ptr(int i) const { return items_[static_cast<size_t>(i)]; }

    // Iteration yields references to the elements.
    class iterator {
    public:
        using Base = typename std::vector<T*>::const_iterator;
        explicit iterator(Base it) : it_(it) {}
        T& operator*() const { return **it_; }
        T* operator->() const { return *it_; }
        iterator& operator++() { ++it_; return *this; }
        bool operator!=(const iterator& o) const { return it_ != o.it_; }
        bool operator==(const iterator& o) const { return it_ == o.it_; }
    private:
        Base it_;
    };
    iterator begin() const { return iterator(items_.begin()); }
    iterator end() const { return iterator(items_.end()); }

private:
    template <typename... Args>
    T* Make(Args&&... args) {
        if constexpr (kInBlocks)
            return slots_.New(std::forward<Args>(args)...);
        else
            return new T(std::forward<Args>(args)...);
    }
    T* Own(std::unique_ptr<T> item) {
        if constexpr (kInBlocks)
            return slots_.New(std::move(*item));
        else
            return item.release();
    }
    void Free(T* p) {
        if constexpr (kInBlocks)
            slots_.Delete(p);
        else
            delete p;
    }
    // Destroys every element; the caller resets the table and the slots.
    void FreeAll() {
        if constexpr (kInBlocks) {
            if constexpr (!std::is_trivially_destructible<T>::value)
                for (T* p : items_) p->~T();
        } else {
            for (T* p : items_) delete p;
        }
    }

    std::vector<T*> items_;
    struct NoSlots {};
    std::conditional_t<kInBlocks, BlockSlots<T>, NoSlots> slots_;
};

// A list of pointers the table does not own (the snap-line list).
template <typename T>
class PointerList {
public:
    void Add(T* p) { items_.push_back(p); }
    void Insert(T* p, int pos) {
        size_t at = pos < 0 ? 0 : std::min(items_.size(), static_cast<size_t>(pos));
        items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(at), p);
    }
    void RemoveAt(int pos, int count = 1) {
        if (pos < 0 || count <= 0 || static_cast<size_t>(pos) >= items_.size()) return;
        size_t end = std::min(items_.size(), static_cast<size_t>(pos) + static_cast<size_t>(count));
        items_.erase(items_.begin() + pos, items_.begin() + static_cast<std::ptrdiff_t>(end));
    }
    int Index(const T* p) const {
        for (size_t i = 0; i < items_.size(); ++i)
            if (items_[i] == p) return static_cast<int>(i);
        return -1;
    }
    template <typename Pred>
    void RemoveIf(Pred remove) {
        items_.erase(std::remove_if(items_.begin(), items_.end(), remove), items_.end());
    }
    void Clear() { items_.clear(); }
    void DoEmpty() { items_.clear(); items_.shrink_to_fit(); }
    int GetCount() const { return static_cast<int>(items_.size()); }
    bool IsEmpty() const { return items_.empty(); }
    T*& operator[](int i) { return items_[static_cast<size_t>(i)]; }
    T* operator[](int i) const { return items_[static_cast<size_t>(i)]; }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
private:
    std::vector<T*> items_;
};
