#pragma once
// Everything the menu takes from outside the program at start: its command
// line and the environment variables it uses, read once into plain values.
// The pieces that need one of them are handed the value; no other part of
// the menu reads the environment. It reads no file and sets nothing.

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "startup/StartArguments.h"

namespace discmenu {

struct Settings {
    StartArguments arguments;
    // The environment the menu was started with, "NAME=value" entries in
    // their order: what the programs it starts inherit. The menu's own
    // settings for its toolkit (ToolkitEnvironment.h) are made after this
    // was read and never reach a started program.
    std::vector<std::string> environment;

    // Where bare program names are looked up: PATH, or the system's usual
    // folders when PATH is unset.
    std::string searchPath;
    std::optional<std::string> display;            // DISPLAY
    std::optional<std::string> qtPlatform;         // QT_QPA_PLATFORM, unset when empty
    std::optional<std::string> scaleFactor;        // QT_SCALE_FACTOR
    std::optional<std::string> sessionBusAddress;  // DBUS_SESSION_BUS_ADDRESS
    std::optional<std::string> systemBusAddress;   // DBUS_SYSTEM_BUS_ADDRESS
    std::optional<std::string> runtimeDirectory;   // XDG_RUNTIME_DIR
    std::optional<std::string> pulseServer;        // PULSE_SERVER
    std::optional<std::string> winePrefix;         // WINEPREFIX
    std::optional<std::string> home;               // HOME
    std::optional<std::string> cacheHome;          // XDG_CACHE_HOME
    std::optional<std::string> user;               // USER

    // `words`: the arguments after the program's name. `environment`: the
    // process's entries (processEnvironment()). An entry without '=' is
    // ignored; the first of two entries of one name wins, as getenv finds it.
    static Settings read(std::span<const char* const> words, std::vector<std::string> environment);
};

// The environment variables the menu reads, each with the setting it fills:
// the one list Settings::read follows, and the one the manual page's
// ENVIRONMENT section is checked against. PATH comes first, apart, as it
// fills a plain string with a default (kDefaultSearchPath).
inline constexpr std::string_view kSearchPathVariable = "PATH";
inline constexpr std::string_view kDefaultSearchPath = "/usr/local/bin:/usr/bin:/bin";
struct SettingsVariable {
    std::string_view name;
    std::optional<std::string> Settings::*setting;
};
inline constexpr std::array kSettingsVariables{
    SettingsVariable{"DISPLAY", &Settings::display},
    SettingsVariable{"QT_QPA_PLATFORM", &Settings::qtPlatform},
    SettingsVariable{"QT_SCALE_FACTOR", &Settings::scaleFactor},
    SettingsVariable{"DBUS_SESSION_BUS_ADDRESS", &Settings::sessionBusAddress},
    SettingsVariable{"DBUS_SYSTEM_BUS_ADDRESS", &Settings::systemBusAddress},
    SettingsVariable{"XDG_RUNTIME_DIR", &Settings::runtimeDirectory},
    SettingsVariable{"PULSE_SERVER", &Settings::pulseServer},
    SettingsVariable{"WINEPREFIX", &Settings::winePrefix},
    SettingsVariable{"HOME", &Settings::home},
    SettingsVariable{"XDG_CACHE_HOME", &Settings::cacheHome},
    SettingsVariable{"USER", &Settings::user},
};

// This process's environment as it stands: its "NAME=value" entries.
std::vector<std::string> processEnvironment();

}  // namespace discmenu
