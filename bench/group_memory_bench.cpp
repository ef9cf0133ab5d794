// What a group costs in the window: a native model of many groups of one line or of one triangle
// each is opened in the program's window (painted, replayed, its group list filled), then closed
// with New; each run in a process of its own, so that it starts fresh. Counters give the resident
// set and the heap in use per group over the window as it stood before the open, while shown and
// after New. Resident sets are read as they stand, with no trim of our own. Needs a display: run
// under Xvfb.
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/arrstr.h>
#include <wx/filename.h>
#include <wx/init.h>

#include "bench_support.h"
#include "app/tutform.h"
#include "files/zkv_file.h"
#include "model/data_dir.h"
#include "model/group.h"
#include "model/group_store.h"
#include "model/line_data.h"
#include "model/triangle_data.h"
#include "model/zkv_chunks.h"
#include "view/tutform_area.h"
#include "child_run.h"
#include "program_window.h"
#include "resident.h"

namespace {

constexpr int kOpenMenu = 110, kNewMenu = 111;

enum class Element { Line, Triangle };

std::string ModelPath(Element element, int groups) {
    const char* kind = element == Element::Line ? "lines" : "triangles";
    return (wxFileName::GetTempDir() + wxString::Format("/marbolt_group_memory_%s_%d.zkv", kind, groups))
        .ToStdString();
}

// Groups of one line or one triangle each, side by side on a grid, every one a root of its own.
void WriteGroupsZkv(const std::string& path, Element element, int groups) {
    Group main;
    GroupStore store;
    LineData line;
    TriangleData triangle;
    for (int i = 0; i < groups; ++i) {
        const double x = (i % 200) * 2.0, y = (i / 200) * 2.0;
        const double a[3] = {x, y, 0}, b[3] = {x + 1, y + 1, 0}, c[3] = {x, y + 1, 0};
        if (element == Element::Line) {
            line.SetP1(a);
            line.SetP2(b);
            store.NewGroup()->AddLine(line);
        } else {
            triangle.SetVertex1(a), triangle.SetVertex2(b), triangle.SetVertex3(c);
            triangle.SetNormal1(0, 0, 1), triangle.SetNormal2(0, 0, 1), triangle.SetNormal3(0, 0, 1);
            store.NewGroup()->AddTriangle(triangle);
        }
    }
    store.Renumber();
    ZkvFile::SaveBinary(path, main, store, wxArrayString(), ZkvViewSettings());
}

// The child: the fresh window painted, the model opened and painted, then New; prints the open's
// seconds, the count of groups read, and the resident set and heap in use at the three points.
int RunWindow(int argc, char** argv, const std::string& model) {
    if (!bench::StartWx(argc, argv)) return 2;
    bench::ProgramWindow program("group_memory");
    TuTForm* frame = &program.Frame();
    bench::Paint(*frame);
    const double start = bench::ResidentBytesAsIs(), heapStart = bench::HeapInUseBytes();
    const auto before = std::chrono::steady_clock::now();
    bench::Menu(*frame, kOpenMenu, model);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count();
    bench::Paint(*frame);
    const double shown = bench::ResidentBytesAsIs(), heapShown = bench::HeapInUseBytes();
    const int groups = frame->GetDocument().Store->GetCount();
    bench::Menu(*frame, kNewMenu);
    bench::Paint(*frame);
    const double emptied = bench::ResidentBytesAsIs(), heapEmptied = bench::HeapInUseBytes();
    std::printf("%.6f %d %.0f %.0f %.0f %.0f %.0f %.0f\n", seconds, groups, start, shown, emptied, heapStart,
                heapShown, heapEmptied);
    std::fflush(stdout);
    return groups > 0 ? 0 : 1;
}

void GroupsOf(Element element, benchmark::State& state) {
    const int groups = static_cast<int>(state.range(0));
    double f[8] = {};
    for (auto _ : state) {
        std::string line;
        int read = 0;
        if (!bench::RunChild({bench::Self(), "--window", ModelPath(element, groups)}, line) ||
            std::sscanf(line.c_str(), "%lf %d %lf %lf %lf %lf %lf %lf", &f[0], &read, &f[2], &f[3], &f[4], &f[5],
                        &f[6], &f[7]) != 8 ||
            read != groups) {
            state.SkipWithError("the window run failed (it needs a display)");
            return;
        }
        state.SetIterationTime(f[0]);
    }
    state.counters["start_MB"] = f[2] / bench::kMiB;
    state.counters["shown_MB"] = f[3] / bench::kMiB;
    state.counters["resident_per_group_shown_KB"] = (f[3] - f[2]) / groups / 1024;
    state.counters["resident_per_group_after_new_KB"] = (f[4] - f[2]) / groups / 1024;
    state.counters["heap_per_group_shown_KB"] = (f[6] - f[5]) / groups / 1024;
    state.counters["heap_per_group_after_new_KB"] = (f[7] - f[5]) / groups / 1024;
}

void BM_GroupsOfOneLine(benchmark::State& state) { GroupsOf(Element::Line, state); }
void BM_GroupsOfOneTriangle(benchmark::State& state) { GroupsOf(Element::Triangle, state); }

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--window") return RunWindow(1, argv, argv[2]);
    const std::vector<int> counts = {20000};
    const struct {
        Element element;
        const char* name;
        void (*run)(benchmark::State&);
    } kinds[] = {{Element::Line, "BM_GroupsOfOneLine", BM_GroupsOfOneLine},
                 {Element::Triangle, "BM_GroupsOfOneTriangle", BM_GroupsOfOneTriangle}};
    {
        wxInitializer init;
        DataDir::Set(MARBOLT_DATA_DIR);
        for (const auto& kind : kinds)
            for (int groups : counts) WriteGroupsZkv(ModelPath(kind.element, groups), kind.element, groups);
    }
    for (const auto& kind : kinds)
        for (int groups : counts)
            benchmark::RegisterBenchmark(kind.name, kind.run)
                ->Arg(groups)
                ->Unit(benchmark::kMillisecond)
                ->UseManualTime()
                ->Iterations(1)
                ->Repetitions(3)
                ->ReportAggregatesOnly(true);
    bench::RunBenchmarks(argc, argv);
    for (const auto& kind : kinds)
        for (int groups : counts) std::remove(ModelPath(kind.element, groups).c_str());
    return 0;
}
