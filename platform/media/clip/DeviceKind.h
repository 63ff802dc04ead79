#pragma once
// The two devices the control opens, as data: the DeviceType name that
// selects each one and the only RIFF form each accepts, as the Windows
// devices did. A file of the other form fails to open.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/media/clip/RiffFile.h"

namespace discmenu {

enum class DeviceKind { WaveAudio, AviVideo };

struct DeviceKindInfo {
    DeviceKind kind;
    std::u16string_view name;      // as written to DeviceType
    RiffForm form;                 // the one file form it opens
    std::string_view formName;     // for error texts
    const char* demuxer;           // the GStreamer element that splits the form into streams
    // Bytes one stream of a file may run ahead of its output before the
    // demuxer waits. A video's streams need room for any interleaving of a
    // small AVI file; a sound's one stream only needs to keep its output fed.
    std::uint32_t streamQueueBytes;
};

inline constexpr std::array kDeviceKinds{
    DeviceKindInfo{DeviceKind::WaveAudio, u"WaveAudio", RiffForm::Wave, "RIFF WAVE", "wavparse",
                   std::uint32_t(4) << 20},
    DeviceKindInfo{DeviceKind::AviVideo, u"AviVideo", RiffForm::Avi, "RIFF AVI", "avidemux",
                   std::uint32_t(64) << 20},
};

// The device a DeviceType names. Device names are matched without regard to
// ASCII letter case, as the system's device names always were; commands are
// not (see GstMultimediaControl).
std::optional<DeviceKindInfo> deviceKindNamed(std::u16string_view name);

}  // namespace discmenu
