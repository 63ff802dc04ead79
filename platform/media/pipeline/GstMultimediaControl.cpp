/*
 * Property writes only store values until setCommand finds the command in a table and runs open,
 * play or close on what is stored by then. open fills m_device, but a sound that has ended is
 * first moved to m_played, so that freeing it does not hold up the next clip. Failures end in
 * record, which keeps the latest, counts it and prints it; the caller gets no return value.
 */
#include "platform/media/pipeline/GstMultimediaControl.h"

#include <cstdio>
#include <utility>

#include "base/Text.h"
#include "platform/media/pipeline/PreparedDevice.h"

namespace discmenu {

const GstMultimediaControl::Command GstMultimediaControl::kCommands[] = {
    {u"Open", &GstMultimediaControl::open},
    {u"play", &GstMultimediaControl::play},
    {u"close", &GstMultimediaControl::close},
};

GstMultimediaControl::GstMultimediaControl(const DiscDrive& drive,
                                           std::shared_ptr<MediaOutputs> outputs,
                                           std::shared_ptr<PreparedDevice> prepared)
    : m_drive(drive), m_outputs(std::move(outputs)), m_prepared(std::move(prepared)) {}

GstMultimediaControl::~GstMultimediaControl() = default;

void GstMultimediaControl::setDeviceType(std::u16string_view deviceType) {
    m_deviceType = deviceType;
}

void GstMultimediaControl::setFileName(std::u16string_view fileName) { m_fileName = fileName; }

void GstMultimediaControl::setCommand(std::u16string_view command) {
    // The flag is cleared before the lookup, so an unknown command uses up a Wait too.
    const Waiting waiting = std::exchange(m_waitNext, false) ? Waiting::Yes : Waiting::No;
    for (const Command& known : kCommands) {
        if (known.name == command) {
            (this->*known.run)(waiting);
            return;
        }
    }
    record(ErrorNumber::InternalError, "carry out the command \"" + toUtf8(command) + "\"", {},
           "the control knows only \"Open\", \"play\" and \"close\"");
}

void GstMultimediaControl::open(Waiting) {
    // Must come before closeDevice, which would free the ended sound at once. After a move
    // m_device is null and closeDevice does nothing. The assignment also frees a device still held
    // from an earlier "Open".
    m_played = takePlayedDevice();
    closeDevice();
    const std::string operation =
        "open " + toUtf8(m_fileName) + " on the device " + toUtf8(m_deviceType);
    const std::optional<MediaDevice::Request> request =
        deviceRequest(m_drive, m_deviceType, m_fileName);
    if (!request) {
        record(ErrorNumber::DeviceUnavailable, operation, {},
               "there is no device \"" + toUtf8(m_deviceType) + "\"");
        return;
    }
    // An empty result leads to the normal opening below; one that holds a failure is reported as
    // it is, with no second try.
    std::optional<MediaDevice::Opened> prepared =
        m_prepared ? m_prepared->take(*request, *m_outputs) : std::nullopt;
    MediaDevice::Opened opened =
        prepared ? std::move(*prepared) : MediaDevice::open(*request, m_outputs);
    if (!opened.device) {
        record(opened.failure->number, operation, request->path.string(), opened.failure->reason);
        return;
    }
    m_device = std::move(opened.device);
    m_openName = toUtf8(m_fileName);
    m_openFile = request->path.string();
}

void GstMultimediaControl::play(Waiting waiting) {
    if (!m_device) {
        m_played.reset();
        return;
    }
    // The ended sound is freed after the new clip has started or, when waited, after it has ended,
    // so its teardown cannot delay the start.
    auto failure = m_device->play(waiting);
    m_played.reset();
    if (failure) recordDeviceFailure(*failure, "play");
}

void GstMultimediaControl::close(Waiting) {
    m_played.reset();
    closeDevice();
}

std::unique_ptr<MediaDevice> GstMultimediaControl::takePlayedDevice() {
    if (!m_device) return nullptr;
    // takeFailure also reads the end-of-stream message of a clip that played on unwatched, so it
    // must run before finished() is asked.
    if (auto failure = m_device->takeFailure()) recordDeviceFailure(*failure, "play");
    // A video's window stays until its device is freed.
    if (!m_device->finished() || m_device->kind() != DeviceKind::WaveAudio) return nullptr;
    return std::move(m_device);
}

void GstMultimediaControl::closeDevice() {
    if (!m_device) return;
    // Messages still on the bus are lost with the device, so they are read first.
    if (auto failure = m_device->takeFailure()) recordDeviceFailure(*failure, "play");
    m_device.reset();
}

void GstMultimediaControl::recordDeviceFailure(const DeviceFailure& failure,
                                               std::string operation) {
    // Uses m_openName because at an "Open" m_fileName already names the next clip, while this
    // failure belongs to the one before.
    record(failure.number, operation + " " + m_openName, m_openFile, failure.reason);
}

void GstMultimediaControl::record(ErrorNumber number, std::string operation, std::string path,
                                  std::string reason) {
    m_lastError.emplace(number, std::move(operation), std::move(path), std::move(reason));
    ++m_failureCount;
    std::fprintf(stderr, "discmenu: MMControl1 could not %s: %s\n",
                 m_lastError->operation().c_str(), m_lastError->what());
}

MultimediaControlFactory makeGstMultimediaControlFactory(const DiscDrive& drive,
                                                         std::shared_ptr<MediaOutputs> outputs,
                                                         std::shared_ptr<PreparedDevice> prepared) {
    // The drive is captured by reference, so it must outlive the factory too.
    return [&drive, outputs = std::move(outputs),
            prepared = std::move(prepared)](std::string_view, std::string_view) -> std::unique_ptr<MultimediaControl> {
        return std::make_unique<GstMultimediaControl>(drive, outputs, prepared);
    };
}

}  // namespace discmenu
