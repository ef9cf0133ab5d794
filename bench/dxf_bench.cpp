// Opening a DXF file of about 50 MB as another program writes one (R2000, CR LF, right-aligned
// group codes, handles, layers, subclass markers): read, parse and build into an empty group;
// a file of formatted notes, parsed and built; and the export of the 300,000-face terrain and of
// the plan above once built, composed in memory.
#include <sys/resource.h>

#include <charconv>
#include <cstdio>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <wx/file.h>
#include <wx/filename.h>
#include <wx/init.h>

#include "bench_support.h"
#include "files/dxf_file.h"
#include "model/data_dir.h"
#include "model/font_file.h"
#include "model/group.h"
#include "model/zkv_chunks.h"
#include "dxf_pairs.h"
#include "large_models.h"
#include "model/group_store.h"
#include "resident.h"

namespace {

constexpr int kLines = 200000, kCircles = 50000, kArcs = 50000, kTexts = 10000, kNotes = 20000;

wxString BenchPath() { return wxFileName::GetTempDir() + "/marbolt_bench.dxf"; }

const std::string& BenchFile() {
    static std::string file;
    if (!file.empty()) return file;
    bench::DxfPairs w;
    w.StartEntities();
    const char* layers[4] = {"WALLS", "DOORS", "FURNITURE", "NOTES"};
    for (int i = 0; i < kLines; ++i) {
        w.Head("LINE", layers[i % 3], "AcDbLine");
        w.Int(62, 1 + i % 7);
        w.Real(10, i * 0.125 + 0.3);
        w.Real(20, (i % 977) * 1.75);
        w.Real(30, 0.0);
        w.Real(11, i * 0.125 + 2.7);
        w.Real(21, (i % 977) * 1.75 + 3.1);
        w.Real(31, 0.0);
    }
    for (int i = 0; i < kCircles; ++i) {
        w.Head("CIRCLE", layers[i % 3], "AcDbCircle");
        w.Real(10, i * 0.5 + 0.25);
        w.Real(20, (i % 331) * 2.5);
        w.Real(30, 0.0);
        w.Real(40, 0.5 + (i % 13) * 0.1);
    }
    for (int i = 0; i < kArcs; ++i) {
        w.Head("ARC", layers[i % 3], "AcDbCircle");
        w.Real(10, i * 0.5 + 0.75);
        w.Real(20, (i % 419) * 2.25);
        w.Real(30, 0.0);
        w.Real(40, 1.0 + (i % 11) * 0.2);
        w.Pair(100, "AcDbArc");
        w.Real(50, (i % 36) * 10.0);
        w.Real(51, (i % 36) * 10.0 + 135.0);
    }
    for (int i = 0; i < kTexts; ++i) {
        w.Head("TEXT", layers[3], "AcDbText");
        w.Real(10, i * 3.0);
        w.Real(20, (i % 97) * 4.0);
        w.Real(30, 0.0);
        w.Real(40, 2.5);
        w.Pair(1, "ROOM " + std::to_string(i));
        w.Pair(100, "AcDbText");
    }
    w.EndEntities();
    file.swap(w.out);
    return file;
}

// A plan's notes: MTEXTs with font, colour and paragraph codes, percent codes, a stack and an
// escaped letter, wrapped to a reference width and turned by their direction.
const std::string& NotesFile() {
    static std::string file;
    if (!file.empty()) return file;
    bench::DxfPairs w;
    w.Pair(0, "SECTION");
    w.Pair(2, "ENTITIES");
    for (int i = 0; i < kNotes; ++i) {
        w.Head("MTEXT", "NOTES", "AcDbMText");
        w.Real(10, i * 3.0);
        w.Real(20, (i % 97) * 4.0);
        w.Real(30, 0.0);
        w.Real(40, 2.5);
        w.Real(41, 60.0);
        w.Int(71, 1);
        w.Int(72, 5);
        const std::string text = "{\\fArial|b1|i0|c0|p34;\\C1;ROOM " + std::to_string(i) +
                                 "}\\P\\pxqc;Floor: %%c12 tiles laid at 45%%d, joints \\S1/8; in. wide, "
                                 "se\\U+00F1alizado; walls painted \\H0.8x;twice\\H1x; over a sealed base";
        w.Pair(1, text);
        w.Pair(7, "STANDARD");
        w.Real(11, 0.0);
        w.Real(21, 1.0);
        w.Real(31, 0.0);
        w.Int(73, 1);
        w.Real(44, 1.0);
    }
    w.EndEntities();
    file.swap(w.out);
    return file;
}

void BM_OpenDxf(benchmark::State& state) {
    const std::string& text = BenchFile();
    {
        wxFile f(BenchPath(), wxFile::write);
        f.Write(text.data(), text.size());
    }
    const double offset[3] = {0, 0, 0};
    size_t lines = 0;
    for (auto _ : state) {
        std::vector<uint8_t> bytes;
        DxfContent content;
        DxfRefusal refusal;
        Group group;
        if (!ZkvReadFile(BenchPath(), bytes) || !DxfFile::Parse(bytes, offset, content, refusal)) {
            state.SkipWithError("the file was not read");
            return;
        }
        DxfFile::Build(content, group);
        lines = static_cast<size_t>(group.lines.GetCount());
        benchmark::DoNotOptimize(lines);
    }
    // What the built group holds, once more outside the timed runs: the trim that makes the
    // figure honest would otherwise hand the next run fresh pages to fault in.
    {
        std::vector<uint8_t> bytes;
        DxfContent content;
        DxfRefusal refusal;
        if (ZkvReadFile(BenchPath(), bytes) && DxfFile::Parse(bytes, offset, content, refusal)) {
            const double before = bench::ResidentBytes();
            Group group;
            DxfFile::Build(content, group);
            state.counters["model_MB"] = (bench::ResidentBytes() - before) / bench::kMiB;
            state.counters["arcs"] = static_cast<double>(group.arcs.GetCount());
        }
    }
    rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    state.counters["file_MB"] = static_cast<double>(text.size()) / 1e6;
    state.counters["peak_RSS_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    state.counters["lines"] = static_cast<double>(lines);
}

// The parse alone, from the bytes in memory: the part that does not depend on the model.
void BM_ParseDxf(benchmark::State& state) {
    const std::string& text = BenchFile();
    const std::vector<uint8_t> bytes(text.begin(), text.end());
    const double offset[3] = {0, 0, 0};
    for (auto _ : state) {
        DxfContent content;
        DxfRefusal refusal;
        if (!DxfFile::Parse(bytes, offset, content, refusal)) {
            state.SkipWithError("the file was not read");
            return;
        }
        benchmark::DoNotOptimize(content.lines.data());
    }
}

// Parses the bytes and builds them into the group, as Open does; false, with the run marked, when
// they do not read.
bool ReadInto(const std::vector<uint8_t>& bytes, Group& group, benchmark::State& state) {
    const double offset[3] = {0, 0, 0};
    DxfContent content;
    DxfRefusal refusal;
    if (!DxfFile::Parse(bytes, offset, content, refusal)) {
        state.SkipWithError("the file was not read");
        return false;
    }
    DxfFile::Build(content, group);
    return true;
}

// Parse and build of the notes: each text read, wrapped and laid out.
void BM_OpenDxfNotes(benchmark::State& state) {
    const std::string& text = NotesFile();
    const std::vector<uint8_t> bytes(text.begin(), text.end());
    size_t texts = 0;
    for (auto _ : state) {
        Group group;
        if (!ReadInto(bytes, group, state)) return;
        texts = static_cast<size_t>(group.texts.GetCount());
        benchmark::DoNotOptimize(texts);
    }
    state.counters["texts"] = static_cast<double>(texts);
    state.counters["file_MB"] = static_cast<double>(text.size()) / 1e6;
}

// A model as Open builds it from a file, exported whole: the bytes of the file composed in memory.
void ExportDxf(benchmark::State& state, const std::vector<uint8_t>& bytes) {
    const double offset[3] = {0, 0, 0};
    Group main;
    GroupStore store;
    if (!ReadInto(bytes, main, state)) return;
    size_t size = 0;
    for (auto _ : state) {
        std::string out;
        wxString failure;
        if (!DxfFile::Compose(main, store, offset, out, failure)) {
            state.SkipWithError("the model was not written");
            return;
        }
        size = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["file_MB"] = static_cast<double>(size) / 1e6;
}

// The terrain of 300,000 faces.
void BM_ExportDxfTerrain(benchmark::State& state) {
    const std::string path = (wxFileName::GetTempDir() + "/marbolt_bench_terrain.dxf").utf8_string();
    bench::WriteTerrainDxf(path);
    std::vector<uint8_t> bytes;
    const bool read = ZkvReadFile(path, bytes);
    std::remove(path.c_str());
    if (!read) {
        state.SkipWithError("the terrain was not written");
        return;
    }
    ExportDxf(state, bytes);
}

// The plan: lines, circles, arcs and texts, all in X-Y.
void BM_ExportDxfPlan(benchmark::State& state) {
    const std::string& text = BenchFile();
    ExportDxf(state, std::vector<uint8_t>(text.begin(), text.end()));
}

BENCHMARK(BM_ParseDxf)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_OpenDxf)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_OpenDxfNotes)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ExportDxfTerrain)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ExportDxfPlan)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    wxInitializer init;
    // The stroke font lies with the program's data, one directory above the benchmarks.
    DataDir::InitFromExecutable();
    DataDir::Set(DataDir::Get() + "/..");
    InstallFontFileLoader();
    bench::RunBenchmarks(argc, argv);
    std::remove(BenchPath().utf8_str());
    return 0;
}
