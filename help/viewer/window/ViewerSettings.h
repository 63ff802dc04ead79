#pragma once
// What the viewer window is told about its surroundings, read once at
// start (by discmenu-help's main) and handed on as values. No Qt here.
#include <filesystem>
#include <string>

namespace help::viewer {

struct ViewerSettings {
    // Where each help file's annotations and bookmarks are kept (the user's
    // data folder, $XDG_DATA_HOME/discmenu-help); empty: they are kept only
    // while the window is open.
    std::filesystem::path notesFolder;
    // The viewer's own version, for About.
    std::string version = "unknown";
};

}  // namespace help::viewer
