// The demo disc's stand-in for every program the menu starts ("show.exe",
// "tandrel.exe", "setup.exe", "marlquist.exe", "mplayer.exe",
// "progman.exe"), and the tests' stand-in for every program they have the
// menu start. It records how it was started and shows so in a small window.
// Environment (record/Variables.h):
//   DISCMENU_DEMO_RECORD       a file to append one start record line to
//                              (record/StartRecord.h), before anything else
//   DISCMENU_DEMO_WATCH        variable names, comma-separated, that the
//                              record notes with their values when set
//   DISCMENU_DEMO_DELAY_MS     milliseconds to wait before appending, so that
//                              a test can end the program's starter first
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
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "tools/demodisc/program/DemoWindow.h"
#include "tools/demodisc/record/StartLog.h"
#include "tools/demodisc/record/ThisProcess.h"
#include "tools/demodisc/record/Variables.h"

namespace {

using namespace discmenu::demo;

constexpr int kFailed = 2;
constexpr std::chrono::seconds kDefaultCloseAfter{20};

std::string_view environment(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string_view() : std::string_view(value);
}

// The names of a comma-separated list, empty ones left out.
std::vector<std::string> names(std::string_view list) {
    std::vector<std::string> found;
    while (!list.empty()) {
        const std::size_t comma = list.find(',');
        if (comma != 0) found.emplace_back(list.substr(0, comma));
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
    return found;
}

// A whole number of at least `least` in a variable, or the default when it
// is not set; nothing (and the reason on stderr) when it is malformed.
std::optional<long> wholeNumber(const char* program, const char* variable, long least, long byDefault,
                                const char* unit) {
    const std::string_view text = environment(variable);
    if (text.empty()) return byDefault;
    long number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error == std::errc{} && end == text.data() + text.size() && number >= least) return number;
    std::fprintf(stderr, "%s: %s must be a whole number of %s of at least %ld, not \"%.*s\"\n", program, variable,
                 unit, least, static_cast<int>(text.size()), text.data());
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    // Before Qt or anything else opens a file, so the descriptor list is the
    // starter's.
    const std::vector<std::string> watched = names(environment(kWatchVariable));
    const StartRecord record = describeThisProcess(argc, argv, watched);

    if (const std::string_view log = environment(kRecordVariable); !log.empty()) {
        const auto delay = wholeNumber(argv[0], kDelayVariable, 0, 0, "milliseconds");
        if (!delay) return kFailed;
        std::this_thread::sleep_for(std::chrono::milliseconds(*delay));
        const std::string path(log);
        if (const std::string failure = appendStartRecord(path, record); !failure.empty()) {
            std::fprintf(stderr, "%s: cannot append the start record to %s: %s\n", argv[0],
                         path.c_str(), failure.c_str());
            return kFailed;
        }
    }
    if (environment(kExitVariable) == "1") return 0;

    const auto closeAfter = wholeNumber(argv[0], kCloseAfterVariable, 1, kDefaultCloseAfter.count(), "seconds");
    if (!closeAfter) return kFailed;

    QApplication application(argc, argv);
    DemoWindow window(record, std::chrono::seconds(*closeAfter));
    // The menu starts programs "normal with focus".
    window.show();
    window.raise();
    window.activateWindow();
    return application.exec();
}
