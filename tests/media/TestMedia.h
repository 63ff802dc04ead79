#pragma once
// The files the media tests play, made by make-test-media.sh (a CTest
// fixture runs it first; a test binary run by hand runs it itself), and
// what each file holds by ffmpeg's count.

#include <chrono>
#include <filesystem>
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

// A failure is prompt: it comes within this, far below any clip's length.
inline constexpr std::chrono::milliseconds kPrompt{2000};

}  // namespace discmenu::testing
