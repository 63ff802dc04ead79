#pragma once
// A device opened ahead of its "Open". Nothing that the menu's first clip
// needs waits for the toolkit, so a thread of its own, started with the
// process, initialises GStreamer (its plugin registry) and opens that clip
// up to its first sample and frame (which loads the decoders it needs),
// while the toolkit starts and builds the first window. The control's
// "Open" of the same clip on the same outputs then takes the device over:
// it waits for the thread if that is still at work, and gets the open
// device, or the failure to record, as its own open would have given them.
//
// It does not play: a prepared device holds its first sample and frame
// until "play", and prints nothing; a failure is recorded by the "Open"
// that takes it over. A device that is never taken is freed, video window
// and all, by the first "Open" of anything else, or by the destructor.
// Without the file, preparing costs no more than looking for it.
//
// Used from the menu's thread; the preparing thread touches nothing else.

#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "platform/media/output/MediaOutputs.h"
#include "platform/media/pipeline/MediaDevice.h"
#include "platform/posix/DiscDrive.h"

namespace discmenu {

class PreparedDevice {
public:
    // Starts preparing the clip `fileName` (root-relative on `drive`) on
    // the device that `deviceType` names.
    PreparedDevice(DiscDrive drive, std::u16string_view deviceType, std::u16string_view fileName,
                   std::shared_ptr<MediaOutputs> outputs);

    // Waits for the thread and frees a device not taken.
    ~PreparedDevice();
    PreparedDevice(const PreparedDevice&) = delete;
    PreparedDevice& operator=(const PreparedDevice&) = delete;

    // For an "Open" of `request` on `outputs`: the first call waits for the
    // thread; when it asks for the prepared clip it gets the device or the
    // failure. Every other call gets nothing, and the control opens the
    // device itself.
    std::optional<MediaDevice::Opened> take(const MediaDevice::Request& request,
                                            const MediaOutputs& outputs);

private:
    void prepare(std::u16string deviceType, std::u16string fileName);

    const DiscDrive m_drive;
    std::shared_ptr<MediaOutputs> m_outputs;
    std::optional<MediaDevice::Request> m_request;  // set by the thread when the device is known
    std::optional<MediaDevice::Opened> m_opened;    // set by the thread
    bool m_offered = false;                         // take() has been called
    std::thread m_thread;                           // last: starts once the rest exists
};

}  // namespace discmenu
