#pragma once
// The files the media tests play, made by make-test-media.sh (a CTest
// fixture runs it first; a test binary run by hand runs it itself), and
// what each file holds by ffmpeg's count.

#include <chrono>
#include <filesystem>
#include <regex>
#include <string>

namespace discmenu::testing {

struct MediaReference {
    long long samples = 0;  // per channel; 0 without sound
    int channels = 0;
    int rate = 0;           // samples per second
    long long pictures = 0;  // 0 without video

    // How long the sound lasts at its rate.
    std::chrono::microseconds soundLength() const {
        return rate > 0 ? std::chrono::microseconds(samples * 1'000'000 / rate)
                        : std::chrono::microseconds(0);
    }
};

// The folder of the test files; makes them first when they are missing.
const std::filesystem::path& testMediaFolder();

// The counts of a file of the manifest, by its name ("pcm8_mono_8000.WAV").
// Fails the test (and returns zeros) for a name the manifest lacks.
MediaReference referenceOf(const std::string& name);

// Whether a recorded failure is that of a time limit running out (the
// device's open or stall limit, the sound server's handshake): those
// reasons, and no others, name their limit in milliseconds. A failure found
// in the file or the outputs is recorded without waiting for any limit.
inline bool namesATimeLimit(const std::string& reason) {
    static const std::regex limit("[0-9]+ ms");
    return std::regex_search(reason, limit);
}

}  // namespace discmenu::testing
