#pragma once
// What the player says of a clip it cannot play, and of a time: each fault
// is one phrase that follows the file's name ("clip.mov: has no movie
// atom ..."), so the window and stderr say the same thing.

#include <chrono>
#include <string>

namespace discmenu::player {

std::string pictureSizeFault(int width, int height);
std::string lengthFault(std::chrono::nanoseconds length);
std::string noPictureDecoderFault(const std::string& codec);
std::string nothingToPlayFault(const std::string& missingDecoder);
std::string noSoundDecoderWarning(const std::string& codec);
std::string noSoundOutputWarning(const std::string& reason);
std::string openLimitFault(std::chrono::milliseconds limit);

// A GStreamer error, by its domain and code (GQuark and number), as a
// fault; `missingDecoder` is what the bus said had no decoder, if anything.
std::string gstreamerFault(unsigned domain, int code, const std::string& message,
                           const std::string& missingDecoder);

// "m:ss", or "h:mm:ss" from an hour on; tenths are dropped, never rounded up.
std::string timeText(std::chrono::nanoseconds time);

// The message of the window and of stderr: "NAME: FAULT".
std::string faultLine(const std::string& path, const std::string& fault);

}  // namespace discmenu::player
