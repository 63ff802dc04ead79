/*
 * Makes the disc images once and asks the running system what is attached to an image: mount
 * points, fuseiso processes, loop devices. The queries look for the image's path as plain text, so
 * it must be spelled as the system reports it. They keep nothing between calls, while the image
 * folder is remembered for the life of the process.
 */
#include "tests/e2e/images/ImageFacts.h"

#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "tests/support/menu/DemoDiscs.h"
#include "tests/support/Process.h"

namespace discmenu::e2e {

namespace fs = std::filesystem;

const fs::path& imageFolder() {
    // ctest runs each test in a process of its own: made once per run, not per process.
    static const fs::path folder = [] {
        const fs::path made = fs::path(E2E_BUILD_DIR) / "tests" / "e2e" / "images-made";
        std::error_code error;
        const auto imagesMade = fs::last_write_time(made / "ready", error);
        // The last !error covers the second read, so a missing stamp on either side leads to a new
        // make.
        if (!error && imagesMade >= fs::last_write_time(demoDiscs().disc.parent_path() / "ready", error) && !error)
            return made;
        // The process id keeps the scratch folders of parallel tests apart. A failed make throws
        // before the folder is removed, and the next call tries again.
        const fs::path scratch = fs::temp_directory_path() / ("discmenu-images-" + std::to_string(::getpid()));
        fs::create_directories(scratch);
        Process maker(ProcessOptions{
            .argv = {E2E_MAKE_IMAGES, made.string(), demoDiscs().disc.string(), E2E_RAW_IMAGE},
            .workingDirectory = scratch,
            .environment = currentEnvironment(),
            .outputFolder = scratch});
        const auto status = maker.waitFor(std::chrono::minutes(2));
        if (!status || !status->exitedWith(0) || !fs::exists(made / "ready"))
            throw std::runtime_error("make-images.sh failed: " + maker.standardError());
        fs::remove_all(scratch);
        return made;
    }();
    return folder;
}

std::vector<std::string> mountsOf(const fs::path& image) {
    std::vector<std::string> points;
    std::ifstream table("/proc/self/mountinfo");
    for (std::string line; std::getline(table, line);) {
        // The number of fields before the dash varies, so the source is counted from it: "41 30
        // 0:52 / /tmp/m rw - fuse /tmp/a.iso rw" gives the source /tmp/a.iso, and the head's fifth
        // word gives the point /tmp/m.
        const auto dash = line.find(" - ");
        std::istringstream tail(line.substr(dash + 3)), head(line);
        std::string type, source, id, parent, device, root, point;
        tail >> type >> source;
        head >> id >> parent >> device >> root >> point;
        if (source == image.string()) points.push_back(point);
    }
    return points;
}

int readersOf(const fs::path& image) {
    int readers = 0;
    for (const auto& entry : fs::directory_iterator("/proc")) {
        std::ifstream cmdline(entry.path() / "cmdline");
        std::string words((std::istreambuf_iterator<char>(cmdline)), {});
        // Arguments are parted by zero bytes, which the string keeps, so find reaches them all.
        // Entries without a cmdline read as empty and match nothing.
        if (words.rfind("fuseiso", 0) == 0 || words.find("/fuseiso") != std::string::npos)
            if (words.find(image.string()) != std::string::npos) ++readers;
    }
    return readers;
}

std::vector<std::string> loopsOn(const fs::path& image) {
    std::vector<std::string> loops;
    std::error_code error;
    for (fs::directory_iterator it("/sys/block", error), end; !error && it != end; it.increment(error)) {
        std::ifstream backing(it->path() / "loop" / "backing_file");
        std::string file;
        // Without a backing_file, as on a disk that is no loop device, getline fails and the entry
        // is passed over.
        if (std::getline(backing, file) && file == image.string())
            loops.push_back("/dev/" + it->path().filename().string());
    }
    return loops;
}

// Returns the first lack found, as a text to show, or nullopt when all is there.
std::optional<std::string> fuseMissing() {
    if (::access("/dev/fuse", R_OK | W_OK) != 0) return "no /dev/fuse to use";
    for (const char* program : {"fuseiso", "fusermount", "xorriso"}) {
        bool found = false;
        std::istringstream path(std::getenv("PATH") ? std::getenv("PATH") : "");
        for (std::string folder; std::getline(path, folder, ':');)
            found = found || ::access((fs::path(folder) / program).c_str(), X_OK) == 0;
        if (!found) return std::string(program) + " is not installed (tools/setup-packages)";
    }
    return std::nullopt;
}

}  // namespace discmenu::e2e
