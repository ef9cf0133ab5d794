// Work handed to a thread of its own while the caller goes on with other work.
#pragma once

#include <future>
#include <system_error>

// Runs job on a thread of its own, or later in get() where no thread can be had. The future
// waits for the job when it is destroyed, so nothing the job uses may end before it.
template <typename Job>
auto Beside(Job job) {
    try {
        return std::async(std::launch::async, job);
    } catch (const std::system_error&) {
        return std::async(std::launch::deferred, job);
    }
}
