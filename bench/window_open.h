// File > Open of a model in the program's window, each Open in a process of its own so that it
// starts as the program does: the child opens and prints its time, the benchmark reads it.
// Needs a display: run under Xvfb.
#pragma once

#include <chrono>
#include <cstdio>
#include <string>

#include <benchmark/benchmark.h>
#include <wx/app.h>

#include "app/tutform.h"
#include "bench_support.h"
#include "child_run.h"
#include "document/document_state.h"
#include "model/group_store.h"
#include "program_window.h"

namespace bench {

// The child: File > Open of path in the program's window; prints the ms and the count of stored
// groups.
inline int OpenInWindow(int argc, char** argv, const std::string& path, const char* tag) {
    constexpr int kOpenMenu = 110;
    if (!StartWx(argc, argv)) return 2;
    ProgramWindow program(tag);
    TuTForm& frame = program.Frame();
    wxTheApp->ProcessPendingEvents();
    const auto before = std::chrono::steady_clock::now();
    wxCommandEvent event(wxEVT_MENU, kOpenMenu);
    event.SetString(path);
    frame.GetEventHandler()->ProcessEvent(event);
    wxTheApp->ProcessPendingEvents();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - before).count();
    std::printf("%f %d\n", ms, frame.GetDocument().Store->GetCount());
    std::fflush(stdout);
    return 0;
}

// Each iteration runs a copy of this program as `mode path` (`--window` for OpenInWindow) and
// takes the time it prints; the count of groups it holds then becomes a counter.
inline void TimeWindowRuns(benchmark::State& state, const std::string& path, const char* mode = "--window") {
    int groups = 0;
    for (auto _ : state) {
        std::string line;
        if (!RunChild({Self(), mode, path}, line)) {
            state.SkipWithError("the window run failed (it needs a display)");
            return;
        }
        double ms = 0;
        if (std::sscanf(line.c_str(), "%lf %d", &ms, &groups) != 2) {
            state.SkipWithError("the window run printed no figures");
            return;
        }
        state.SetIterationTime(ms / 1000);
    }
    state.counters["groups"] = groups;
}

}  // namespace bench
