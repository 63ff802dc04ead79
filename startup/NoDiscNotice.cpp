/*
 * Joins the notice's three texts and neither prints nor sends them; that is left to the caller.
 */
#include "startup/NoDiscNotice.h"

namespace discmenu {

NoDiscNotice noDiscNotice(const std::filesystem::path& startDirectory) {
    NoDiscNotice notice;
    notice.summary = "discmenu: no disc found";
    notice.body.append("Neither ")
        .append(startDirectory.string())
        .append(" nor a mounted disc holds the menu's files, so its buttons will fail. Start it on "
                "a disc or an image: discmenu /media/cdrom, or discmenu humour.iso (or open the "
                "image with discmenu in the file manager).");
    // Copies the body, so it must be complete by now; the caller prints "discmenu: " in front.
    notice.line = std::string("no disc found: ").append(notice.body);
    return notice;
}

}  // namespace discmenu
