/*
 * Builds a started program's environment in two steps: environmentForProgram filters the inherited
 * entries, then withStartupId may append the id of the new start.
 */
#include "platform/posix/start/ProgramEnvironment.h"

#include <algorithm>
#include <array>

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

std::vector<std::string> environmentForProgram(const std::vector<std::string>& inherited, ProgramRunner runner) {
    std::vector<std::string> environment;
    for (const std::string& entry : inherited)
        if (!isStale(entry)) environment.push_back(entry);
    // An entry such as WINEDEBUG=+relay, or even an empty WINEDEBUG=, counts as the user's choice
    // and is left alone.
    const bool userChoseWineDebug = std::any_of(environment.begin(), environment.end(), [](const std::string& entry) {
        return entry.starts_with("WINEDEBUG=");
    });
    if (runner == ProgramRunner::Wine && !userChoseWineDebug) environment.emplace_back("WINEDEBUG=fixme-all");
    return environment;
}

// Appends without looking for an earlier entry, so pass it an environment that
// environmentForProgram has filtered; otherwise DESKTOP_STARTUP_ID could stand in it twice.
std::vector<std::string> withStartupId(std::vector<std::string> environment, std::string_view startupId) {
    if (!startupId.empty()) environment.push_back("DESKTOP_STARTUP_ID=" + std::string(startupId));
    return environment;
}

}  // namespace discmenu
