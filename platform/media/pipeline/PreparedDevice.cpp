#include "platform/media/pipeline/PreparedDevice.h"

#include <new>
#include <utility>

#include "platform/media/pipeline/MediaInit.h"
#include "platform/media/pipeline/SoundDecoders.h"

namespace discmenu {

namespace {

std::vector<PreparedDevice::Clip> oneClip(std::u16string_view deviceType,
                                          std::u16string_view fileName) {
    return {PreparedDevice::Clip{std::u16string(deviceType), std::u16string(fileName)}};
}

}  // namespace

PreparedDevice::PreparedDevice(DiscDrive drive, std::vector<Clip> clips,
                               std::shared_ptr<MediaOutputs> outputs)
    : m_drive(std::move(drive)),
      m_outputs(std::move(outputs)),
      m_prepared(clips.size()),
      m_thread(&PreparedDevice::prepare, this, std::move(clips)) {}

PreparedDevice::PreparedDevice(DiscDrive drive, std::u16string_view deviceType,
                               std::u16string_view fileName, std::shared_ptr<MediaOutputs> outputs)
    : PreparedDevice(std::move(drive), oneClip(deviceType, fileName), std::move(outputs)) {}

PreparedDevice::~PreparedDevice() {
    if (m_thread.joinable()) m_thread.join();
}

void PreparedDevice::prepare(std::vector<Clip> clips) {
    initialiseMedia(nullptr, nullptr);
    for (std::size_t i = 0; i < clips.size(); ++i) {
        Prepared prepared;
        try {
            prepared.request = deviceRequest(m_drive, clips[i].deviceType, clips[i].fileName);
            // No such device: the "Open" records it.
            if (prepared.request) prepared.opened = MediaDevice::open(*prepared.request, m_outputs);
            // The sound server's clock runs from the moment a sound's output
            // is made, and its first sample is placed that far into the
            // stream: a sound held prerolled for the length of the video
            // would begin with as many seconds of silence. So a sound is
            // opened here only to check it and load its decoder, and let go
            // at once; its "Open", which reopens it warm, records a failure
            // as before. Only a failure is kept, to be taken over.
            if (prepared.request && prepared.request->device.kind == DeviceKind::WaveAudio && prepared.opened &&
                prepared.opened->device)
                prepared.opened.reset();
        } catch (const std::bad_alloc&) {
            prepared.opened.reset();  // the "Open" tries again, and records what it finds
        }
        prepared.done = true;
        std::lock_guard lock(m_mutex);
        m_prepared[i] = std::move(prepared);
        m_ready.notify_all();
    }
    try {
        loadSoundDecoders();
    } catch (const std::bad_alloc&) {
        // Each clip then loads its own decoder at its "Open".
    }
}

std::optional<MediaDevice::Opened> PreparedDevice::take(const MediaDevice::Request& request,
                                                        const MediaOutputs& outputs) {
    // A device not taken is freed outside the lock, after the search.
    std::vector<MediaDevice::Opened> freed;
    std::unique_lock lock(m_mutex);
    while (m_next < m_prepared.size()) {
        Prepared& next = m_prepared[m_next++];
        m_ready.wait(lock, [&] { return next.done; });
        std::optional<MediaDevice::Opened> opened = std::exchange(next.opened, std::nullopt);
        if (next.request && &outputs == m_outputs.get() &&
            request.device.kind == next.request->device.kind && request.path == next.request->path)
            return opened;  // none after a failed allocation: the control opens its own
        // Another clip: the prepared device goes now.
        if (opened) freed.push_back(std::move(*opened));
    }
    return std::nullopt;
}

}  // namespace discmenu
