// Picking, object snap and window selection under the cursor on a model of 1M triangles (a
// 1000 x 500 height-field grid) in a real view canvas. Needs a display: run under Xvfb.
#include <benchmark/benchmark.h>
#include <wx/log.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/utils.h>

#include <cmath>

#include "bench_support.h"
#include "view_window.h"
#include "document/document_state.h"
#include "model/group.h"
#include "model/triangle_data.h"
#include "view/tutform_area.h"

namespace {


// Set in main: Doc points to main's local document, and View is the view that RunInViewWindow is
// given.
DocumentState* Doc = nullptr;
TuTFormArea* View = nullptr;

void FillGrid(Group& g) { bench::FillNormalGrid(g, bench::kCellsX, bench::kCellsY, 0.05, 0.07); }

// The whole grid fills the viewport: centre (500, 250), half-height 260.
void FrameTheGrid() {
    Viewport& vp = *View->GetActiveViewport();
    vp.ViewMatrix[12] = -500;
    vp.ViewMatrix[13] = -250;
    // A half-height of 260 against the grid's half-height of 250 leaves 10 units of margin above
    // and below.
    View->SetHalfHeight(vp, 260);
}

void BM_PickUnderCursor(benchmark::State& state) {
    Viewport& vp = *View->GetActiveViewport();
    PickHit hit;
    for (auto _ : state) {
        // The pick is made at the viewport's centre, where the framed grid lies. The kind of the
        // last hit is kept as a counter, so a run that picked nothing shows up in the report.
        hit = View->Pick(vp.RectWidth / 2, vp.RectHeight / 2, 7, 7, vp, false);
        benchmark::DoNotOptimize(hit);
    }
    state.counters["kind"] = hit.kind;
}

void BM_SnapUnderCursor(benchmark::State& state) {
    Viewport& vp = *View->GetActiveViewport();
    // These flags stay set after this benchmark ends.
    Doc->SnapFlags = 1 | 2 | 4 | 8 | 64;
    for (auto _ : state) {
        // The same point, 3 right of and 2 below the centre, goes to both Pick and SnapCursor, so
        // the snap works from what was picked there.
        const PickHit hit = View->Pick(vp.RectWidth / 2 + 3, vp.RectHeight / 2 + 2, 10, 10, vp, false);
        View->SnapCursor(hit, vp.RectWidth / 2 + 3, vp.RectHeight / 2 + 2, vp);
        benchmark::DoNotOptimize(Doc->GridSnapPoint);
    }
    state.counters["applied"] = Doc->GridSnapPoint.GridSnapApplied;
}

void BM_WindowSelectAll(benchmark::State& state) {
    Group& g = *View->GetCurrentGroup();
    for (auto _ : state) {
        state.PauseTiming();
        // Untimed reset: the selection is emptied and every triangle's state is put back to 1, so
        // each timed selection starts from the same state.
        Doc->SelectedTriangles.clear();
        for (int i = 0; i < g.triangleAttrs.GetCount(); ++i) g.triangleAttrs.Item(i).state = 1;
        state.ResumeTiming();
        bench::SelectInWholeViewport(*View);
    }
    state.counters["selected"] = static_cast<double>(Doc->SelectedTriangles.size());
}

BENCHMARK(BM_PickUnderCursor)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_SnapUnderCursor)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_WindowSelectAll)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    DocumentState doc;
    Doc = &doc;
    // The fill and the framing are RunInViewWindow's set-up for the view.
    return bench::RunInViewWindow(argc, argv, doc, View, [](TuTFormArea& view) {
        FillGrid(*view.GetCurrentGroup());
        FrameTheGrid();
    });
}
