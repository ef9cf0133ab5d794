// The resident memory of the benchmark process, for counters of what a model costs: the growth
// of the resident set around building it, with the heap's free pages handed back first so that
// memory freed by an earlier iteration is not counted as free room.
#pragma once

#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace bench {

// Resident bytes now, after returning the heap's free pages.
inline double ResidentBytes() {
    malloc_trim(0);
    long pages = 0, resident = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
}

// Starts a new peak of the resident set (Linux: the high-water mark is reset to the current set);
// false where the reset cannot be made.
inline bool ResetResidentPeak() {
    return static_cast<bool>(std::ofstream("/proc/self/clear_refs") << "5" << std::flush);
}

// The high-water mark of the resident set since the last reset, in bytes.
inline double ResidentPeakBytes() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmHWM:") {
            double kb = 0;
            status >> kb;
            return kb * 1024;
        }
        status.ignore(1 << 10, '\n');
    }
    return 0;
}

constexpr double kMiB = 1024.0 * 1024.0;

}  // namespace bench
