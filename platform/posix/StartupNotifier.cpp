/*
 * Makes startup ids for programs shown on a local X11 display and builds the environment a program
 * starts with. environmentForProgram copies the inherited entries without the ids of the menu's
 * own start, then appends the new id, so a program does not see a stale one beside it.
 */
#include "StartupNotifier.h"

#include <time.h>
#include <unistd.h>

#include <array>
#include <cstdint>

extern char** environ;

namespace discmenu {

namespace {

// Ids of the menu's own start: X11 startup notification and its Wayland
// counterpart (xdg-activation).
constexpr std::array<std::string_view, 2> kStaleIds{"DESKTOP_STARTUP_ID=", "XDG_ACTIVATION_TOKEN="};

bool isStale(std::string_view entry) {
    for (std::string_view prefix : kStaleIds)
        if (entry.starts_with(prefix)) return true;
    return false;
}

}  // namespace

std::unique_ptr<StartupNotifier> LocalX11StartupIds::forDisplay(const char* display) {
    if (!display) return nullptr;
    std::string_view name(display);
    // "unix:0" becomes ":0": four characters go and the colon stays, so both spellings meet the
    // same test. "host:0" and a lone ":" give null.
    if (name.starts_with("unix:")) name.remove_prefix(4);
    if (!name.starts_with(':') || name.size() < 2) return nullptr;
    return std::make_unique<LocalX11StartupIds>();
}

std::string LocalX11StartupIds::nextStartupId() {
    timespec now {};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    // Cut to 32 bits, the width of an X11 timestamp, so it wraps after about 49.7 days; 12 s and
    // 345000000 ns give 12345.
    const auto milliseconds = static_cast<std::uint32_t>(
        static_cast<std::uint64_t>(now.tv_sec) * 1000 + static_cast<std::uint64_t>(now.tv_nsec) / 1000000);
    return "discmenu-" + std::to_string(::getpid()) + "-" + std::to_string(++m_count) + "_TIME" +
           std::to_string(milliseconds);
}

std::vector<std::string> currentEnvironment() {
    std::vector<std::string> entries;
    for (char** entry = environ; entry && *entry; ++entry) entries.emplace_back(*entry);
    return entries;
}

std::vector<std::string> environmentForProgram(const std::vector<std::string>& inherited,
                                               std::string_view startupId) {
    std::vector<std::string> environment;
    for (const std::string& entry : inherited)
        if (!isStale(entry)) environment.push_back(entry);
    if (!startupId.empty()) environment.push_back("DESKTOP_STARTUP_ID=" + std::string(startupId));
    return environment;
}

}  // namespace discmenu
