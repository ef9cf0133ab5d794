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
        if (this != &other) {
            Release();
            Take(other);
        }
        return *this;
    }
    ~BlockSlots() { Release(); }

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
        for (Block* b = block_; b != nullptr && room < more; b = b->next)
            room += b->size - (b == block_ ? used_ : 0);
        if (room < more) PopulateLarge(AddBlock(more - room), (more - room) * sizeof(Slot));
    }

    // Forgets every element (the owner has destroyed the live ones) and keeps the blocks.
    void Reset() {
        block_ = first_;
        used_ = 0;
        free_ = nullptr;
    }
    // Forgets every element and frees the blocks.
    void Release() {
        while (first_ != nullptr) std::free(std::exchange(first_, first_->next)->Slots());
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
    // A block is one allocation: its slots, then this header. The blocks are chained rather
    // than listed in a table of their own, so that an empty table or one of a few elements
    // holds no more than it must (a model of many groups holds many of them); the header goes
    // last so that the slots of a large block start where its huge pages do.
    struct Block {
        Block* next;
        size_t size;
        Slot* Slots() { return reinterpret_cast<Slot*>(reinterpret_cast<unsigned char*>(this) - size * sizeof(Slot)); }
    };
    static_assert(alignof(Block) <= alignof(Slot), "the header follows whole slots");
    // The growth step: each block as large as all before it, so that allocations are rare;
    // the first one small, since a model of many groups holds many tables of a few records;
    // the largest steps fill whole 2 MB pages.
    static constexpr size_t kFirstBlock = 4;
    static constexpr size_t kLargestStep = std::max(size_t{1} << 15, 2 * kHugePage / sizeof(Slot));

    Slot* Grab() {
        if (free_ != nullptr) {
            Slot* s = free_;
            free_ = s->next;
            return s;
        }
        while (block_ != nullptr && used_ == block_->size) {
            block_ = block_->next;
            used_ = 0;
        }
        if (block_ == nullptr) AddBlock(std::min(std::max(kFirstBlock, capacity_), kLargestStep));
        return &block_->Slots()[used_++];
    }

    // Appends a block of n slots (more where huge pages round it up) and returns its first
    // slot; it becomes the block new slots come from when all before it are used.
    Slot* AddBlock(size_t n) {
        size_t bytes = n * sizeof(Slot) + sizeof(Block);
        // A block of huge pages is rounded up to whole pages, and all of it is used.
        if (bytes >= kHugePage) {
            bytes = (bytes + kHugePage - 1) & ~(kHugePage - 1);
            n = (bytes - sizeof(Block)) / sizeof(Slot);
        }
        static_assert(std::is_trivially_default_constructible<Slot>::value, "slots start as raw memory");
        auto* slots = static_cast<Slot*>(AllocateLarge(bytes));
        Block* b = ::new (static_cast<void*>(slots + n)) Block{nullptr, n};
        Block** end = &first_;
        while (*end != nullptr) end = &(*end)->next;
        *end = b;
        if (block_ == nullptr) {
            block_ = b;
            used_ = 0;
        }
        capacity_ += n;
        return slots;
    }

    // Takes other's blocks; this holds none when called.
    void Take(BlockSlots& other) {
        first_ = std::exchange(other.first_, nullptr);
        block_ = std::exchange(other.block_, nullptr);
        used_ = std::exchange(other.used_, 0);
        capacity_ = std::exchange(other.capacity_, 0);
        free_ = std::exchange(other.free_, nullptr);
    }

    Block* first_ = nullptr;
    Block* block_ = nullptr;  // the block new slots come from once the free list is empty
    size_t used_ = 0;         // slots of that block handed out so far
    size_t capacity_ = 0;     // slots in all blocks
    Slot* free_ = nullptr;    // freed slots, the most recent first
};
