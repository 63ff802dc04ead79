#include "platform/media/pipeline/PreparedDevice.h"

#include <new>
#include <utility>

#include "platform/media/pipeline/MediaInit.h"

namespace discmenu {

PreparedDevice::PreparedDevice(DiscDrive drive, std::u16string_view deviceType,
                               std::u16string_view fileName, std::shared_ptr<MediaOutputs> outputs)
    : m_drive(std::move(drive)),
      m_outputs(std::move(outputs)),
      m_thread(&PreparedDevice::prepare, this, std::u16string(deviceType), std::u16string(fileName)) {}

PreparedDevice::~PreparedDevice() {
    if (m_thread.joinable()) m_thread.join();
}

void PreparedDevice::prepare(std::u16string deviceType, std::u16string fileName) {
    initialiseMedia(nullptr, nullptr);
    try {
        std::optional<MediaDevice::Request> request = deviceRequest(m_drive, deviceType, fileName);
        if (!request) return;  // no such device: the "Open" records it
        m_opened = MediaDevice::open(*request, m_outputs);
        m_request = std::move(request);
    } catch (const std::bad_alloc&) {
        m_opened.reset();  // the "Open" tries again, and records what it finds
    }
}

std::optional<MediaDevice::Opened> PreparedDevice::take(const MediaDevice::Request& request,
                                                        const MediaOutputs& outputs) {
    if (m_thread.joinable()) m_thread.join();
    if (std::exchange(m_offered, true) || !m_request || !m_opened) return std::nullopt;
    std::optional<MediaDevice::Opened> opened = std::exchange(m_opened, std::nullopt);
    if (&outputs != m_outputs.get() || request.device.kind != m_request->device.kind ||
        request.path != m_request->path)
        return std::nullopt;  // another clip: the prepared device goes now
    return opened;
}

}  // namespace discmenu
