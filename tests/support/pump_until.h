// Lets the toolkit run until a condition holds: what comes through the X server (a window mapped,
// a focus, a path a chooser takes, a pointer moved) arrives late on a loaded machine. The limit
// only ends a wait that would never end, so it lies far above any wait seen.
#pragma once

#include <functional>

#include <wx/app.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

constexpr long kPumpLimitMs = 60000;

// True once done() holds; false when it still does not after the limit.
inline bool PumpUntil(const std::function<bool()>& done) {
    const wxStopWatch clock;
    while (!done()) {
        if (clock.Time() > kPumpLimitMs) return false;
        wxYield();
        wxMilliSleep(5);
    }
    return true;
}
