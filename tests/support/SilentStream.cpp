#include "tests/support/SilentStream.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace discmenu::soak {

namespace {

namespace fs = std::filesystem;

// The first executable file named `name` in a folder of PATH; empty when there is none.
fs::path onPath(std::string_view name) {
    const char* path = std::getenv("PATH");
    std::string_view folders = path != nullptr ? path : "";
    while (!folders.empty()) {
        const std::size_t end = std::min(folders.find(':'), folders.size());
        const fs::path candidate = fs::path(folders.substr(0, end)) / name;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
        folders.remove_prefix(std::min(end + 1, folders.size()));
    }
    return {};
}

}  // namespace

SilentStream::SilentStream(const fs::path& outputFolder) {
    const fs::path pacat = onPath("pacat");
    if (pacat.empty()) return;
    // 20 ms: the sink then runs in blocks that short, and starts a new stream as soon.
    m_player = std::make_unique<e2e::Process>(e2e::ProcessOptions{
        .argv = {pacat.string(), "--latency-msec=20", "--raw", "/dev/zero"},
        .workingDirectory = outputFolder.parent_path(),
        .environment = e2e::currentEnvironment(),
        .outputFolder = outputFolder});
}

}  // namespace discmenu::soak
