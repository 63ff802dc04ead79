/*
 * Acts on the parsed command line before the menu is built. A returned number is the exit status
 * to end with, and an empty result means go on. Entering a folder changes the directory of the
 * whole process, so relative paths used afterwards start from there.
 */
#include "startup/StartCommand.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace discmenu {

std::optional<std::string> enterStartFolder(const std::string& folder) {
    if (::chdir(folder.c_str()) == 0) return std::nullopt;
    return "cannot enter the folder \"" + folder + "\": " + std::strerror(errno);
}

std::optional<int> answerOrEnterFolder(const StartArguments& arguments) {
    using Action = StartArguments::Action;
    std::optional<std::string> failure;
    switch (arguments.action) {
    case Action::Help: std::fputs(helpText().c_str(), stdout); return 0;
    case Action::Version: std::fputs(versionText().c_str(), stdout); return 0;
    case Action::Misuse: failure = arguments.misuse; break;
    case Action::Run:
        if (arguments.folder) failure = enterStartFolder(*arguments.folder);
        break;
    }
    if (!failure) return std::nullopt;
    // Misuse and a folder that could not be entered both end here, with the same prefix and
    // status.
    std::fprintf(stderr, "discmenu: %s\n", failure->c_str());
    return kMisuseStatus;
}

}  // namespace discmenu
