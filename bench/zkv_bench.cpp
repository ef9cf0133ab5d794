// Save and Open of a native model file holding a million triangles that share their vertices,
// normals and texture coordinates: a smooth height field over a grid; and Open of a mixed model
// of ten groups holding lines, arcs and texts beside triangles. Open reports the resident memory
// of the opened model (the file's content freed) and the peak while opening.
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>

#include <benchmark/benchmark.h>
#include <wx/filename.h>
#include <wx/init.h>

#include "bench_support.h"
#include "document/document_state.h"
#include "files/zkv_file.h"
#include "model/group.h"
#include "model/data_dir.h"
#include "model/font_file.h"
#include "model/group_store.h"
#include "model/line_data.h"
#include "model/placement_range.h"
#include "model/triangle_data.h"
#include "resident.h"

namespace {

constexpr int kCells = 708;  // 2 x 708 x 708 = 1,002,528 triangles

struct Model {
    Group main;
    GroupStore store;
    wxArrayString textures;
};

void Corner(TriangleData& t, int corner, int i, int j) {
    const double x = i, y = j, z = std::sin(i * 0.05) * std::cos(j * 0.05) * 10;
    // The height field's normal, so that corners sharing a vertex share a normal.
    const float nx = static_cast<float>(-0.5 * std::cos(i * 0.05) * std::cos(j * 0.05));
    const float ny = static_cast<float>(0.5 * std::sin(i * 0.05) * std::sin(j * 0.05));
    const float u = static_cast<float>(i) / kCells, v = static_cast<float>(j) / kCells;
    switch (corner) {
    case 0:
        t.SetVertex1(x, y, z), t.SetNormal1(nx, ny, 1), t.SetTexCoord1(u, v);
        break;
    case 1:
        t.SetVertex2(x, y, z), t.SetNormal2(nx, ny, 1), t.SetTexCoord2(u, v);
        break;
    default:
        t.SetVertex3(x, y, z), t.SetNormal3(nx, ny, 1), t.SetTexCoord3(u, v);
    }
}

Model& BigModel() {
    static std::unique_ptr<Model> model;
    if (model) return *model;
    model = std::make_unique<Model>();
    model->textures.Add("/tmp/ground.png");
    TriangleData t;
    t.texture = 1;
    for (int i = 0; i < kCells; ++i)
        for (int j = 0; j < kCells; ++j) {
            Corner(t, 0, i, j), Corner(t, 1, i + 1, j), Corner(t, 2, i + 1, j + 1);
            model->main.AddTriangle(t);
            Corner(t, 0, i, j), Corner(t, 1, i + 1, j + 1), Corner(t, 2, i, j + 1);
            model->main.AddTriangle(t);
        }
    return *model;
}

wxString BenchPath() { return wxFileName::GetTempDir() + "/marbolt_zkv_bench.zkv"; }

void BM_SaveMillionTriangles(benchmark::State& state) {
    Model& m = BigModel();
    for (auto _ : state) {
        const bool ok = ZkvFile::SaveBinary(BenchPath(), m.main, m.store, m.textures, ZkvViewSettings());
        if (!ok) state.SkipWithError("save failed");
    }
    state.counters["triangles"] = m.main.triangles.GetCount();
    state.counters["bytes"] = static_cast<double>(wxFileName::GetSize(BenchPath()).GetValue());
}

// The range check Save runs before it writes, to be set beside the save itself.
void BM_SaveRangeCheckMillionTriangles(benchmark::State& state) {
    Model& m = BigModel();
    for (auto _ : state)
        if (ModelRangeFault(&m.main, m.store) != RangeFault::kNone) state.SkipWithError("out of range");
}

// The resident growth of a file's first open in this process. Later opens may reuse memory that
// the allocator kept from an earlier model (worker threads' heaps keep their free top), which
// would understate what a model holds.
struct FirstOpen {
    double modelBytes = -1, peakBytes = 0;
};

// Opens the file at path once per iteration into a fresh model; the model's resident growth and
// the peak growth while opening are reported, as measured at the file's first open.
void OpenEachIteration(benchmark::State& state, const wxString& path) {
    static std::map<wxString, FirstOpen> firstOpens;
    FirstOpen& first = firstOpens[path];
    int triangles = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const double before = bench::ResidentBytes();
        bench::ResetResidentPeak();
        state.ResumeTiming();
        auto opened = std::make_unique<Model>();
        {
            ZkvContent content;
            if (ZkvFile::ReadBinaryFile(path, content) != ZkvFile::kRead) state.SkipWithError("open failed");
            ZkvFile::BuildModel(content, opened->main, opened->store, nullptr);
        }
        benchmark::DoNotOptimize(opened->main.triangles.GetCount());
        state.PauseTiming();
        if (first.modelBytes < 0) {
            first.peakBytes = bench::ResidentPeakBytes() - before;
            first.modelBytes = bench::ResidentBytes() - before;
        }
        triangles = opened->main.triangles.GetCount();
        for (int i = 0; i < opened->store.GetCount(); ++i) triangles += opened->store.Item(i)->triangles.GetCount();
        opened.reset();  // freeing the old model is not part of opening the new one
        state.ResumeTiming();
    }
    state.counters["triangles"] = triangles;
    state.counters["model_MB"] = first.modelBytes / bench::kMiB;
    state.counters["peak_MB"] = first.peakBytes / bench::kMiB;
    state.counters["bytes_per_triangle"] = triangles > 0 ? first.modelBytes / triangles : 0;
}

void BM_OpenMillionTriangles(benchmark::State& state) {
    Model& m = BigModel();
    ZkvFile::SaveBinary(BenchPath(), m.main, m.store, m.textures, ZkvViewSettings());
    OpenEachIteration(state, BenchPath());
}

constexpr int kMixedGroups = 10;

// Ten groups, each a grid of 20,000 triangles with a grid of lines over it (some of them snap
// lines), 2,000 arcs and circles and 200 texts.
void FillMixedGroup(Group& g, int k) {
    const float colour[3] = {0.2f * (k % 5), 0.5f, 1.0f};
    TriangleData t;
    LineData l;
    l.SetColour1(colour[0], colour[1], colour[2]);
    l.SetColour2(colour[0], colour[1], colour[2]);
    for (int i = 0; i < 100; ++i)
        for (int j = 0; j < 100; ++j) {
            auto z = [&](int a, int b) { return k + std::sin(a * 0.1) * std::cos(b * 0.1); };
            t.SetVertex1(i, j, z(i, j)), t.SetVertex2(i + 1, j, z(i + 1, j)), t.SetVertex3(i + 1, j + 1, z(i + 1, j + 1));
            g.AddTriangle(t);
            t.SetVertex2(i + 1, j + 1, z(i + 1, j + 1)), t.SetVertex3(i, j + 1, z(i, j + 1));
            g.AddTriangle(t);
            l.Set(i, j, z(i, j), i + 1, j, z(i + 1, j));
            l.snap = (i + j) % 7 == 0;
            g.AddLine(l);
        }
    for (int i = 0; i < 2000; ++i) {
        const double c[3] = {i * 0.5, -10.0 - k, 0}, s[3] = {i * 0.5 + 1 + i % 3, -10.0 - k, 0};
        const double e[3] = {i * 0.5, -9.0 - k, 0};
        g.AddArc(c, s, i % 4 == 0 ? s : e, 2, colour, nullptr);
    }
    for (int i = 0; i < 200; ++i) {
        const double p[3] = {i * 5.0, -30.0 - k, 0};
        g.AddText(wxString::Format("Note %d of group %d", i, k), p, 1, 0, 2, 0, 1, colour, nullptr, "stdtext");
    }
}

wxString MixedPath() { return wxFileName::GetTempDir() + "/marbolt_zkv_bench_mixed.zkv"; }

void BM_OpenMixedModel(benchmark::State& state) {
    {
        Model m;
        FillMixedGroup(m.main, 0);
        for (int k = 1; k < kMixedGroups; ++k) FillMixedGroup(*m.store.NewGroup(), k);
        ZkvFile::SaveBinary(MixedPath(), m.main, m.store, m.textures, ZkvViewSettings());
    }
    OpenEachIteration(state, MixedPath());
}

// The two halves of each, for finding where the time goes.
void BM_WriteImageMillionTriangles(benchmark::State& state) {
    Model& m = BigModel();
    std::vector<uint8_t> image;
    for (auto _ : state) ZkvFile::WriteBinary(image, m.main, m.store, m.textures, ZkvViewSettings());
}

void BM_ParseMillionTriangles(benchmark::State& state) {
    Model& m = BigModel();
    std::vector<uint8_t> image;
    ZkvFile::WriteBinary(image, m.main, m.store, m.textures, ZkvViewSettings());
    for (auto _ : state) {
        ZkvContent content;
        if (ZkvFile::ParseBinary(image, content) != ZkvFile::kRead) state.SkipWithError("parse failed");
    }
}

BENCHMARK(BM_SaveMillionTriangles)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SaveRangeCheckMillionTriangles)->Unit(benchmark::kMillisecond)->Iterations(3);
// Each repetition opens once; the first in the process meets memory the system has not handed
// out yet, the median is what a session of work sees.
BENCHMARK(BM_OpenMillionTriangles)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
BENCHMARK(BM_OpenMixedModel)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
BENCHMARK(BM_WriteImageMillionTriangles)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ParseMillionTriangles)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    wxInitializer init;
    DataDir::Set(MARBOLT_DATA_DIR);
    InstallFontFileLoader();
    bench::RunBenchmarks(argc, argv);
    std::remove(BenchPath().utf8_str());
    std::remove(MixedPath().utf8_str());
    return 0;
}
