// Storage that keeps its elements at fixed addresses while the table around them grows and
// shrinks, allocated a block of elements at a time, where one allocation per element would cost
// more than the element itself.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <deque>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include "model/huge_pages.h"

// Typed tables of append-only elements: a text's stroke points and strokes.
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

// Slots for elements that come and go in any order (a group's records and elements): each
// element lives in a slot of a block until it is freed, and a freed slot is the next one handed
// out. The owner keeps the list of live elements; the slots do not know which are live.
template <typename T>
class BlockSlots {
public:
    BlockSlots() = default;
    BlockSlots(const BlockSlots&) = delete;
    BlockSlots& operator=(const BlockSlots&) = delete;
    BlockSlots(BlockSlots&& other) noexcept { Take(other); }
    BlockSlots& operator=(BlockSlots&& other) noexcept {
        if (this != &other) Take(other);
        return *this;
    }
    ~BlockSlots() = default;

    template <typename... Args>
    T* New(Args&&... args) {
        Slot* s = Grab();
        return ::new (static_cast<void*>(s->bytes)) T(std::forward<Args>(args)...);
    }

    // Destroys the element and keeps its slot for the next New.
    void Delete(T* p) {
        p->~T();
        Slot* s = reinterpret_cast<Slot*>(p);
        s->next = free_;
        free_ = s;
    }

    // Room for `more` elements beyond those already handed out, in one block, faulted in now.
    void Reserve(size_t more) {
        size_t room = 0;
        for (size_t b = block_; b < blocks_.size() && room < more; ++b)
            room += blocks_[b].size - (b == block_ ? used_ : 0);
        if (room < more) PopulateLarge(AddBlock(more - room), (more - room) * sizeof(Slot));
    }

    // Forgets every element (the owner has destroyed the live ones) and keeps the blocks.
    void Reset() {
        block_ = 0;
        used_ = 0;
        free_ = nullptr;
    }
    // Forgets every element and frees the blocks.
    void Release() {
        std::vector<Block>().swap(blocks_);
        capacity_ = 0;
        Reset();
    }

    // An owner that hands the element back to these slots.
    struct Returner {
        BlockSlots* slots = nullptr;
        void operator()(T* p) const { slots->Delete(p); }
    };
    using Owned = std::unique_ptr<T, Returner>;
    Owned Own(T* p) { return Owned(p, Returner{this}); }

private:
    union Slot {
        Slot* next;
        alignas(T) unsigned char bytes[sizeof(T)];
    };
    struct FreeBlock {
        void operator()(Slot* p) const { std::free(p); }
    };
    struct Block {
        std::unique_ptr<Slot[], FreeBlock> slots;
        size_t size = 0;
    };
    // The growth step: large enough that allocations are rare, small enough that a part-used
    // block wastes little; the largest steps fill whole 2 MB pages.
    static constexpr size_t kFirstBlock = 32;
    static constexpr size_t kLargestStep = std::max(size_t{1} << 15, 2 * kHugePage / sizeof(Slot));

    Slot* Grab() {
        if (free_ != nullptr) {
            Slot* s = free_;
            free_ = s->next;
            return s;
        }
        while (block_ < blocks_.size() && used_ == blocks_[block_].size) {
            ++block_;
            used_ = 0;
        }
        if (block_ == blocks_.size()) AddBlock(std::min(std::max(kFirstBlock, capacity_), kLargestStep));
        return &blocks_[block_].slots[used_++];
    }

    Slot* AddBlock(size_t n) {
        size_t bytes = n * sizeof(Slot);
        // A block of huge pages is rounded up to whole pages, and all of it is used.
        if (bytes >= kHugePage) {
            bytes = (bytes + kHugePage - 1) & ~(kHugePage - 1);
            n = bytes / sizeof(Slot);
        }
        static_assert(std::is_trivially_default_constructible<Slot>::value, "slots start as raw memory");
        Block b;
        b.slots.reset(static_cast<Slot*>(AllocateLarge(bytes)));
        b.size = n;
        Slot* first = b.slots.get();
        blocks_.push_back(std::move(b));
        capacity_ += n;
        return first;
    }

    void Take(BlockSlots& other) {
        blocks_ = std::move(other.blocks_);
        block_ = std::exchange(other.block_, 0);
        used_ = std::exchange(other.used_, 0);
        capacity_ = std::exchange(other.capacity_, 0);
        free_ = std::exchange(other.free_, nullptr);
        other.blocks_.clear();
    }

    std::vector<Block> blocks_;
    size_t block_ = 0;     // the block new slots come from once the free list is empty
    size_t used_ = 0;      // slots of that block handed out so far
    size_t capacity_ = 0;  // slots in all blocks
    Slot* free_ = nullptr; // freed slots, the most recent first
};
