// Undo cost: taking a level of a store whose groups hold 1M triangles in all (four height-field
// grids with shared corners, per-vertex normals and texture coordinates, plus lines and a
// camera), and giving it back.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "model/camera.h"
#include "model/group_store.h"
#include "model/line_data.h"
#include "model/triangle_data.h"
#include "model/undo_snapshot.h"

namespace {

constexpr int kGroups = 4;
constexpr int kCellsX = 500;
constexpr int kCellsY = 250;  // 2 x 500 x 250 = 250k triangles per group

void Corner(TriangleData& t, int k, int i, int j, double dz) {
    const double p[3] = {static_cast<double>(i), static_cast<double>(j),
                         dz + std::sin(i * 0.05) * std::cos(j * 0.07)};
    const float n[3] = {static_cast<float>(std::cos(i * 0.05)), static_cast<float>(std::sin(j * 0.07)), 1.0f};
    const float uv[2] = {static_cast<float>(i) / kCellsX, static_cast<float>(j) / kCellsY};
    if (k == 0) { t.SetVertex1(p); t.SetNormal1(n); t.SetTexCoord1(uv); }
    if (k == 1) { t.SetVertex2(p); t.SetNormal2(n); t.SetTexCoord2(uv); }
    if (k == 2) { t.SetVertex3(p); t.SetNormal3(n); t.SetTexCoord3(uv); }
}

void FillGrid(Group& g, double dz) {
    TriangleData t;
    for (int j = 0; j < kCellsY; ++j)
        for (int i = 0; i < kCellsX; ++i) {
            Corner(t, 0, i, j, dz);
            Corner(t, 1, i + 1, j, dz);
            Corner(t, 2, i + 1, j + 1, dz);
            g.AddTriangle(t);
            Corner(t, 1, i + 1, j + 1, dz);
            Corner(t, 2, i, j + 1, dz);
            g.AddTriangle(t);
        }
    LineData l;
    for (int i = 0; i < kCellsX; ++i) {
        l.Set(i, -1, dz, i + 1, -1, dz);
        l.snap = i % 2;
        g.AddLine(l);
    }
}

// A store of four grids; `shifted` of them lie half a unit higher, so that their records all
// differ from the plain store's.
std::unique_ptr<GroupStore> MakeStore(int shifted) {
    auto s = std::make_unique<GroupStore>();
    for (int k = 0; k < kGroups; ++k) FillGrid(*s->NewGroup(), 10.0 * k + (k < shifted ? 0.5 : 0.0));
    s->NewCamera();
    s->Link(s->Item(0), s->Item(1));
    s->UpdateWorldMatrices();
    s->Renumber();
    return s;
}

GroupStore& Store() {
    static std::unique_ptr<GroupStore> store = MakeStore(0);
    return *store;
}

const double kOffset[3] = {0, 0, 0};

// A level of a store with `shifted` grids moved.
const UndoSnapshot& ShiftedLevel(int shifted) {
    static std::unique_ptr<UndoSnapshot> levels[kGroups + 1];
    if (!levels[shifted]) {
        auto other = MakeStore(shifted);
        levels[shifted] = std::make_unique<UndoSnapshot>();
        levels[shifted]->Capture(*other, kOffset, kOffset);
    }
    return *levels[shifted];
}

void BM_UndoCapture(benchmark::State& state) {
    GroupStore& store = Store();
    UndoSnapshot level;
    level.Capture(store, kOffset, kOffset);  // the ring's slots are reused from the second level on
    for (auto _ : state) {
        store.Renumber();
        level.Capture(store, kOffset, kOffset);
        benchmark::DoNotOptimize(level.GetCount());
    }
    state.counters["triangles"] = static_cast<double>(level.Entry(0).triangles.size() * kGroups);
}
BENCHMARK(BM_UndoCapture)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10)->Repetitions(5);

// Undo after a command that changed the records of `range(0)` of the four grids (0: an undo of
// a command that changed nothing in the pools; 4: every record of the model differs).
void BM_UndoRestore(benchmark::State& state) {
    GroupStore& store = Store();
    const int shifted = static_cast<int>(state.range(0));
    const UndoSnapshot& changed = ShiftedLevel(shifted);
    UndoSnapshot level;
    double out[3];
    store.Renumber();
    level.Capture(store, kOffset, kOffset);
    for (auto _ : state) {
        state.PauseTiming();
        const_cast<UndoSnapshot&>(changed).Restore(store, out, out, 1.0f);
        state.ResumeTiming();
        level.Restore(store, out, out, 1.0f);
        benchmark::DoNotOptimize(store.Item(0)->triangles.GetCount());
    }
}
BENCHMARK(BM_UndoRestore)->Arg(0)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10)->Repetitions(5);

}  // namespace

BENCHMARK_MAIN();
