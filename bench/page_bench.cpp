// The triangle property page on 1M selected triangles (the pick benchmark's 1000 x 500 grid) in
// the real main frame: filling it through ID_SHOW_PROPERTIES, and an Apply of one changed corner
// colour with its undo level and purge. Needs a display: run under Xvfb.
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/colordlg.h>
#include <wx/config.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/utils.h>

#include <cmath>
#include <numeric>
#include <vector>

#include "bench_support.h"
#include "app/tutform.h"
#include "document/frame_events.h"
#include "model/group.h"
#include "model/triangle_data.h"
#include "panels/trian_panel.h"

namespace {

// The frame that main builds before any benchmark runs; the benchmarks reach its event handler,
// its triangle page and its document through it.
TuTForm* Frame = nullptr;

// Same arguments as pick_bench's FillGrid, so both benchmarks work on the same grid.
void FillGrid(Group& g) { bench::FillNormalGrid(g, bench::kCellsX, bench::kCellsY, 0.05, 0.07); }

// ProcessEvent handles the menu command synchronously, so a timed call covers the frame's whole
// handler and nothing waits for the event loop.
void Send(int id) {
    wxCommandEvent event(wxEVT_MENU, id);
    Frame->GetEventHandler()->ProcessEvent(event);
}

void Press(TrianPanel* page, int id) {
    wxCommandEvent event(wxEVT_BUTTON, id);
    page->GetEventHandler()->ProcessEvent(event);
}

// Each iteration refills the page from the full selection made in main.
void BM_FillTrianglePage(benchmark::State& state) {
    for (auto _ : state) Send(ID_SHOW_PROPERTIES);
}

// Choosing the colour and pressing its button run with timing paused, so each iteration times only
// the Apply. The colour alternates between red and blue, so every Apply sees a colour that differs
// from the one applied before.
void BM_ApplyCornerColour(benchmark::State& state) {
    TrianPanel* page = Frame->GetTrianglePage();
    bool red = true;
    for (auto _ : state) {
        state.PauseTiming();
        const wxColour colour = red ? wxColour(255, 0, 0) : wxColour(0, 0, 255);
        red = !red;
        // The colour chooser is replaced by one that sets the colour and answers OK at once, so no
        // dialog waits for a user.
        page->ChooseColour = [colour](wxColourData& data) {
            data.SetColour(colour);
            return static_cast<int>(wxID_OK);
        };
        Press(page, TrianPanel::ID_COLOUR1);
        state.ResumeTiming();
        Press(page, page->GetApplyId());
    }
}

BENCHMARK(BM_FillTrianglePage)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ApplyCornerColour)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    if (!bench::StartWx(argc, argv)) return 2;
    const wxString config = wxFileName::GetTempDir() + "/marbolt-page-bench.ini";
    // wxConfigBase::Set returns the previous config, which is deleted here; settings go to a file
    // in the temp folder that is removed at the end.
    delete wxConfigBase::Set(new wxFileConfig(wxString(), wxString(), config, wxString(), wxCONFIG_USE_LOCAL_FILE));
    wxChar name[] = wxT("marbolt");
    wxChar* args[] = {name, nullptr};
    Frame = new TuTForm(nullptr, wxID_ANY, "page bench", 1, args, wxDefaultPosition, wxSize(900, 700),
                        wxDEFAULT_FRAME_STYLE);
    Frame->Show();
    DocumentState& doc = Frame->GetDocument();
    FillGrid(*doc.CurrentGroup);
    // Every triangle is selected: iota writes the indices 0 to count - 1.
    doc.SelectedTriangles.resize(static_cast<size_t>(doc.CurrentGroup->triangles.GetCount()));
    std::iota(doc.SelectedTriangles.begin(), doc.SelectedTriangles.end(), 0);
    bench::RunBenchmarks(argc, argv);
    // The document holds changes: leave without the close question.
    Frame->Destroy();
    wxTheApp->ProcessPendingEvents();
    wxTheApp->OnExit();
    wxEntryCleanup();
    // Set(nullptr) hands back the file config for deletion before its file is removed.
    delete wxConfigBase::Set(nullptr);
    if (wxFileExists(config)) wxRemoveFile(config);
    return 0;
}
