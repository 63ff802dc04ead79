/*
 * Records a monitor on a thread of its own and finds the blocks in which a tone sounds. The thread
 * appends each pulled buffer to one sample vector under a mutex, while callers measure that vector
 * in fixed blocks under the same mutex. Two atomic flags link the sides: one says that sound has
 * arrived, the other ends the thread.
 */
#include "tests/media/MonitorTape.h"

#include <gst/app/gstappsink.h>

#include <chrono>

#include "tests/media/MonitorSource.h"

namespace discmenu::testing {

MonitorTape::~MonitorTape() {
    // The order matters: the thread uses the pipeline, so it is joined before the pipeline is
    // stopped and released. The pull times out after 50 ms, which is how the thread comes to see
    // the flag.
    m_stop = true;
    if (m_thread.joinable()) m_thread.join();
    if (m_pipeline != nullptr) {
        gst_element_set_state(m_pipeline, GST_STATE_NULL);
        gst_object_unref(m_pipeline);
    }
}

bool MonitorTape::start(const std::string& server, const std::string& device) {
    // latency-time is the fragment asked for, buffer-time the most the
    // server keeps for us (microseconds).
    m_pipeline = startMonitorPipeline(
        "pulsesrc name=source latency-time=500000 buffer-time=4000000 ! audioconvert ! "
        "audioresample ! audio/x-raw,format=S16LE,channels=1,rate=24000 ! "
        "appsink name=tap sync=false",
        server, device, m_failure);
    if (m_pipeline == nullptr) return false;
    // record() reads m_pipeline without a lock, so the thread starts only once that is set. After
    // a timeout below it keeps running until the destructor.
    m_thread = std::thread([this] { record(); });
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!m_hearing && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (!m_hearing) m_failure = "nothing arrives from " + device;
    return m_hearing;
}

void MonitorTape::record() {
    GstElement* tap = gst_bin_get_by_name(GST_BIN(m_pipeline), "tap");
    while (!m_stop) {
        GstSample* sample = gst_app_sink_try_pull_sample(GST_APP_SINK(tap), 50 * GST_MSECOND);
        if (sample == nullptr) continue;
        GstMapInfo map;
        GstBuffer* buffer = gst_sample_get_buffer(sample);
        if (gst_buffer_map(buffer, &map, GST_MAP_READ)) {
            const auto* samples = reinterpret_cast<const std::int16_t*>(map.data);
            std::lock_guard lock(m_mutex);
            m_samples.insert(m_samples.end(), samples, samples + map.size / 2);
            gst_buffer_unmap(buffer, &map);
        }
        gst_sample_unref(sample);
        m_hearing = true;
    }
    gst_object_unref(tap);
}

std::vector<bool> MonitorTape::toneBlocks(double hz, double amplitude) const {
    std::lock_guard lock(m_mutex);
    std::vector<bool> blocks;
    // A last block that is not yet full is left out. A tone filling 120 of the 240 samples
    // measures about half its amplitude, hence the threshold.
    for (std::size_t at = 0; at + kBlock <= m_samples.size(); at += kBlock)
        blocks.push_back(toneAmplitude(m_samples.data() + at, kBlock, hz, kRate) >= amplitude / 2);
    return blocks;
}

std::vector<ToneRun> runsOf(const std::vector<bool>& blocks) {
    std::vector<ToneRun> runs;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        if (!blocks[i]) continue;
        // A new run starts unless this block directly follows the last one: 0 1 1 0 1 gives {1, 2}
        // and {4, 1}. It is pushed with length 0 because the next line counts the block.
        if (runs.empty() || runs.back().first + runs.back().length != i) runs.push_back({i, 0});
        ++runs.back().length;
    }
    return runs;
}

}  // namespace discmenu::testing
