#pragma once
// The multimedia control as the menu sees it: six write-only properties.
//
// The menu writes them in fixed orders and reads nothing back. Writing
// Command carries the command out on the device ("Open", "play", "close",
// matched with exactly that letter case). Wait True makes the next command,
// and only the next, return once it has completed. FileName is a
// root-relative path ("\marlquist\1.WAV"), resolved on the current drive when
// "Open" runs.
//
// A device failure (missing file, no sound server) is recorded inside the
// control and never thrown: the sequence carries on with its next step.

#include <functional>
#include <memory>
#include <string_view>

namespace discmenu {

class MultimediaControl {
public:
    virtual ~MultimediaControl() = default;

    virtual void setNotify(bool notify) = 0;
    virtual void setWait(bool wait) = 0;
    virtual void setShareable(bool shareable) = 0;
    virtual void setDeviceType(std::u16string_view deviceType) = 0;  // "WaveAudio", "AviVideo"
    virtual void setFileName(std::u16string_view fileName) = 0;
    virtual void setCommand(std::u16string_view command) = 0;
};

// Makes the device behind one multimedia control of a window's description
// (the control named `controlName`, "MMControl1", of the window named
// `formName`, "Form1"). The registry calls it each time it builds such a
// window and owns the control as long as the window exists.
using MultimediaControlFactory = std::function<std::unique_ptr<MultimediaControl>(
    std::string_view formName, std::string_view controlName)>;

}  // namespace discmenu
