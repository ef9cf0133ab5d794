// Large buffers backed by 2 MB pages where the system allows it. A model of a million triangles
// fills a few hundred megabytes at once; touching them a 4 KB page at a time costs more than
// filling them, most of all inside a virtual machine.
#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <utility>

constexpr size_t kHugePage = size_t{2} << 20;

// Asks for 2 MB pages in the whole 2 MB-aligned part of [p, p + bytes); pages touched before
// the call keep their size. Does nothing for less than one such page.
void AdviseHugePages(const void* p, size_t bytes);

// Faults in [p, p + bytes) now, for a caller that will write all of it: on a thread of its own
// this takes the cost of fresh pages off the thread that fills them. Only advice, as above.
void PopulateLarge(const void* p, size_t bytes);

// Memory for `bytes` aligned to a 2 MB boundary and advised as above, freed with std::free;
// smaller requests are ordinary allocations. Throws std::bad_alloc when none is left.
void* AllocateLarge(size_t bytes);

// The room a vector needs for n elements: a new buffer, advised before anything is copied into
// it, when the vector has to grow. A smaller n changes nothing.
template <typename Vector>
void ReserveLarge(Vector& v, size_t n) {
    if (n <= v.capacity()) return;
    Vector fresh;
    fresh.reserve(n);
    AdviseHugePages(fresh.data(), n * sizeof(typename Vector::value_type));
    fresh.insert(fresh.end(), std::make_move_iterator(v.begin()), std::make_move_iterator(v.end()));
    v.swap(fresh);
}

// Room for n elements, at least doubling the room when it has to grow, as a vector would; a
// table's first room is small, as most tables of a model of many groups stay small.
template <typename Vector>
void GrowLarge(Vector& v, size_t n) {
    if (n > v.capacity()) ReserveLarge(v, std::max({n, v.capacity() * 2, size_t{4}}));
}

// One element appended, the room grown through GrowLarge.
template <typename Vector, typename Value>
void PushBackLarge(Vector& v, Value&& value) {
    GrowLarge(v, v.size() + 1);
    v.push_back(std::forward<Value>(value));
}
