/*
 * Settles which drive the menu works on, falling back from the start directory to a lone disc
 * among the mounted media, and tells whether a drive is a usable disc.
 */
#include "platform/posix/drive/StartDrive.h"

#include <unistd.h>

#include <system_error>

namespace discmenu {

namespace fs = std::filesystem;

DiscDrive findStartDrive(const fs::path& startDirectory, const MediaPlaces* media,
                         std::u16string_view marker) {
    DiscDrive drive = DiscDrive::fromStartDirectory(startDirectory);
    std::error_code error;
    if (media == nullptr || fs::is_regular_file(drive.resolve(marker), error)) return drive;
    const std::optional<fs::path> disc = findDiscAmongMedia(*media, marker);
    // A disc that cannot be entered leaves the current directory as it was.
    if (!disc || ::chdir(disc->c_str()) != 0) return drive;
    return DiscDrive(*disc);
}

bool isDisc(const DiscDrive& drive, std::u16string_view marker) {
    std::error_code error;
    return fs::is_regular_file(drive.resolve(marker), error) ||
           fs::is_regular_file(drive.resolve(u"\\autorun.inf"), error);
}

}  // namespace discmenu
