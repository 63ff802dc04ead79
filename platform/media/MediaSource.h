#pragma once
// The first element of a device's pipeline: the file, checked and made ready
// for decoding. It checks what the device may open before GStreamer sees a
// byte: the file exists and can be read, and holds the one RIFF form of the
// device. A WAVE file is read whole (clips are small) and its header mended
// (see RiffFile.h); an AVI file is read from disc as it plays.

#include <filesystem>
#include <optional>

#include "DeviceFailure.h"
#include "DeviceKind.h"
#include "GstHandles.h"

namespace discmenu {

struct MediaSource {
    ElementPtr element;                    // set on success
    std::optional<DeviceFailure> failure;  // set on failure
};

MediaSource makeMediaSource(const DeviceKindInfo& device, const std::filesystem::path& path);

}  // namespace discmenu
