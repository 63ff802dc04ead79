/*
 * Gathers the facts of the running process into a StartRecord and appends such a record to a log
 * file. Failures are handed back as values: unreadable links and listings leave their fields
 * empty, and a failed append returns its reason as text.
 */
#include "tools/demodisc/program/ProcessFacts.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace discmenu::demo {

namespace {

std::string readLink(const char* path) {
    std::error_code error;
    const std::filesystem::path target = std::filesystem::read_symlink(path, error);
    return error ? std::string() : target.string();
}

// The open descriptors, without the one that lists them.
std::vector<int> openDescriptors() {
    std::vector<int> descriptors;
    DIR* listing = ::opendir("/proc/self/fd");
    if (listing == nullptr) return descriptors;
    // Listing the directory takes a descriptor itself, which would otherwise appear among the
    // inherited ones.
    const int own = ::dirfd(listing);
    while (const dirent* entry = ::readdir(listing)) {
        char* end = nullptr;
        const long number = std::strtol(entry->d_name, &end, 10);
        // Skips names that are not entirely a number, such as "." and "..".
        if (end == entry->d_name || *end != '\0' || number == own) continue;
        descriptors.push_back(static_cast<int>(number));
    }
    ::closedir(listing);
    std::sort(descriptors.begin(), descriptors.end());
    return descriptors;
}

}  // namespace

StartRecord describeThisProcess(int argc, const char* const* argv) {
    StartRecord record;
    // Taken first, so that no later step here can add a descriptor to the list.
    record.openDescriptors = openDescriptors();
    record.program = readLink("/proc/self/exe");
    record.currentDirectory = readLink("/proc/self/cwd");
    for (int i = 1; i < argc; ++i) record.arguments.emplace_back(argv[i]);
    record.sessionId = static_cast<long>(::getsid(0));
    return record;
}

std::string appendStartRecord(const std::string& path, const StartRecord& record) {
    const int file = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (file < 0) return std::strerror(errno);
    // One write with O_APPEND: lines of programs started side by side never
    // interleave.
    const std::string line = formatStartRecord(record);
    const ssize_t written = ::write(file, line.data(), line.size());
    // Saved at once, because close may overwrite errno before the write's failure is reported.
    const int writeError = errno;
    const bool closed = ::close(file) == 0;
    // A short write sets no errno, so it gets its own text. A failed write takes precedence over a
    // failed close.
    if (written != static_cast<ssize_t>(line.size()))
        return written < 0 ? std::strerror(writeError) : "short write";
    if (!closed) return std::strerror(errno);
    return {};
}

}  // namespace discmenu::demo
