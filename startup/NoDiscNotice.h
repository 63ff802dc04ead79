#pragma once
// What the menu says at start when no disc is in reach: the folder it was
// started in is on none (StartDrive.h, isDisc) and no mounted disc holds
// its files. It still starts, as before, and its first click that needs the
// disc shows the error box; the notice says why beforehand, and how to start
// it on a disc or an image. Started from the desktop's application menu it
// has no terminal, so the notice is a desktop notification as well as a
// line on stderr.

#include <filesystem>
#include <string>

namespace discmenu {

struct NoDiscNotice {
    std::string summary;  // the notification's title
    std::string body;     // the notification's text
    std::string line;     // the stderr line, after "discmenu: "
};

// The notice for a menu started in `startDirectory`.
NoDiscNotice noDiscNotice(const std::filesystem::path& startDirectory);

}  // namespace discmenu
