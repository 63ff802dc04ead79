/*
 * Builds a list of candidate addresses and tries them in order until one accepts a connection. The
 * spelling of an address decides whether it is tried as a Unix socket or over TCP. Nothing is
 * sent: the connection is closed at once, and only whether it was accepted counts.
 */
#include "SoundServer.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <sstream>
#include <vector>

namespace discmenu {

namespace {

bool socketAnswers(const std::string& path) {
    sockaddr_un address{};
    // The path and its closing zero must both fit: with Linux's 108-byte sun_path, 107 characters
    // pass and 108 are refused rather than cut short.
    if (path.size() >= sizeof(address.sun_path)) return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    // Non-blocking: a server that has stopped accepting (its backlog full)
    // would hold a blocking connect() for ever; this one fails at once.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return false;
    const bool connected =
        ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    ::close(fd);
    return connected;
}

// Connects to one resolved TCP address within kTcpAnswerLimit.
bool tcpAddressAnswers(const addrinfo& address) {
    const int fd = ::socket(address.ai_family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return false;
    bool connected = ::connect(fd, address.ai_addr, address.ai_addrlen) == 0;
    // A non-blocking TCP connect() normally returns with EINPROGRESS. poll() then reports the
    // socket writable whether the attempt succeeded or failed, so SO_ERROR must be read to know
    // which. A timeout makes poll() return 0, which counts as no answer.
    if (!connected && errno == EINPROGRESS) {
        pollfd wait{fd, POLLOUT, 0};
        int error = 0;
        socklen_t length = sizeof(error);
        connected = ::poll(&wait, 1, int(kTcpAnswerLimit.count())) == 1 &&
                    ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
    }
    ::close(fd);
    return connected;
}

// "host[:port]", "[v6 host][:port]" -> host and port.
std::pair<std::string, std::string> hostAndPort(const std::string& text) {
    std::string host = text, port = "4713";
    // For "[::1]:4000" the bracket closes at index 4, so the port is what follows index 5, "4000",
    // and the host is the three characters "::1". The port is taken first, because `host` is
    // overwritten next.
    if (!host.empty() && host.front() == '[') {
        const std::size_t close = host.find(']');
        if (close != std::string::npos) {
            if (close + 1 < host.size() && host[close + 1] == ':') port = host.substr(close + 2);
            host = host.substr(1, close - 1);
        }
    } else if (const std::size_t colon = host.rfind(':');
               colon != std::string::npos && host.find(':') == colon) {
        // Reached only when the text has a single colon, as in "music:4000". A bare "::1" has more
        // than one and stays whole as the host, with the default port.
        port = host.substr(colon + 1);
        host.erase(colon);
    }
    return {host, port};
}

bool tcpAnswers(const std::string& hostPort) {
    const auto [host, port] = hostAndPort(hostPort);
    addrinfo hints{};
    // Without a socket type, getaddrinfo() would list the same address once for each type.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.c_str(), port.c_str(), &hints, &found) != 0) return false;
    bool answers = false;
    // Each address gets the full limit, so a name with three silent addresses can take 1.5
    // seconds.
    for (const addrinfo* a = found; a != nullptr && !answers; a = a->ai_next)
        answers = tcpAddressAnswers(*a);
    ::freeaddrinfo(found);
    return answers;
}

bool answers(const std::string& address) {
    if (address.rfind("unix:", 0) == 0) return socketAnswers(address.substr(5));
    // front() needs a non-empty address, which the candidate list guarantees.
    if (address.front() == '/') return socketAnswers(address);
    for (const char* prefix : {"tcp:", "tcp4:", "tcp6:"}) {
        if (address.rfind(prefix, 0) == 0) return tcpAnswers(address.substr(std::strlen(prefix)));
    }
    return tcpAnswers(address);
}

}  // namespace

std::optional<std::string> answeringSoundServer(const std::string& servers,
                                                const std::string& runtimeDirectory) {
    std::vector<std::string> candidates;
    std::istringstream list(servers);
    for (std::string entry; list >> entry;) {
        // "{id}unix:/x" becomes "unix:/x", and the address is later returned in that form. An
        // entry whose brace is never closed is passed over.
        if (entry.front() == '{') {
            const std::size_t close = entry.find('}');
            if (close == std::string::npos) continue;
            entry.erase(0, close + 1);
        }
        if (!entry.empty()) candidates.push_back(entry);
    }
    // The defaults stand in only for a blank list. A list that names servers but yields no usable
    // entry gives no candidates, and so no result.
    if (candidates.empty() && servers.find_first_not_of(" \t") == std::string::npos) {
        if (!runtimeDirectory.empty()) candidates.push_back("unix:" + runtimeDirectory + "/pulse/native");
        candidates.push_back("unix:/run/pulse/native");
        candidates.push_back("unix:/var/run/pulse/native");
    }
    for (const std::string& address : candidates) {
        if (answers(address)) return address;
    }
    return std::nullopt;
}

}  // namespace discmenu
