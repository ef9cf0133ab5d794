// The paints that follow File > Open in the program's window, against a later paint of the same
// model after a change, and the Open itself: a DXF of 300,000 3DFACEs opened into an empty
// window, opened again while it is shown, a native model of a million triangles opened while it
// is shown, and the DXF opened while those triangles are shown. Each run is a process of its own,
// so that the heap starts as the program's does. Times are in ms; faults are the minor page faults
// of the paint. A later paint is the median of three, each after a paint that compiled the model.
// Needs a display: run under Xvfb.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/arrstr.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/utils.h>

#include "bench_support.h"
#include "app/tutform.h"
#include "files/zkv_file.h"
#include "model/data_dir.h"
#include "model/group.h"
#include "model/group_store.h"
#include "model/zkv_chunks.h"
#include "view/tutform_area.h"
#include "child_run.h"
#include "dxf_pairs.h"
#include "large_models.h"
#include "program_window.h"

namespace {

constexpr int kOpenMenu = 110;

std::string TempPath(const char* name) { return (wxFileName::GetTempDir() + "/marbolt_open_paint_" + name).ToStdString(); }

long MinorFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

struct Timed {
    double ms = 0;
    long faults = 0;
};

template <class F>
Timed Time(F&& step) {
    const long faults = MinorFaults();
    const auto before = std::chrono::steady_clock::now();
    step();
    return {std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - before).count(),
            MinorFaults() - faults};
}

class Window {
public:
    explicit Window(TuTForm& frame) : Frame(frame) {}

    Timed Open(const std::string& path) {
        return Time([&] {
            wxCommandEvent event(wxEVT_MENU, kOpenMenu);
            event.SetString(path);
            Frame.GetEventHandler()->ProcessEvent(event);
            wxTheApp->ProcessPendingEvents();
        });
    }
    // As the window paints after a change, which draws the model as it stands; then what waits
    // for the window's loop after a paint is done, untimed, as the loop would do it before the
    // next event.
    Timed PaintChanged() {
        const Timed paint = Time([&] { Frame.GetView()->RenderWithoutSwap(); });
        wxTheApp->ProcessPendingEvents();
        return paint;
    }
    // As it paints while nothing changed, which compiles the model at the first such paint.
    void PaintStill() { Frame.GetView()->RenderWithoutSwap(true); }
    // The median of three paints after a change, each following a still paint.
    Timed LaterPaint() {
        std::vector<Timed> paints;
        PaintStill();
        for (int i = 0; i < 3; ++i) {
            paints.push_back(PaintChanged());
            PaintStill();
        }
        std::sort(paints.begin(), paints.end(), [](const Timed& a, const Timed& b) { return a.ms < b.ms; });
        return paints[1];
    }

private:
    TuTForm& Frame;
};

// The child: the window made as the program makes it, then the opens and paints above; prints
// one line of figures.
int RunWindow(int argc, char** argv, const std::string& faces, const std::string& triangles) {
    if (!bench::StartWx(argc, argv)) return 2;
    bench::ProgramWindow program("open_paint");
    TuTForm* frame = &program.Frame();
    Window window(*frame);
    window.PaintChanged();
    window.PaintStill();

    std::ostringstream out;
    auto print = [&](const Timed& t) { out << t.ms << ' ' << t.faults << ' '; };
    // The DXF into the empty window, then again while it is shown.
    for (int i = 0; i < 2; ++i) {
        print(window.Open(faces));
        print(window.PaintChanged());
        print(window.LaterPaint());
    }
    // The triangles while the DXF is shown, then the DXF while the triangles are shown.
    for (const std::string& path : {triangles, faces}) {
        print(window.Open(path));
        print(window.PaintChanged());
        print(window.LaterPaint());
    }
    const bool read = frame->GetDocument().CurrentGroup->triangles.GetCount() == 2 * bench::kTerrainX * bench::kTerrainY;
    std::printf("%s\n", out.str().c_str());
    std::fflush(stdout);
    return read ? 0 : 1;
}

// The figures of one child, in the order it prints them: for each open, the open, its first
// paint and a later paint, each as ms and faults.
constexpr const char* kOpens[4] = {"dxf", "dxf_shown", "zkv_over_dxf", "dxf_over_zkv"};
constexpr int kFigures = 4 * 3 * 2;

void BM_OpenAndPaint(benchmark::State& state) {
    double f[kFigures] = {};
    for (auto _ : state) {
        std::string line;
        if (!bench::RunChild({bench::Self(), "--window", TempPath("faces.dxf"), TempPath("triangles.zkv")}, line)) {
            state.SkipWithError("the window run failed (it needs a display)");
            return;
        }
        std::istringstream in(line);
        for (double& v : f) in >> v;
        if (!in) {
            state.SkipWithError("the window run printed no figures");
            return;
        }
        state.SetIterationTime(f[0] / 1000);
    }
    for (int i = 0; i < 4; ++i) {
        const double* g = f + 6 * i;
        const std::string open = kOpens[i];
        state.counters["open_" + open + "_ms"] = g[0];
        state.counters["first_paint_" + open + "_ms"] = g[2];
        state.counters["first_paint_" + open + "_faults"] = g[3];
        state.counters["later_paint_" + open + "_ms"] = g[4];
        state.counters["later_paint_" + open + "_faults"] = g[5];
        state.counters["first_over_later_" + open] = g[4] > 0 ? g[2] / g[4] : 0;
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--window") return RunWindow(1, argv, argv[2], argv[3]);
    {
        wxInitializer init;
        DataDir::Set(MARBOLT_DATA_DIR);
        bench::WriteTerrainDxf(TempPath("faces.dxf"));
        bench::WriteGridZkv(TempPath("triangles.zkv"));
    }
    benchmark::RegisterBenchmark("BM_OpenAndPaint", BM_OpenAndPaint)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(1)
        ->Repetitions(3)
        ->ReportAggregatesOnly(true);
    bench::RunBenchmarks(argc, argv);
    for (const char* name : {"faces.dxf", "triangles.zkv"}) std::remove(TempPath(name).c_str());
    return 0;
}
