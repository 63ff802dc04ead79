#pragma once
// A multimedia control on the test outputs, on a drive whose root is the
// test media folder, so that "\name.WAV" names a test file.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "CountingOutputs.h"
#include "DiscDrive.h"
#include "GstMultimediaControl.h"
#include "TestMedia.h"

namespace discmenu::testing {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Time taken by `step`.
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

class MediaRig : public ::testing::Test {
protected:
    explicit MediaRig(CountingOutputs::Options options = {});

    // The whole waited series of the clip player, with Notify first and
    // Wait on open.
    void playWaited(std::u16string_view deviceType, const std::string& name);
    // The background series.
    void startBackground(std::u16string_view deviceType, const std::string& name);

    // Waits until `done` holds or `limit` has passed; true when it held.
    template <typename Done>
    static bool eventually(Done&& done, Clock::duration limit) {
        const auto end = Clock::now() + limit;
        while (Clock::now() < end) {
            if (done()) return true;
            std::this_thread::sleep_for(milliseconds(10));
        }
        return done();
    }

    std::string lastErrorText() const;

    DiscDrive m_drive;
    std::shared_ptr<CountingOutputs> m_outputs;
    std::unique_ptr<GstMultimediaControl> m_control;
};

}  // namespace discmenu::testing
