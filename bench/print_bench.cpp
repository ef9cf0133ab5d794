// One printed page of the 1M-triangle grid (1000 x 500 quads, a colour per quad) on a 2000 x 2000
// memory bitmap, against the floor: the same triangles, mapped beforehand, drawn straight on the
// device context with the same scale and brush changes. Needs a display: run under Xvfb.
#include <benchmark/benchmark.h>
#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/cmndata.h>
#include <wx/dcmemory.h>
#include <wx/pen.h>

#include <array>
#include <vector>

#include "bench_support.h"
#include "app/cad_print_out.h"
#include "model/group.h"
#include "model/triangle_data.h"

namespace {

constexpr int kSide = 2000;
// Maps 30000 logical units onto the 2000-pixel side: a scale of about 0.0667.
constexpr double kUserScale = kSide / 30000.0;
// At scale factor 1 the window's shorter side spans this many logical units.
constexpr double kWindowSpan = 29880.47809;
constexpr double kWindow = 1000;  // the print window (0, 0)-(1000, 1000) holds the grid

// Points to main's local document, which outlives every benchmark run.
bench::HeadlessDocument* Doc = nullptr;

// Each quad gets its own colour from its position: quad (250, 100) gets (0.25, 0.2, 0.5). Both
// triangles of a quad share that colour, so the brush changes once per quad.
std::array<float, 3> QuadColour(int i, int j) {
    return {static_cast<float>(i) / bench::kCellsX, static_cast<float>(j) / bench::kCellsY, 0.5f};
}

// Each unit quad becomes two triangles, (i,j)-(i+1,j)-(i+1,j+1) and (i,j)-(i+1,j+1)-(i,j+1). The
// first corner and the colours stay the same between the two AddTriangle calls, at z = 0.
void FillColouredGrid(Group& g) {
    TriangleData t;
    for (int j = 0; j < bench::kCellsY; ++j)
        for (int i = 0; i < bench::kCellsX; ++i) {
            const std::array<float, 3> c = QuadColour(i, j);
            t.SetColour1(c.data());
            t.SetColour2(c.data());
            t.SetColour3(c.data());
            t.SetVertex1(i, j, 0);
            t.SetVertex2(i + 1, j, 0);
            t.SetVertex3(i + 1, j + 1, 0);
            g.AddTriangle(t);
            t.SetVertex2(i + 1, j + 1, 0);
            t.SetVertex3(i, j + 1, 0);
            g.AddTriangle(t);
        }
}

// Corners already in logical page units, with the 8-bit colour of the triangle's first corner.
struct MappedTriangle {
    wxPoint p[3];
    unsigned char rgb[3];
};

// The page mapping of the printout for the window above, done once.
std::vector<MappedTriangle> MapTriangles(const Group& g) {
    // s = 29880.47809 / 1000, about 29.88 logical units per model unit. y is flipped against the
    // window's top, so y = 1000 maps to 0 and y = 0 maps to 29880; x = 500 maps to 14940.
    const double s = kWindowSpan / kWindow;
    std::vector<MappedTriangle> out;
    out.reserve(static_cast<size_t>(g.triangles.GetCount()));
    for (const Triangle& t : g.triangles) {
        MappedTriangle m{};
        for (int k = 0; k < 3; ++k)
            m.p[k] = wxPoint(static_cast<int>(s * t.v[k]->x), static_cast<int>(-s * (t.v[k]->y - kWindow)));
        // Only the first corner's colour is used, truncated to 0..255: 0.5 gives 127.
        m.rgb[0] = static_cast<unsigned char>(static_cast<int>(t.c[0]->r * 255));
        m.rgb[1] = static_cast<unsigned char>(static_cast<int>(t.c[0]->g * 255));
        m.rgb[2] = static_cast<unsigned char>(static_cast<int>(t.c[0]->b * 255));
        out.push_back(m);
    }
    return out;
}

void BM_DirectPolygons(benchmark::State& state) {
    const std::vector<MappedTriangle> mapped = MapTriangles(*Doc->Document.CurrentGroup);
    wxBitmap bitmap(kSide, kSide, 24);
    wxMemoryDC dc(bitmap);
    for (auto _ : state) {
        // Scale, origins and background are set again on every iteration and the bitmap is
        // cleared, as a page draw would begin.
        dc.SetUserScale(kUserScale, kUserScale);
        dc.SetDeviceOrigin(0, 0);
        dc.SetLogicalOrigin(0, 0);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        dc.SetPen(*wxTRANSPARENT_PEN);
        const unsigned char* last = nullptr;
        for (const MappedTriangle& m : mapped) {
            // The brush is replaced only when the colour differs from the previous triangle's: for
            // the grid that is 500,000 changes for 1M triangles.
            if (!last || last[0] != m.rgb[0] || last[1] != m.rgb[1] || last[2] != m.rgb[2]) {
                dc.SetBrush(wxBrush(wxColour(m.rgb[0], m.rgb[1], m.rgb[2])));
                last = m.rgb;
            }
            dc.DrawPolygon(3, m.p, 0, 0, wxODDEVEN_RULE);
        }
    }
}

// The printout draws on the same 2000 x 2000 memory bitmap as BM_DirectPolygons; the page size and
// paper rect are set to it before page 1 is drawn.
void BM_DrawPage(benchmark::State& state) {
    wxPrintData printData;
    wxPageSetupDialogData setup(printData);
    CadPrintOut printout(&printData, &setup, &Doc->Document, "Marbolt Print");
    wxBitmap bitmap(kSide, kSide, 24);
    wxMemoryDC dc(bitmap);
    printout.SetDC(&dc);
    printout.SetPageSizePixels(kSide, kSide);
    printout.SetPaperRectPixels(wxRect(0, 0, kSide, kSide));
    for (auto _ : state) benchmark::DoNotOptimize(printout.OnPrintPage(1));
}

// Each repetition is a single full draw, repeated five times.
BENCHMARK(BM_DirectPolygons)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
BENCHMARK(BM_DrawPage)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
    if (!bench::StartWx(argc, argv)) return 2;
    {
        bench::HeadlessDocument doc;
        Doc = &doc;
        DocumentState& d = doc.Document;
        // A print window of (0, 0)-(1000, 1000) on one page at scale factor 1 matches the mapping
        // that kWindowSpan and MapTriangles assume.
        d.PrintWindow = {0, 0, kWindow, kWindow};
        d.PageCount = 1;
        d.ScaleFactor = 1;
        FillColouredGrid(*d.CurrentGroup);
        // The benchmarks run inside this block, so the document is destroyed before OnExit and
        // wxEntryCleanup tear down wx.
        bench::RunBenchmarks(argc, argv);
    }
    wxTheApp->OnExit();
    wxEntryCleanup();
    return 0;
}
