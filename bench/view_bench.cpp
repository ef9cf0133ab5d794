// Painting cost under Mesa: one smooth viewport of 1M triangles (a 1000 x 500 height field) and
// one wireframe viewport of 1M lines, beside the same triangles and lines drawn from client-side
// vertex arrays in the same context. Needs a display (run under xvfb-run).
#include <benchmark/benchmark.h>
#include <wx/log.h>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/utils.h>

#include <cmath>
#include <vector>

#include "bench_support.h"
#include "document/document_state.h"
#include "model/group.h"
#include "model/line_data.h"
#include "model/triangle_data.h"
#include "view/gl_headers.h"
#include "view/tutform_area.h"

namespace {
// 1000 x 500 cells at two triangles each is 1,000,000 triangles.
constexpr int kCellsX = 1000, kCellsY = 500;

struct Scene {
    DocumentState doc;
    wxFrame* frame = nullptr;
    TuTFormArea* view = nullptr;
    // The same corners as flat floats, three per corner, for the client-side array benchmarks.
    std::vector<float> triVerts, triColours, triNormals;  // 3M corners
    std::vector<float> lineVerts, lineColours;            // 2M ends
};

double Height(int i, int j) { return std::sin(i * 0.05) * std::cos(j * 0.07); }

Scene& TheScene() {
    // The scene is built on the first call only, so the first benchmark to run pays for the window
    // and the million triangles.
    static Scene* s = [] {
        auto* sc = new Scene;
        sc->frame = new wxFrame(nullptr, wxID_ANY, "bench");
        sc->doc.EventTarget = sc->frame;
        sc->doc.VisibilityMask = 15;
        sc->view = new TuTFormArea(sc->frame, wxID_ANY, nullptr, &sc->doc, wxDefaultPosition, wxDefaultSize, 0,
                                   "TestGLCanvas");
        sc->frame->SetClientSize(800, 600);
        sc->frame->Show();
        // Waits at most 400 x 5 ms, about 2 s, for the canvas to appear before anything is built
        // or painted.
        for (int i = 0; i < 400 && !sc->view->IsShownOnScreen(); ++i) wxYield(), wxMilliSleep(5);
        wxYield();
        Group& g = *sc->view->GetMainDrawing();
        TriangleData t;
        const float colour[3] = {0.7f, 0.6f, 0.5f};
        t.SetColour1(colour), t.SetColour2(colour), t.SetColour3(colour);
        // Writes one corner into the triangle and appends the same values to the arrays, so the
        // view and the array baselines draw the same geometry; x = i * 0.02 - 10 runs from -10 to
        // 10 as i goes from 0 to 1000, and y runs from -5 to 5.
        auto corner = [&](int i, int j, double* p, float* n) {
            p[0] = i * 0.02 - 10, p[1] = j * 0.02 - 5, p[2] = Height(i, j);
            n[0] = 0, n[1] = 0, n[2] = 1;
            for (int k = 0; k < 3; ++k) sc->triVerts.push_back(static_cast<float>(p[k]));
            for (int k = 0; k < 3; ++k) sc->triColours.push_back(colour[k]), sc->triNormals.push_back(n[k]);
        };
        for (int j = 0; j < kCellsY; ++j)
            for (int i = 0; i < kCellsX; ++i) {
                // Each cell is split along its diagonal: (i,j), (i+1,j), (i+1,j+1), then (i,j),
                // (i+1,j+1), (i,j+1).
                corner(i, j, t.p1, t.normal1), corner(i + 1, j, t.p2, t.normal2), corner(i + 1, j + 1, t.p3, t.normal3);
                g.AddTriangle(t);
                corner(i, j, t.p1, t.normal1), corner(i + 1, j + 1, t.p2, t.normal2), corner(i, j + 1, t.p3, t.normal3);
                g.AddTriangle(t);
            }
        // 1M lines in a stored-free second drawing: the grid's horizontal and vertical edges.
        LineData l;
        l.SetColour1(colour), l.SetColour2(colour);
        int count = 0;
        // Each line is the edge from (i,j) to (i+1,j) at the height field's heights, and the count
        // bounds both loops.
        for (int j = 0; j <= kCellsY && count < 1000000; ++j)
            for (int i = 0; i < kCellsX && count < 1000000; ++i, ++count) {
                l.Set(i * 0.02 - 10, j * 0.02 - 5, Height(i, j), (i + 1) * 0.02 - 10, j * 0.02 - 5, Height(i + 1, j));
                g.AddLine(l);
                for (double v : {l.p1[0], l.p1[1], l.p1[2], l.p2[0], l.p2[1], l.p2[2]})
                    sc->lineVerts.push_back(static_cast<float>(v));
                // Six colour floats per line, the same colour repeated at both ends.
                for (int k = 0; k < 6; ++k) sc->lineColours.push_back(colour[k % 3]);
            }
        for (int i = 0; i < kViewportCount; ++i) sc->view->GetViewport(i)->ShowGrid = 0;
        return sc;
    }();
    return *s;
}

// The triangles or the lines only, through the view's paint: a still model repainted as the
// cursor moves, or a model taken as changed before every paint.
void Paint(benchmark::State& state, uint8_t shade, int mask, bool still) {
    Scene& s = TheScene();
    // Each benchmark chooses what is shown through the mask; the smooth triangle runs pass shade 1
    // and the wireframe line run passes 0.
    s.doc.VisibilityMask = mask;
    s.view->GetActiveViewport()->ShadeMode = shade;
    s.view->RenderWithoutSwap();
    s.view->RenderWithoutSwap(still);  // a still model is compiled by its second paint
    for (auto _ : state) s.view->RenderWithoutSwap(still);
}

void BM_ViewSmoothTriangles(benchmark::State& state) { Paint(state, 1, 2, true); }
void BM_ViewSmoothTrianglesChanged(benchmark::State& state) { Paint(state, 1, 2, false); }
void BM_ViewWireframeLines(benchmark::State& state) { Paint(state, 0, 1, true); }

// The baseline: every triangle from client-side arrays of positions, colours and normals.
void DrawTriangleArrays(const Scene& s) {
    // The arrays are switched off again afterwards in reverse order, so none stays on when the
    // view paints later.
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, s.triVerts.data());
    glColorPointer(3, GL_FLOAT, 0, s.triColours.data());
    glNormalPointer(GL_FLOAT, 0, s.triNormals.data());
    // 9M floats / 3 = 3M vertices, one per corner.
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(s.triVerts.size() / 3));
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
}

void BM_ArrayTriangles(benchmark::State& state) {
    Scene& s = TheScene();
    // The view's paint makes its GL context current and sets its state, which the raw GL calls
    // below then use.
    s.view->RenderWithoutSwap();  // context current, state set
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        glEnable(GL_LIGHTING);
        DrawTriangleArrays(s);
        // glFinish waits until the drawing is done, so each iteration times the whole draw rather
        // than just queueing the commands.
        glFinish();
    }
}

// The same triangles replayed from a display list compiled once.
void BM_ListTriangles(benchmark::State& state) {
    Scene& s = TheScene();
    s.view->RenderWithoutSwap();
    // The list is compiled outside the timed loop; in compile mode glDrawArrays copies the array
    // data into the list, so each replay does not read the vectors.
    const GLuint list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    DrawTriangleArrays(s);
    glEndList();
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        glEnable(GL_LIGHTING);
        glCallList(list);
        glFinish();
    }
    glDeleteLists(list, 1);
}

void BM_ArrayLines(benchmark::State& state) {
    Scene& s = TheScene();
    s.view->RenderWithoutSwap();
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        // Lines are drawn unlit, coloured only by their per-vertex colours.
        glDisable(GL_LIGHTING);
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_COLOR_ARRAY);
        glVertexPointer(3, GL_FLOAT, 0, s.lineVerts.data());
        glColorPointer(3, GL_FLOAT, 0, s.lineColours.data());
        glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(s.lineVerts.size() / 3));
        glDisableClientState(GL_COLOR_ARRAY);
        glDisableClientState(GL_VERTEX_ARRAY);
        glFinish();
    }
}

BENCHMARK(BM_ViewSmoothTriangles)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ViewSmoothTrianglesChanged)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ArrayTriangles)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ListTriangles)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ViewWireframeLines)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ArrayLines)->Unit(benchmark::kMillisecond)->UseRealTime();
}  // namespace

int main(int argc, char** argv) {
    // Returns 2 without running any benchmark when wx cannot start.
    if (!bench::StartWx(argc, argv)) return 2;
    bench::RunBenchmarks(argc, argv);
    wxEntryCleanup();
    return 0;
}
