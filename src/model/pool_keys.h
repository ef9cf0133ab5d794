// The exact-value keys by which the pools find equal records: the raw bits of each component
// with -0.0 taken as 0.0, a hash of them, and a total order (NaN after every number).
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

#include "model/records.h"

namespace pool_detail {

inline uint64_t Bits(double d) {
    if (d == 0.0) d = 0.0;  // -0.0 pools with 0.0
    uint64_t b;
    std::memcpy(&b, &d, sizeof b);
    return b;
}
inline uint64_t Bits(float f) {
    if (f == 0.0f) f = 0.0f;
    uint32_t b;
    std::memcpy(&b, &f, sizeof b);
    return b;
}

// Numbers by value, NaN after every number, NaNs among themselves by their bits, so that two
// components compare equal exactly when their keys are equal.
template <typename F>
inline int CompareComponent(F a, F b) {
    const bool na = std::isnan(a), nb = std::isnan(b);
    if (!na && !nb) return a < b ? -1 : (b < a ? 1 : 0);
    if (na != nb) return na ? 1 : -1;
    const uint64_t ba = Bits(a), bb = Bits(b);
    return ba < bb ? -1 : (bb < ba ? 1 : 0);
}

inline uint64_t Mix(uint64_t h, uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    h *= 0xff51afd7ed558ccdULL;
    return h ^ (h >> 32);
}

}  // namespace pool_detail

// What a pool needs of its record type: the components, a fresh record holding them, and the
// key built from them.
template <typename R>
struct PoolTraits;

template <>
struct PoolTraits<Vertex> {
    static constexpr int kCount = 3;
    using Component = double;
    static void Get(const Vertex& v, double out[3]) { out[0] = v.x; out[1] = v.y; out[2] = v.z; }
    // A fresh record from a table's components, in the order Get gives them.
    static Vertex FromComponents(const double* c) {
        Vertex n;
        n.x = c[0]; n.y = c[1]; n.z = c[2];
        return n;
    }
    static Vertex Fresh(const Vertex& v) {
        Vertex n;
        n.x = v.x; n.y = v.y; n.z = v.z;
        return n;
    }
};

template <>
struct PoolTraits<Normal> {
    static constexpr int kCount = 3;
    using Component = float;
    static void Get(const Normal& v, float out[3]) { out[0] = v.x; out[1] = v.y; out[2] = v.z; }
    static Normal FromComponents(const float* c) {
        Normal n;
        n.x = c[0]; n.y = c[1]; n.z = c[2];
        return n;
    }
    static Normal Fresh(const Normal& v) {
        Normal n;
        n.x = v.x; n.y = v.y; n.z = v.z;
        return n;
    }
};

template <>
struct PoolTraits<Colour> {
    static constexpr int kCount = 3;
    using Component = float;
    static void Get(const Colour& c, float out[3]) { out[0] = c.r; out[1] = c.g; out[2] = c.b; }
    static Colour FromComponents(const float* c) {
        Colour n;
        n.r = c[0]; n.g = c[1]; n.b = c[2];
        return n;
    }
    static Colour Fresh(const Colour& c) {
        Colour n;
        n.r = c.r; n.g = c.g; n.b = c.b;
        return n;
    }
};

template <>
struct PoolTraits<TexCoord> {
    static constexpr int kCount = 2;
    using Component = float;
    static void Get(const TexCoord& t, float out[2]) { out[0] = t.u; out[1] = t.v; }
    static TexCoord FromComponents(const float* c) {
        TexCoord n;
        n.u = c[0]; n.v = c[1];
        return n;
    }
    static TexCoord Fresh(const TexCoord& t) {
        TexCoord n;
        n.u = t.u; n.v = t.v;
        return n;
    }
};

// The key of one record: its components as read when it entered the pool.
template <typename R>
struct PoolKey {
    using Traits = PoolTraits<R>;
    using F = typename Traits::Component;
    F c[Traits::kCount];

    static PoolKey Of(const R& r) {
        PoolKey k;
        Traits::Get(r, k.c);
        return k;
    }
    bool operator==(const PoolKey& o) const {
        for (int i = 0; i < Traits::kCount; ++i)
            if (pool_detail::Bits(c[i]) != pool_detail::Bits(o.c[i])) return false;
        return true;
    }
    int Compare(const PoolKey& o) const {
        for (int i = 0; i < Traits::kCount; ++i) {
            const int r = pool_detail::CompareComponent(c[i], o.c[i]);
            if (r != 0) return r;
        }
        return 0;
    }
    uint64_t Hash() const {
        uint64_t h = 0x243f6a8885a308d3ULL;
        for (int i = 0; i < Traits::kCount; ++i) h = pool_detail::Mix(h, pool_detail::Bits(c[i]));
        return h;
    }
};
