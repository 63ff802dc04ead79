/*
 * Records a source of the sound server on a background thread and answers questions about when
 * sound arrived. The thread reads fragment after fragment and keeps the arrival times of those
 * that hold sound. Callers search that list and sleep on m_arrived between looks. The list and the
 * failure text are shared under m_mutex, and a failed recording reaches the callers as an
 * exception from their next look.
 */
#include "bench/probe/SoundMonitor.h"

#include <pulse/error.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>

namespace discmenu::bench {

namespace {

// Whole frames only: 44100 * 5 / 1000 is 220.5, cut to 220.
constexpr std::size_t kFragmentFrames =
    static_cast<std::size_t>(SoundMonitor::kRate) * SoundMonitor::kFragment.count() / 1000;

// One loud sample is enough. Widening to int first lets -32768 have an absolute value.
bool holdsSound(const std::int16_t* samples, std::size_t count) {
    return std::any_of(samples, samples + count,
                       [](std::int16_t sample) { return std::abs(int{sample}) >= SoundMonitor::kThreshold; });
}

}  // namespace

pa_buffer_attr bufferingLeftToServer() {
    // The largest 32-bit value is how libpulse is told to pick a field itself.
    constexpr auto kServerChooses = static_cast<std::uint32_t>(-1);
    return {kServerChooses, kServerChooses, kServerChooses, kServerChooses, kServerChooses};
}

SoundMonitor::SoundMonitor(const std::string& source) {
    // fragsize is what the server hands on at a time; the rest is left to it.
    pa_buffer_attr attributes = bufferingLeftToServer();
    // In bytes: 220 frames of two bytes make 440.
    attributes.fragsize = static_cast<std::uint32_t>(kFragmentFrames * sizeof(std::int16_t));
    int error = 0;
    m_stream = pa_simple_new(nullptr, "discmenu-bench", PA_STREAM_RECORD, source.c_str(), "what the sink plays",
                             &kFormat, nullptr, &attributes, &error);
    if (m_stream == nullptr)
        throw std::runtime_error("cannot record the sound server's " + source + ": " + pa_strerror(error));
    // Started only once the stream is open, as record() reads from it at once.
    m_thread = std::thread(&SoundMonitor::record, this);
}

// The thread must have ended before the stream is freed, since it may be inside a read. It sees
// m_stop after the read in progress returns.
SoundMonitor::~SoundMonitor() {
    m_stop = true;
    m_thread.join();  // the monitor hands on a fragment every few milliseconds
    pa_simple_free(m_stream);
}

void SoundMonitor::record() {
    std::vector<std::int16_t> fragment(kFragmentFrames);
    while (!m_stop) {
        int error = 0;
        // Blocks without holding the mutex, so callers can search the list meanwhile.
        if (pa_simple_read(m_stream, fragment.data(), fragment.size() * sizeof(std::int16_t), &error) < 0) {
            std::lock_guard lock(m_mutex);
            m_failure = std::string("recording the sound server's monitor failed: ") + pa_strerror(error);
            m_arrived.notify_all();
            return;
        }
        // Stamped before the samples are searched and the mutex is taken, so neither delays the
        // recorded arrival.
        const Clock::time_point arrived = Clock::now();
        const bool sound = holdsSound(fragment.data(), fragment.size());
        std::lock_guard lock(m_mutex);
        // Arrivals are added in time order, which the binary searches below rely on.
        if (sound) m_sound.push_back(arrived);
        m_arrived.notify_all();
    }
}

// The caller must hold m_mutex, as the recording thread writes m_failure under it.
void SoundMonitor::throwIfFailed() {
    if (!m_failure.empty()) throw std::runtime_error(m_failure);
}

// Looks at the list before it waits, so a limit of zero still finds sound already recorded.
std::optional<Clock::time_point> SoundMonitor::firstSoundAfter(Clock::time_point from, Clock::duration limit) {
    const Clock::time_point deadline = Clock::now() + limit;
    std::unique_lock lock(m_mutex);
    for (;;) {
        throwIfFailed();
        const auto found = std::lower_bound(m_sound.begin(), m_sound.end(), from);
        if (found != m_sound.end()) return *found;
        if (m_arrived.wait_until(lock, deadline) == std::cv_status::timeout) return std::nullopt;
    }
}

bool SoundMonitor::waitForSoundOf(Clock::time_point from, Clock::duration amount, Clock::duration limit) {
    const Clock::time_point deadline = Clock::now() + limit;
    // Counts fragments, so 500 ms needs 100 of them. They need not follow one another: silence
    // between them only takes up time.
    const auto needed = static_cast<std::ptrdiff_t>(amount / kFragment);
    std::unique_lock lock(m_mutex);
    for (;;) {
        throwIfFailed();
        if (m_sound.end() - std::lower_bound(m_sound.begin(), m_sound.end(), from) >= needed) return true;
        if (m_arrived.wait_until(lock, deadline) == std::cv_status::timeout) return false;
    }
}

bool SoundMonitor::waitForQuiet(Clock::duration quiet, Clock::duration limit) {
    const Clock::time_point deadline = Clock::now() + limit;
    const Clock::time_point asked = Clock::now();
    std::unique_lock lock(m_mutex);
    for (;;) {
        throwIfFailed();
        // Sound from before the call does not shorten the wait. With a quiet of 700 ms and a last
        // sound 300 ms after the call, the answer comes 1000 ms after it.
        const Clock::time_point since =
            m_sound.empty() ? asked : std::max(asked, m_sound.back());
        if (Clock::now() - since >= quiet) return true;
        if (Clock::now() >= deadline) return false;
        // Wakes at the moment the quiet would be complete, even if no fragment arrives. Newer
        // sound moves that moment on in the next round.
        m_arrived.wait_until(lock, std::min(deadline, since + quiet));
    }
}

std::optional<Clock::time_point> SoundMonitor::lastSound() {
    std::lock_guard lock(m_mutex);
    throwIfFailed();
    if (m_sound.empty()) return std::nullopt;
    return m_sound.back();
}

}  // namespace discmenu::bench
