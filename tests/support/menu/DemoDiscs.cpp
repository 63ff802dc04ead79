/*
 * Lays out the test discs when their "ready" file is absent, and answers questions about their
 * files. demoDiscs does the check once per process and then hands out the same paths each time;
 * onDisc and clipLength take any path given and keep nothing. Failures become exceptions that name
 * the path concerned.
 */
#include "tests/support/menu/DemoDiscs.h"

#include <mutex>
#include <stdexcept>
#include <string>

#include "tests/support/ChildProcess.h"
#include "tests/support/menu/DiscLayout.h"

namespace discmenu::e2e {

namespace {

namespace fs = std::filesystem;

const fs::path kDiscFolder = E2E_DISC_FOLDER;

void makeDiscs() {
    const testing::Outcome made = testing::run(
        {.argv = {E2E_MAKE_DISCS, kDiscFolder.string(), E2E_DEMO_PROGRAM},
         .timeLimit = std::chrono::minutes(3)});
    // A script that exits with 0 but leaves no "ready" file counts as failed too.
    if (made.exitStatus != 0 || !fs::exists(kDiscFolder / "ready")) {
        throw std::runtime_error("cannot lay out the test discs in " + kDiscFolder.string() + " (" +
                                 E2E_MAKE_DISCS + ", exit status " +
                                 std::to_string(made.exitStatus) + "): " + made.err);
    }
}

}  // namespace

const DemoDiscs& demoDiscs() {
    static std::once_flag once;
    // If makeDiscs throws, the flag stays unset, so the next call tries again.
    std::call_once(once, [] {
        if (!fs::exists(kDiscFolder / "ready")) makeDiscs();
    });
    static const DemoDiscs discs{kDiscFolder / "disc", kDiscFolder / "with blanks" / "HUMOUR DISC",
                                 kDiscFolder / "bin"};
    return discs;
}

fs::path onDisc(const fs::path& root, std::string_view menuPath) {
    if (auto found = demo::testing::findIgnoringCase(root, menuPath)) return *found;
    throw std::runtime_error("the disc at " + root.string() + " has nothing at " +
                             std::string(menuPath));
}

std::chrono::steady_clock::duration clipLength(const fs::path& file) {
    const testing::Outcome probe = testing::run(
        {.argv = {"ffprobe", "-v", "error", "-show_entries", "format=duration", "-of",
                  "default=noprint_wrappers=1:nokey=1", file.string()}});
    if (probe.exitStatus != 0)
        throw std::runtime_error("ffprobe cannot read " + file.string() + ": " + probe.err);
    // std::stod stops at the newline after the number. The cast then drops any fraction of a clock
    // tick.
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(std::stod(probe.out)));
}

}  // namespace discmenu::e2e
