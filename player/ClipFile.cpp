#include "player/ClipFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <string_view>

#include "player/ClipTexts.h"
#include "player/PlayerLimits.h"

namespace discmenu::player {

namespace {

// What a path that is no regular file is; null for a regular file.
const char* notAFile(mode_t mode) {
    switch (mode & S_IFMT) {
    case S_IFREG: return nullptr;
    case S_IFDIR: return "is a folder, not a clip";
    case S_IFIFO: return "is a named pipe (FIFO), not a clip file";
    case S_IFSOCK: return "is a socket, not a clip file";
    case S_IFCHR: return "is a character device, not a clip file";
    case S_IFBLK: return "is a block device, not a clip file";
    default: return "is not a clip file";
    }
}

std::size_t readAt(int fd, std::uint64_t offset, void* into, std::size_t length) {
    std::size_t done = 0;
    while (done < length) {
        const ssize_t got = ::pread(fd, static_cast<char*>(into) + done, length - done, off_t(offset + done));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        done += std::size_t(got);
    }
    return done;
}

std::uint32_t bigEndian32(const unsigned char* bytes) {
    return std::uint32_t(bytes[0]) << 24 | std::uint32_t(bytes[1]) << 16 | std::uint32_t(bytes[2]) << 8 | bytes[3];
}
std::uint32_t littleEndian32(const unsigned char* bytes) {
    return std::uint32_t(bytes[3]) << 24 | std::uint32_t(bytes[2]) << 16 | std::uint32_t(bytes[1]) << 8 | bytes[0];
}

// The top-level atoms a QuickTime movie (or an MP4 file) begins with. A file
// whose first atom is none of these is not taken for a movie.
constexpr std::array<std::string_view, 8> kFirstAtoms{"ftyp", "moov", "mdat", "wide", "free", "skip", "pnot", "junk"};

// Atom types are four printable characters ('©' counts too). Anything else
// after the last atom is padding or garbage that a writer left (a disc's
// sector padding reads as an atom to the end of the file), not an atom cut
// short.
bool isAtomType(std::string_view type) {
    for (const char c : type) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 || byte > 0x7E) && byte != 0xA9) return false;
    }
    return true;
}

bool isFirstAtom(std::string_view type) {
    for (std::string_view known : kFirstAtoms)
        if (known == type) return true;
    return false;
}

std::uint64_t bigEndian64(const unsigned char* bytes) {
    return std::uint64_t(bigEndian32(bytes)) << 32 | bigEndian32(bytes + 4);
}

// The length the movie header (mvhd, among the first atoms inside the
// movie atom at `movie`) says, in seconds; nothing when none is found.
std::optional<double> movieLength(int fd, std::uint64_t movie, std::uint64_t movieEnd) {
    std::uint64_t offset = movie + 8;
    for (int atoms = 0; atoms < 16 && offset + 8 <= movieEnd; ++atoms) {
        unsigned char head[40];
        const std::size_t got = readAt(fd, offset, head, sizeof head);
        if (got < 8) return std::nullopt;
        const std::uint32_t length = bigEndian32(head);
        if (std::memcmp(head + 4, "mvhd", 4) == 0) {
            // version 0: 32-bit times, scale and duration; version 1: 64-bit times and duration.
            if (head[8] == 0 && got >= 28) {
                const std::uint32_t scale = bigEndian32(head + 20);
                return scale ? std::optional<double>(double(bigEndian32(head + 24)) / scale) : std::nullopt;
            }
            if (head[8] == 1 && got >= 40) {
                const std::uint32_t scale = bigEndian32(head + 28);
                return scale ? std::optional<double>(double(bigEndian64(head + 32)) / scale) : std::nullopt;
            }
            return std::nullopt;
        }
        if (length < 8) return std::nullopt;
        offset += length;
    }
    return std::nullopt;
}

// Walks the top-level atoms: each is 4 bytes of size (1: a 64-bit size
// follows the type; 0: to the end of the file) and 4 of type.
std::string quickTimeFault(int fd, std::uint64_t size) {
    bool movieAtom = false;
    std::uint64_t offset = 0;
    // A file of a few hundred thousand atoms is hostile; stop reading there.
    for (int atoms = 0; offset < size && atoms < 100000; ++atoms) {
        unsigned char head[16];
        const std::size_t got = readAt(fd, offset, head, sizeof head);
        if (got < 8) {
            if (offset + 8 > size) break;  // a few bytes of padding at the end
            return std::string("cannot be read at byte ") + std::to_string(offset) + ": " + std::strerror(errno ? errno : EIO);
        }
        const std::string_view type(reinterpret_cast<const char*>(head + 4), 4);
        if (!isAtomType(type)) break;
        std::uint64_t length = bigEndian32(head);
        if (length == 1) {
            if (got < 16) return "is cut short: its " + std::string(type) + " atom ends in its size";
            length = std::uint64_t(bigEndian32(head + 8)) << 32 | bigEndian32(head + 12);
        } else if (length == 0) {
            length = size - offset;
        }
        if (length < 8) return "is damaged: its " + std::string(type) + " atom at byte " + std::to_string(offset) + " has a size of " + std::to_string(length);
        if (length > size - offset)
            return "is cut short: it ends at byte " + std::to_string(size) + " inside its " + std::string(type) +
                   " atom, which needs " + std::to_string(offset + length) + " bytes";
        if (type == "moov") {
            movieAtom = true;
            const auto seconds = movieLength(fd, offset, offset + length);
            if (seconds && *seconds >= double(std::chrono::duration_cast<std::chrono::seconds>(kLongestClip).count()))
                return lengthFault(std::chrono::nanoseconds(static_cast<long long>(std::min(*seconds, 1e9) * 1e9)));
        }
        offset += length;
    }
    if (!movieAtom) return "has no movie atom (moov), so it is not a whole QuickTime movie: nothing says where its pictures are";
    return {};
}

}  // namespace

std::string containerFault(int fd, std::uint64_t size) {
    unsigned char head[12];
    if (readAt(fd, 0, head, sizeof head) < sizeof head) return {};
    const std::string_view first(reinterpret_cast<const char*>(head + 4), 4);
    if (isFirstAtom(first) && bigEndian32(head) != 0 && bigEndian32(head) >= 8) return quickTimeFault(fd, size);
    // An AVI file's RIFF size says how long it is. A WAVE file's often lies
    // on the era's discs and GStreamer's reader takes what is there, so
    // only an AVI file is judged by it; one byte short is a missing pad
    // byte, not a cut.
    if (std::memcmp(head, "RIFF", 4) == 0 && std::memcmp(head + 8, "AVI ", 4) == 0) {
        const std::uint64_t claimed = std::uint64_t(littleEndian32(head + 4)) + 8;
        if (claimed > size + 1)
            return "is cut short: its RIFF header says " + std::to_string(claimed) + " bytes, the file has " + std::to_string(size);
    }
    return {};
}

ClipCheck openClip(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return {std::nullopt, std::strerror(errno)};
    if (const char* what = notAFile(status.st_mode)) return {std::nullopt, what};
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return {std::nullopt, std::strerror(errno)};
    // The path may have changed between the look and the open.
    const bool looked = ::fstat(fd, &status) == 0;
    if (!looked || notAFile(status.st_mode) != nullptr) {
        const std::string fault = looked ? notAFile(status.st_mode) : std::strerror(errno);
        ::close(fd);
        return {std::nullopt, fault};
    }
    if (status.st_size == 0) {
        ::close(fd);
        return {std::nullopt, "is empty"};
    }
    const std::uint64_t size = std::uint64_t(status.st_size);
    if (std::string fault = containerFault(fd, size); !fault.empty()) {
        ::close(fd);
        return {std::nullopt, std::move(fault)};
    }
    return {OpenedClip{fd, size}, {}};
}

}  // namespace discmenu::player
