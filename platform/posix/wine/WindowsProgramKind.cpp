/*
 * Judges a DOS or Windows program by walking its header: the "MZ" signature, the offset stored at
 * 0x3c, the signature found there and, for "PE", the magic that tells 32 from 64 bits.
 * windowsProgramKindOf reads the file's first bytes and hands just the filled part to
 * windowsProgramKind, which touches no file. Once "MZ" is seen, whatever cannot be followed
 * further counts as a DOS program.
 */
#include "platform/posix/wine/WindowsProgramKind.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>

#include "platform/posix/start/SystemError.h"

namespace discmenu {

namespace {

constexpr std::size_t kNewHeaderOffsetField = 0x3c;  // e_lfanew, 4 bytes little-endian
constexpr std::size_t kPeMagicOffset = 24;           // after "PE\0\0" and the 20-byte file header

// Does no bounds check: callers first make sure that at + size lies within bytes. It goes from the
// last byte down, so 0b 02 gives 0x02, then 0x20b.
std::uint32_t littleEndian(std::span<const unsigned char> bytes, std::size_t at, std::size_t size) {
    std::uint32_t value = 0;
    for (std::size_t i = size; i-- > 0;) value = value << 8 | bytes[at + i];
    return value;
}

bool startsWith(std::span<const unsigned char> bytes, std::size_t at, std::string_view text) {
    if (at + text.size() > bytes.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (bytes[at + i] != static_cast<unsigned char>(text[i])) return false;
    return true;
}

}  // namespace

std::string_view describe(WindowsProgramKind kind) {
    switch (kind) {
    case WindowsProgramKind::Pe32Plus: return "a 64-bit Windows program";
    case WindowsProgramKind::Pe32: return "a 32-bit Windows program";
    case WindowsProgramKind::Ne: return "a 16-bit Windows program";
    case WindowsProgramKind::LeLx: return "a DOS program with a 32-bit extender";
    case WindowsProgramKind::Dos: return "a DOS program";
    }
    return "a Windows program";
}

std::optional<WindowsProgramKind> windowsProgramKind(std::span<const unsigned char> header) {
    if (!startsWith(header, 0, "MZ")) return std::nullopt;
    if (header.size() < kNewHeaderOffsetField + 4) return WindowsProgramKind::Dos;
    const std::size_t at = littleEndian(header, kNewHeaderOffsetField, 4);
    // An offset below 64 would point back into the DOS header itself.
    if (at < kNewHeaderOffsetField + 4 || at >= header.size()) return WindowsProgramKind::Dos;
    // The explicit length keeps the two zero bytes, at which a plain literal would end.
    if (startsWith(header, at, std::string_view("PE\0\0", 4))) {
        // With the new header at 0x80 the magic takes bytes 152 and 153, so at least 154 are
        // needed.
        if (at + kPeMagicOffset + 2 > header.size()) return WindowsProgramKind::Dos;
        switch (littleEndian(header, at + kPeMagicOffset, 2)) {
        case 0x20b: return WindowsProgramKind::Pe32Plus;
        case 0x10b: return WindowsProgramKind::Pe32;
        default: return WindowsProgramKind::Dos;
        }
    }
    if (startsWith(header, at, "NE")) return WindowsProgramKind::Ne;
    if (startsWith(header, at, "LE") || startsWith(header, at, "LX")) return WindowsProgramKind::LeLx;
    return WindowsProgramKind::Dos;
}

std::optional<WindowsProgramKind> windowsProgramKindOf(const std::string& file,
                                                       const std::string& operation) {
    // O_NONBLOCK keeps the open from waiting for a writer when the path is a FIFO.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        if (errno == EACCES) return std::nullopt;
        throw systemError(SystemOperation::StartProgram, operation, file, errno);
    }
    std::array<unsigned char, kProgramHeaderLimit> header{};
    std::size_t filled = 0;
    int readError = 0;
    // A read may give fewer bytes than asked, so it repeats until the buffer is full or the file
    // ends.
    while (filled < header.size()) {
        const ssize_t count = ::read(fd, header.data() + filled, header.size() - filled);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) readError = errno;
        if (count <= 0) break;
        filled += static_cast<std::size_t>(count);
    }
    ::close(fd);
    // The error was saved in readError because close may change errno.
    if (readError != 0) throw systemError(SystemOperation::StartProgram, operation, file, readError);
    return windowsProgramKind(std::span(header.data(), filled));
}

}  // namespace discmenu
