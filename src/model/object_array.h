// Typed tables that own one heap copy of each element, so that elements keep their addresses
// while the table grows or shrinks (other records point at them).
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

template <typename T>
class ObjectArray {
public:
    ObjectArray() = default;
    ObjectArray(const ObjectArray& other) { DoCopy(other); }
    ObjectArray(ObjectArray&&) noexcept = default;
    ObjectArray& operator=(const ObjectArray& other) {
        if (this != &other) {
            DoEmpty();
            DoCopy(other);
        }
        return *this;
    }
    ObjectArray& operator=(ObjectArray&&) noexcept = default;
    ~ObjectArray() = default;

    // Frees every element and releases the storage.
    void DoEmpty() {
        items_.clear();
        items_.shrink_to_fit();
    }
    void Clear() { items_.clear(); }

    // Frees count elements from pos on; a position outside the table removes nothing and a
    // count that runs past the end stops there.
    void RemoveAt(int pos, int count = 1) {
        if (pos < 0 || count <= 0 || static_cast<size_t>(pos) >= items_.size()) return;
        size_t end = std::min(items_.size(), static_cast<size_t>(pos) + static_cast<size_t>(count));
        items_.erase(items_.begin() + pos, items_.begin() + static_cast<std::ptrdiff_t>(end));
    }

    // Appends `copies` new heap copies of the element.
    void Add(const T& item, int copies = 1) {
        for (int i = 0; i < copies; ++i) items_.push_back(std::make_unique<T>(item));
    }

    // Inserts `copies` new heap copies at pos (clamped to the table).
    void Insert(const T& item, int pos, int copies = 1) {
        if (copies <= 0) return;
        size_t at = pos < 0 ? 0 : std::min(items_.size(), static_cast<size_t>(pos));
        std::vector<std::unique_ptr<T>> fresh;
        fresh.reserve(static_cast<size_t>(copies));
        for (int i = 0; i < copies; ++i) fresh.push_back(std::make_unique<T>(item));
        items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(at),
                      std::make_move_iterator(fresh.begin()), std::make_move_iterator(fresh.end()));
    }

    void DoCopy(const ObjectArray& other) {
        items_.reserve(items_.size() + other.items_.size());
        for (const auto& p : other.items_) items_.push_back(std::make_unique<T>(*p));
    }

    // The position of this very object (by address), or -1.
    int Index(const T& item) const {
        for (size_t i = 0; i < items_.size(); ++i)
            if (items_[i].get() == &item) return static_cast<int>(i);
        return -1;
    }

    // Takes ownership of an element allocated by the caller and returns it.
    T* Append(std::unique_ptr<T> item) {
        items_.push_back(std::move(item));
        return items_.back().get();
    }
    T* InsertOwned(std::unique_ptr<T> item, int pos) {
        size_t at = pos < 0 ? 0 : std::min(items_.size(), static_cast<size_t>(pos));
        auto it = items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(at), std::move(item));
        return it->get();
    }
    // Gives up ownership of the element at pos and closes the gap.
    std::unique_ptr<T> Detach(int pos) {
        std::unique_ptr<T> p = std::move(items_[static_cast<size_t>(pos)]);
        items_.erase(items_.begin() + pos);
        return p;
    }

    // Removes (and frees) every element for which remove(element) is true, in one pass that keeps
    // the order; remove is called once per element, front to back.
    template <typename Pred>
    void RemoveIf(Pred remove) {
        size_t out = 0;
        for (size_t i = 0; i < items_.size(); ++i) {
            if (remove(*items_[i])) {
                items_[i].reset();
            } else {
                if (out != i) items_[out] = std::move(items_[i]);
                ++out;
            }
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
    void Reserve(size_t n) { items_.reserve(n); }

    int GetCount() const { return static_cast<int>(items_.size()); }
    bool IsEmpty() const { return items_.empty(); }
    T& operator[](int i) { return *items_[static_cast<size_t>(i)]; }
    const T& operator[](int i) const { return *items_[static_cast<size_t>(i)]; }
    T& Item(int i) { return *items_[static_cast<size_t>(i)]; }
    const T& Item(int i) const { return *items_[static_cast<size_t>(i)]; }
    T* Ptr(int i) const { return items_[static_cast<size_t>(i)].get(); }

    // Iteration yields references to the elements.
    class iterator {
    public:
        using Base = typename std::vector<std::unique_ptr<T>>::const_iterator;
        explicit iterator(Base it) : it_(it) {}
        T& operator*() const { return **it_; }
        T* operator->() const { return it_->get(); }
        iterator& operator++() { ++it_; return *this; }
        bool operator!=(const iterator& o) const { return it_ != o.it_; }
        bool operator==(const iterator& o) const { return it_ == o.it_; }
    private:
        Base it_;
    };
    iterator begin() const { return iterator(items_.begin()); }
    iterator end() const { return iterator(items_.end()); }

private:
    std::vector<std::unique_ptr<T>> items_;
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
