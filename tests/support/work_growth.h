// Judges how the processor time of a piece of work grows with its size, so that a test holds on
// a loaded machine and still fails when the work turns quadratic. Eight times the size takes
// eight times as long in linear time and sixty-four times in the square of the size; the bound
// of 24 leaves room on both sides for the cache, the allocator's growth and a busy machine.
#pragma once

#include <algorithm>
#include <ctime>
#include <functional>
#include <string>

#include <gtest/gtest.h>

// The processor time of the whole process, its helper threads too, that work takes, in seconds.
// Time the process waits for a processor does not count, as wall time would.
inline double ProcessorSeconds(const std::function<void()>& work) {
    const std::clock_t start = std::clock();
    work();
    return static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
}

// One size of the work, made ready; each call runs it once more and returns the processor seconds
// of the part judged (ProcessorSeconds of that part).
using TimedRun = std::function<double()>;

struct WorkGrowth {
    int repeats = 1;  // runs a size is timed over, the same for both
    int rounds = 0;
    double smallSeconds = 0;
    double largeSeconds = 0;
};

constexpr int kGrowthFactor = 8;
constexpr double kGrowthBound = 24;

// Prepares the work at the small size and at eight times that, and times them by turns, keeping
// the least time of each: a moment of load lengthens one round, not the least of them. Each
// size is timed over as many runs as make the small one take about 0.1 s once warm, which the
// grain of the clock and the allocator's moments cannot sway. After three rounds the rounds go
// on, to eight at the most, only while the times miss the bound by as little as load can make
// them miss it; work in the square of the size misses it by more and fails at once.
inline WorkGrowth MeasureWorkGrowth(int small, const std::function<TimedRun(int size)>& at) {
    constexpr double kLeastSeconds = 0.1;
    constexpr int kMostRepeats = 64, kFewestRounds = 3, kMostRounds = 8;
    WorkGrowth g;
    const TimedRun smallRun = at(small), largeRun = at(kGrowthFactor * small);
    const auto timed = [&g](const TimedRun& run) {
        double seconds = 0;
        for (int i = 0; i < g.repeats; ++i) seconds += run();
        return seconds;
    };
    smallRun();  // the first run pays for the memory the later ones find ready
    g.smallSeconds = timed(smallRun);
    while (g.smallSeconds < kLeastSeconds && g.repeats < kMostRepeats) {
        g.repeats *= 2;
        g.smallSeconds = timed(smallRun);
    }
    g.largeSeconds = 1e300;
    const auto goOn = [&g] {
        if (g.rounds < kFewestRounds) return true;
        const double ratio = g.largeSeconds / g.smallSeconds;
        return g.rounds < kMostRounds && ratio >= kGrowthBound && ratio < 2 * kGrowthBound;
    };
    while (goOn()) {
        g.largeSeconds = std::min(g.largeSeconds, timed(largeRun));
        g.smallSeconds = std::min(g.smallSeconds, timed(smallRun));
        ++g.rounds;
    }
    return g;
}

// The work at eight times the size takes less than 24 times as long as at the small size.
inline void ExpectLinearGrowth(const std::string& what, int small, const std::function<TimedRun(int size)>& at) {
    const WorkGrowth g = MeasureWorkGrowth(small, at);
    EXPECT_LT(g.largeSeconds, kGrowthBound * g.smallSeconds)
        << what << ": " << g.smallSeconds << " s at " << small << ", " << g.largeSeconds << " s at "
        << kGrowthFactor * small << " (" << g.largeSeconds / g.smallSeconds << " times), each over " << g.repeats
        << " runs, least of " << g.rounds << " rounds";
}
