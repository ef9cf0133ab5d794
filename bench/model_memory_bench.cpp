// The memory of the program's window around a large model, each run in a process of its own so
// that it starts fresh: the resident set at start, after File > Open of the model (painted, and
// painted again as a still model), the peak of that open, the set after File > New, and after
// the model is opened again and followed by Open of a small file. Two models: a DXF of 300,000
// 3DFACEs and a native model of a million triangles. Then the two in a row, each opened over the
// other shown, and New: what is held after New against the start, and the second Open's time.
// Resident sets are read as they stand, with no trim of our own. Needs a display: run under Xvfb.
#include <chrono>
#include <cmath>
#include <cstdio>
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
#include "resident.h"

namespace {

constexpr int kOpenMenu = 110, kNewMenu = 111;

std::string TempPath(const char* name) { return (wxFileName::GetTempDir() + "/marbolt_memory_" + name).ToStdString(); }

void WriteSmall(const std::string& path) {
    bench::DxfPairs w;
    w.StartEntities();
    w.Head("LINE", "0", "AcDbLine");
    for (int code : {10, 20, 30}) w.Real(code, 0.0);
    w.Real(11, 10.0);
    w.Real(21, 0.0);
    w.Real(31, 0.0);
    w.EndEntities();
    bench::SaveBytes(path, w.out);
}

// The child: the window made as the program makes it, then the steps above; prints the open's
// seconds and the resident sets and peak in MB.
int RunWindow(int argc, char** argv, const std::string& model, const std::string& small) {
    if (!bench::StartWx(argc, argv)) return 2;
    bench::ProgramWindow program("memory");
    TuTForm* frame = &program.Frame();
    bench::Paint(*frame);
    const double start = bench::ResidentBytesAsIs();
    bench::ResetResidentPeak();
    const auto before = std::chrono::steady_clock::now();
    bench::Menu(*frame, kOpenMenu, model);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count();
    const double peak = bench::ResidentPeakBytes();
    bench::Paint(*frame);
    const double opened = bench::ResidentBytesAsIs();
    const bool read = frame->GetDocument().CurrentGroup->triangles.GetCount() > 0;
    bench::Menu(*frame, kNewMenu);
    bench::Paint(*frame);
    const double emptied = bench::ResidentBytesAsIs();
    bench::Menu(*frame, kOpenMenu, model);
    bench::Paint(*frame);
    bench::Menu(*frame, kOpenMenu, small);
    bench::Paint(*frame);
    const double smallOpened = bench::ResidentBytesAsIs();
    std::printf("%.6f %.1f %.1f %.1f %.1f %.1f\n", seconds, start / bench::kMiB, opened / bench::kMiB,
                peak / bench::kMiB, emptied / bench::kMiB, smallOpened / bench::kMiB);
    std::fflush(stdout);
    return read ? 0 : 1;
}

// The child of a sequence: the first model opened and painted, the second opened over it and
// painted, then New; prints the second open's seconds and the resident sets in MB.
int RunSequence(int argc, char** argv, const std::string& first, const std::string& second) {
    if (!bench::StartWx(argc, argv)) return 2;
    bench::ProgramWindow program("memory");
    TuTForm* frame = &program.Frame();
    bench::Paint(*frame);
    const double start = bench::ResidentBytesAsIs();
    bench::Menu(*frame, kOpenMenu, first);
    bench::Paint(*frame);
    const double firstShown = bench::ResidentBytesAsIs();
    bench::ResetResidentPeak();
    const auto before = std::chrono::steady_clock::now();
    bench::Menu(*frame, kOpenMenu, second);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count();
    bench::Paint(*frame);
    const double peak = bench::ResidentPeakBytes();
    const double secondShown = bench::ResidentBytesAsIs();
    const bool read = frame->GetDocument().CurrentGroup->triangles.GetCount() > 0;
    bench::Menu(*frame, kNewMenu);
    bench::Paint(*frame);
    const double emptied = bench::ResidentBytesAsIs();
    std::printf("%.6f %.1f %.1f %.1f %.1f %.1f\n", seconds, start / bench::kMiB, firstShown / bench::kMiB,
                secondShown / bench::kMiB, peak / bench::kMiB, emptied / bench::kMiB);
    std::fflush(stdout);
    return read ? 0 : 1;
}

// Runs the window child with args once per iteration, timing each by the seconds it prints first;
// figures holds the six numbers of the last run. False, the state told, when a run failed.
bool RunWindowChild(benchmark::State& state, const std::vector<std::string>& args, double figures[6]) {
    for (auto _ : state) {
        std::string line;
        if (!bench::RunChild(args, line) ||
            std::sscanf(line.c_str(), "%lf %lf %lf %lf %lf %lf", &figures[0], &figures[1], &figures[2], &figures[3],
                        &figures[4], &figures[5]) != 6) {
            state.SkipWithError("the window run failed (it needs a display)");
            return false;
        }
        state.SetIterationTime(figures[0]);
    }
    return true;
}

void Measure(benchmark::State& state, const std::string& model) {
    double figures[6] = {};
    if (!RunWindowChild(state, {bench::Self(), "--window", model, TempPath("small.dxf")}, figures)) return;
    state.counters["start_MB"] = figures[1];
    state.counters["opened_MB"] = figures[2];
    state.counters["open_peak_MB"] = figures[3];
    state.counters["after_new_MB"] = figures[4];
    state.counters["after_small_MB"] = figures[5];
}

void MeasureSequence(benchmark::State& state, const std::string& first, const std::string& second) {
    double figures[6] = {};
    if (!RunWindowChild(state, {bench::Self(), "--sequence", first, second}, figures)) return;
    state.counters["start_MB"] = figures[1];
    state.counters["first_shown_MB"] = figures[2];
    state.counters["second_shown_MB"] = figures[3];
    state.counters["second_open_peak_MB"] = figures[4];
    state.counters["after_new_MB"] = figures[5];
    state.counters["new_over_start_MB"] = figures[5] - figures[1];
}

void BM_FacesDxf(benchmark::State& state) { Measure(state, TempPath("faces.dxf")); }
void BM_TrianglesZkv(benchmark::State& state) { Measure(state, TempPath("triangles.zkv")); }
void BM_TrianglesZkvThenFacesDxf(benchmark::State& state) {
    MeasureSequence(state, TempPath("triangles.zkv"), TempPath("faces.dxf"));
}
void BM_FacesDxfThenTrianglesZkv(benchmark::State& state) {
    MeasureSequence(state, TempPath("faces.dxf"), TempPath("triangles.zkv"));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--window") return RunWindow(1, argv, argv[2], argv[3]);
    if (argc == 4 && std::string(argv[1]) == "--sequence") return RunSequence(1, argv, argv[2], argv[3]);
    {
        wxInitializer init;
        DataDir::Set(MARBOLT_DATA_DIR);
        bench::WriteTerrainDxf(TempPath("faces.dxf"));
        bench::WriteGridZkv(TempPath("triangles.zkv"));
        WriteSmall(TempPath("small.dxf"));
    }
    auto add = [](const char* name, void (*run)(benchmark::State&)) {
        benchmark::RegisterBenchmark(name, run)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(1)
            ->Repetitions(3)
            ->ReportAggregatesOnly(true);
    };
    add("BM_FacesDxf", BM_FacesDxf);
    add("BM_TrianglesZkv", BM_TrianglesZkv);
    add("BM_TrianglesZkvThenFacesDxf", BM_TrianglesZkvThenFacesDxf);
    add("BM_FacesDxfThenTrianglesZkv", BM_FacesDxfThenTrianglesZkv);
    bench::RunBenchmarks(argc, argv);
    for (const char* name : {"faces.dxf", "triangles.zkv", "small.dxf"}) std::remove(TempPath(name).c_str());
    return 0;
}
