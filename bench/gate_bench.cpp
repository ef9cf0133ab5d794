// The model's range check against the undo level of the same change, in one run: a move of a
// drawing of 1M triangles, and a line added in group edit of a 1M-triangle group. Each change
// takes one level before it and passes the check after it (the check after every input of the
// command; the level once).
#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "engine/input_parser.h"
#include "model/placement_range.h"
#include "model/undo_snapshot.h"

namespace {

const double kNoOffset[3] = {0, 0, 0};

// The 1M-triangle grid as the main drawing, every triangle selected, moved once.
struct MovedDrawing : bench::HeadlessDocument {
    MovedDrawing() {
        bench::FillGrid(Drawing);
        StartEngine();
        for (int i = 0; i < Drawing.triangles.GetCount(); ++i) Document.SelectedTriangles.push_back(i);
        const double d[3] = {1, 2, 0};
        Drawing.MoveCopy(d, nullptr, &Document.SelectedTriangles, nullptr, nullptr, 0, 0);
    }
};

MovedDrawing& Moved() {
    static MovedDrawing s;
    return s;
}

// The grid as a placed group of the store, in group edit, with one line added.
struct EditedGroup : bench::HeadlessDocument {
    EditedGroup() {
        Group* g = Store.NewGroup();
        bench::FillGrid(*g);
        g->position[0] = 1e6;
        g->ApplyPosition();
        g->dirty = 1;
        Store.UpdateWorldMatrices();
        StartEngine();
        Engine->EnterGroupEdit(g);
        Engine->Execute("line");
        Engine->SetCmdData(ParseTypedInput("0,0", 2).data, "setCmdData");
        Engine->SetCmdData(ParseTypedInput("5,5", 2).data, "setCmdData");
        Engine->Execute("**Cancel**");
    }
};

EditedGroup& Edited() {
    static EditedGroup s;
    return s;
}

// What SaveUndo copies for the move: the drawing and the store.
void BM_MoveUndoLevel(benchmark::State& state) {
    MovedDrawing& s = Moved();
    UndoSnapshot level;
    for (auto _ : state) {
        s.Store.Renumber();
        level.CaptureDrawing(s.Drawing);
        level.Capture(s.Store, kNoOffset, kNoOffset);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MoveUndoLevel)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_MoveGate(benchmark::State& state) {
    MovedDrawing& s = Moved();
    for (auto _ : state) {
        const bool finite = s.Engine->ModelIsFinite();
        if (!finite) state.SkipWithError("the moved grid is finite");
        benchmark::DoNotOptimize(finite);
    }
}
BENCHMARK(BM_MoveGate)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

// What SaveUndo copies in group edit: the store, which holds the edited group.
void BM_GroupEditLineUndoLevel(benchmark::State& state) {
    EditedGroup& s = Edited();
    UndoSnapshot level;
    for (auto _ : state) {
        s.Store.Renumber();
        level.Capture(s.Store, s.Document.OriginOffset, kNoOffset);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_GroupEditLineUndoLevel)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_GroupEditLineGate(benchmark::State& state) {
    EditedGroup& s = Edited();
    for (auto _ : state) {
        const bool finite = s.Engine->ModelIsFinite();
        if (!finite) state.SkipWithError("the edited grid is finite");
        benchmark::DoNotOptimize(finite);
    }
}
BENCHMARK(BM_GroupEditLineGate)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) { return bench::RunWithWxBase(argc, argv); }
