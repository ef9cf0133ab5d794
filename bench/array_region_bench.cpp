// Region fill and rectangular arrays run through the engine as typed: a circle outline of 1k and
// 10k selected segments filled; 100k selected triangles arrayed into 1M; 1,000 selected groups
// arrayed into 10 and 100 items.
#include <benchmark/benchmark.h>
#include <wx/event.h>
#include <wx/init.h>

#include <cmath>

#include "bench_support.h"
#include "document/document_state.h"
#include "engine/cmd_engine.h"
#include "engine/input_parser.h"
#include "model/group.h"
#include "model/group_store.h"
#include "model/line_data.h"
#include "model/triangle_data.h"
#include "model/viewport.h"

namespace {

// A fresh document and engine per measured run, so that every run starts from the same model.
struct Setup : bench::HeadlessDocument {
    // SnapFlags is cleared before StartEngine, so the engine is created with the document already
    // set that way.
    Setup() {
        Document.SnapFlags = 0;
        StartEngine();
    }
    // Text the parser classes as data goes to the running command's step; any other outcome, such
    // as a command word, is passed to Execute whole.
    void Type(const wxString& text) {
        const ParsedInput parsed = ParseTypedInput(text, 2);
        if (parsed.outcome == ParsedInput::Outcome::Data) Engine->SetCmdData(parsed.data, "setCmdData");
        else Engine->Execute(text);
    }
};

// Each segment runs from angle a0 to a1 on radius 100 at z = 0, and the modulo takes the last one
// back to angle 0 so the outline closes: with 4 segments, i = 3 goes from (0, -100) to (100, 0).
// The index pushed to SelectedLines is i, which matches each line only while these are the
// drawing's first lines.
void AddCircle(Setup& s, int segments) {
    for (int i = 0; i < segments; ++i) {
        const double a0 = 2 * M_PI * i / segments, a1 = 2 * M_PI * ((i + 1) % segments) / segments;
        LineData d;
        d.Set(100 * std::cos(a0), 100 * std::sin(a0), 0, 100 * std::cos(a1), 100 * std::sin(a1), 0);
        d.state = 2;
        s.Drawing.AddLine(d);
        s.Document.SelectedLines.push_back(i);
    }
}

// Only the two typed inputs are timed; building the outline, reading the count and destroying the
// setup are all paused. The counter holds the triangle count of the last run.
void BM_RegionCircle(benchmark::State& state) {
    const int segments = static_cast<int>(state.range(0));
    int triangles = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto s = std::make_unique<Setup>();
        AddCircle(*s, segments);
        state.ResumeTiming();
        s->Type("region");
        s->Type("");
        state.PauseTiming();
        triangles = s->Drawing.triangles.GetCount();
        // The reset stays inside the paused span, so freeing the model is not counted.
        s.reset();
        state.ResumeTiming();
    }
    state.counters["triangles"] = triangles;
}
BENCHMARK(BM_RegionCircle)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3)
    ->ReportAggregatesOnly(true);

// The triangles lie in rows of 500 unit cells: i = 1234 gives x = 234 and y = 2, so 100,000 of
// them fill 200 rows.
void BM_ArrayTriangles(benchmark::State& state) {
    int made = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto s = std::make_unique<Setup>();
        TriangleData t;
        for (int i = 0; i < 100000; ++i) {
            const double x = i % 500, y = i / 500;
            t.SetVertex1(x, y, 0);
            t.SetVertex2(x + 1, y, 0);
            t.SetVertex3(x, y + 1, 0);
            t.state = 2;
            s->Drawing.AddTriangle(t);
            s->Document.SelectedTriangles.push_back(i);
        }
        state.ResumeTiming();
        for (const char* in : {"array", "r", "i", "10", "0,0,1"}) s->Type(in);
        // The cancel ends the command after its last input, and it falls inside the timed span.
        s->Engine->Execute("**Cancel**");
        state.PauseTiming();
        made = s->Drawing.triangles.GetCount();
        s.reset();
        state.ResumeTiming();
    }
    state.counters["triangles"] = made;
}
BENCHMARK(BM_ArrayTriangles)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);

void BM_ArrayGroups(benchmark::State& state) {
    // The item count is typed as text, so Arg(100) becomes "100".
    const wxString items = wxString::Format("%d", static_cast<int>(state.range(0)));
    int groups = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto s = std::make_unique<Setup>();
        TriangleData t;
        t.SetVertex1(0, 0, 0);
        t.SetVertex2(1, 0, 0);
        t.SetVertex3(0, 1, 0);
        for (int i = 0; i < 1000; ++i) {
            // Each of the 1,000 stored groups holds one triangle, and i is taken as the new
            // group's selection index.
            s->Store.NewGroup()->AddTriangle(t);
            s->Document.SelectedGroups.push_back(i);
        }
        state.ResumeTiming();
        for (const wxString& in : {wxString("array"), wxString("r"), wxString("i"), items, wxString("10,0")})
            s->Type(in);
        s->Engine->Execute("**Cancel**");
        state.PauseTiming();
        groups = s->Store.GetCount();
        s.reset();
        state.ResumeTiming();
    }
    state.counters["groups"] = groups;
}
BENCHMARK(BM_ArrayGroups)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace

// Only wx's base is started, with no windows or event loop.
int main(int argc, char** argv) { return bench::RunWithWxBase(argc, argv); }
