// Cutting single faces of many corners into triangles, as the OBJ reader does for each face: a
// 600-corner band that winds round 24 times, a 100,000-corner star whose corners lie at random
// distances from its centre, and a 100,000-corner saw; each in a tilted plane.
#include <cmath>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "model/polygon_triangulate.h"

namespace {

using Corners = std::vector<std::array<double, 3>>;

// The plane x = z, seen from its normal: (u, v) to (u, v, u).
void Add(Corners& out, double u, double v) { out.push_back({u, v, u}); }

Corners SpiralBand(int steps) {
    Corners out;
    for (int i = 0; i < steps; ++i) Add(out, (1 + 0.15 * i) * std::cos(0.5 * i), (1 + 0.15 * i) * std::sin(0.5 * i));
    for (int i = steps - 1; i >= 0; --i) {
        const double r = 1 + 0.12 * M_PI + 0.15 * i;
        Add(out, r * std::cos(0.5 * i), r * std::sin(0.5 * i));
    }
    return out;
}

Corners NoisyStar(int corners) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> radius(0.2, 1);
    Corners out;
    for (int i = 0; i < corners; ++i) {
        const double a = 2 * M_PI * i / corners, r = radius(random);
        Add(out, r * std::cos(a), r * std::sin(a));
    }
    return out;
}

Corners Saw(int teeth) {
    Corners out;
    for (int i = 0; i <= teeth; ++i) Add(out, i, i % 2 ? 1.0 : 0.5);
    Add(out, teeth, 0);
    Add(out, 0, 0);
    return out;
}

void Cut(benchmark::State& state, const Corners& corners) {
    PolygonTriangulator triangulator;
    std::vector<PolygonTriangulator::Cut> cuts;
    for (auto _ : state) {
        triangulator.Triangulate(corners, cuts);
        benchmark::DoNotOptimize(cuts.data());
    }
    state.counters["corners"] = static_cast<double>(corners.size());
}

void BM_SpiralBand600(benchmark::State& state) { Cut(state, SpiralBand(300)); }
void BM_NoisyStar100k(benchmark::State& state) { Cut(state, NoisyStar(100000)); }
void BM_Saw100k(benchmark::State& state) { Cut(state, Saw(99998)); }

}  // namespace

BENCHMARK(BM_SpiralBand600)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_NoisyStar100k)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_Saw100k)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
