#pragma once
// The test outputs: sinks that keep the pace of the pipeline's clock, as a
// sound card or a screen would, and count what reaches them. Tests and the
// benchmark read the counts while a clip plays and after it has ended; a
// counter outlives its sink and says when the sink was freed, so a test
// can tell that nothing was left behind.
//
// Nothing is dropped or converted on the way: the audio sink takes the
// decoder's own sample format and rate, and neither sink drops late data.

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/media/output/MediaOutputs.h"

namespace discmenu {

struct SinkCounts {
    enum class Kind { Audio, Video };
    Kind kind = Kind::Audio;
    VideoFormat video;  // Video only

    std::atomic<std::uint64_t> samples{0};  // audio: frames of samples, one per channel
    std::atomic<std::uint64_t> pictures{0};  // video: frames
    std::atomic<std::uint64_t> buffers{0};   // every buffer the sink took, sound or pictures
    std::atomic<int> channels{0};
    std::atomic<int> rate{0};              // samples per second
    std::atomic<bool> freed{false};        // the sink element no longer exists
    std::atomic<int> othersLive{0};        // sinks made before it and not yet freed when it was made
};

class CountingOutputs final : public MediaOutputs {
public:
    struct Options {
        // After this many buffers a sink takes no more, as a hung sound
        // server would, until its pipeline is stopped.
        std::optional<std::uint64_t> stallAfterBuffers;
        // A reason to fail every audio (or video) output with.
        std::string audioFailure;
        std::string videoFailure;
    };

    CountingOutputs() = default;
    explicit CountingOutputs(Options options) : m_options(std::move(options)) {}

    Output makeAudioOutput() override;
    Output makeVideoOutput(const VideoFormat& format) override;

    // Counters of every sink made so far, oldest first.
    std::vector<std::shared_ptr<const SinkCounts>> sinks() const;
    // How many of those sinks still exist.
    int liveSinks() const;

private:
    Output make(SinkCounts::Kind kind, const VideoFormat& format);

    const Options m_options;
    mutable std::mutex m_mutex;
    std::vector<std::shared_ptr<SinkCounts>> m_sinks;  // guarded by m_mutex
};

}  // namespace discmenu
