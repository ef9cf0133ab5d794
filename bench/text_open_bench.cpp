// Opening text-heavy drawings, each open in a fresh process so that its peak resident set is its
// own: a DXF of 100,000 ten-letter TEXTs written as an R2000 writer does (about 13 MB), the
// same count of minimal TEXTs (no handles, no subclasses: about 5.5 MB), a DXF of sixteen long
// MTEXTs (about 1 MB) and the first drawing saved as a native model. A DXF is opened as File >
// Open does it: the file's bytes are let go before the model is built. Beside each DXF, the same file read by
// ezdxf (Debian's python3-ezdxf), timed inside its own process too; without it those runs are
// skipped. Times are of the open alone, peaks are of the whole process.
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>
#include <wx/arrstr.h>
#include <wx/file.h>
#include <wx/filename.h>
#include <wx/init.h>

#include "bench_support.h"
#include "files/dxf_file.h"
#include "files/zkv_file.h"
#include "model/data_dir.h"
#include "model/font_file.h"
#include "model/group.h"
#include "model/group_store.h"
#include "model/vector_font.h"
#include "model/zkv_chunks.h"
// The heap as File > Open reads under it, in each program the same source builds against.
#if __has_include("view/heap_setting.h")
#include "view/heap_setting.h"
// The window has painted once before File > Open can be chosen.
struct ReadAsOpenDoes {
    ReadAsOpenDoes() { HeapForPaint(0); }
    HeapForReading reading;
};
#elif __has_include("view/paint_heap.h")
#include "view/paint_heap.h"
// A program whose view set the heap for good when it was made, before any file was opened.
struct ReadAsOpenDoes {
    ReadAsOpenDoes() { KeepHeapBetweenPaints(); }
};
#else
// A program from before its view set the heap.
struct ReadAsOpenDoes {};
#endif
#include "child_run.h"
#include "dxf_pairs.h"
#include "resident.h"

namespace {

constexpr int kTexts = 100000, kMTexts = 16;

std::string TempPath(const char* name) { return (wxFileName::GetTempDir() + "/marbolt_" + name).ToStdString(); }

void Save(const std::string& path, const std::string& bytes) {
    wxFile f(path, wxFile::write);
    f.Write(bytes.data(), bytes.size());
}

void WriteTexts(const std::string& path) {
    bench::DxfPairs w;
    w.StartEntities();
    const char* words[4] = {"KITCHEN 12", "Bedroom 3a", "WC (2.4 m)", "Hall-Entry"};
    for (int i = 0; i < kTexts; ++i) {
        w.Head("TEXT", "NOTES", "AcDbText");
        w.Real(10, (i % 400) * 12.5);
        w.Real(20, (i / 400) * 3.0);
        w.Real(30, 0.0);
        w.Real(40, 2.5);
        w.Pair(1, words[i % 4]);
        w.Pair(100, "AcDbText");
    }
    w.EndEntities();
    Save(path, w.out);
}

// Each text as few pairs as a reader takes: its kind, layer, point, height and value.
void WriteMinimalTexts(const std::string& path) {
    std::string out = "0\nSECTION\n2\nENTITIES\n";
    char buf[128];
    for (int i = 0; i < kTexts; ++i) {
        std::snprintf(buf, sizeof buf, "0\nTEXT\n8\n0\n10\n%g\n20\n%g\n30\n0\n40\n2.5\n1\nABCDEFGHIJ\n",
                      (i % 400) * 12.5, (i / 400) * 3.0);
        out += buf;
    }
    out += "0\nENDSEC\n0\nEOF\n";
    Save(path, out);
}

void WriteMTexts(const std::string& path) {
    bench::DxfPairs w;
    w.StartEntities();
    for (int i = 0; i < kMTexts; ++i) {
        w.Head("MTEXT", "NOTES", "AcDbMText");
        w.Real(10, i * 200.0);
        w.Real(20, 0.0);
        w.Real(30, 0.0);
        w.Real(40, 2.5);
        w.Real(41, 180.0);
        w.Pair(71, "1");
        std::string text = "{\\fArial|b0|i0|c0|p34;General notes}\\P";
        while (text.size() < 62000)
            text += "All dimensions are in millimetres unless noted otherwise; check on site.\\P";
        // Long texts come in chunks of 250 characters under code 3, the last under code 1.
        size_t at = 0;
        for (; text.size() - at > 250; at += 250) w.Pair(3, text.substr(at, 250));
        w.Pair(1, text.substr(at));
    }
    w.EndEntities();
    Save(path, w.out);
}

struct Model {
    Group main;
    GroupStore store;
};

// The build File > Open does; the same source also builds against a program from before
// BuildReleasing, whose Open built with Build.
template <class File = DxfFile>
auto BuildAsOpenDoes(DxfContent& content, Group& group, int) -> decltype(File::BuildReleasing(content, group)) {
    File::BuildReleasing(content, group);
}
[[maybe_unused]] void BuildAsOpenDoes(DxfContent& content, Group& group, long) { DxfFile::Build(content, group); }

bool OpenDxf(const std::string& path, Group& group) {
    std::vector<uint8_t> bytes;
    DxfContent content;
    DxfRefusal refusal;
    const double offset[3] = {0, 0, 0};
    if (!ZkvReadFile(path, bytes) || !DxfFile::Parse(bytes, offset, content, refusal)) return false;
    bytes = std::vector<uint8_t>();
    BuildAsOpenDoes(content, group, 0);
    return true;
}

void WriteZkv(const std::string& dxf, const std::string& zkv) {
    Model m;
    if (!OpenDxf(dxf, m.main)) return;
    ZkvFile::SaveBinary(zkv, m.main, m.store, wxArrayString(), ZkvViewSettings());
}

// The child: opens one file and prints the seconds it took and its peak resident set in kB.
int OpenOnce(const std::string& kind, const std::string& path) {
    wxInitializer init;
    const ReadAsOpenDoes reading;
    DataDir::Set(MARBOLT_DATA_DIR);
    InstallFontFileLoader();
    if (!GlobalFont().Load("stdtext")) return 1;  // texts measured without their font measure nothing
    auto model = std::make_unique<Model>();
    const auto start = std::chrono::steady_clock::now();
    bool ok;
    if (kind == "dxf") {
        ok = OpenDxf(path, model->main);
    } else {
        ZkvContent content;
        ok = ZkvFile::ReadBinaryFile(path, content) == ZkvFile::kRead;
        if (ok) ZkvFile::BuildModel(content, model->main, model->store, nullptr);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!ok || model->main.texts.GetCount() == 0) return 1;
    // The high-water mark of this process's own memory: a spawned process's ru_maxrss would
    // start from its parent's.
    std::printf("%.6f %.0f\n", seconds, bench::ResidentPeakBytes() / 1024);
    return 0;
}

// Runs a program and reads its one line "seconds peak_kB"; false when it failed.
bool RunChild(std::vector<std::string> args, double& seconds, double& peakKb) {
    std::string line;
    return bench::RunChild(std::move(args), line) && std::sscanf(line.c_str(), "%lf %lf", &seconds, &peakKb) == 2;
}

const char* kEzdxfScript =
    "import sys, time\n"
    "import ezdxf\n"
    "t = time.perf_counter()\n"
    "doc = ezdxf.readfile(sys.argv[1])\n"
    "n = len(doc.modelspace())\n"
    "t = time.perf_counter() - t\n"
    "peak = [l.split()[1] for l in open('/proc/self/status') if l.startswith('VmHWM:')][0]\n"
    "print('%.6f %s' % (t, peak))\n";

// The open's own time is the benchmark's; the whole process, start-up and exit included, is
// counted beside it, as a user timing the program would see it.
void Measure(benchmark::State& state, std::vector<std::string> args) {
    double seconds = 0, peakKb = 0, peakMax = 0, processSeconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const bool ran = RunChild(args, seconds, peakKb);
        processSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!ran) {
            state.SkipWithError(("no open by " + args[0] + " (ezdxf runs need Debian's python3-ezdxf)").c_str());
            return;
        }
        state.SetIterationTime(seconds);
        peakMax = std::max(peakMax, peakKb);
    }
    state.counters["peak_MB"] = peakMax / 1024.0;
    state.counters["process_ms"] = processSeconds * 1000;
}

void BM_TextsDxf_Marbolt(benchmark::State& state) { Measure(state, {bench::Self(), "--open", "dxf", TempPath("texts.dxf")}); }
// Debian's interpreter, where its python3-ezdxf is installed.
constexpr const char* kPython = "/usr/bin/python3";

void BM_TextsDxf_Ezdxf(benchmark::State& state) { Measure(state, {kPython, "-c", kEzdxfScript, TempPath("texts.dxf")}); }
void BM_MinimalTextsDxf_Marbolt(benchmark::State& state) {
    Measure(state, {bench::Self(), "--open", "dxf", TempPath("minimal_texts.dxf")});
}
void BM_MinimalTextsDxf_Ezdxf(benchmark::State& state) {
    Measure(state, {kPython, "-c", kEzdxfScript, TempPath("minimal_texts.dxf")});
}
void BM_MTextsDxf_Marbolt(benchmark::State& state) { Measure(state, {bench::Self(), "--open", "dxf", TempPath("mtexts.dxf")}); }
void BM_MTextsDxf_Ezdxf(benchmark::State& state) { Measure(state, {kPython, "-c", kEzdxfScript, TempPath("mtexts.dxf")}); }
void BM_TextsZkv_Marbolt(benchmark::State& state) { Measure(state, {bench::Self(), "--open", "zkv", TempPath("texts.zkv")}); }

void Register(const char* name, void (*run)(benchmark::State&)) {
    benchmark::RegisterBenchmark(name, run)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(1)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--open") return OpenOnce(argv[2], argv[3]);
    {
        wxInitializer init;
        DataDir::Set(MARBOLT_DATA_DIR);
        InstallFontFileLoader();
        WriteTexts(TempPath("texts.dxf"));
        WriteMinimalTexts(TempPath("minimal_texts.dxf"));
        WriteMTexts(TempPath("mtexts.dxf"));
        WriteZkv(TempPath("texts.dxf"), TempPath("texts.zkv"));
    }
    Register("BM_TextsDxf_Marbolt", BM_TextsDxf_Marbolt);
    Register("BM_TextsDxf_Ezdxf", BM_TextsDxf_Ezdxf);
    Register("BM_MinimalTextsDxf_Marbolt", BM_MinimalTextsDxf_Marbolt);
    Register("BM_MinimalTextsDxf_Ezdxf", BM_MinimalTextsDxf_Ezdxf);
    Register("BM_MTextsDxf_Marbolt", BM_MTextsDxf_Marbolt);
    Register("BM_MTextsDxf_Ezdxf", BM_MTextsDxf_Ezdxf);
    Register("BM_TextsZkv_Marbolt", BM_TextsZkv_Marbolt);
    bench::RunBenchmarks(argc, argv);
    for (const char* name : {"texts.dxf", "minimal_texts.dxf", "mtexts.dxf", "texts.zkv"}) std::remove(TempPath(name).c_str());
    return 0;
}
