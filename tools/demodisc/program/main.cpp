// The demo disc's stand-in for every program the menu starts ("show.exe",
// "tandrel.exe", "setup.exe", "marlquist.exe", "mplayer.exe",
// "progman.exe"). It records how it was started and shows so in a small
// window. Environment:
//   DISCMENU_DEMO_RECORD       a file to append one start record line to
//                              (StartRecord.h), before anything else
//   DISCMENU_DEMO_EXIT=1       exit right after recording, without a window
//   DISCMENU_DEMO_CLOSE_AFTER  seconds until the window closes by itself
//                              (default 20)
// Exit status: 0, or 2 when the record cannot be written or a setting is
// malformed (with the reason on stderr).

#include <QApplication>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "tools/demodisc/program/DemoWindow.h"
#include "tools/demodisc/program/ProcessFacts.h"

namespace {

constexpr int kFailed = 2;
constexpr std::chrono::seconds kDefaultCloseAfter{20};

std::string_view environment(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string_view() : std::string_view(value);
}

}  // namespace

int main(int argc, char** argv) {
    using namespace discmenu::demo;

    // Before Qt opens anything, so the descriptor list is the starter's.
    const StartRecord record = describeThisProcess(argc, argv);

    if (const std::string_view log = environment("DISCMENU_DEMO_RECORD"); !log.empty()) {
        const std::string path(log);
        if (const std::string failure = appendStartRecord(path, record); !failure.empty()) {
            std::fprintf(stderr, "%s: cannot append the start record to %s: %s\n", argv[0],
                         path.c_str(), failure.c_str());
            return kFailed;
        }
    }
    if (environment("DISCMENU_DEMO_EXIT") == "1") return 0;

    std::chrono::seconds closeAfter = kDefaultCloseAfter;
    if (const std::string_view text = environment("DISCMENU_DEMO_CLOSE_AFTER"); !text.empty()) {
        long seconds = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
        if (error != std::errc{} || end != text.data() + text.size() || seconds < 1) {
            std::fprintf(stderr, "%s: DISCMENU_DEMO_CLOSE_AFTER must be a whole number of seconds "
                                 "of at least 1, not \"%.*s\"\n",
                         argv[0], static_cast<int>(text.size()), text.data());
            return kFailed;
        }
        closeAfter = std::chrono::seconds(seconds);
    }

    QApplication application(argc, argv);
    DemoWindow window(record, closeAfter);
    // The menu starts programs "normal with focus".
    window.show();
    window.raise();
    window.activateWindow();
    return application.exec();
}
