#pragma once
// The start argument that names a disc image (`discmenu disc.iso`): the
// image is known by its content (ImageProbe.h), mounted (ImageMount.h) and
// the argument made the mounted folder, so that the menu starts there as
// from a disc; at the end the mount is released. An argument that is not a
// regular file is left as it is.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/posix/image/ImageMount.h"
#include "startup/StartArguments.h"

namespace discmenu {

struct ImageSettings {
    std::string runtimeDir;  // XDG_RUNTIME_DIR
    std::string cacheHome;   // XDG_CACHE_HOME
    std::string home;        // HOME
    std::string systemBusAddress;  // DBUS_SYSTEM_BUS_ADDRESS, where udisks answers
    std::string searchPath;  // PATH, where the mount helpers are looked up
    std::vector<std::string> environment;  // the helpers' environment, "NAME=value"
};

class ImageArgument {
public:
    // When arguments.folder names a regular file, mounts it and makes
    // arguments.folder the image's root; when that fails, one line on
    // stderr names the image and the reason, and failed() is true.
    static ImageArgument mountIfImage(StartArguments& arguments, const ImageSettings& settings);

    ImageArgument(ImageArgument&&) noexcept;
    ~ImageArgument();  // releases the mount (ImageMounter::release)

    bool failed() const { return m_failed; }

private:
    ImageArgument() = default;

    bool m_failed = false;
    std::unique_ptr<SystemHelpers> m_helpers;
    std::unique_ptr<ImageMounter> m_mounter;
    std::optional<ImageMount> m_mount;
};

}  // namespace discmenu
