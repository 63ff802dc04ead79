#pragma once
// Devices opened ahead of their "Open". Nothing that the menu's first clips
// need waits for the toolkit, so a thread of its own, started with the
// process, initialises GStreamer (its plugin registry) and opens those
// clips in order, each up to its first sample and frame (which loads the
// decoders it needs): the opening video while the toolkit starts and builds
// the first window, then the greeting while the video plays. The control's
// "Open" of a clip on the same outputs then takes its device over: it waits
// for the thread if that clip is still being prepared, and gets the open
// device, or the failure to record, as its own open would have given them.
// Once the clips are prepared the thread loads the decoders of the disc's
// other sound formats (SoundDecoders.h), so that no click pays for them.
//
// It does not play: a prepared device holds its first sample and frame
// until "play", and prints nothing; a failure is recorded by the "Open"
// that takes it over. A sound is not held: it is opened (checked, its
// decoder loaded) and let go, and its "Open" opens it again; held
// prerolled, it would be heard only as long after its "play" as it was
// held (the sound server places its first sample by a clock that runs from
// the moment its output is made). The clips are offered in order: an "Open" frees,
// video window and all, the devices of the clips before its own, or of all
// of them when it asks for none; the destructor frees those never taken.
// Without the file, preparing a clip costs no more than looking for it, and
// no clip is read beyond its first sample and frame before its "Open".
//
// Used from the menu's thread; the preparing thread touches nothing else.

#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/media/output/MediaOutputs.h"
#include "platform/media/pipeline/MediaDevice.h"
#include "platform/posix/drive/DiscDrive.h"

namespace discmenu {

class PreparedDevice {
public:
    struct Clip {
        std::u16string deviceType;  // "AviVideo", "WaveAudio"
        std::u16string fileName;    // root-relative on the drive
    };

    // Starts preparing `clips`, in that order, on `outputs`.
    PreparedDevice(DiscDrive drive, std::vector<Clip> clips, std::shared_ptr<MediaOutputs> outputs);
    // The same for one clip.
    PreparedDevice(DiscDrive drive, std::u16string_view deviceType, std::u16string_view fileName,
                   std::shared_ptr<MediaOutputs> outputs);
    // Waits for the thread and frees the devices not taken.
    ~PreparedDevice();
    PreparedDevice(const PreparedDevice&) = delete;
    PreparedDevice& operator=(const PreparedDevice&) = delete;

    // For an "Open" of `request` on `outputs`: when it asks for the next
    // clip not yet offered, waits until that clip is prepared and gets its
    // device or failure. Every other call gets nothing, and the control
    // opens the device itself.
    std::optional<MediaDevice::Opened> take(const MediaDevice::Request& request,
                                            const MediaOutputs& outputs);

private:
    struct Prepared {
        std::optional<MediaDevice::Request> request;  // set when the device is known
        std::optional<MediaDevice::Opened> opened;
        bool done = false;
    };

    void prepare(std::vector<Clip> clips);

    const DiscDrive m_drive;
    std::shared_ptr<MediaOutputs> m_outputs;
    std::mutex m_mutex;                 // guards m_prepared's entries
    std::condition_variable m_ready;    // an entry is done
    std::vector<Prepared> m_prepared;   // one per clip, sized before the thread starts
    std::size_t m_next = 0;             // the next entry to offer; menu's thread only
    std::thread m_thread;               // last: starts once the rest exists
};

}  // namespace discmenu
