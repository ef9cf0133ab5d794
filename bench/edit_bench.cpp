// Editing a drawing of 1M triangles: slicing the selected grid through its middle against
// building the grid in the same run, and erasing and exploding it.
#include <benchmark/benchmark.h>
#include <wx/event.h>
#include <wx/init.h>

#include <chrono>
#include <cmath>
#include <memory>

#include "bench_support.h"
#include "document/document_state.h"
#include "engine/cmd_engine.h"
#include "engine/input_parser.h"
#include "model/group.h"
#include "model/group_store.h"
#include "model/triangle_data.h"
#include "model/viewport.h"

namespace {

using bench::FillGrid;

struct Setup : bench::HeadlessDocument {
    Setup() { StartEngine(); }
    // Every triangle of the drawing selected, as a window over all of it leaves them.
    void SelectAll() {
        Document.SelectedTriangles.resize(static_cast<size_t>(Drawing.triangles.GetCount()));
        for (int i = 0; i < Drawing.triangles.GetCount(); ++i) {
            Document.SelectedTriangles[static_cast<size_t>(i)] = i;
            Drawing.triangleAttrs[i].state = 2;
        }
    }
    void Type(const char* text) { Engine->SetCmdData(ParseTypedInput(text, 2).data, "setCmdData"); }

};

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// The baseline: the grid added triangle by triangle.
void BM_BuildGrid(benchmark::State& state) {
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        Group g;
        FillGrid(g);
        state.SetIterationTime(Seconds(start));
        state.counters["triangles"] = g.triangles.GetCount();
    }
}

// The plane x = 500.5 cuts one column of cells; the half beyond it goes in one deletion. The
// time is the third point's step, the slice itself; the undo level taken when the command
// starts is reported beside it.
void BM_SliceGridMiddle(benchmark::State& state) {
    for (auto _ : state) {
        Setup s;
        FillGrid(s.Drawing);
        s.SelectAll();
        auto start = std::chrono::steady_clock::now();
        s.Engine->Execute("slice");
        const double level = Seconds(start);
        s.Type("500.5,0,0");
        s.Type("500.5,1,0");
        start = std::chrono::steady_clock::now();
        s.Type("500.5,0,1");
        state.SetIterationTime(Seconds(start));
        state.counters["level_ms"] = level * 1000;
        state.counters["triangles"] = s.Drawing.triangles.GetCount();
    }
}

void BM_EraseGrid(benchmark::State& state) {
    for (auto _ : state) {
        Setup s;
        FillGrid(s.Drawing);
        s.SelectAll();
        const auto start = std::chrono::steady_clock::now();
        s.Engine->Execute("erase");
        state.SetIterationTime(Seconds(start));
        state.counters["triangles"] = s.Drawing.triangles.GetCount();
    }
}

// A stored group of 1M triangles merged into the drawing.
void BM_ExplodeGrid(benchmark::State& state) {
    for (auto _ : state) {
        Setup s;
        Group* g = s.Store.NewGroup();
        FillGrid(*g);
        s.Document.SelectedGroups = {g->index};
        g->state = 2;
        const auto start = std::chrono::steady_clock::now();
        s.Engine->Execute("x");
        state.SetIterationTime(Seconds(start));
        state.counters["triangles"] = s.Drawing.triangles.GetCount();
    }
}

}  // namespace

BENCHMARK(BM_BuildGrid)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
BENCHMARK(BM_SliceGridMiddle)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
BENCHMARK(BM_EraseGrid)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_ExplodeGrid)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

int main(int argc, char** argv) { return bench::RunWithWxBase(argc, argv); }
