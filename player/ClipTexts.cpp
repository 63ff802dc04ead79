/*
 * Words the reasons a clip does not play, the warnings about its sound, and its times. The
 * functions keep no state. gstreamerFault sorts an error by domain, then by code, and hands the
 * missing-decoder cases to nothingToPlayFault, so such an error reads the same as a clip that
 * opened with no playable stream.
 */
#include "player/ClipTexts.h"

#include <cstdio>

#include <gst/gst.h>

#include "player/PlayerLimits.h"

namespace discmenu::player {

namespace {

// Starts with a semicolon because it is joined straight on to the end of a fault.
const char* installHint() {
    return "; installing gstreamer1.0-libav, gstreamer1.0-plugins-good and gstreamer1.0-plugins-bad may help";
}

}  // namespace

std::string pictureSizeFault(int width, int height) {
    return "has a picture of " + std::to_string(width) + " x " + std::to_string(height) +
           " pixels, which no clip has (it is damaged): a picture is 1 to " + std::to_string(kLargestSide) +
           " pixels a side";
}

std::string lengthFault(std::chrono::nanoseconds length) {
    // The cast drops a part hour and the division a part day: 47 hours stays "47 hours", while
    // 1,000,000,000 seconds is 277777 hours and reads "11574 days".
    const auto hours = std::chrono::duration_cast<std::chrono::hours>(length).count();
    const std::string said = hours >= 48 ? std::to_string(hours / 24) + " days" : std::to_string(hours) + " hours";
    return "says it is " + said + " long, which no clip is (its header is damaged)";
}

std::string noPictureDecoderFault(const std::string& codec) {
    return "has pictures in " + codec + ", which nothing here decodes" + installHint();
}

std::string nothingToPlayFault(const std::string& missingDecoder) {
    // An empty name means no stream was reported as lacking a decoder, so there is no codec to
    // name and no install to suggest.
    if (!missingDecoder.empty()) return "holds " + missingDecoder + ", which nothing here decodes" + installHint();
    return "holds no picture or sound that can be played";
}

std::string noSoundDecoderWarning(const std::string& codec) {
    return "its sound is in " + codec + ", which nothing here decodes; the pictures play without it";
}

std::string noSoundOutputWarning(const std::string& reason) {
    return "no sound: " + reason + "; the pictures play without it";
}

std::string openLimitFault(std::chrono::milliseconds limit) {
    return "showed no picture and no sound within " + std::to_string(limit.count() / 1000) +
           " seconds of being opened: it is damaged, or not a clip";
}

std::string gstreamerFault(unsigned domain, int code, const std::string& message,
                           const std::string& missingDecoder) {
    // Code numbers repeat from one domain to the next, so the domain is tested first. Stream codes
    // not listed leave the switch and end at the general phrase on the last line.
    if (domain == GST_STREAM_ERROR) {
        switch (code) {
        case GST_STREAM_ERROR_TYPE_NOT_FOUND:
        case GST_STREAM_ERROR_WRONG_TYPE:
            return "is not a video or sound clip: its kind of file is not one this player knows";
        case GST_STREAM_ERROR_CODEC_NOT_FOUND:
            return nothingToPlayFault(missingDecoder);
        case GST_STREAM_ERROR_DEMUX:
        case GST_STREAM_ERROR_DECODE:
        case GST_STREAM_ERROR_FORMAT:
            return "is damaged: " + message;
        default: break;
        }
    }
    if (domain == GST_CORE_ERROR && code == GST_CORE_ERROR_MISSING_PLUGIN) return nothingToPlayFault(missingDecoder);
    if (domain == GST_RESOURCE_ERROR) return "cannot be read: " + message;
    return "cannot be played: " + message;
}

std::string timeText(std::chrono::nanoseconds time) {
    // A time below zero shows as 0:00. 65 seconds gives 1:05, and 3725 gives 1:02:05, its minutes
    // being 62 % 60.
    const long long seconds = std::max<long long>(0, std::chrono::duration_cast<std::chrono::seconds>(time).count());
    char text[32];
    if (seconds >= 3600)
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60, seconds % 60);
    else
        std::snprintf(text, sizeof text, "%lld:%02lld", seconds / 60, seconds % 60);
    return text;
}

std::string faultLine(const std::string& path, const std::string& fault) { return path + ": " + fault; }

}  // namespace discmenu::player
