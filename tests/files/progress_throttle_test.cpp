// How often a read's progress window is updated: at most about ten times a second, the last step
// always, and a step passed over shown before the window goes. The clock is moved by hand.
#include <gtest/gtest.h>

#include <chrono>

#include "files/progress_throttle.h"

namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;
using std::chrono::steady_clock;

struct HandClock {
    steady_clock::time_point now = steady_clock::time_point() + std::chrono::hours(1);
    ProgressThrottle::Clock Clock() {
        return [this] { return now; };
    }
};

}  // namespace

TEST(ProgressThrottle, ShowsAStepOnlyATenthOfASecondAfterTheLastShown) {
    struct Step {
        int ms;  // since the window showed its first state
        int value;
        bool shown;
    };
    const Step steps[] = {
        {0, 1, false},  // the window shows its first state already
        {99, 2, false},
        {100, 3, true},
        {150, 4, false},
        {199, 5, false},
        {200, 6, true},  // counted from the step shown, not from the one passed over
        {250, 7, false},
        {1000, 8, true},  // after a pause
        {1001, 9, false},
        {1002, 10, true},  // the last step, however soon
        {1003, 12, true},  // past the last
    };
    HandClock clock;
    const steady_clock::time_point start = clock.now;
    ProgressThrottle throttle(clock.Clock());
    for (const Step& s : steps) {
        clock.now = start + milliseconds(s.ms);
        EXPECT_EQ(s.shown, throttle.Due(s.value, 10)) << "step " << s.value << " at " << s.ms << " ms";
    }
}

TEST(ProgressThrottle, ManyQuickStepsReachTheWindowTenTimesASecond) {
    // 200,000 steps in two seconds, as a file of as many small parts reads.
    HandClock clock;
    ProgressThrottle throttle(clock.Clock());
    constexpr int kSteps = 200000;
    int shown = 0;
    for (int i = 1; i <= kSteps; ++i) {
        clock.now += microseconds(10);
        if (throttle.Due(i, kSteps)) ++shown;
    }
    EXPECT_GE(shown, 19);
    EXPECT_LE(shown, 21);
}

TEST(ProgressThrottle, TheNewestStepPassedOverIsShownBeforeTheWindowGoes) {
    HandClock clock;
    ProgressThrottle throttle(clock.Clock());
    int value = -1;
    EXPECT_FALSE(throttle.TakeSkipped(value)) << "nothing passed over yet";
    EXPECT_FALSE(throttle.Due(4, 100));
    EXPECT_FALSE(throttle.Due(7, 100));
    clock.now += milliseconds(50);
    ASSERT_TRUE(throttle.TakeSkipped(value));
    EXPECT_EQ(7, value);
    EXPECT_FALSE(throttle.TakeSkipped(value)) << "taken once";

    // Taken counts as shown: the next step waits a tenth of a second from then.
    clock.now += milliseconds(60);
    EXPECT_FALSE(throttle.Due(8, 100));
    clock.now += milliseconds(60);
    EXPECT_TRUE(throttle.Due(9, 100));
    EXPECT_FALSE(throttle.TakeSkipped(value)) << "the window shows the newest step";
    EXPECT_TRUE(throttle.Due(100, 100));
    EXPECT_FALSE(throttle.TakeSkipped(value));
}
