#pragma once
// Waiting for the menu: a condition is polled until it holds or a generous
// limit has passed. The limits only bound a test that would otherwise hang;
// no test asserts how fast anything happens.

#include <chrono>
#include <optional>
#include <thread>

namespace discmenu::e2e {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Long enough for a menu started under a sanitizer on a busy machine: one
// where other test desktops run beside this one and builds take every core
// (steps of a second or two were seen to take over 30 s there).
inline constexpr std::chrono::milliseconds kPatience = 60s;
inline constexpr std::chrono::milliseconds kPollInterval = 15ms;

// True as soon as `condition` holds; false when it still does not at the
// end of `limit`.
template <typename Condition>
bool pollUntil(Condition&& condition, std::chrono::milliseconds limit = kPatience) {
    const Clock::time_point deadline = Clock::now() + limit;
    for (;;) {
        if (condition()) return true;
        if (Clock::now() >= deadline) return false;
        std::this_thread::sleep_for(kPollInterval);
    }
}

// Polls like pollUntil and returns when the look that first found the
// condition true began; nothing when it never held within `limit`. A test
// that asserts "not before T" compares this with T: a look that began
// before T and found the condition true proves it held before T.
template <typename Condition>
std::optional<Clock::time_point> firstLookWhere(Condition&& condition,
                                                std::chrono::milliseconds limit = kPatience) {
    std::optional<Clock::time_point> found;
    pollUntil(
        [&] {
            const Clock::time_point look = Clock::now();
            if (condition()) found = look;
            return found.has_value();
        },
        limit);
    return found;
}

}  // namespace discmenu::e2e
