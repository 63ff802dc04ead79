/*
 * Finds a device by scanning kDeviceKinds, folding only A to Z, so "waveaudio" selects WaveAudio.
 */
#include "platform/media/clip/DeviceKind.h"

#include <algorithm>

namespace discmenu {

std::optional<DeviceKindInfo> deviceKindNamed(std::u16string_view name) {
    auto lower = [](char16_t c) { return (c >= u'A' && c <= u'Z') ? char16_t(c - u'A' + u'a') : c; };
    for (const DeviceKindInfo& info : kDeviceKinds) {
        // Both ends are given, so names of different lengths never match.
        if (std::equal(name.begin(), name.end(), info.name.begin(), info.name.end(),
                       [&](char16_t a, char16_t b) { return lower(a) == lower(b); }))
            return info;
    }
    return std::nullopt;
}

}  // namespace discmenu
