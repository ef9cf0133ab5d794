// Runs a batch of parses against the clock, so that a reader that stops advancing fails the test
// instead of hanging it. The limit lies far above the slowest batch seen, some 13 s under the
// sanitizers on two busy cores, so that only a reader that hangs or turns quadratic reaches it.
#pragma once

#include <chrono>
#include <cstdlib>
#include <functional>
#include <future>

#include <gtest/gtest.h>

inline void WithinTimeLimit(const std::function<void()>& body, int seconds = 120) {
    auto done = std::async(std::launch::async, body);
    if (done.wait_for(std::chrono::seconds(seconds)) == std::future_status::timeout) {
        ADD_FAILURE() << "the reader did not finish";
        std::_Exit(1);  // the reading thread cannot be stopped
    }
    done.get();
}
