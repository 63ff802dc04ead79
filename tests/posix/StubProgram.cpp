// A stand-in for the programs the menu starts. It records what it was
// started with (argv, current directory, process and session ids, open
// descriptors, what standard input is, ignored and blocked signals, the
// startup id, when it started on the monotonic clock) in
// $DISCMENU_STUB_RECORD_DIR/<pid>.rec, one "key=value" line each, and
// exits. The record appears whole (written aside, then renamed), so a test
// may poll for it. $DISCMENU_STUB_DELAY_MS delays the recording, so a test
// can end the process that started the stub first.

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

std::vector<int> openDescriptors() {
    std::vector<int> descriptors;
    DIR* listing = ::opendir("/proc/self/fd");
    if (!listing) return descriptors;
    while (const dirent* entry = ::readdir(listing)) {
        if (entry->d_name[0] == '.') continue;
        const int fd = std::atoi(entry->d_name);
        if (fd != ::dirfd(listing)) descriptors.push_back(fd);
    }
    ::closedir(listing);
    std::sort(descriptors.begin(), descriptors.end());
    return descriptors;
}

// The "SigIgn:" or "SigBlk:" mask of /proc/self/status, as written there.
std::string signalMask(const std::string& field) {
    FILE* status = std::fopen("/proc/self/status", "r");
    if (!status) return "?";
    char line[256];
    std::string mask = "?";
    while (std::fgets(line, sizeof line, status)) {
        std::string text(line);
        if (text.rfind(field + ":", 0) == 0) {
            mask = text.substr(text.find_first_not_of(" \t", field.size() + 1));
            mask.erase(mask.find_last_not_of("\n") + 1);
        }
    }
    std::fclose(status);
    return mask;
}

bool stdinIsDevNull() {
    struct stat input {}, null {};
    return ::fstat(STDIN_FILENO, &input) == 0 && ::stat("/dev/null", &null) == 0 &&
           S_ISCHR(input.st_mode) && input.st_rdev == null.st_rdev;
}

}  // namespace

int main(int argc, char** argv) {
    const auto started = std::chrono::steady_clock::now().time_since_epoch();
    const std::vector<int> descriptors = openDescriptors();  // before opening the record
    const char* folder = std::getenv("DISCMENU_STUB_RECORD_DIR");
    if (!folder) return 2;
    if (const char* delay = std::getenv("DISCMENU_STUB_DELAY_MS"))
        std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(delay)));

    std::string text;
    for (int i = 0; i < argc; ++i) text += "argv=" + std::string(argv[i]) + "\n";
    char* cwd = ::getcwd(nullptr, 0);
    text += "cwd=" + std::string(cwd ? cwd : "?") + "\n";
    std::free(cwd);
    text += "pid=" + std::to_string(::getpid()) + "\n";
    text += "ppid=" + std::to_string(::getppid()) + "\n";
    text += "sid=" + std::to_string(::getsid(0)) + "\n";
    text += "started_ns=" +
            std::to_string(std::chrono::duration_cast<std::chrono::nanoseconds>(started).count()) + "\n";
    for (int fd : descriptors) text += "fd=" + std::to_string(fd) + "\n";
    text += std::string("stdin_null=") + (stdinIsDevNull() ? "1" : "0") + "\n";
    text += "sig_ignored=" + signalMask("SigIgn") + "\n";
    text += "sig_blocked=" + signalMask("SigBlk") + "\n";
    if (const char* id = std::getenv("DESKTOP_STARTUP_ID")) text += "startup_id=" + std::string(id) + "\n";
    // The variables named in DISCMENU_STUB_WATCH (comma-separated) that are set.
    if (const char* watch = std::getenv("DISCMENU_STUB_WATCH")) {
        std::string names = std::string(watch) + ",";
        for (std::size_t at = 0, comma; (comma = names.find(',', at)) != std::string::npos; at = comma + 1) {
            const std::string name = names.substr(at, comma - at);
            if (const char* value = name.empty() ? nullptr : std::getenv(name.c_str()))
                text += "env=" + name + "=" + value + "\n";
        }
    }

    const std::string path = std::string(folder) + "/" + std::to_string(::getpid()) + ".rec";
    const std::string aside = path + ".part";
    FILE* file = std::fopen(aside.c_str(), "w");
    if (!file) return 3;
    std::fputs(text.c_str(), file);
    std::fclose(file);
    return std::rename(aside.c_str(), path.c_str()) == 0 ? 0 : 4;
}
