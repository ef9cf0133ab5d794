// How often a long read shows how far it got. Showing a step costs a progress window far more
// than a reader spends on a step, so a read of many small steps would wait on its window.
#pragma once

#include <chrono>
#include <functional>

class ProgressThrottle {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    // At most about ten steps a second reach the window.
    static constexpr std::chrono::milliseconds kInterval{100};

    // The window shows its first state when the throttle is made.
    explicit ProgressThrottle(Clock clock = &std::chrono::steady_clock::now);

    // Whether the step with this value is shown now: the last one (at or past last) always, any
    // other once kInterval has passed since the window last showed a state. A step passed over
    // waits in Skipped until a later step is shown.
    bool Due(int value, int last);
    // True, with the value of the newest step passed over, when the window shows an older state
    // than the read reached; the window shows it before it goes, and the step counts as shown.
    bool TakeSkipped(int& value);

private:
    Clock clock_;
    std::chrono::steady_clock::time_point shown_;
    bool skipped_ = false;
    int skippedValue_ = 0;
};
