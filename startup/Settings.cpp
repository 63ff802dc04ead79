/*
 * Turns the command line's words and a list of environment entries into one Settings value,
 * looking variables up in the list passed in and not in the live environment, which
 * processEnvironment() copies.
 */
#include "startup/Settings.h"

#include <utility>

extern char** environ;

namespace discmenu {

namespace {

// The value of `name` among "NAME=value" entries, the first one found.
std::optional<std::string_view> environmentValue(const std::vector<std::string>& environment,
                                                 std::string_view name) {
    for (const std::string& entry : environment) {
        const std::string_view text(entry);
        // The size test keeps the index in range, and the '=' test keeps HOME from matching
        // "HOMEPAGE=x"; "HOME=" yields an empty value, not none.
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
    // A PATH set but empty stays empty; only a missing one gets the default.
    settings.searchPath = value(kSearchPathVariable).value_or(std::string(kDefaultSearchPath));
    for (const SettingsVariable& variable : kSettingsVariables) settings.*variable.setting = value(variable.name);
    // Qt takes an empty platform name as none given.
    if (settings.qtPlatform && settings.qtPlatform->empty()) settings.qtPlatform.reset();
    // Moved only now, because the lookups above still read it.
    settings.environment = std::move(environment);
    return settings;
}

std::vector<std::string> processEnvironment() {
    std::vector<std::string> entries;
    // environ can be null, as after clearenv(); the list is then empty.
    for (char** entry = environ; entry && *entry; ++entry) entries.emplace_back(*entry);
    return entries;
}

}  // namespace discmenu
