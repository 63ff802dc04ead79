/*
 * Turns a clip into ordered property writes on the control it is given. Play picks the series from
 * the clip's kind; the order matters because a written command acts on the properties set before
 * it.
 */
#include "actions/ClipPlayer.h"

namespace discmenu {

void ClipPlayer::PlayWaitedClip(MultimediaControl& control, std::u16string_view deviceType,
                                std::u16string_view fileName, NotifyFirst notifyFirst,
                                WaitOnOpen waitOnOpen) {
    if (notifyFirst == NotifyFirst::Yes) control.setNotify(false);
    if (waitOnOpen == WaitOnOpen::Yes) control.setWait(true);
    control.setShareable(false);
    control.setDeviceType(deviceType);
    control.setFileName(fileName);
    control.setCommand(u"Open");
    // Wait covers a single command and "Open" has used up any earlier one, so it is set again
    // here; otherwise "close" would follow while the clip still plays.
    control.setWait(true);
    control.setCommand(u"play");  // returns when the clip has ended
    control.setCommand(u"close");
}

void ClipPlayer::StartBackgroundClip(MultimediaControl& control, std::u16string_view deviceType,
                                     std::u16string_view fileName) {
    control.setNotify(false);
    control.setWait(true);
    control.setShareable(false);
    control.setDeviceType(deviceType);
    control.setFileName(fileName);
    control.setCommand(u"Open");  // waited: returns when the device is open
    control.setCommand(u"play");  // not waited: the clip plays on
}

void ClipPlayer::Play(MultimediaControl& control, const Clip& clip) {
    if (clip.kind == ClipKind::Background) {
        // A background row's notifyFirst and waitOnOpen are not passed on.
        StartBackgroundClip(control, clip.deviceType, clip.fileName);
    } else {
        PlayWaitedClip(control, clip.deviceType, clip.fileName, clip.notifyFirst,
                       clip.waitOnOpen);
    }
}

}  // namespace discmenu
