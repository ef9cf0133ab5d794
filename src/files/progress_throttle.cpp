// The rule of how often a read's progress window is updated.
#include "files/progress_throttle.h"

#include <utility>

ProgressThrottle::ProgressThrottle(Clock clock) : clock_(std::move(clock)), shown_(clock_()) {}

bool ProgressThrottle::Due(int value, int last) {
    const auto now = clock_();
    // A step below last is held back while less than kInterval has passed since shown_. For
    // example, if a state was shown at 0 ms, a step at 40 ms is skipped and one at 120 ms is
    // shown. Steps at or past last always pass.
    if (value < last && now - shown_ < kInterval) {
        skipped_ = true;
        skippedValue_ = value;
        return false;
    }
    shown_ = now;
    skipped_ = false;
    return true;
}

bool ProgressThrottle::TakeSkipped(int& value) {
    if (!skipped_) return false;
    skipped_ = false;
    value = skippedValue_;
    // Resetting shown_ makes the next ordinary step wait a full interval after this flushed one.
    shown_ = clock_();
    return true;
}
