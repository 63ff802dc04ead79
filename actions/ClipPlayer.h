#pragma once
// Plays a clip on a window's multimedia control through a fixed series of
// property writes. It keeps no state, reads nothing back and never looks at
// the outcome of a command: a device failure is the control's own affair.

#include <string_view>

#include "actions/Clips.h"
#include "base/MultimediaControl.h"

namespace discmenu {

class ClipPlayer {
public:
    // Opens the file, plays it to its end and closes the device. Returns
    // after "close" has been written, so the call lasts as long as the clip.
    static void PlayWaitedClip(MultimediaControl& control, std::u16string_view deviceType,
                               std::u16string_view fileName, NotifyFirst notifyFirst,
                               WaitOnOpen waitOnOpen);

    // Opens the file and starts it playing; returns as soon as "play" has
    // been written. No "close" follows: the device stays open and playing.
    static void StartBackgroundClip(MultimediaControl& control, std::u16string_view deviceType,
                                    std::u16string_view fileName);

    // Plays a clip of the menu's table by its kind.
    static void Play(MultimediaControl& control, const Clip& clip);
};

}  // namespace discmenu
