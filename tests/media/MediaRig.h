#pragma once
// A multimedia control on the test outputs, on a drive whose root is the
// test media folder, so that "\name.WAV" names a test file; and the timing
// helpers of the media tests (waiting is tests/support/Poll.h's).

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "platform/media/output/CountingOutputs.h"
#include "platform/media/pipeline/GstMultimediaControl.h"
#include "platform/posix/drive/DiscDrive.h"
#include "tests/media/TestMedia.h"
#include "tests/support/Poll.h"

namespace discmenu::testing {

using std::chrono::milliseconds;

// Time taken by `step`: for the lower bounds that a waited clip promises
// (it holds its caller for no less than its length) and for figures.
template <typename Step>
Clock::duration timed(Step&& step) {
    const auto start = Clock::now();
    step();
    return Clock::now() - start;
}

inline long long inMs(Clock::duration duration) {
    return std::chrono::duration_cast<milliseconds>(duration).count();
}

// "name.WAV" -> u"\name.WAV"
std::u16string rootRelative(const std::string& name);

// Lines written to stderr while `step` runs.
template <typename Step>
std::string stderrOf(Step&& step) {
    ::testing::internal::CaptureStderr();
    step();
    return ::testing::internal::GetCapturedStderr();
}

struct MediaRig {
    explicit MediaRig(CountingOutputs::Options options = {});
    explicit MediaRig(std::shared_ptr<MediaOutputs> outputs);

    // The whole waited series of the clip player, with Notify first and
    // Wait on open.
    void playWaited(std::u16string_view deviceType, const std::string& name);
    // The background series.
    void startBackground(std::u16string_view deviceType, const std::string& name);
    // Open (waited, as the clip player does), without playing.
    void open(std::u16string_view deviceType, const std::string& name);

    std::string lastErrorText() const;
    // The counters of the one sink made so far (fails the test otherwise).
    std::shared_ptr<const SinkCounts> onlySink() const;

    DiscDrive drive;
    std::shared_ptr<CountingOutputs> outputs;  // null with other outputs
    std::unique_ptr<GstMultimediaControl> control;
};

}  // namespace discmenu::testing
