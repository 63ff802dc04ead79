/*
 * Gathers a record of the running process from /proc, system calls and the environment.
 * describeThisProcess fills it in a deliberate order: first the clock, then the open descriptors,
 * then the parts whose reading opens files of its own. The helpers report a failed read as an
 * empty value instead of throwing it at the caller.
 */
#include "tools/demodisc/record/ThisProcess.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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
    const int own = ::dirfd(listing);
    while (const dirent* entry = ::readdir(listing)) {
        char* end = nullptr;
        const long number = std::strtol(entry->d_name, &end, 10);
        // "." and ".." are skipped here too: strtol finds no digits in them and leaves end at the
        // start of the name.
        if (end == entry->d_name || *end != '\0' || number == own) continue;
        descriptors.push_back(static_cast<int>(number));
    }
    ::closedir(listing);
    std::sort(descriptors.begin(), descriptors.end());
    return descriptors;
}

// A field of /proc/self/status ("SigIgn"), as written there; empty when
// there is none.
std::string statusField(std::string_view name) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        // The ':' must follow at once, so that a longer field name with the same beginning does
        // not match.
        if (!line.starts_with(name) || line.size() <= name.size() || line[name.size()] != ':') continue;
        const std::size_t value = line.find_first_not_of(" \t", name.size() + 1);
        return value == std::string::npos ? std::string() : line.substr(value);
    }
    return {};
}

StandardInput standardInput() {
    struct stat input {};
    if (::fstat(STDIN_FILENO, &input) != 0) return StandardInput::Closed;
    struct stat null {};
    // Compares device numbers, not paths, so the null device is recognised however it was opened.
    // st_rdev has a meaning only for device files, hence the S_ISCHR test first.
    if (S_ISCHR(input.st_mode) && ::stat("/dev/null", &null) == 0 && input.st_rdev == null.st_rdev)
        return StandardInput::DevNull;
    if (::isatty(STDIN_FILENO)) return StandardInput::Terminal;
    if (S_ISFIFO(input.st_mode)) return StandardInput::Pipe;
    if (S_ISREG(input.st_mode)) return StandardInput::File;
    return StandardInput::Other;
}

}  // namespace

StartRecord describeThisProcess(int argc, const char* const* argv, std::span<const std::string> watched) {
    using namespace std::chrono;
    StartRecord record;
    // Taken before the slower reads below, so that their time does not count into the start.
    record.startedNs = duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
    record.descriptors = openDescriptors();  // before anything below opens a file
    record.program = readLink("/proc/self/exe");
    record.cwd = readLink("/proc/self/cwd");
    record.argv.assign(argv, argv + argc);
    record.pid = ::getpid();
    record.parent = ::getppid();
    record.session = ::getsid(0);
    record.standardInput = standardInput();
    record.ignoredSignals = statusField("SigIgn");
    record.blockedSignals = statusField("SigBlk");
    if (const char* id = std::getenv("DESKTOP_STARTUP_ID")) record.startupId = id;
    // Empty names are passed over. A variable set to an empty value is still noted, since getenv
    // returns null only for one that is not set.
    for (const std::string& name : watched)
        if (const char* value = name.empty() ? nullptr : std::getenv(name.c_str())) record.watched[name] = value;
    return record;
}

}  // namespace discmenu::demo
