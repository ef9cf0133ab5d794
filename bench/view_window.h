// A frame holding one view canvas over a document, shown and painted once, for the benchmarks
// that paint, pick and select in a real window (run under Xvfb).
#pragma once

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/utils.h>

#include <functional>

#include "bench_support.h"
#include "document/document_state.h"
#include "model/data_dir.h"
#include "model/font_file.h"
#include "view/tutform_area.h"

namespace bench {

// The canvas, or null when it cannot render; the document sends its events to the frame.
inline TuTFormArea* OpenViewWindow(DocumentState& doc, const char* title, wxFrame*& frame) {
    frame = new wxFrame(nullptr, wxID_ANY, title);
    doc.EventTarget = frame;
    doc.VisibilityMask = 15;
    auto* view = new TuTFormArea(frame, wxID_ANY, nullptr, &doc, wxDefaultPosition, wxDefaultSize, 0, "bench");
    frame->SetClientSize(800, 600);
    frame->Show();
    for (int i = 0; i < 400 && !view->IsShownOnScreen(); ++i) {
        wxYield();
        wxMilliSleep(5);
    }
    return view->RenderWithoutSwap() ? view : nullptr;
}

inline void CloseViewWindow(wxFrame* frame) {
    frame->Destroy();
    wxTheApp->ProcessPendingEvents();
    wxTheApp->OnExit();
    wxEntryCleanup();
}

// The whole of a benchmark program that measures a view window over doc: wx and the stroke font
// started, the window opened into view, the model made by fill, the benchmarks run.
inline int RunInViewWindow(int& argc, char** argv, DocumentState& doc, TuTFormArea*& view,
                           const std::function<void(TuTFormArea&)>& fill) {
    if (!StartWx(argc, argv)) return 2;
    DataDir::Set(MARBOLT_DATA_DIR);
    InstallFontFileLoader();
    wxFrame* frame = nullptr;
    view = OpenViewWindow(doc, "bench", frame);
    if (!view) return 3;
    fill(*view);
    RunBenchmarks(argc, argv);
    CloseViewWindow(frame);
    return 0;
}

// A selection window dragged over the whole active viewport.
inline void SelectInWholeViewport(TuTFormArea& view) {
    const Viewport& vp = *view.GetActiveViewport();
    view.BandWindow[0] = 1;
    view.BandWindow[1] = 1;
    view.BandWindow[2] = vp.RectWidth - 2;
    view.BandWindow[3] = vp.RectHeight - 2;
    view.SelectInWindow();
}

// Paints every iteration, changed or still; a still model is compiled by its second paint, so
// both are done before timing.
inline void PaintEachIteration(TuTFormArea& view, benchmark::State& state, bool still) {
    view.RenderWithoutSwap();
    view.RenderWithoutSwap(still);
    for (auto _ : state) view.RenderWithoutSwap(still);
}

// The first spot along the active viewport's middle row, from its centre on, where a text is
// picked; hit is the pick there (the last one tried when none is found).
inline int TextSpotOnMiddleRow(TuTFormArea& view, PickHit& hit) {
    const Viewport& vp = *view.GetActiveViewport();
    int x = vp.RectWidth / 2;
    hit = view.Pick(x, vp.RectHeight / 2, 7, 7, vp, false);
    while (hit.kind != PickText && x + 2 < vp.RectWidth) {
        x += 2;
        hit = view.Pick(x, vp.RectHeight / 2, 7, 7, vp, false);
    }
    return x;
}

}  // namespace bench
