#include "tools/demodisc/record/StartLog.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace discmenu::demo {

std::string appendStartRecord(const std::filesystem::path& path, const StartRecord& record) {
    const int file = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (file < 0) return std::strerror(errno);
    // One write with O_APPEND: the kernel puts each write whole at the end.
    const std::string line = formatStartRecord(record);
    const ssize_t written = ::write(file, line.data(), line.size());
    const int writeError = errno;
    const bool closed = ::close(file) == 0;
    if (written != static_cast<ssize_t>(line.size()))
        return written < 0 ? std::strerror(writeError) : "short write";
    if (!closed) return std::strerror(errno);
    return {};
}

std::vector<StartRecord> readStartLog(const std::filesystem::path& path) {
    std::vector<StartRecord> records;
    std::ifstream in(path);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        // Each line is one write, so a line without its '\n' can only be one
        // that a reader caught half-written.
        if (in.eof()) break;
        auto record = parseStartRecord(line);
        if (!record)
            throw std::runtime_error(path.string() + ":" + std::to_string(number) + ": not a start record: " + line);
        records.push_back(std::move(*record));
    }
    return records;
}

}  // namespace discmenu::demo
