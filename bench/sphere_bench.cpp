// The sphere command from its centre to its end (the icosahedron made, scaled, and either left as
// a group of its own or merged into an edited group of 1M triangles), at the highest detail the
// command takes and at the default one.
#include <benchmark/benchmark.h>
#include <wx/event.h>
#include <wx/init.h>

#include <cmath>
#include <memory>

#include "bench_support.h"
#include "document/document_state.h"
#include "engine/cmd_engine.h"
#include "model/group.h"
#include "model/group_store.h"
#include "model/triangle_data.h"
#include "model/viewport.h"

namespace {

using bench::FillGrid;

struct Setup : bench::HeadlessDocument {
    Setup() {
        Document.CurrentColour = {0.5f, 0.5f, 1.0f};
        StartEngine();
    }
    void Point(double x, double y, double z, int kind) {
        CmdData data;
        data.x = x, data.y = y, data.z = z, data.kind = kind;
        Engine->SetCmdData(data, "setCmdData");
    }
};

const Group& Grid() {
    static const std::unique_ptr<Group> grid = [] {
        auto g = std::make_unique<Group>();
        FillGrid(*g);
        return g;
    }();
    return *grid;
}

void SphereNewGroup(benchmark::State& state) {
    Setup s;
    s.Engine->SphereDetail = static_cast<int32_t>(state.range(0));
    int triangles = 0;
    for (auto _ : state) {
        state.PauseTiming();
        s.Engine->Execute("sph");
        state.ResumeTiming();
        s.Point(1, 2, 3, 0);
        s.Point(5, 0, 0, 2);
        state.PauseTiming();
        triangles = s.Store.Item(0)->triangles.GetCount();
        s.Store.Clear();
        state.ResumeTiming();
    }
    state.counters["triangles"] = triangles;
}

void SphereIntoEditedGroup(benchmark::State& state) {
    Setup s;
    s.Engine->SphereDetail = static_cast<int32_t>(state.range(0));
    const Group& grid = Grid();
    int triangles = 0;
    for (auto _ : state) {
        state.PauseTiming();
        s.Engine->LeaveGroupEdit();
        s.Store.Clear();
        Group* edited = s.Store.NewGroupFrom(const_cast<Group&>(grid), nullptr, nullptr, nullptr, nullptr);
        s.Engine->EnterGroupEdit(edited);
        s.Engine->Execute("sph");
        state.ResumeTiming();
        s.Point(1, 2, 3, 0);
        s.Point(5, 0, 0, 2);
        state.PauseTiming();
        triangles = edited->triangles.GetCount();
        state.ResumeTiming();
    }
    state.counters["triangles"] = triangles;
}

// The same group edited throughout, so that only the command is measured, not the copy of the
// edited group before each run.
void SphereIntoTheSameEditedGroup(benchmark::State& state) {
    Setup s;
    s.Engine->SphereDetail = static_cast<int32_t>(state.range(0));
    Group* edited = s.Store.NewGroupFrom(const_cast<Group&>(Grid()), nullptr, nullptr, nullptr, nullptr);
    s.Engine->EnterGroupEdit(edited);
    for (auto _ : state) {
        state.PauseTiming();
        s.Engine->Execute("sph");
        state.ResumeTiming();
        s.Point(1, 2, 3, 0);
        s.Point(5, 0, 0, 2);
    }
    state.counters["triangles"] = edited->triangles.GetCount();
}

}  // namespace

BENCHMARK(SphereIntoTheSameEditedGroup)->Arg(3)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);
BENCHMARK(SphereNewGroup)->Arg(8)->Arg(3)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(5);
BENCHMARK(SphereIntoEditedGroup)
    ->Arg(8)
    ->Arg(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(5);

int main(int argc, char** argv) { return bench::RunWithWxBase(argc, argv); }
