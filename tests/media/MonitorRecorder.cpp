/*
 * Records a monitor source on a thread of its own and keeps one timed yes-or-no per block of
 * sound. start() returns once the first sample has been handled, after which toneBetween() may be
 * asked from another thread while recording goes on.
 */
#include "tests/media/MonitorRecorder.h"

#include <gst/app/gstappsink.h>

#include "tests/media/MonitorSource.h"

#include "tests/support/Poll.h"

namespace discmenu::testing {

namespace {

constexpr int kRate = 22050;        // samples per second of the recording
// 441 / 22050 = 0.02 s, which makes bins 50 Hz wide, so a tone at a multiple of 50 Hz fits one
// exactly.
constexpr std::size_t kBlock = 441;  // 20 ms; the tone falls on one bin

}  // namespace

MonitorRecorder::~MonitorRecorder() {
    // The thread must end before the pipeline is released, since it still pulls from it.
    m_stop = true;
    if (m_thread.joinable()) m_thread.join();
    if (m_pipeline != nullptr) {
        gst_element_set_state(m_pipeline, GST_STATE_NULL);
        gst_object_unref(m_pipeline);
    }
}

bool MonitorRecorder::start(const std::string& server, const std::string& device) {
    m_pipeline = startMonitorPipeline(
        "pulsesrc name=source ! audioconvert ! audioresample ! "
        "audio/x-raw,format=S16LE,channels=1,rate=22050 ! appsink name=tap sync=false",
        server, device, m_failure);
    if (m_pipeline == nullptr) return false;
    m_thread = std::thread([this] { record(); });
    if (!pollUntil([this] { return m_hearing.load(); }))
        m_failure = "nothing arrives from " + device;
    return m_hearing;
}

void MonitorRecorder::record() {
    GstElement* tap = gst_bin_get_by_name(GST_BIN(m_pipeline), "tap");
    while (!m_stop) {
        // The 50 ms timeout lets the loop notice m_stop even when no sound arrives.
        GstSample* sample = gst_app_sink_try_pull_sample(GST_APP_SINK(tap), 50 * GST_MSECOND);
        if (sample == nullptr) continue;
        const auto arrived = Clock::now();
        GstMapInfo map;
        GstBuffer* buffer = gst_sample_get_buffer(sample);
        if (gst_buffer_map(buffer, &map, GST_MAP_READ)) {
            // Mono 16-bit samples take two bytes each, hence size / 2.
            analyse(reinterpret_cast<const std::int16_t*>(map.data), map.size / 2, arrived);
            gst_buffer_unmap(buffer, &map);
        }
        gst_sample_unref(sample);
        m_hearing = true;
    }
    gst_object_unref(tap);
}

void MonitorRecorder::analyse(const std::int16_t* samples, std::size_t count,
                              Clock::time_point arrived) {
    m_pending.insert(m_pending.end(), samples, samples + count);
    std::size_t at = 0;
    // Only whole blocks are judged: 1000 pending samples give two blocks and leave 118 for the
    // next call. Blocks cut in one call share its arrival time.
    for (; at + kBlock <= m_pending.size(); at += kBlock) {
        const bool tone = toneShare(m_pending.data() + at, kBlock, m_toneHz, kRate) > 0.5;
        std::lock_guard lock(m_mutex);
        m_blocks.emplace_back(arrived, tone);
    }
    m_pending.erase(m_pending.begin(), m_pending.begin() + std::ptrdiff_t(at));
}

MonitorRecorder::Clock::duration MonitorRecorder::toneBetween(Clock::time_point from,
                                                              Clock::time_point to) const {
    std::lock_guard lock(m_mutex);
    int blocks = 0;
    // Counts blocks by arrival, so 25 tone blocks in the half-open range make 500 ms.
    for (const auto& [arrived, tone] : m_blocks) blocks += (tone && arrived >= from && arrived < to);
    return std::chrono::milliseconds(20) * blocks;
}

}  // namespace discmenu::testing
