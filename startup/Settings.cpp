/*
 * Turns the argument words and a list of environment entries into one Settings value.
 * processEnvironment copies the process's own entries into strings, and Settings::read looks each
 * name up in the list it is given, copies out the values and keeps the whole list. read itself
 * never looks at the process, so its result depends on its two arguments alone.
 */
#include "startup/Settings.h"

#include <utility>

extern char** environ;

namespace discmenu {

namespace {

constexpr std::string_view kDefaultSearchPath = "/usr/local/bin:/usr/bin:/bin";

// The value of `name` among "NAME=value" entries, the first one found.
std::optional<std::string_view> environmentValue(const std::vector<std::string>& environment,
                                                 std::string_view name) {
    for (const std::string& entry : environment) {
        const std::string_view text(entry);
        // The strict size test keeps the index in range, and the '=' test stops a longer name from
        // matching: "PATHS=x" is no answer for PATH. "HOME=" passes and yields an empty value,
        // which differs from not found.
        if (text.size() > name.size() && text.starts_with(name) && text[name.size()] == '=')
            return text.substr(name.size() + 1);
    }
    return std::nullopt;
}

}  // namespace

Settings Settings::read(std::span<const char* const> words, std::vector<std::string> environment) {
    Settings settings;
    settings.arguments = StartArguments::parse(words);
    const auto value = [&](std::string_view name) -> std::optional<std::string> {
        if (const auto found = environmentValue(environment, name)) return std::string(*found);
        return std::nullopt;
    };
    // Only a missing PATH gets the default; one that is set but empty stays empty.
    settings.searchPath = value("PATH").value_or(std::string(kDefaultSearchPath));
    settings.display = value("DISPLAY");
    // Qt takes an empty platform name as none given.
    settings.qtPlatform = value("QT_QPA_PLATFORM");
    if (settings.qtPlatform && settings.qtPlatform->empty()) settings.qtPlatform.reset();
    settings.scaleFactor = value("QT_SCALE_FACTOR");
    settings.sessionBusAddress = value("DBUS_SESSION_BUS_ADDRESS");
    settings.systemBusAddress = value("DBUS_SYSTEM_BUS_ADDRESS");
    settings.runtimeDirectory = value("XDG_RUNTIME_DIR");
    settings.pulseServer = value("PULSE_SERVER");
    settings.winePrefix = value("WINEPREFIX");
    settings.home = value("HOME");
    settings.cacheHome = value("XDG_CACHE_HOME");
    settings.user = value("USER");
    // The move comes last because each lookup above reads this same list by reference.
    settings.environment = std::move(environment);
    return settings;
}

std::vector<std::string> processEnvironment() {
    std::vector<std::string> entries;
    // The array ends at a null pointer, and environ itself may be null, which gives an empty list.
    for (char** entry = environ; entry && *entry; ++entry) entries.emplace_back(*entry);
    return entries;
}

}  // namespace discmenu
