/*
 * Mounts an image named as the start argument and keeps the mount for as long as the returned
 * object lives. Failure shows in failed() and leaves the arguments as they were.
 */
#include "startup/ImageArgument.h"

#include <cstdio>
#include <system_error>

namespace discmenu {

namespace fs = std::filesystem;

ImageArgument ImageArgument::mountIfImage(StartArguments& arguments, const ImageSettings& settings) {
    ImageArgument result;
    std::error_code error;
    // With the error code the check does not throw: a path that cannot be examined counts as no
    // regular file.
    if (arguments.action != StartArguments::Action::Run || !arguments.folder ||
        !fs::is_regular_file(*arguments.folder, error))
        return result;
    const fs::path image = *arguments.folder;
    const ImageProbe probe = probeImage(image);
    if (!probe.layout) {
        std::fprintf(stderr, "discmenu: %s\n", probe.error.c_str());
        result.m_failed = true;
        return result;
    }
    result.m_helpers = std::make_unique<SystemHelpers>(settings.searchPath, settings.environment);
    result.m_mounter = std::make_unique<ImageMounter>(
        *result.m_helpers, MountPlaces::forUser(settings.runtimeDir, settings.cacheHome, settings.home,
                                                settings.systemBusAddress));
    MountOutcome outcome = result.m_mounter->mount(image, *probe.layout);
    if (!outcome.mount) {
        std::fprintf(stderr, "discmenu: %s\n", outcome.error.c_str());
        result.m_failed = true;
        return result;
    }
    result.m_mount = std::move(outcome.mount);
    arguments.folder = result.m_mount->folder.string();
    return result;
}

ImageArgument::ImageArgument(ImageArgument&&) noexcept = default;

ImageArgument::~ImageArgument() {
    // After a move the optional in the source still holds a value, but its mounter is null, so
    // only the new owner releases the mount.
    if (m_mounter && m_mount) m_mounter->release(*m_mount);
}

}  // namespace discmenu
