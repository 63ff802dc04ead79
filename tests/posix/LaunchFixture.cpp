/*
 * Sets up a temporary disc, a folder of stub programs and a wine prefix, then builds a PosixSystem
 * over them. Stubs have to be installed before system() runs, because the machine's facts are read
 * from the programs folder during that call. The starter made there is shared between the returned
 * system and wine(), which must not be used earlier, as m_wine is still null.
 */
#include "tests/posix/LaunchFixture.h"

namespace discmenu::testing {

namespace fs = std::filesystem;

LaunchFixture::LaunchFixture() : m_bin(m_tree.base() / "bin"), m_winePrefix(m_tree.base() / "wine") {
    fs::create_directories(m_bin);
    fs::create_directories(m_winePrefix / "dosdevices");
    // m_saved is declared before the other members, so it is constructed before the directory
    // changes here.
    fs::current_path(m_tree.root());
}

PosixSystem LaunchFixture::system(std::unique_ptr<StartupNotifier> notifier,
                                  std::optional<fs::path> discDevice,
                                  std::optional<WineInstallation> installation) {
    m_wine = std::make_shared<WineStarter>(WinePrefix(m_winePrefix),
                                           DiscForWine{m_tree.root(), std::move(discDevice)},
                                           fs::path(DISCMENU_WINE_START_HELPER));
    MachineFacts facts = readMachineFactsWithWine(m_bin.string());
    // Replaces only the wine entry; the other facts still come from m_bin.
    if (installation) facts.wine = *installation;
    return PosixSystem(DiscDrive(m_tree.root()), std::move(facts), std::move(notifier),
                       e2e::currentEnvironmentEntries(), m_wine);
}

fs::path LaunchFixture::install(std::string_view name) const {
    const fs::path path = m_bin / name;
    fs::copy_file(stubProgram(), path, fs::copy_options::overwrite_existing);
    return path;
}

std::string LaunchFixture::expand(std::string text) const {
    return expandPlaceholders(std::move(text), {{"{root}", m_tree.root()},
                                                {"{bin}", m_bin},
                                                {"{wine}", m_winePrefix},
                                                {"{base}", m_tree.base()}});
}

}  // namespace discmenu::testing
