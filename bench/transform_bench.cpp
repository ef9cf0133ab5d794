// Move, rotate and scale in place of a selection of triangles whose vertices are shared by about
// six each: a height-field grid of 2 x cols x rows triangles, all listed, plus one unlisted line
// so that the kernels take their general path (take out, transform, put back) rather than the
// whole-group one.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "bench_support.h"
#include "model/group.h"
#include "model/line_data.h"
#include "model/triangle_data.h"

namespace {

struct Mesh {
    Group group;
    IndexArray triangles;
    IndexArray none;
};

std::unique_ptr<Mesh> BuildMesh(int cols, int rows) {
    auto mesh = std::make_unique<Mesh>();
    Group& g = mesh->group;
    bench::FillNormalGrid(g, cols, rows, 0.01, 0.013);
    const double a[3] = {-10, -10, 0}, b[3] = {-11, -10, 0};
    LineData line;
    line.SetP1(a);
    line.SetP2(b);
    g.AddLine(line);
    mesh->triangles.reserve(static_cast<size_t>(g.triangles.GetCount()));
    for (int i = 0; i < g.triangles.GetCount(); ++i) mesh->triangles.push_back(i);
    g.MarkSelectedVertices(1, mesh->triangles, 2);
    return mesh;
}

// The grid for a triangle count: about 2:1 columns to rows.
std::unique_ptr<Mesh> MeshFor(const benchmark::State& state) {
    const double cells = static_cast<double>(state.range(0)) / 2;
    const int rows = static_cast<int>(std::lround(std::sqrt(cells / 2)));
    const int cols = static_cast<int>(std::lround(cells / rows));
    return BuildMesh(cols, rows);
}

void Report(benchmark::State& state, const Mesh& mesh) {
    state.counters["triangles"] = mesh.group.triangles.GetCount();
    state.counters["vertices"] = mesh.group.iv.GetCount();
    state.SetComplexityN(state.range(0));
}

void BM_MoveInPlace(benchmark::State& state) {
    auto mesh = MeshFor(state);
    double v[3] = {0.5, 0.25, 1};
    for (auto _ : state) {
        mesh->group.MoveCopy(v, &mesh->none, &mesh->triangles, &mesh->none, &mesh->none, 0, 0);
        v[0] = -v[0];
        v[1] = -v[1];
        v[2] = -v[2];
        benchmark::DoNotOptimize(mesh->group.iv.GetCount());
    }
    Report(state, *mesh);
}

void BM_RotateInPlace(benchmark::State& state) {
    auto mesh = MeshFor(state);
    const double turn[3] = {std::cos(0.3), std::sin(0.3), 1}, base[3] = {100, 50, 0};
    for (auto _ : state) {
        mesh->group.RotateCopy(turn, base, 0.3 * 180 / 3.141592653589793, 2, mesh->none, mesh->triangles, mesh->none,
                               mesh->none, 0, 0);
        benchmark::DoNotOptimize(mesh->group.iv.GetCount());
    }
    Report(state, *mesh);
}

void BM_ScaleInPlace(benchmark::State& state) {
    auto mesh = MeshFor(state);
    const double base[3] = {3, 7, 0};
    double factor = 2;
    for (auto _ : state) {
        mesh->group.Scale(factor, base, 7, &mesh->none, &mesh->triangles, &mesh->none, &mesh->none, 0, 0);
        factor = 1 / factor;
        benchmark::DoNotOptimize(mesh->group.iv.GetCount());
    }
    Report(state, *mesh);
}

}  // namespace

BENCHMARK(BM_MoveInPlace)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_RotateInPlace)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_ScaleInPlace)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3)
    ->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
