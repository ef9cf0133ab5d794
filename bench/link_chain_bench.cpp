// Models whose groups hang in one deep chain: File > Open in the program's window of native
// models of 8,000, 10,000 and 100,000 groups of one line, each the only child of the one before,
// beside 8,000 and 100,000 unlinked groups; and Insert's read, build and range check of the
// chains into an empty model. Each window Open is a process of its own. Times are in ms.
//
// Earlier trees place each group by a walk up its chain, in time in the square of the depth;
// there the 100,000-deep chain would take far longer than a run, so a tree whose store has no
// ParentsFirst skips it.
// Needs a display for the window Opens: run under Xvfb.
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/filename.h>
#include <wx/init.h>

#include "app/tutform.h"
#include "bench_support.h"
#include "document/document_state.h"
#include "files/zkv_file.h"
#include "model/data_dir.h"
#include "model/group.h"
#include "model/group_store.h"
#include "model/line_data.h"
#include "model/placement_range.h"
#include "window_open.h"

namespace {

// Whether this tree's store walks its groups parents first.
template <class S, class = void>
struct PlacesOnce : std::false_type {};
template <class S>
struct PlacesOnce<S, std::void_t<decltype(&S::ParentsFirst)>> : std::true_type {};
constexpr bool kPlacesOnce = PlacesOnce<GroupStore>::value;

constexpr int kQuadraticLimit = 20000;

std::string TempPath(int count, bool linked) {
    return (wxFileName::GetTempDir() + "/marbolt_link_chain_" + std::to_string(count) +
            (linked ? "_chain.zkv" : "_roots.zkv"))
        .ToStdString();
}

// count groups of one line, each placed one unit along its parent's x axis and turned a little,
// linked into one chain or all roots; written by the program's own writer.
void WriteModel(const std::string& path, int count, bool linked) {
    Group main;
    GroupStore store;
    Group* previous = nullptr;
    for (int i = 0; i < count; ++i) {
        Group* g = store.AppendUnlinked(300 + i);
        LineData l;
        l.Set(0, 0, 0, 0, 1, 0);
        g->AddLine(l);
        g->position[0] = 1;
        g->rotation[2] = 0.001;
        if (previous != nullptr && linked) {
            g->parent = previous;
            previous->firstChild = g;
        } else if (previous != nullptr) {
            g->prev = previous;
            previous->next = g;
        }
        previous = g;
    }
    store.SetFirstRoot(0);
    ZkvFile::SaveBinary(path, main, store, wxArrayString(), ZkvViewSettings());
}

bool Skipped(benchmark::State& state, int count, bool linked) {
    if (kPlacesOnce || !linked || count <= kQuadraticLimit) return false;
    state.SkipWithError("skipped: placements walk each chain");
    return true;
}

void BM_Open(benchmark::State& state, bool linked) {
    const int count = static_cast<int>(state.range(0));
    if (Skipped(state, count, linked)) return;
    bench::TimeWindowRuns(state, TempPath(count, linked));
}

// Insert's read and merge into an empty model, then the range check every read ends at.
void BM_Insert(benchmark::State& state, bool linked) {
    const int count = static_cast<int>(state.range(0));
    if (Skipped(state, count, linked)) return;
    const wxString path = TempPath(count, linked);
    int groups = 0;
    for (auto _ : state) {
        Group main;
        GroupStore store;
        DocumentState document;
        document.Store = &store;
        document.CurrentGroup = &main;
        const auto before = std::chrono::steady_clock::now();
        ZkvFile reader;
        const int result = reader.InsertBinary(path, document, nullptr, nullptr);
        const bool inRange = ModelStaysFinite(&main, store);
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count();
        if (result != ZkvFile::kRead || !inRange) {
            state.SkipWithError("the model was refused");
            return;
        }
        state.SetIterationTime(s);
        groups = store.GetCount();
    }
    state.counters["groups"] = groups;
}

const std::vector<int> kRootSizes = {8000, 100000};
const std::vector<int> kChainSizes = {8000, 10000, 100000};

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--window") return bench::OpenInWindow(1, argv, argv[2], "link_chain");
    wxInitializer init;
    DataDir::Set(MARBOLT_DATA_DIR);
    for (int n : kRootSizes) WriteModel(TempPath(n, false), n, false);
    for (int n : kChainSizes) WriteModel(TempPath(n, true), n, true);
    auto add = [](const char* name, void (*fn)(benchmark::State&, bool), bool linked, const std::vector<int>& sizes) {
        auto* b = benchmark::RegisterBenchmark(name, fn, linked)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
        for (int n : sizes) b->Arg(n);
    };
    add("BM_Open_roots", BM_Open, false, kRootSizes);
    add("BM_Open_chain", BM_Open, true, kChainSizes);
    add("BM_Insert_roots", BM_Insert, false, kRootSizes);
    add("BM_Insert_chain", BM_Insert, true, kChainSizes);
    bench::RunBenchmarks(argc, argv);
    for (int n : kRootSizes) std::remove(TempPath(n, false).c_str());
    for (int n : kChainSizes) std::remove(TempPath(n, true).c_str());
    return 0;
}
