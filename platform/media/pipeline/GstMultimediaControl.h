#pragma once
// The multimedia control on GStreamer: MMControl1 of a window, driven by the
// six property writes of the clip player.
//
// Commands, matched with exactly this letter case ("Open", "play", "close");
// any other command is a recorded failure:
// - "Open" opens FileName (a root-relative path, resolved on the drive) on
//   the device that DeviceType names: "WaveAudio" opens only RIFF WAVE
//   files, "AviVideo" only RIFF AVI files. It always returns once the device
//   is open or has failed to open, at most kOpenLimit later, whether Wait is
//   in force or not: an open device is one whose first sample and frame are
//   ready, so its failures surface here.
//   If the control's device is still open, "Open" first closes it, playing
//   or not: the greeting still playing when a category button is clicked
//   stops, and the new clip plays alone. A "WaveAudio" device that has
//   already played to its end makes no sound and is freed only by the next "play" (once
//   that has played, when waited) or "close": freeing it first would hold
//   up the new clip by its pipeline's stop and by the end of the sound
//   server's connection and thread, which the new device's output then
//   makes again (some 5 ms that the first category click after the
//   greeting paid, and later clicks, whose device "close" had freed, did
//   not). A control has one sounding device at a time, no pipeline is ever
//   left without an owner, and every sound can be stopped by "close" or by
//   destroying the control.
// - "play" starts the open device. With Wait in force it returns once the
//   clip has played to its end; the video window stays until "close".
//   Without, it returns at once and the clip plays on.
// - "close" stops the device and frees it with its video window.
// Wait True makes the next command, and only the next, wait. Notify and
// Shareable are kept and change nothing: the control sends no notices and
// no other program shares its devices.
//
// Failures are recorded, never thrown: a missing, unreadable, corrupt or
// wrongly typed file, no sound server or no display. Each recorded failure
// writes one line to stderr; a normal run writes nothing. "play" and "close"
// on a control with no open device (after a failed "Open") do nothing and
// return at once: the failure that left it closed is already recorded.
// A failure of a clip playing in the background is recorded at the
// control's next command.
//
// A control may be given a device prepared ahead (PreparedDevice.h): its
// "Open" of that clip takes it over instead of opening the file again.
//
// Used from one thread, the menu's.

#include <memory>
#include <optional>
#include <string>

#include "base/MultimediaControl.h"
#include "base/RuntimeError.h"
#include "platform/media/output/MediaOutputs.h"
#include "platform/media/pipeline/MediaDevice.h"
#include "platform/posix/drive/DiscDrive.h"

namespace discmenu {

class PreparedDevice;

class GstMultimediaControl final : public MultimediaControl {
public:
    // The drive must outlive the control. `prepared` may be null.
    GstMultimediaControl(const DiscDrive& drive, std::shared_ptr<MediaOutputs> outputs,
                         std::shared_ptr<PreparedDevice> prepared = nullptr);
    ~GstMultimediaControl() override;

    void setNotify(bool notify) override { m_notify = notify; }
    void setWait(bool wait) override { m_waitNext = wait; }
    void setShareable(bool shareable) override { m_shareable = shareable; }
    void setDeviceType(std::u16string_view deviceType) override;
    void setFileName(std::u16string_view fileName) override;
    void setCommand(std::u16string_view command) override;

    // The most recent failure, kept until a later one replaces it.
    const std::optional<RuntimeError>& lastError() const { return m_lastError; }
    int failureCount() const { return m_failureCount; }
    bool isOpen() const { return m_device != nullptr; }

private:
    void open(Waiting waiting);
    void play(Waiting waiting);
    void close(Waiting waiting);
    void closeDevice();
    // The open device when it is a sound that has played to its end (its
    // failures are recorded first); else nothing, and the device stays.
    std::unique_ptr<MediaDevice> takePlayedDevice();
    void record(ErrorNumber number, std::string operation, std::string path, std::string reason);
    void recordDeviceFailure(const DeviceFailure& failure, std::string operation);

    struct Command {
        std::u16string_view name;
        void (GstMultimediaControl::*run)(Waiting);
    };
    static const Command kCommands[];

    const DiscDrive& m_drive;
    std::shared_ptr<MediaOutputs> m_outputs;
    std::shared_ptr<PreparedDevice> m_prepared;

    bool m_notify = false;
    bool m_waitNext = false;
    bool m_shareable = false;
    std::u16string m_deviceType;
    std::u16string m_fileName;

    std::unique_ptr<MediaDevice> m_device;
    std::unique_ptr<MediaDevice> m_played;  // played to its end before "Open"; freed by "play" or "close"
    std::string m_openName;  // the open device's FileName as written, for messages
    std::string m_openFile;  // and the path it was resolved to
    std::optional<RuntimeError> m_lastError;
    int m_failureCount = 0;
};

// Makes one GstMultimediaControl per call, all sharing one set of outputs
// and the one prepared device (which may be null; it takes over only an
// "Open" on those same outputs).
MultimediaControlFactory makeGstMultimediaControlFactory(
    const DiscDrive& drive, std::shared_ptr<MediaOutputs> outputs,
    std::shared_ptr<PreparedDevice> prepared = nullptr);

}  // namespace discmenu
