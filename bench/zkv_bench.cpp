// Save and Open of a native model file holding a million triangles that share their vertices,
// normals and texture coordinates: a smooth height field over a grid.
#include <cmath>
#include <cstdio>
#include <memory>

#include <benchmark/benchmark.h>
#include <wx/filename.h>
#include <wx/init.h>

#include "document/document_state.h"
#include "files/zkv_file.h"
#include "model/group.h"
#include "model/group_store.h"
#include "model/triangle_data.h"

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

void BM_OpenMillionTriangles(benchmark::State& state) {
    Model& m = BigModel();
    ZkvFile::SaveBinary(BenchPath(), m.main, m.store, m.textures, ZkvViewSettings());
    for (auto _ : state) {
        ZkvContent content;
        if (ZkvFile::ReadBinaryFile(BenchPath(), content) != ZkvFile::kRead) state.SkipWithError("open failed");
        auto opened = std::make_unique<Model>();
        ZkvFile::BuildModel(content, opened->main, opened->store, nullptr);
        benchmark::DoNotOptimize(opened->main.triangles.GetCount());
        state.PauseTiming();
        opened.reset();  // freeing the old model is not part of opening the new one
        state.ResumeTiming();
    }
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
BENCHMARK(BM_OpenMillionTriangles)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WriteImageMillionTriangles)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ParseMillionTriangles)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    wxInitializer init;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::remove(BenchPath().utf8_str());
    return 0;
}
