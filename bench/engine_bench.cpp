// Engine cost on a drawing of 1M triangles: starting a command (word lookup, undo level, first
// step) and one typed point step (parse plus the command's step).
#include <benchmark/benchmark.h>
#include <wx/event.h>
#include <wx/init.h>

#include <cmath>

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
    Setup() {
        FillGrid(Drawing);
        Document.SnapFlags = 22;
        StartEngine();
    }
};

Setup& Shared() {
    static Setup setup;
    return setup;
}

void StartAndCancel(benchmark::State& state) {
    Setup& s = Shared();
    for (auto _ : state) {
        s.Engine->Execute("line");
        state.PauseTiming();
        s.Engine->Execute("**Cancel**");
        state.ResumeTiming();
    }
    state.counters["triangles"] = s.Drawing.triangles.GetCount();
}

// The first ten starts fill the ring's empty levels; later ones reuse a level's tables.
void BM_CommandStartFirstLevels(benchmark::State& state) { StartAndCancel(state); }
BENCHMARK(BM_CommandStartFirstLevels)->Unit(benchmark::kMillisecond)->Iterations(CmdEngine::UndoLevels);

void BM_CommandStart(benchmark::State& state) { StartAndCancel(state); }
BENCHMARK(BM_CommandStart)->Unit(benchmark::kMillisecond)->Iterations(30);

void BM_TypedPointStep(benchmark::State& state) {
    Setup& s = Shared();
    s.Engine->Execute("line");
    s.Engine->SetCmdData(ParseTypedInput("0,0", 2).data, "setCmdData");
    int i = 0;
    for (auto _ : state) {
        ++i;
        const wxString text = wxString::Format("%d,%d", i % 100, i % 37);
        const ParsedInput parsed = ParseTypedInput(text, 2);
        s.Engine->SetCmdData(parsed.data, "setCmdData");
    }
    s.Engine->Execute("**Cancel**");
}
BENCHMARK(BM_TypedPointStep)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return bench::RunWithWxBase(argc, argv); }
