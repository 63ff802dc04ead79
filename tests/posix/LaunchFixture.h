#pragma once
// A disc mounted at a path with a blank ("HUMOUR DISC"), its programs being
// recording stubs, a folder of installed programs beside it, a wine prefix
// beside it that has its drive table ("dosdevices") and no drive yet, and
// the real PosixSystem on that disc, started from the disc's root. The
// process's current directory is restored afterwards.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/posix/DiscTree.h"
#include "tests/support/Process.h"
#include "tests/posix/RecordFolder.h"
#include "platform/posix/start/PosixSystem.h"
#include "platform/posix/wine/WineInstallation.h"
#include "platform/posix/wine/WineStarter.h"

namespace discmenu::testing {

class LaunchFixture : public ::testing::Test {
protected:
    LaunchFixture();

    // A PosixSystem whose search path is the installed-programs folder, with
    // wine on the prefix as its way of starting Windows programs (kept as
    // wine()). discDevice: the device the disc is mounted from, if any.
    // The machine's facts are read from the programs installed so far, as
    // the menu reads them once; installation: what the machine runs under
    // wine, in place of what is found.
    PosixSystem system(std::unique_ptr<StartupNotifier> notifier = nullptr,
                       std::optional<std::filesystem::path> discDevice = std::nullopt,
                       std::optional<WineInstallation> installation = std::nullopt);
    // The way of starting Windows programs of the last system().
    WineStarter& wine() const { return *m_wine; }

    // Installs a stub under `name` in the installed-programs folder.
    std::filesystem::path install(std::string_view name) const;

    // "{root}", "{bin}", "{wine}" and "{base}" replaced by the disc's root,
    // the programs folder, the wine prefix and the folder that holds them.
    std::string expand(std::string text) const;

    SavedDirectory m_saved;
    DiscTree m_tree{"HUMOUR DISC"};
    std::filesystem::path m_bin;
    std::filesystem::path m_winePrefix;
    RecordFolder m_records;
    std::shared_ptr<WineStarter> m_wine;
};

}  // namespace discmenu::testing
