/*
 * Settles what happens before the menu opens: help and version texts, misuse, the start folder,
 * and the drive to use. A folder that is entered becomes the process's current directory.
 */
#include "StartFolder.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace discmenu {

namespace fs = std::filesystem;

std::optional<std::string> enterStartFolder(const std::string& folder) {
    if (::chdir(folder.c_str()) == 0) return std::nullopt;
    return "cannot enter the folder \"" + folder + "\": " + std::strerror(errno);
}

// A value is the exit status to end with, 0 after help or version; no value means that the start
// goes on.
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
    // Misuse and a folder that cannot be entered end alike, with one message and the same status.
    if (!failure) return std::nullopt;
    std::fprintf(stderr, "discmenu: %s\n", failure->c_str());
    return kMisuseStatus;
}

DiscDrive findStartDrive(const fs::path& startDirectory, const MediaPlaces* media,
                         std::u16string_view marker) {
    DiscDrive drive = DiscDrive::fromStartDirectory(startDirectory);
    std::error_code error;
    // The media are searched only when they are given and the start drive lacks the marker; an
    // error in the check counts as lacking it.
    if (media == nullptr || fs::is_regular_file(drive.resolve(marker), error)) return drive;
    const std::optional<fs::path> disc = findDiscAmongMedia(*media, marker);
    // The disc is taken only if it can be entered, so the drive and the current directory change
    // together or not at all.
    if (!disc || ::chdir(disc->c_str()) != 0) return drive;
    return DiscDrive(*disc);
}

}  // namespace discmenu
