/*
 * Turns a clip's path into a giostreamsrc element, or into a DeviceFailure saying why not.
 * makeMediaSource opens the file, checks its type, size and RIFF form in that order, and then
 * picks what the ClipStream serves: the whole file, or for a WAVE a mended head followed by its
 * data range. A FileDescriptor holds the descriptor until streamSource hands it to the stream, so
 * an early return closes it.
 */
#include "platform/media/clip/MediaSource.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/media/clip/ClipStream.h"

namespace discmenu {

namespace {

constexpr std::size_t kRiffHead = 12;

MediaSource failed(ErrorNumber number, std::string reason) {
    return {nullptr, DeviceFailure{number, std::move(reason)}};
}

// What a file that is no regular file is, for the error text; null for a
// regular file.
const char* notAFile(mode_t mode) {
    switch (mode & S_IFMT) {
    case S_IFREG: return nullptr;
    case S_IFDIR: return "is a folder";
    case S_IFIFO: return "is a named pipe (FIFO), not a file";
    case S_IFSOCK: return "is a socket, not a file";
    case S_IFCHR: return "is a character device, not a file";
    case S_IFBLK: return "is a block device, not a file";
    default: return "not a file";
    }
}

// Takes the error number as an argument because the filesystem calls in here may change errno. For
// ENOENT the parent folder decides: a missing /clips/a.avi is FileNotFound if /clips is a folder,
// else PathNotFound.
MediaSource failedOpening(const std::filesystem::path& path, int error) {
    if (error == ENOENT) {
        std::error_code ignored;
        const bool folderExists = std::filesystem::is_directory(path.parent_path(), ignored);
        return failed(folderExists ? ErrorNumber::FileNotFound : ErrorNumber::PathNotFound,
                      std::strerror(error));
    }
    if (error == EACCES || error == EPERM)
        return failed(ErrorNumber::PermissionDenied, std::strerror(error));
    // A socket cannot be opened at all; say what it is rather than ENXIO's
    // "No such device or address". Only the reason depends on this look.
    struct stat status {};
    if (error == ENXIO && ::stat(path.c_str(), &status) == 0 && notAFile(status.st_mode) != nullptr)
        return failed(ErrorNumber::PathFileAccessError, notAFile(status.st_mode));
    return failed(ErrorNumber::PathFileAccessError, std::strerror(error));
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor() {
        if (m_fd >= 0) ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return m_fd; }
    // Leaves -1, so the destructor no longer closes what the new owner holds.
    int release() { return std::exchange(m_fd, -1); }

private:
    int m_fd;
};

// Reads up to into.size() bytes at `offset`; fewer at the end or on an error.
std::size_t readAt(int fd, std::uint64_t offset, std::span<std::uint8_t> into) {
    std::size_t done = 0;
    // pread may return less than asked for, so it goes on from what is already there until the
    // span is full.
    while (done < into.size()) {
        const ssize_t got = ::pread(fd, into.data() + done, into.size() - done, off_t(offset + done));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        done += std::size_t(got);
    }
    return done;
}

// A giostreamsrc reading `fd` (taken) through a ClipStream.
MediaSource streamSource(FileDescriptor& fd, std::vector<std::uint8_t> head, std::uint64_t offset,
                         std::uint64_t length) {
    // Made before the descriptor is released: if the element is missing, the caller's
    // FileDescriptor still closes it.
    ElementPtr source = adoptElement(gst_element_factory_make("giostreamsrc", nullptr));
    if (!source) return failed(ErrorNumber::DeviceUnavailable, "the giostreamsrc element is missing");
    GInputStream* stream = newClipStream(fd.release(), std::move(head), offset, length);
    g_object_set(source.get(), "stream", stream, nullptr);
    // The element took its own reference when the property was set, so the stream, and the
    // descriptor with it, now lives as long as the element needs it.
    g_object_unref(stream);
    return {std::move(source), std::nullopt};
}

}  // namespace

MediaSource makeMediaSource(const DeviceKindInfo& device, const std::filesystem::path& path) {
    // Without O_NONBLOCK, opening a FIFO that has no writer would hang here before notAFile could
    // refuse it. O_NOCTTY keeps a terminal from becoming the controlling one.
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (fd.get() < 0) return failedOpening(path, errno);
    struct stat status {};
    // Asks the open descriptor, not the path, so type and size are those of the file that will be
    // read even if the path is replaced meanwhile.
    if (::fstat(fd.get(), &status) != 0) return failedOpening(path, errno);
    if (const char* what = notAFile(status.st_mode))
        return failed(ErrorNumber::PathFileAccessError, what);
    if (status.st_size == 0) return failed(ErrorNumber::InvalidFileFormat, "the file is empty");
    const std::uint64_t size = std::uint64_t(status.st_size);

    std::vector<std::uint8_t> head(kRiffHead);
    // Reaching the end of a file sets no errno, so clearing it first lets a failed read be told
    // from a file shorter than kRiffHead, which goes on to the form check with the bytes it has.
    errno = 0;
    head.resize(readAt(fd.get(), 0, head));
    if (head.size() < kRiffHead && errno != 0) return failedOpening(path, errno);
    if (riffForm(head) != device.form)
        return failed(ErrorNumber::InvalidFileFormat,
                      "not a " + std::string(device.formName) + " file");
    // An empty head and the full range make the stream identical to the file.
    if (device.form != RiffForm::Wave) return streamSource(fd, {}, 0, size);

    // The callback only borrows the descriptor; fd still owns it until streamSource.
    const int descriptor = fd.get();
    WaveHead mended = mendWaveHead(
        [descriptor](std::uint64_t offset, std::span<std::uint8_t> into) {
            return readAt(descriptor, offset, into);
        },
        size);
    if (!mended.layout) return failed(ErrorNumber::InvalidFileFormat, mended.problem);
    const WaveLayout layout = *mended.layout;
    // A mended head of 44 bytes with 1000 bytes of data at offset 60 gives a stream of 1044 bytes;
    // what lies elsewhere in the file is not served.
    return streamSource(fd, std::move(mended.head), layout.dataOffset, layout.dataLength);
}

}  // namespace discmenu
