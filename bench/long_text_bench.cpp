// Open of a native model file holding one text of 65,536 characters, the longest a file may
// hold: the time, and the peak of the heap while the file is read and its text laid out.
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>

#include <benchmark/benchmark.h>
#include <wx/filename.h>
#include <wx/init.h>

#include "bench_support.h"
#include "files/zkv_file.h"
#include "model/data_dir.h"
#include "model/font_file.h"
#include "model/group.h"
#include "model/group_store.h"

namespace {

// Heap bytes in use and their peak, counted by the replaced global operator new below.
std::atomic<long long> gHeapInUse{0};
std::atomic<long long> gHeapPeak{0};

void CountAllocation(void* p) {
    if (!p) return;
    const long long now = gHeapInUse += static_cast<long long>(malloc_usable_size(p));
    long long peak = gHeapPeak.load();
    while (now > peak && !gHeapPeak.compare_exchange_weak(peak, now)) {
    }
}

constexpr size_t kLength = 65536;

struct Model {
    Group main;
    GroupStore store;
    wxArrayString textures;
};

wxString BenchPath() { return wxFileName::GetTempDir() + "/marbolt_long_text_bench.zkv"; }

void WriteLongTextFile() {
    wxString text;
    text.reserve(kLength);
    for (size_t i = 0; i < kLength; ++i) text += static_cast<wxChar>('!' + i % 94);
    Model m;
    const double p[3] = {0, 0, 0};
    const float c[3] = {1, 1, 1};
    m.main.AddText(text, p, 1, 0, 2, 0, 1, c, nullptr, "stdtext");
    ZkvFile::SaveBinary(BenchPath(), m.main, m.store, m.textures, ZkvViewSettings());
}

void BM_OpenLongText(benchmark::State& state) {
    WriteLongTextFile();
    long long peak = 0;
    int strokes = 0;
    for (auto _ : state) {
        gHeapPeak = gHeapInUse.load();
        const long long start = gHeapInUse.load();
        ZkvContent content;
        if (ZkvFile::ReadBinaryFile(BenchPath(), content) != ZkvFile::kRead) state.SkipWithError("open failed");
        auto opened = std::make_unique<Model>();
        ZkvFile::BuildModel(content, opened->main, opened->store, nullptr);
        peak = std::max(peak, gHeapPeak.load() - start);
        strokes = 0;
        if (opened->main.texts.GetCount()) opened->main.texts[0].ForEachStroke([&strokes](const double*, const double*) { ++strokes; });
        state.PauseTiming();
        opened.reset();  // freeing the model is not part of opening it
        state.ResumeTiming();
    }
    if (strokes == 0) state.SkipWithError("the text was not laid out");
    state.counters["peak_MB"] = static_cast<double>(peak) / (1024.0 * 1024.0);
    state.counters["strokes"] = strokes;
}

BENCHMARK(BM_OpenLongText)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace

// Kept out of line: inlined into callers, the compiler takes the free() below for a mismatch.
[[gnu::noinline]] void* operator new(size_t size) {
    void* p = std::malloc(size ? size : 1);
    if (!p) throw std::bad_alloc();
    CountAllocation(p);
    return p;
}

[[gnu::noinline]] void operator delete(void* p) noexcept {
    if (!p) return;
    gHeapInUse -= static_cast<long long>(malloc_usable_size(p));
    std::free(p);
}

void operator delete(void* p, size_t) noexcept { operator delete(p); }

int main(int argc, char** argv) {
    wxInitializer init;
    DataDir::Set(MARBOLT_DATA_DIR);
    InstallFontFileLoader();
    bench::RunBenchmarks(argc, argv);
    std::remove(BenchPath().utf8_str());
    return 0;
}
