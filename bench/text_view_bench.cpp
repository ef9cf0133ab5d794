// Painting, picking and window-selecting a viewport full of texts: 20,000 texts of ten letters
// in the shipped stroke font, at four angles, in a real view canvas. Needs a display: run under
// Xvfb.
#include <benchmark/benchmark.h>
#include <wx/frame.h>
#include <wx/utils.h>

#include "bench_support.h"
#include "view_window.h"
#include "document/document_state.h"
#include "model/data_dir.h"
#include "model/font_file.h"
#include "model/group.h"
#include "view/tutform_area.h"

namespace {

// 100 columns by 200 rows; FillTexts sets texts 12 units apart across and 3 units apart down, so
// the block spans x 0 to 1188 and y 0 to 597.
constexpr int kColumns = 100, kRows = 200;  // 20,000 texts

DocumentState* Doc = nullptr;
TuTFormArea* View = nullptr;

void FillTexts(Group& g) {
    const float white[3] = {1, 1, 1};
    const char* words[4] = {"KITCHEN 12", "Bedroom 3a", "WC (2.4 m)", "Hall/Entry"};
    for (int j = 0; j < kRows; ++j)
        for (int i = 0; i < kColumns; ++i) {
            // Word and angle both vary with the cell: the word is chosen by (i + j) % 4, and ((i *
            // 7 + j) % 4) * 15 gives 0, 15, 30 or 45 degrees, e.g. i = 1, j = 0 gives 7 % 4 = 3,
            // so 45.
            const double p[3] = {i * 12.0, j * 3.0, 0};
            g.AddText(words[(i + j) % 4], p, 1 + (i + j) % 9, 0, 2, ((i * 7 + j) % 4) * 15.0, 1.0, white, nullptr,
                      "stdtext");
        }
}

// The whole block of texts fills the viewport.
void FrameTheTexts() {
    Viewport& vp = *View->GetActiveViewport();
    // Shifts the block's middle, about (600, 300), to the view's origin; the half height of 320 is
    // a little over the block's half height of about 300, which leaves a margin.
    vp.ViewMatrix[12] = -kColumns * 6.0;
    vp.ViewMatrix[13] = -kRows * 1.5;
    View->SetHalfHeight(vp, kRows * 1.6);
}

void BM_PaintTextsChanged(benchmark::State& state) { bench::PaintEachIteration(*View, state, false); }
void BM_PaintTextsStill(benchmark::State& state) { bench::PaintEachIteration(*View, state, true); }

void BM_PickTextUnderCursor(benchmark::State& state) {
    Viewport& vp = *View->GetActiveViewport();
    // The cursor on a text.
    PickHit hit;
    const int x = bench::TextSpotOnMiddleRow(*View, hit);
    for (auto _ : state) {
        // The same spot is picked each iteration; the kind of the last hit becomes a counter, so a
        // run in which TextSpotOnMiddleRow found no text shows in the report.
        hit = View->Pick(x, vp.RectHeight / 2, 7, 7, vp, false);
        benchmark::DoNotOptimize(hit);
    }
    state.counters["kind"] = hit.kind;
}

void BM_WindowSelectTexts(benchmark::State& state) {
    Group& g = *View->GetCurrentGroup();
    for (auto _ : state) {
        // Emptying the selection and setting every text's state back to 1 is left out of the time,
        // so each iteration selects from the same start.
        state.PauseTiming();
        Doc->SelectedTexts.clear();
        for (int i = 0; i < g.textAttrs.GetCount(); ++i) g.textAttrs.Item(i).state = 1;
        state.ResumeTiming();
        bench::SelectInWholeViewport(*View);
    }
    state.counters["selected"] = static_cast<double>(Doc->SelectedTexts.size());
}

BENCHMARK(BM_PaintTextsChanged)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PaintTextsStill)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PickTextUnderCursor)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_WindowSelectTexts)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
    DocumentState doc;
    Doc = &doc;
    // RunInViewWindow stores the canvas in View before it calls the fill, so FrameTheTexts can
    // reach the viewport through View.
    return bench::RunInViewWindow(argc, argv, doc, View, [](TuTFormArea& view) {
        // The grid is turned off in every viewport, so each paint draws only the texts.
        for (int i = 0; i < kViewportCount; ++i) view.GetViewport(i)->ShowGrid = 0;
        FillTexts(*view.GetCurrentGroup());
        FrameTheTexts();
    });
}
