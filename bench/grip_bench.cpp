// The grip commands through the engine on 1M selected triangles (the transform benchmark's grid:
// shared vertices, flat normals, one unselected line): the word, its undo level, the click or
// typed value, the kernel and the end of the command. Move is the baseline the others are read
// against. Also the wrap of 100k triangles from one corner.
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
#include "model/line_data.h"
#include "model/triangle_data.h"
#include "model/viewport.h"

namespace {

struct Setup : bench::HeadlessDocument {
    explicit Setup(int cols, int rows) {
        bench::FillNormalGrid(Drawing, cols, rows, 0.01, 0.013);
        LineData line;
        line.Set(-10, -10, 0, -11, -10, 0);
        Drawing.AddLine(line);
        for (int i = 0; i < Drawing.triangles.GetCount(); ++i) Document.SelectedTriangles.push_back(i);
        StartEngine();
    }
    // One command run: the word at the grip (3, 7, 0), then one input.
    void Run(const char* word, const CmdData& input) {
        Document.GripBasePoint = {3, 7, 0, 1};
        Engine->Execute(word);
        Engine->SetCmdData(input, "setCmdData");
    }
};

// The ring's ten levels are filled first, so that no measured run pays for their first tables.
Setup& Million() {
    static const std::unique_ptr<Setup> setup = [] {
        auto s = std::make_unique<Setup>(1000, 500);
        CmdData still;
        still.kind = 1;
        for (int i = 0; i < CmdEngine::UndoLevels; ++i) s->Run("move", still);
        return s;
    }();
    return *setup;
}

CmdData Number(double n) {
    CmdData d;
    d.x = n;
    d.kind = 2;
    return d;
}

void Report(benchmark::State& state, const Setup& s) {
    state.counters["triangles"] = s.Drawing.triangles.GetCount();
}

void BM_GripMoveThroughEngine(benchmark::State& state) {
    Setup& s = Million();
    CmdData d;
    d.kind = 1;
    d.x = 0.5, d.y = 0.25, d.z = 1;
    for (auto _ : state) {
        s.Run("move", d);
        d.x = -d.x, d.y = -d.y, d.z = -d.z;
    }
    Report(state, s);
}

void BM_GripRotateThroughEngine(benchmark::State& state) {
    Setup& s = Million();
    double degrees = 17;
    for (auto _ : state) {
        s.Run("rotate", Number(degrees));
        degrees = -degrees;
    }
    Report(state, s);
}

void BM_GripScaleThroughEngine(benchmark::State& state) {
    Setup& s = Million();
    double factor = 2;
    for (auto _ : state) {
        s.Run("scale", Number(factor));
        factor = 1 / factor;
    }
    Report(state, s);
}

// The wrap's sweep over 100k connected triangles from the last one listed.
void BM_WrapTexture(benchmark::State& state) {
    Group g;
    bench::FillNormalGrid(g, 250, 200, 0.01, 0.013);
    IndexArray list;
    for (int i = 0; i < g.triangles.GetCount(); ++i) list.push_back(i);
    for (auto _ : state) {
        state.PauseTiming();
        TexCoord* none = g.AddTexCoord(-1.0f, -1.0f);
        for (Triangle& t : g.triangles) t.t[0] = t.t[1] = t.t[2] = none;
        state.ResumeTiming();
        benchmark::DoNotOptimize(g.WrapTexture(list, static_cast<int>(list.size()) - 1, 1.0, 0.0));
    }
    state.counters["triangles"] = g.triangles.GetCount();
    state.counters["coordinates"] = g.texCoords.GetCount();
}

}  // namespace

BENCHMARK(BM_GripMoveThroughEngine)->Unit(benchmark::kMillisecond)->Iterations(4)->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_GripRotateThroughEngine)->Unit(benchmark::kMillisecond)->Iterations(4)->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_GripScaleThroughEngine)->Unit(benchmark::kMillisecond)->Iterations(4)->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_WrapTexture)->Unit(benchmark::kMillisecond)->Iterations(2)->Repetitions(3)->ReportAggregatesOnly(true);

int main(int argc, char** argv) { return bench::RunWithWxBase(argc, argv); }
