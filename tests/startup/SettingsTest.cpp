// What the menu takes from its environment at start, and what it then sets
// for its toolkit: each read once from the entries it was started with.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "startup/Settings.h"
#include "startup/ToolkitEnvironment.h"

namespace discmenu {
namespace {

// The first argument stays empty, so the entries a test lists are all the input it gives.
Settings settingsOf(std::vector<std::string> environment) {
    return Settings::read({}, std::move(environment));
}

TEST(Settings, TakeEachValueFromTheEntriesTheMenuWasStartedWith) {
    // Two entries are awkward on purpose: NOEQUALS has no value and PATH comes twice. Others
    // follow them, so a reader that stopped at either would miss the system bus, the cache folder
    // and the platform.
    const std::vector<std::string> entries{
        "PATH=/opt/bin:/usr/bin", "DISPLAY=:7", "WINEPREFIX=/home/ann/disc-wine",
        "HOME=/home/ann", "USER=ann", "QT_SCALE_FACTOR=2", "XDG_RUNTIME_DIR=/run/user/1000",
        "DBUS_SESSION_BUS_ADDRESS=unix:path=/run/user/1000/bus", "NOEQUALS", "PATH=/second",
        "DBUS_SYSTEM_BUS_ADDRESS=unix:path=/run/dbus/other", "PULSE_SERVER=unix:/run/pulse",
        "XDG_CACHE_HOME=/home/ann/.cache-elsewhere", "QT_QPA_PLATFORM=wayland"};
    const Settings settings = settingsOf(entries);
    EXPECT_EQ(settings.searchPath, "/opt/bin:/usr/bin");  // the first entry of a name wins
    EXPECT_EQ(settings.display, ":7");
    EXPECT_EQ(settings.winePrefix, "/home/ann/disc-wine");
    EXPECT_EQ(settings.home, "/home/ann");
    EXPECT_EQ(settings.user, "ann");
    EXPECT_EQ(settings.scaleFactor, "2");
    EXPECT_EQ(settings.runtimeDirectory, "/run/user/1000");
    EXPECT_EQ(settings.sessionBusAddress, "unix:path=/run/user/1000/bus");
    EXPECT_EQ(settings.systemBusAddress, "unix:path=/run/dbus/other");
    EXPECT_EQ(settings.pulseServer, "unix:/run/pulse");
    EXPECT_EQ(settings.cacheHome, "/home/ann/.cache-elsewhere");
    EXPECT_EQ(settings.qtPlatform, "wayland");
    // The comparison includes NOEQUALS and the second PATH: entries that set no field must still
    // be handed on.
    EXPECT_EQ(settings.environment, entries);  // handed on whole, in order
}

TEST(Settings, AnUnsetSearchPathIsTheSystemsAndAnEmptyPlatformIsNone) {
    // The platform is present but empty and PATH is absent, which shows the two rules apart: an
    // empty platform counts as unset, and a missing PATH gets a default.
    const Settings unset = settingsOf({"QT_QPA_PLATFORM="});
    EXPECT_EQ(unset.searchPath, "/usr/local/bin:/usr/bin:/bin");
    EXPECT_EQ(unset.qtPlatform, std::nullopt);
    EXPECT_EQ(unset.display, std::nullopt);
    // An empty PATH is kept as it is; the default is only for a missing one.
    EXPECT_EQ(settingsOf({"PATH="}).searchPath, "");
}

// The environment and xftDpi are what goes in; the fields from platform on are what must come out.
struct ToolkitRow {
    const char* name;
    std::vector<std::string> environment;
    std::optional<double> xftDpi;
    const char* platform;
    bool platformChosen;
    int scale;
    std::optional<std::string> sessionBus;
};
// GoogleTest finds this by argument type and prints the row's name in messages, instead of the
// bytes of the struct.
void PrintTo(const ToolkitRow& row, std::ostream* out) { *out << row.name; }

class Toolkit : public ::testing::TestWithParam<ToolkitRow> {};

TEST_P(Toolkit, IsSetUpFromTheSettingsAlone) {
    const ToolkitRow& row = GetParam();
    const ToolkitEnvironment toolkit = toolkitEnvironmentFor(settingsOf(row.environment), row.xftDpi);
    EXPECT_EQ(toolkit.qtPlatform, row.platform);
    // True in the rows whose environment names no platform, false where it names one, even when
    // that is the same xcb.
    EXPECT_EQ(toolkit.platformChosen, row.platformChosen);
    // A dpi of 192 gives 2 on xcb but 1 on offscreen. QT_SCALE_FACTOR=3.5 gives 3, the fraction
    // dropped, and the dpi of 96 beside it has no say.
    EXPECT_EQ(toolkit.scale, row.scale);
    // Empty when the environment already has a bus address; without one the toolkit is given
    // "disabled:".
    EXPECT_EQ(toolkit.sessionBusAddress, row.sessionBus);
}

// Given to every row but the last, so that only that row meets a missing bus.
const std::string kBus = "DBUS_SESSION_BUS_ADDRESS=unix:path=/tmp/bus";

INSTANTIATE_TEST_SUITE_P(
    Rows, Toolkit,
    ::testing::Values(
        ToolkitRow{"plain X session", {kBus}, std::nullopt, "xcb", true, 1, std::nullopt},
        ToolkitRow{"Xft.dpi 192 on X", {kBus}, 192.0, "xcb", true, 2, std::nullopt},
        ToolkitRow{"the user's scale before Xft.dpi", {kBus, "QT_SCALE_FACTOR=3.5"}, 96.0, "xcb", true, 3,
                   std::nullopt},
        ToolkitRow{"Xft.dpi is X's alone", {kBus, "QT_QPA_PLATFORM=offscreen"}, 192.0, "offscreen", false, 1,
                   std::nullopt},
        ToolkitRow{"the user's X platform is kept", {kBus, "QT_QPA_PLATFORM=xcb"}, 192.0, "xcb", false, 2,
                   std::nullopt},
        ToolkitRow{"no session bus at all", {}, std::nullopt, "xcb", true, 1, "disabled:"}),
    [](const auto& info) {
        std::string name = info.param.name;
        // GoogleTest accepts only letters, digits and underscores here, so "Xft.dpi 192 on X"
        // becomes "Xft_dpi_192_on_X". Row names must still differ after this. The cast is needed
        // because isalnum is undefined for negative values.
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

}  // namespace
}  // namespace discmenu
