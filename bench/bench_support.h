// Set-up shared by the benchmark programs: the height-field grids they measure on and the
// headless document and engine the engine benchmarks drive, and the wx start of the GUI ones.
#pragma once

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/event.h>
#include <wx/init.h>
#include <wx/log.h>

#include <cmath>
#include <memory>

#include "document/document_state.h"
#include "engine/cmd_engine.h"
#include "model/group.h"
#include "model/group_store.h"
#include "model/triangle_data.h"
#include "model/viewport.h"

namespace bench {

constexpr int kCellsX = 1000;
constexpr int kCellsY = 500;  // 2 x 1000 x 500 = 1M triangles

// The 1M-triangle grid with no normals, one triangle record reused as the command would.
inline void FillGrid(Group& g) {
    TriangleData t;
    auto corner = [&](int k, int i, int j) {
        const double p[3] = {static_cast<double>(i), static_cast<double>(j), std::sin(i * 0.05) * std::cos(j * 0.07)};
        if (k == 0) t.SetVertex1(p);
        if (k == 1) t.SetVertex2(p);
        if (k == 2) t.SetVertex3(p);
    };
    for (int j = 0; j < kCellsY; ++j)
        for (int i = 0; i < kCellsX; ++i) {
            corner(0, i, j);
            corner(1, i + 1, j);
            corner(2, i + 1, j + 1);
            g.AddTriangle(t);
            corner(1, i + 1, j + 1);
            corner(2, i, j + 1);
            g.AddTriangle(t);
        }
}

// A grid of 2 x cols x rows triangles with flat normals; height sin(i * fx) * cos(j * fy).
inline void FillNormalGrid(Group& g, int cols, int rows, double fx, double fy) {
    auto height = [fx, fy](int i, int j) { return std::sin(i * fx) * std::cos(j * fy); };
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < cols; ++i) {
            const double p00[3] = {double(i), double(j), height(i, j)};
            const double p10[3] = {double(i + 1), double(j), height(i + 1, j)};
            const double p11[3] = {double(i + 1), double(j + 1), height(i + 1, j + 1)};
            const double p01[3] = {double(i), double(j + 1), height(i, j + 1)};
            const double* tris[2][3] = {{p00, p10, p11}, {p00, p11, p01}};
            for (const auto& t : tris) {
                TriangleData d;
                d.SetVertex1(t[0]);
                d.SetVertex2(t[1]);
                d.SetVertex3(t[2]);
                d.ComputeFlatNormal();
                g.AddTriangle(d);
            }
        }
}

// The document as the frame and view give it, with a handler that takes every notification.
// Settings that differ per benchmark go between construction and StartEngine().
struct HeadlessDocument {
    HeadlessDocument() {
        Document.EventTarget = &Sink;
        Document.Store = &Store;
        Document.CurrentGroup = &Drawing;
        Document.FirstViewport = Views;
        Document.ActiveViewportRef = &Active;
        Document.HoverViewportRef = &Active;
        Document.InputMode = 5;
    }
    HeadlessDocument(const HeadlessDocument&) = delete;  // the document points into this object
    HeadlessDocument& operator=(const HeadlessDocument&) = delete;
    void StartEngine() {
        Engine = std::make_unique<CmdEngine>(nullptr, &Document);
        Engine->AttachDrawing();
    }
    DocumentState Document;
    wxEvtHandler Sink;
    Group Drawing;
    GroupStore Store;
    Viewport Views[kViewportCount];
    Viewport* Active = &Views[0];
    std::unique_ptr<CmdEngine> Engine;
};

// No start-up of its own: each GUI benchmark makes the windows it measures.
class BenchApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

// wx started without an event loop. Messages go to the terminal: a log box would wait for a
// click at shutdown.
inline bool StartWx(int& argc, char** argv) {
    wxApp::SetInstance(new BenchApp);
    if (!wxEntryStart(argc, argv)) return false;
    delete wxLog::SetActiveTarget(new wxLogStderr);
    wxTheApp->CallOnInit();
    return true;
}

// Runs the benchmarks the command line names.
inline void RunBenchmarks(int& argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}

// The whole of a benchmark program that needs no more than wx's base started.
inline int RunWithWxBase(int& argc, char** argv) {
    wxInitializer init;
    if (!init.IsOk()) return 2;
    RunBenchmarks(argc, argv);
    return 0;
}

}  // namespace bench
