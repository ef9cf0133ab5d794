// Typed tables whose elements keep their addresses while the table grows, stored a block of
// elements at a time: for the many small records of a text's strokes, where one allocation per
// element would cost more than the element itself.
#pragma once

#include <cstddef>
#include <deque>

template <typename T>
class BlockArray {
public:
    // Frees every element and releases the storage.
    void DoEmpty() { std::deque<T>().swap(items_); }
    void Clear() { items_.clear(); }

    // Appends `copies` copies of the element.
    void Add(const T& item, int copies = 1) {
        for (int i = 0; i < copies; ++i) items_.push_back(item);
    }
    // Appends one copy and returns it; earlier elements stay where they are.
    T* Append(const T& item) {
        items_.push_back(item);
        return &items_.back();
    }

    // The position of this very element (by address), or -1.
    int Index(const T& item) const {
        for (size_t i = 0; i < items_.size(); ++i)
            if (&items_[i] == &item) return static_cast<int>(i);
        return -1;
    }

    int GetCount() const { return static_cast<int>(items_.size()); }
    bool IsEmpty() const { return items_.empty(); }
    T& operator[](int i) { return items_[static_cast<size_t>(i)]; }
    const T& operator[](int i) const { return items_[static_cast<size_t>(i)]; }
    T& Item(int i) { return items_[static_cast<size_t>(i)]; }
    const T& Item(int i) const { return items_[static_cast<size_t>(i)]; }
    T* Ptr(int i) { return &items_[static_cast<size_t>(i)]; }
    const T* Ptr(int i) const { return &items_[static_cast<size_t>(i)]; }

    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::deque<T> items_;
};
