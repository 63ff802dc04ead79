#pragma once
// Listens on a PulseAudio monitor source and notes, every 20 ms, whether a
// given tone was playing. Other tests may play other sounds on the same
// server meanwhile; only the tone counts.

#include <gst/gst.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace discmenu::testing {

class MonitorRecorder {
public:
    using Clock = std::chrono::steady_clock;

    explicit MonitorRecorder(double toneHz) : m_toneHz(toneHz) {}
    ~MonitorRecorder();

    // Starts recording `device` of `server`; returns once sound arrives,
    // false (with failure()) when none does within the usual patience.
    bool start(const std::string& server, const std::string& device);
    const std::string& failure() const { return m_failure; }

    // How long the tone was heard in the blocks that arrived in [from, to).
    Clock::duration toneBetween(Clock::time_point from, Clock::time_point to) const;

private:
    void record();
    void analyse(const std::int16_t* samples, std::size_t count, Clock::time_point arrived);

    const double m_toneHz;
    GstElement* m_pipeline = nullptr;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_hearing{false};
    std::string m_failure;

    std::vector<std::int16_t> m_pending;  // samples of a block not yet complete
    mutable std::mutex m_mutex;
    std::vector<std::pair<Clock::time_point, bool>> m_blocks;  // guarded by m_mutex
};

}  // namespace discmenu::testing
