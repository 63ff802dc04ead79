#include "SoundServer.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <sstream>
#include <vector>

namespace discmenu {

namespace {

bool socketAnswers(const std::string& path) {
    sockaddr_un address{};
    if (path.size() >= sizeof(address.sun_path)) return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    const bool connected =
        ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    ::close(fd);
    return connected;
}

// The socket path of a "unix:" or absolute address; empty for other forms.
std::string socketPathOf(const std::string& address) {
    if (address.rfind("unix:", 0) == 0) return address.substr(5);
    if (!address.empty() && address.front() == '/') return address;
    return {};
}

}  // namespace

std::optional<std::string> answeringSoundServer(const std::string& servers,
                                                const std::string& runtimeDirectory) {
    std::vector<std::string> candidates;
    std::istringstream list(servers);
    for (std::string entry; list >> entry;) {
        if (entry.front() == '{') {
            const std::size_t close = entry.find('}');
            if (close == std::string::npos) continue;
            entry.erase(0, close + 1);
        }
        if (!entry.empty()) candidates.push_back(entry);
    }
    if (candidates.empty() && servers.find_first_not_of(" \t") == std::string::npos) {
        if (!runtimeDirectory.empty()) candidates.push_back("unix:" + runtimeDirectory + "/pulse/native");
        candidates.push_back("unix:/run/pulse/native");
        candidates.push_back("unix:/var/run/pulse/native");
    }
    for (const std::string& address : candidates) {
        const std::string path = socketPathOf(address);
        if (path.empty() || socketAnswers(path)) return address;
    }
    return std::nullopt;
}

}  // namespace discmenu
