/*
 * Makes startup ids from the process id, a running count and the monotonic clock, but only for a
 * display named without a host.
 */
#include "platform/posix/start/StartupNotifier.h"

#include <time.h>
#include <unistd.h>

#include <array>
#include <cstdint>

namespace discmenu {

std::unique_ptr<StartupNotifier> LocalX11StartupIds::forDisplay(const char* display, Announcer announcer) {
    if (!display) return nullptr;
    std::string_view name(display);
    // Four characters, not five: the colon stays, so "unix:0" becomes ":0" and passes the next
    // test.
    if (name.starts_with("unix:")) name.remove_prefix(4);
    if (!name.starts_with(':') || name.size() < 2) return nullptr;
    auto ids = std::make_unique<LocalX11StartupIds>();
    ids->m_announcer = std::move(announcer);
    return ids;
}

std::string LocalX11StartupIds::nextStartupId() {
    timespec now {};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    // The narrowing wraps: 4294968 s is 4294968000 ms, kept as 704.
    const auto milliseconds = static_cast<std::uint32_t>(
        static_cast<std::uint64_t>(now.tv_sec) * 1000 + static_cast<std::uint64_t>(now.tv_nsec) / 1000000);
    return "discmenu-" + std::to_string(::getpid()) + "-" + std::to_string(++m_count) + "_TIME" +
           std::to_string(milliseconds);
}

}  // namespace discmenu
