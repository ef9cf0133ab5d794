// Inserting a binary STL of a 1000 x 500 height field (1M facets with flat normals, 501 x 501
// shared corners) into an empty current group: file read, parse and pooled build; and the parse
// alone from the bytes in memory.
#include <sys/resource.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>

#include <benchmark/benchmark.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/init.h>

#include "bench_support.h"
#include "document/document_state.h"
#include "files/stl_file.h"
#include "model/group.h"
#include "model/group_store.h"

namespace {

// 1000 x 500 cells at two facets each give 1,000,000 facets.
constexpr int kCellsX = 1000;
constexpr int kCellsY = 500;

// Written once by BM_InsertStl and removed by main after all runs.
wxString BenchPath() { return wxFileName::GetTempDir() + "/marbolt_bench.stl"; }

// The float's bits are written low byte first, whatever the host's order: 1.0f (0x3F800000)
// becomes 00 00 80 3F.
void Put(std::vector<uint8_t>& out, float v) {
    uint32_t u;
    std::memcpy(&u, &v, 4);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(u >> (8 * i)));
}

// The normal is the cross product (b - a) x (c - a), scaled to unit length. For a = (0,0,0), b =
// (1,0,0), c = (1,1,0) it is (0,0,1). Twelve floats plus a zero two-byte attribute make 50 bytes
// per facet.
void PutFacet(std::vector<uint8_t>& out, const double* a, const double* b, const double* c) {
    const double e1[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    const double e2[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
    double n[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2], e1[0] * e2[1] - e1[1] * e2[0]};
    const double len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    for (double v : n) Put(out, static_cast<float>(v / len));
    for (const double* p : {a, b, c})
        for (int k = 0; k < 3; ++k) Put(out, static_cast<float>(p[k]));
    out.push_back(0);
    out.push_back(0);
}

// The height field of the group benchmarks, two facets per cell.
std::vector<uint8_t> BenchFile() {
    std::vector<uint8_t> file;
    const uint32_t count = 2u * kCellsX * kCellsY;
    // An 80-byte zero header, then the facet count, low byte first. The size is 84 + 50 x
    // 1,000,000 = 50,000,084 bytes, which is reserved up front.
    file.assign(80, 0);
    for (int i = 0; i < 4; ++i) file.push_back(static_cast<uint8_t>(count >> (8 * i)));
    file.reserve(84 + static_cast<size_t>(count) * 50);
    auto height = [](int i, int j) { return std::sin(i * 0.05) * std::cos(j * 0.07); };
    for (int j = 0; j < kCellsY; ++j)
        for (int i = 0; i < kCellsX; ++i) {
            const double p00[3] = {double(i), double(j), height(i, j)};
            const double p10[3] = {double(i + 1), double(j), height(i + 1, j)};
            const double p11[3] = {double(i + 1), double(j + 1), height(i + 1, j + 1)};
            const double p01[3] = {double(i), double(j + 1), height(i, j + 1)};
            // The two facets share the diagonal p00-p11, and both run counterclockwise seen from
            // +z, so their normals point up.
            PutFacet(file, p00, p10, p11);
            PutFacet(file, p00, p11, p01);
        }
    return file;
}

void BM_InsertStl(benchmark::State& state) {
    {
        const std::vector<uint8_t> bytes = BenchFile();
        wxFFile f(BenchPath(), "wb");
        if (!f.IsOpened() || f.Write(bytes.data(), bytes.size()) != bytes.size()) {
            state.SkipWithError("the file was not written");
            return;
        }
    }
    int vertices = 0, triangles = 0;
    double settle = 0;
    for (auto _ : state) {
        // A fresh group, store and document on every iteration, so each load goes into an empty
        // current group.
        Group group;
        GroupStore store;
        DocumentState doc;
        doc.CurrentGroup = &group;
        doc.Store = &store;
        StlFile file;
        // Only Load lies between these two clock reads, and UseManualTime reports that span. The
        // Renumber after it is reported separately as settle_ms.
        const auto start = std::chrono::steady_clock::now();
        const int result = file.Load(BenchPath(), &doc, nullptr, {});
        const auto loaded = std::chrono::steady_clock::now();
        group.Renumber(0xFF);  // what the first drawing does next: merge the pools' pending tails
        const std::chrono::duration<double> took = loaded - start;
        settle = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - loaded).count();
        // The check follows Renumber, so a failed load still calls Renumber before the run is
        // skipped.
        if (result != 1) {
            state.SkipWithError("the file was not read");
            return;
        }
        state.SetIterationTime(took.count());
        vertices = group.iv.GetCount();
        triangles = group.triangles.GetCount();
    }
    rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    // ru_maxrss is in kilobytes on Linux, so dividing by 1024 gives MiB. It is the process's peak
    // so far.
    state.counters["peak_RSS_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    state.counters["settle_ms"] = settle;
    state.counters["vertices"] = vertices;
    state.counters["triangles"] = triangles;
}

void BM_ParseStl(benchmark::State& state) {
    const std::vector<uint8_t> bytes = BenchFile();
    for (auto _ : state) {
        StlContent content;
        wxString refusal;
        // Parses the bytes already in memory, so no file read is timed.
        if (!StlFile::Parse(bytes, content, refusal)) {
            state.SkipWithError("the file was not read");
            return;
        }
        benchmark::DoNotOptimize(content.facets.data());
    }
}

// The insert first, so that its peak resident memory is its own.
BENCHMARK(BM_InsertStl)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
BENCHMARK(BM_ParseStl)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    // Keeps wx initialised for the file and string calls throughout main.
    wxInitializer init;
    bench::RunBenchmarks(argc, argv);
    // Removes the STL file that BM_InsertStl wrote.
    std::remove(BenchPath().utf8_str());
    return 0;
}
