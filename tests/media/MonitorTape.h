#pragma once
// A recording of a PulseAudio monitor source, kept whole, on the server's
// own timeline: sample n of the tape is what the sink played n samples after
// the first one recorded, whenever it reached this process. What a test
// reads from it is where each tone was played, and for how long, not when
// the recording arrived.
//
// It asks the server for fragments of half a second: a recorder of the
// sink's monitor takes part in the sink's latency, and one that asked for
// little would run the sink in short blocks, hiding what a stream of its
// own latency meets there.

#include <gst/gst.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace discmenu::testing {

class MonitorTape {
public:
    static constexpr int kRate = 24000;      // samples per second, mono
    static constexpr int kBlock = kRate / 100;  // 10 ms, in samples

    ~MonitorTape();

    // Starts recording `device` of `server`; returns once sound arrives,
    // false (with failure()) when none does within five seconds.
    bool start(const std::string& server, const std::string& device);
    const std::string& failure() const { return m_failure; }

    // For each whole block recorded so far: whether a tone at `hz` of
    // `amplitude` (of 32767) played in at least half of it. Other sounds
    // playing beside it, at other frequencies, do not count. `hz` should be
    // a whole multiple of 100 Hz, a bin of the 10 ms blocks.
    std::vector<bool> toneBlocks(double hz, double amplitude) const;

private:
    void record();

    GstElement* m_pipeline = nullptr;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_hearing{false};
    std::string m_failure;

    mutable std::mutex m_mutex;
    std::vector<std::int16_t> m_samples;  // guarded by m_mutex
};

// A run of blocks in which a tone was heard: [first, first + length).
struct ToneRun {
    std::size_t first = 0;
    std::size_t length = 0;
};

// The runs of true in `blocks`, in order.
std::vector<ToneRun> runsOf(const std::vector<bool>& blocks);

}  // namespace discmenu::testing
