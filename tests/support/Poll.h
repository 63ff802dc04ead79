#pragma once
// Waiting for an event: a condition is polled until it holds or a generous
// limit has passed. The limit only turns a test that would otherwise hang
// into a failure that says what did not happen; no test asserts how fast
// anything happens (speed is measured in bench/).

#include <chrono>
#include <optional>
#include <thread>

namespace discmenu::testing {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Long enough for a step of a program started under a sanitizer on a busy
// machine: one where other test desktops run beside this one and builds
// take every core (steps of a second or two were seen to take over 30 s
// there).
inline constexpr std::chrono::milliseconds kPatience = 60s;
// Between two looks; a test that must catch a short-lived state passes a
// shorter one.
inline constexpr std::chrono::milliseconds kPollInterval = 15ms;

// True as soon as `condition` holds; false when it still does not at the
// end of `limit` (it is looked at once more when the limit has passed).
template <typename Condition>
bool pollUntil(Condition&& condition, std::chrono::milliseconds limit = kPatience,
               Clock::duration interval = kPollInterval) {
    const Clock::time_point deadline = Clock::now() + limit;
    for (;;) {
        if (condition()) return true;
        if (Clock::now() >= deadline) return false;
        std::this_thread::sleep_for(interval);
    }
}

// Polls like pollUntil and returns when the look that first found the
// condition true began; nothing when it never held within `limit`. A test
// that asserts "not before T" compares this with T: a look that began
// before T and found the condition true proves it held before T.
template <typename Condition>
std::optional<Clock::time_point> firstLookWhere(Condition&& condition,
                                                std::chrono::milliseconds limit = kPatience,
                                                Clock::duration interval = kPollInterval) {
    std::optional<Clock::time_point> found;
    pollUntil(
        [&] {
            const Clock::time_point look = Clock::now();
            if (condition()) found = look;
            return found.has_value();
        },
        limit, interval);
    return found;
}

}  // namespace discmenu::testing
