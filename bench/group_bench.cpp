// Pooling cost: a 1000 x 500 height-field grid (1M triangles, shared corners, per-vertex normals
// and texture coordinates) added to a group, beside plain hash-map dedupes of the same corner
// stream; and deleting then purging half of 200k lines. The height field also reports the
// resident memory the group grew by and its time over a positions dedupe run right after it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <vector>

#include "model/group.h"
#include "model/line_data.h"
#include "model/triangle_data.h"
#include "resident.h"

namespace {

constexpr int kCellsX = 1000;
constexpr int kCellsY = 500;

struct GridPoint {
    double p[3];
    float n[3];
    float uv[2];
};

const std::vector<GridPoint>& Grid() {
    static const std::vector<GridPoint> grid = [] {
        std::vector<GridPoint> g;
        for (int j = 0; j <= kCellsY; ++j)
            for (int i = 0; i <= kCellsX; ++i) {
                GridPoint q;
                q.p[0] = i;
                q.p[1] = j;
                q.p[2] = std::sin(i * 0.05) * std::cos(j * 0.07);
                const float nx = static_cast<float>(-0.05 * std::cos(i * 0.05) * std::cos(j * 0.07));
                const float ny = static_cast<float>(0.07 * std::sin(i * 0.05) * std::sin(j * 0.07));
                const float len = std::sqrt(nx * nx + ny * ny + 1.0f);
                q.n[0] = nx / len;
                q.n[1] = ny / len;
                q.n[2] = 1.0f / len;
                q.uv[0] = static_cast<float>(i) / kCellsX;
                q.uv[1] = static_cast<float>(j) / kCellsY;
                g.push_back(q);
            }
        return g;
    }();
    return grid;
}

// Calls corner(k, point) for the three corners of each of the grid's triangles, in order.
template <typename Fn>
void ForEachTriangle(Fn triangle) {
    const std::vector<GridPoint>& g = Grid();
    const int w = kCellsX + 1;
    for (int j = 0; j < kCellsY; ++j)
        for (int i = 0; i < kCellsX; ++i) {
            const GridPoint& a = g[static_cast<size_t>(j * w + i)];
            const GridPoint& b = g[static_cast<size_t>(j * w + i + 1)];
            const GridPoint& c = g[static_cast<size_t>((j + 1) * w + i + 1)];
            const GridPoint& d = g[static_cast<size_t>((j + 1) * w + i)];
            triangle(a, b, c);
            triangle(a, c, d);
        }
}

void SetCorner(TriangleData& t, int k, const GridPoint& q) {
    if (k == 0) { t.SetVertex1(q.p); t.SetNormal1(q.n); t.SetTexCoord1(q.uv); }
    if (k == 1) { t.SetVertex2(q.p); t.SetNormal2(q.n); t.SetTexCoord2(q.uv); }
    if (k == 2) { t.SetVertex3(q.p); t.SetNormal3(q.n); t.SetTexCoord3(q.uv); }
}

// The plain way: hash maps from value bits to a table index, one per kind of corner value.
template <size_t N>
struct BitsKey {
    uint64_t b[N];
    bool operator==(const BitsKey& o) const { return std::memcmp(b, o.b, sizeof b) == 0; }
};
template <size_t N>
struct BitsHash {
    size_t operator()(const BitsKey<N>& k) const {
        uint64_t h = 0xcbf29ce484222325ULL;
        for (uint64_t v : k.b) h = (h ^ v) * 0x100000001b3ULL ^ (v >> 29);
        return static_cast<size_t>(h);
    }
};
template <size_t N, typename F>
BitsKey<N> KeyOf(const F* v) {
    BitsKey<N> k{};
    for (size_t i = 0; i < N; ++i) {
        F x = v[i];
        std::memcpy(&k.b[i], &x, sizeof x);
    }
    return k;
}
template <typename Map, typename Key>
uint32_t Intern(Map& m, const Key& k) {
    return m.emplace(k, static_cast<uint32_t>(m.size())).first->second;
}

// One pass of the plain dedupe over the grid's corners, in seconds.
double DedupeSeconds(bool allValues) {
    const auto start = std::chrono::steady_clock::now();
    std::unordered_map<BitsKey<3>, uint32_t, BitsHash<3>> positions, normals, colours;
    std::unordered_map<BitsKey<2>, uint32_t, BitsHash<2>> uvs;
    std::vector<uint32_t> corners;
    corners.reserve(allValues ? 12u * 1000000u : 3u * 1000000u);
    const float white[3] = {1, 1, 1};
    ForEachTriangle([&](const GridPoint& a, const GridPoint& b, const GridPoint& c) {
        for (const GridPoint* q : {&a, &b, &c}) {
            corners.push_back(Intern(positions, KeyOf<3>(q->p)));
            if (!allValues) continue;
            corners.push_back(Intern(colours, KeyOf<3>(white)));
            corners.push_back(Intern(normals, KeyOf<3>(q->n)));
            corners.push_back(Intern(uvs, KeyOf<2>(q->uv)));
        }
    });
    benchmark::DoNotOptimize(corners.data());
    const auto stop = std::chrono::steady_clock::now();
    if (positions.size() != static_cast<size_t>((kCellsX + 1) * (kCellsY + 1))) return -1;
    return std::chrono::duration<double>(stop - start).count();
}

void BM_HashMapDedupe(benchmark::State& state) {
    Grid();
    for (auto _ : state) {
        const double seconds = DedupeSeconds(state.range(0) != 0);
        if (seconds < 0) state.SkipWithError("wrong vertex count");
        state.SetIterationTime(seconds);
    }
}

void BM_GroupAddHeightField(benchmark::State& state) {
    Grid();
    for (auto _ : state) {
        const double before = bench::ResidentBytes();
        const auto start = std::chrono::steady_clock::now();
        auto group = std::make_unique<Group>();
        Group& g = *group;
        TriangleData t;
        ForEachTriangle([&](const GridPoint& a, const GridPoint& b, const GridPoint& c) {
            SetCorner(t, 0, a);
            SetCorner(t, 1, b);
            SetCorner(t, 2, c);
            g.AddTriangle(t);
        });
        g.Renumber(0xFF);  // the sorted order is part of the job: merge the pending tail
        const auto stop = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
        const double grown = bench::ResidentBytes() - before;
        state.counters["vertices"] = g.iv.GetCount();
        state.counters["triangles"] = g.triangles.GetCount();
        state.counters["model_MB"] = grown / bench::kMiB;
        state.counters["bytes_per_triangle"] = grown / g.triangles.GetCount();
        // The positions-only dedupe right after, once the group is freed, so that both meet the
        // machine in the same state.
        group.reset();
        state.counters["x_dedupe"] = std::chrono::duration<double>(stop - start).count() / DedupeSeconds(false);
    }
}

void BM_DeleteThenPurgeHalfOfLines(benchmark::State& state) {
    const int n = 200000;
    for (auto _ : state) {
        Group g;
        LineData d;
        for (int i = 0; i < n; ++i) {
            d.Set(i, 0, 0, i, 1, 0);
            d.SetColour1(static_cast<float>(i % 64) / 64, 0, 0);
            g.AddLine(d);
        }
        for (int i = 1; i < n; i += 2) g.lineAttrs[i].state = 2;
        g.iv.GetCount();
        const auto start = std::chrono::steady_clock::now();
        g.DeleteSelected(nullptr, nullptr, nullptr, nullptr);  // deletes, then purges every pool
        const auto stop = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
        state.counters["lines"] = g.lines.GetCount();
        state.counters["vertices"] = g.iv.GetCount();
    }
}

}  // namespace

BENCHMARK(BM_GroupAddHeightField)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
BENCHMARK(BM_HashMapDedupe)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
BENCHMARK(BM_DeleteThenPurgeHalfOfLines)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
BENCHMARK_MAIN();
