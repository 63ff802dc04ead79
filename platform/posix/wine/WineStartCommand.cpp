/*
 * Writes and reads the helper's command line, with both directions in one place so that they agree
 * on the order of the fields, and finds the helper's executable.
 */
#include "platform/posix/wine/WineStartCommand.h"

#include <unistd.h>

namespace discmenu {

namespace fs = std::filesystem;

std::vector<std::string> WineStartCommand::arguments(const std::string& helper) const {
    // An empty server or drive is still passed, as an empty argument, because parse goes by
    // position.
    std::vector<std::string> argv{helper, std::string(winesteps::nameOf(plan)), prefix.string(), server, loader, drive};
    argv.insert(argv.end(), program.begin(), program.end());
    return argv;
}

std::optional<WineStartCommand> WineStartCommand::parse(const std::vector<std::string>& argv) {
    // Exactly six entries are valid and leave the program empty.
    if (argv.size() < 6) return std::nullopt;
    const auto plan = winesteps::planNamed(argv[1]);
    if (!plan) return std::nullopt;
    WineStartCommand command{.plan = *plan, .prefix = argv[2], .server = argv[3], .loader = argv[4], .drive = argv[5]};
    command.program.assign(argv.begin() + 6, argv.end());
    return command;
}

std::optional<fs::path> wineStartHelperBeside(const fs::path& menu) {
    const fs::path folder = menu.parent_path();
    // For /usr/bin/discmenu the second candidate comes out as
    // /usr/libexec/discmenu/discmenu-wine-start.
    for (const fs::path& candidate :
         {folder / kWineStartHelperName, folder / ".." / "libexec" / "discmenu" / kWineStartHelperName})
        if (::access(candidate.c_str(), X_OK) == 0) return candidate.lexically_normal();
    return std::nullopt;
}

}  // namespace discmenu
