#pragma once
// What the sound server plays, as the benchmarks hear it: a recording of
// the test desktop's null sink's monitor ("discmenu_null.monitor", made by
// tools/with-desktop) through libpulse, read on a thread of its own in
// fragments of kFragment, each stamped on the benchmarks' clock
// (steady_clock, CLOCK_MONOTONIC) when it arrives. A fragment holding any
// sample at or above kThreshold (16-bit, mono mix) is sound; everything
// else, the sink's own silence and the silent stream that keeps it awake,
// is silence.
//
// A fragment arrives at most a fragment after the sink mixed its first
// sample, and later by whatever the server holds back from a monitor;
// probeMonitorLag (Probes.h) measures that lag for a stream already playing.

#include <pulse/simple.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bench/probe/XDesktop.h"

namespace discmenu::bench {

// Buffering left wholly to the sound server; a caller sets the
// one it cares about.
pa_buffer_attr bufferingLeftToServer();

class SoundMonitor {
public:
    static constexpr int kRate = 44100;
    // 16-bit mono at kRate: what the monitor records, and what the
    // benchmarks' own streams play.
    static constexpr pa_sample_spec kFormat{PA_SAMPLE_S16LE, kRate, 1};
    static constexpr std::chrono::milliseconds kFragment{5};
    static constexpr int kThreshold = 64;  // of 32767: -54 dB full scale

    // Starts recording `source`; throws std::runtime_error naming the
    // source and libpulse's reason when it cannot.
    explicit SoundMonitor(const std::string& source = "discmenu_null.monitor");
    ~SoundMonitor();
    SoundMonitor(const SoundMonitor&) = delete;
    SoundMonitor& operator=(const SoundMonitor&) = delete;

    // The arrival of the first fragment of sound that arrived at or after
    // `from`, waiting for it until `limit` from now; nothing after that.
    std::optional<Clock::time_point> firstSoundAfter(Clock::time_point from, Clock::duration limit);

    // Waits until the fragments of sound that arrived at or after `from`
    // add up to `amount`; false when they did not within `limit` from now.
    bool waitForSoundOf(Clock::time_point from, Clock::duration amount, Clock::duration limit);

    // Waits until no sound has arrived for `quiet`, counted from the later
    // of this call and the last fragment of sound; false when that did not
    // happen within `limit`.
    bool waitForQuiet(Clock::duration quiet, Clock::duration limit);

    // The arrival of the last fragment of sound so far, if any.
    std::optional<Clock::time_point> lastSound();

private:
    void record();
    void throwIfFailed();

    pa_simple* m_stream = nullptr;
    std::mutex m_mutex;
    std::condition_variable m_arrived;             // a fragment arrived, or recording failed
    std::vector<Clock::time_point> m_sound;         // arrivals of the fragments of sound
    std::string m_failure;                          // why recording stopped
    std::atomic<bool> m_stop{false};
    std::thread m_thread;                           // last: starts once the rest exists
};

}  // namespace discmenu::bench
