// Timings of the modelling kernels on large inputs: region fill and revolve of outlines of many
// segments, and smoothing the normals of a dense sphere.
#include <benchmark/benchmark.h>

#include <memory>

#include "model/group.h"
#include "model/line_data.h"

namespace {

const float kWhite[3] = {1, 1, 1};

// A circle of n segments in the XY plane, radius 10.
std::unique_ptr<Group> CircleOutline(int n, const double centre[3]) {
    auto g = std::make_unique<Group>();
    const double start[3] = {centre[0] + 10, centre[1], centre[2]};
    g->AddCircleSegments(centre, start, kWhite, n, 2);
    return g;
}

IndexArray AllLines(const Group& g) {
    IndexArray list;
    for (int i = 0; i < g.lines.GetCount(); ++i) list.push_back(i);
    return list;
}

void BM_RegionCircle(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const double centre[3] = {0, 0, 0};
    for (auto _ : state) {
        state.PauseTiming();
        auto g = CircleOutline(n, centre);
        IndexArray outline = AllLines(*g);
        state.ResumeTiming();
        g->RegionSetup(outline, 2);
        const int result = g->RegionTriangulate({}, kWhite, 2);
        benchmark::DoNotOptimize(result);
        state.counters["triangles"] = g->triangles.GetCount();
        state.counters["result"] = result;
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_RegionCircle)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

// Every segment of an outline revolved about Z in 8 steps, as the revolve command does for a
// selection of lines: a torus of 16 n triangles.
void BM_RevolveOutline(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto g = std::make_unique<Group>();
        const double centre[3] = {20, 0, 0}, start[3] = {30, 0, 0};
        g->AddCircleSegments(centre, start, kWhite, n, 1);
        const double base[3] = {0, 0, 0};
        state.ResumeTiming();
        int counter = 0;
        for (int i = 0; i < n; ++i) {
            g->Revolve(g->lines[i], base, 8, 360, &counter, 2);
            ++counter;
        }
        g->Renumber(0x10);
        state.counters["triangles"] = g->triangles.GetCount();
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_RevolveOutline)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

// One profile turned in n steps.
void BM_RevolveSteps(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        Group g;
        LineData d;
        d.Set(1, 0, 0, 2, 0, 1);
        g.AddLine(d);
        const double base[3] = {0, 0, 0};
        state.ResumeTiming();
        int counter = 0;
        g.Revolve(g.lines[0], base, n, 360, &counter, 2);
        state.counters["triangles"] = g.triangles.GetCount();
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_RevolveSteps)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Complexity();

// Mean normals over a sphere of 20 * 4^(detail - 1) triangles.
void BM_SmoothSphere(benchmark::State& state) {
    const int detail = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        Group g;
        g.AddSphere(kWhite, detail);
        state.ResumeTiming();
        g.SmoothAllNormals();
        state.counters["triangles"] = g.triangles.GetCount();
    }
}
BENCHMARK(BM_SmoothSphere)->Arg(7)->Arg(9)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
