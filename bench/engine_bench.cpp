// Engine cost on a drawing of 1M triangles: starting a command (word lookup, undo level, first
// step) and one typed point step (parse plus the command's step).
#include <benchmark/benchmark.h>
#include <wx/event.h>
#include <wx/init.h>

#include <cmath>

#include "document/document_state.h"
#include "engine/cmd_engine.h"
#include "engine/input_parser.h"
#include "model/group.h"
#include "model/group_store.h"
#include "model/triangle_data.h"
#include "model/viewport.h"

namespace {

constexpr int kCellsX = 1000;
constexpr int kCellsY = 500;  // 2 x 1000 x 500 = 1M triangles

void FillGrid(Group& g) {
    TriangleData t;
    auto corner = [&](int k, int i, int j) {
        const double p[3] = {static_cast<double>(i), static_cast<double>(j), std::sin(i * 0.05) * std::cos(j * 0.07)};
        if (k == 0) t.SetVertex1(p);
        if (k == 1) t.SetVertex2(p);
        if (k == 2) t.SetVertex3(p);
    };
    for (int j = 0; j < kCellsY; ++j)
        for (int i = 0; i < kCellsX; ++i) {
            corner(0, i, j);
            corner(1, i + 1, j);
            corner(2, i + 1, j + 1);
            g.AddTriangle(t);
            corner(1, i + 1, j + 1);
            corner(2, i, j + 1);
            g.AddTriangle(t);
        }
}

// The document as the frame and view give it, with a handler that takes every notification.
struct Setup {
    Setup() {
        FillGrid(Drawing);
        Document.EventTarget = &Sink;
        Document.Store = &Store;
        Document.CurrentGroup = &Drawing;
        Document.FirstViewport = Views;
        Document.ActiveViewportRef = &Active;
        Document.HoverViewportRef = &Active;
        Document.InputMode = 5;
        Document.SnapFlags = 22;
        Engine = std::make_unique<CmdEngine>(nullptr, &Document);
        Engine->AttachDrawing();
    }
    DocumentState Document;
    wxEvtHandler Sink;
    Group Drawing;
    GroupStore Store;
    Viewport Views[kViewportCount];
    Viewport* Active = &Views[0];
    std::unique_ptr<CmdEngine> Engine;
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

int main(int argc, char** argv) {
    wxInitializer init;
    if (!init.IsOk()) return 2;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
