// Painting and picking five texts of 65,536 characters each (512 lines of 128, the longest a
// file may hold) side by side in a real view canvas, the whole of them in the viewport. A pick
// reports the growth of the process's peak resident set beside its time. Needs a display: run
// under Xvfb.
#include <algorithm>

#include <benchmark/benchmark.h>
#include <wx/frame.h>

#include "bench_support.h"
#include "resident.h"
#include "view_window.h"
#include "document/document_state.h"
#include "model/data_dir.h"
#include "model/font_file.h"
#include "model/group.h"
#include "view/tutform_area.h"

namespace {

constexpr int kTexts = 5, kLines = 512, kPerLine = 128;
constexpr double kHeight = 1.0;

TuTFormArea* View = nullptr;

wxString LongText() {
    wxString text;
    text.reserve(kLines * (kPerLine + 2));
    for (int line = 0; line < kLines; ++line) {
        // Each line break takes two of the characters: a backslash and 'n'.
        const int count = line + 1 < kLines ? kPerLine - 2 : kPerLine;
        if (line > 0) text += "\\n";
        for (int i = 0; i < count; ++i) text += static_cast<wxChar>('A' + (line * 7 + i) % 26);
    }
    return text;
}

void FillTexts(Group& g) {
    const float white[3] = {1, 1, 1};
    const wxString text = LongText();
    for (int k = 0; k < kTexts; ++k) {
        const double p[3] = {k * kPerLine * kHeight * 1.1, 0, 0};
        g.AddText(text, p, 1, 0, 2, 0, kHeight, white, nullptr, "stdtext");
    }
}

// The five texts fill the viewport: about 1.3 character heights a line, 512 lines high.
void FrameTheTexts() {
    Viewport& vp = *View->GetActiveViewport();
    const double wide = kTexts * kPerLine * kHeight * 1.1, tall = kLines * 1.3 * kHeight;
    vp.ViewMatrix[12] = -wide / 2;
    vp.ViewMatrix[13] = tall / 2;
    View->SetHalfHeight(vp, std::max(tall, wide * vp.RectHeight / std::max(vp.RectWidth, 1)) * 0.55);
}

void BM_PaintLongTextsChanged(benchmark::State& state) { bench::PaintEachIteration(*View, state, false); }
void BM_PaintLongTextsStill(benchmark::State& state) { bench::PaintEachIteration(*View, state, true); }

// The cursor on the middle text, where its strokes are dense: the first spot along the viewport's
// middle row, from its centre on, where a text is picked.
void BM_PickLongText(benchmark::State& state) {
    Viewport& vp = *View->GetActiveViewport();
    const int y = vp.RectHeight / 2;
    PickHit hit;
    const int x = bench::TextSpotOnMiddleRow(*View, hit);
    double growth = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const double before = bench::ResidentBytes();
        bench::ResetResidentPeak();
        state.ResumeTiming();
        hit = View->Pick(x, y, 7, 7, vp, false);
        state.PauseTiming();
        growth = std::max(growth, bench::ResidentPeakBytes() - before);
        state.ResumeTiming();
    }
    state.counters["kind"] = hit.kind;
    state.counters["peak_growth_MB"] = growth / bench::kMiB;
}

BENCHMARK(BM_PaintLongTextsChanged)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_PaintLongTextsStill)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_PickLongText)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    DocumentState doc;
    return bench::RunInViewWindow(argc, argv, doc, View, [](TuTFormArea& view) {
        for (int i = 0; i < kViewportCount; ++i) view.GetViewport(i)->ShowGrid = 0;
        FillTexts(*view.GetCurrentGroup());
        FrameTheTexts();
    });
}
