// The memory of the benchmark process, for counters of what a model costs: the growth of the
// resident set around building it, with the heap's free pages handed back first so that memory
// freed by an earlier iteration is not counted as free room; the set as it stands, for what the
// program itself gives back; its peak; and the heap in use, which tests read too.
#pragma once

#include <malloc.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <fstream>
#include <string>

namespace bench {

// Resident bytes now, as they stand.
inline double ResidentBytesAsIs() {
    long pages = 0, resident = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
}

// Resident bytes now, after returning the heap's free pages.
inline double ResidentBytes() {
    malloc_trim(0);
    return ResidentBytesAsIs();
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

}  // namespace bench

// Defined where the address sanitizer's allocator serves the heap.
extern "C" size_t __sanitizer_get_current_allocated_bytes() __attribute__((weak));

namespace bench {

// Whether the heap is the address sanitizer's, whose freed blocks wait in a quarantine and whose
// pages glibc's settings do not govern: the resident set then tells little of what is freed.
inline bool HeapIsSanitizers() { return __sanitizer_get_current_allocated_bytes != nullptr; }

// The bytes the program holds from the heap now, free ones not counted, by whichever allocator
// serves it.
inline double HeapInUseBytes() {
    if (HeapIsSanitizers()) return static_cast<double>(__sanitizer_get_current_allocated_bytes());
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd);
}

constexpr double kMiB = 1024.0 * 1024.0;

}  // namespace bench
