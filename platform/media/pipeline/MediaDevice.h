#pragma once
// One open device: a GStreamer pipeline that decodes one file into the
// outputs. open() makes it and prerolls it (the first sample and frame wait
// at the outputs); the destructor stops it and frees it with its outputs,
// the video window included. Nothing of it survives its destruction: no
// pipeline, no thread and no sound.
//
// A MediaDevice is used from one thread, the caller's. GStreamer decodes on
// threads of its own and reports on the pipeline's bus, which only the
// caller reads: a waited command blocks the caller on the bus, never on a
// toolkit's event loop, so the video window goes on playing (it is drawn by
// the video sink's own thread). What the two share, and the rules for it,
// are in PipelineShared.h.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/media/GstHandles.h"
#include "platform/media/clip/DeviceFailure.h"
#include "platform/media/clip/DeviceKind.h"
#include "platform/media/output/MediaOutputs.h"
#include "platform/posix/drive/DiscDrive.h"

namespace discmenu {

enum class Waiting { No, Yes };

struct PipelineShared;

class MediaDevice {
public:
    struct Request {
        DeviceKindInfo device;
        std::filesystem::path path;  // the file on disc
        std::string title;           // names the video window
    };

    struct Opened {
        std::unique_ptr<MediaDevice> device;   // set on success
        std::optional<DeviceFailure> failure;  // set on failure
    };

    // Builds the pipeline and waits, at most kOpenLimit, until it has
    // prerolled or failed.
    static Opened open(const Request& request, std::shared_ptr<MediaOutputs> outputs);

    ~MediaDevice();
    MediaDevice(const MediaDevice&) = delete;
    MediaDevice& operator=(const MediaDevice&) = delete;

    // Starts or resumes playing. With Waiting::Yes returns once the clip has
    // played to its end and out of the outputs (their tail), or at a failure
    // or a stall (see clip/MediaLimits.h). On a device that has already
    // played to its end it returns at once.
    std::optional<DeviceFailure> play(Waiting waiting);

    // The first failure reported since the last look, without waiting (a
    // clip playing in the background may fail with nobody waiting on it).
    std::optional<DeviceFailure> takeFailure();

    bool finished() const { return m_finished; }

    // The kind of device it was opened as (a video device may have a window).
    DeviceKind kind() const;

private:
    enum class Until { Ready, Finished };

    MediaDevice(const Request& request, std::shared_ptr<MediaOutputs> outputs);
    std::optional<DeviceFailure> build(ElementPtr source);
    std::optional<DeviceFailure> waitUntil(Until until);
    // After the end: waits out the outputs' tail (Output::tail), while the
    // stream, still playing, hands the last of the clip on.
    std::optional<DeviceFailure> playOutTail();
    std::optional<DeviceFailure> handle(GstMessage* message, Until until, bool& reached);

    std::unique_ptr<PipelineShared> m_shared;  // what the streaming threads touch
    ElementPtr m_pipeline;
    BusPtr m_bus;
    bool m_finished = false;
};

// What "Open" asks of the device that `deviceType` names, for the clip
// `fileName` (root-relative) on the drive; nothing when there is no such
// device. The control's "Open" and the preparing thread ask alike.
std::optional<MediaDevice::Request> deviceRequest(const DiscDrive& drive,
                                                  std::u16string_view deviceType,
                                                  std::u16string_view fileName);

}  // namespace discmenu
