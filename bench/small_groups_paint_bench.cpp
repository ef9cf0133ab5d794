// Painting cost of many small groups: 20,000 roots of one lit triangle each, placed side by side
// by their own positions, painted after a change (drawn directly) and while still (replayed).
// Needs a display (run under xvfb-run).
#include <benchmark/benchmark.h>

#include "view_window.h"
#include "model/group.h"
#include "model/group_store.h"
#include "model/triangle_data.h"

namespace {

constexpr int kGroups = 20000, kRow = 200;
TuTFormArea* View = nullptr;

void FillGroups(GroupStore& store) {
    TriangleData t;
    t.SetColour1(0.7f, 0.6f, 0.5f), t.SetColour2(0.5f, 0.6f, 0.7f), t.SetColour3(0.6f, 0.7f, 0.5f);
    t.SetVertex1(0, 0, 0), t.SetVertex2(1, 0, 0), t.SetVertex3(0, 1, 0);
    t.SetNormal1(0, 0, 1), t.SetNormal2(0, 0, 1), t.SetNormal3(0, 0, 1);
    for (int i = 0; i < kGroups; ++i) {
        Group* g = store.NewGroup();
        g->position[0] = (i % kRow) * 1.5;
        g->position[1] = (i / kRow) * 1.5;
        g->ApplyPosition();
        g->AddTriangle(t);
    }
    store.UpdateWorldMatrices();
}

void FrameTheGroups(TuTFormArea& view) {
    Viewport& vp = *view.GetActiveViewport();
    vp.ViewMatrix[12] = -kRow * 0.75;
    vp.ViewMatrix[13] = -kGroups / kRow * 0.75;
    view.SetHalfHeight(vp, kRow * 0.6);
}

void BM_PaintOneTriangleGroupsChanged(benchmark::State& state) { bench::PaintEachIteration(*View, state, false); }
void BM_PaintOneTriangleGroupsStill(benchmark::State& state) { bench::PaintEachIteration(*View, state, true); }
BENCHMARK(BM_PaintOneTriangleGroupsChanged)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20)->Repetitions(5);
BENCHMARK(BM_PaintOneTriangleGroupsStill)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
    DocumentState doc;
    return bench::RunInViewWindow(argc, argv, doc, View, [](TuTFormArea& view) {
        for (int i = 0; i < kViewportCount; ++i) view.GetViewport(i)->ShowGrid = 0;
        FillGroups(*view.GetStore());
        FrameTheGroups(view);
    });
}
