/*
 * Sorts the command line into one action and supplies the texts that answer two of them. The words
 * are taken from left to right, and the first help, version or misuse ends the parse, dropping a
 * folder already seen. Only when all words pass does the default action, Run, come back, with or
 * without a folder.
 */
#include "startup/StartArguments.h"

#include <string_view>

namespace discmenu {

StartArguments StartArguments::parse(std::span<const char* const> words) {
    StartArguments arguments;
    bool options = true;
    for (const char* word : words) {
        const std::string_view text(word);
        // Only the first "--" is swallowed: in "-- --" the second becomes the folder.
        if (options && text == "--") {
            options = false;
        } else if (options && text == "--help") {
            return {.action = Action::Help, .folder = std::nullopt, .misuse = {}};
        } else if (options && text == "--version") {
            return {.action = Action::Version, .folder = std::nullopt, .misuse = {}};
        } else if (options && text.size() > 1 && text.front() == '-') {
            // A lone "-" and an empty word are too short to count as options, so both are taken as
            // folders.
            return {.action = Action::Misuse, .folder = std::nullopt,
                    .misuse = "unknown option \"" + std::string(text) + "\" (see discmenu --help)"};
        } else if (arguments.folder) {
            // An empty word given earlier also counts as the one folder, because the test asks
            // whether the optional is set.
            return {.action = Action::Misuse, .folder = std::nullopt,
                    .misuse = "one folder at most (see discmenu --help)"};
        } else {
            arguments.folder = std::string(text);
        }
    }
    return arguments;
}

std::string helpText() {
    return "Usage: discmenu [FOLDER | IMAGE]\n"
           "Starts the disc's menu. FOLDER is the disc's root or a folder inside it;\n"
           "IMAGE is an image of the disc (ISO, BIN/CUE, IMG/CCD, NRG, MDF/MDS), which\n"
           "is mounted read-only for the menu and unmounted when it ends. Without\n"
           "either, the menu starts in the current folder, or on the one mounted\n"
           "disc that holds the menu's files when the current folder is on none.\n"
           "\n"
           "  --help     show this text and exit\n"
           "  --version  show the version and exit\n";
}

// The texts are joined at compile time, so DISCMENU_VERSION must be defined as a string literal.
std::string versionText() { return "discmenu " DISCMENU_VERSION "\n"; }

}  // namespace discmenu
