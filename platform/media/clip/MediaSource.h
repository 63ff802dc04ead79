#pragma once
// The first element of a device's pipeline: the file, checked and made ready
// for decoding. It checks what the device may open before GStreamer sees a
// byte: the file is a regular file that can be read, and holds the one RIFF
// form of the device. A file on a disc may be anything: the file is opened
// without blocking and its kind is judged on the open descriptor, so a named
// pipe, a device, a socket or a folder at a clip's path fails at once.
// Nothing is read whole: the pipeline reads the descriptor as it plays (a
// WAVE file behind its mended header, see RiffFile.h), so a clip costs the
// same memory whatever its length.

#include <filesystem>
#include <optional>

#include "platform/media/GstHandles.h"
#include "platform/media/clip/DeviceFailure.h"
#include "platform/media/clip/DeviceKind.h"

namespace discmenu {

struct MediaSource {
    ElementPtr element;                    // set on success
    std::optional<DeviceFailure> failure;  // set on failure
};

MediaSource makeMediaSource(const DeviceKindInfo& device, const std::filesystem::path& path);

}  // namespace discmenu
