/*
 * Opens the path once and makes its checks through that descriptor, from the cheapest to the
 * dearest: open, type, size, then RIFF form. The first check that fails ends the work with a
 * DeviceFailure and no element. A WAVE file is then served from memory, so its mended header never
 * reaches the disc. For an AVI file only the first 12 bytes are looked at here, and filesrc opens
 * the path again for itself.
 */
#include "MediaSource.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gio/gio.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

namespace discmenu {

namespace {

constexpr std::size_t kRiffHead = 12;
constexpr off_t kLargestWave = off_t(256) << 20;  // bytes; far beyond any clip

MediaSource failed(ErrorNumber number, std::string reason) {
    return {nullptr, DeviceFailure{number, std::move(reason)}};
}

MediaSource failedOpening(const std::filesystem::path& path, int error) {
    // ENOENT is the same for a missing file and a missing folder, so the parent is looked up to
    // tell them apart: for "/clips/a.wav" with no "/clips" the result is PathNotFound. The
    // error_code overload keeps the lookup from throwing, and a lookup that fails counts as no
    // folder.
    if (error == ENOENT) {
        std::error_code ignored;
        const bool folderExists = std::filesystem::is_directory(path.parent_path(), ignored);
        return failed(folderExists ? ErrorNumber::FileNotFound : ErrorNumber::PathNotFound,
                      std::strerror(error));
    }
    if (error == EACCES || error == EPERM)
        return failed(ErrorNumber::PermissionDenied, std::strerror(error));
    return failed(ErrorNumber::PathFileAccessError, std::strerror(error));
}

// Reads up to `count` bytes from the start of `fd`; returns false on a read
// error (errno set).
bool readAll(int fd, std::vector<std::uint8_t>& bytes, std::size_t count) {
    bytes.resize(count);
    std::size_t done = 0;
    // One pread() may give fewer bytes than asked for or be interrupted by a signal, so the loop
    // goes on from `done`. Reaching the end of the file early is no error: the vector is cut to
    // what was read, and the caller judges the shorter content.
    while (done < count) {
        const ssize_t got = ::pread(fd, bytes.data() + done, count - done, off_t(done));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) break;
        done += std::size_t(got);
    }
    bytes.resize(done);
    return true;
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor() {
        if (m_fd >= 0) ::close(m_fd);
    }
    // A copy would close the same descriptor number twice, the second time perhaps after it was
    // given to another file.
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

MediaSource waveSource(std::vector<std::uint8_t> file) {
    // The repair may change the vector's length as well as its bytes, so it must come before the
    // copy below. g_bytes_new() makes that copy, which lets `file` end with this function.
    WaveRepair repair = repairWave(file);
    if (!repair.layout) return failed(ErrorNumber::InvalidFileFormat, repair.problem);
    GBytes* bytes = g_bytes_new(file.data(), file.size());
    GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
    g_bytes_unref(bytes);
    ElementPtr source = adoptElement(gst_element_factory_make("giostreamsrc", nullptr));
    if (!source) {
        g_object_unref(stream);
        return failed(ErrorNumber::DeviceUnavailable, "the giostreamsrc element is missing");
    }
    g_object_set(source.get(), "stream", stream, nullptr);
    // The stream holds its own reference to the bytes and the element its own to the stream, so
    // ours is dropped on both ways out.
    g_object_unref(stream);
    return {std::move(source), std::nullopt};
}

MediaSource aviSource(const std::filesystem::path& path) {
    ElementPtr source = adoptElement(gst_element_factory_make("filesrc", nullptr));
    if (!source) return failed(ErrorNumber::DeviceUnavailable, "the filesrc element is missing");
    g_object_set(source.get(), "location", path.c_str(), nullptr);
    return {std::move(source), std::nullopt};
}

}  // namespace

MediaSource makeMediaSource(const DeviceKindInfo& device, const std::filesystem::path& path) {
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) return failedOpening(path, errno);
    struct stat status {};
    if (::fstat(fd.get(), &status) != 0) return failedOpening(path, errno);
    // Opening a folder for reading succeeds, so it is only found out here.
    if (S_ISDIR(status.st_mode)) return failed(ErrorNumber::PathFileAccessError, "is a folder");
    if (!S_ISREG(status.st_mode)) return failed(ErrorNumber::PathFileAccessError, "not a file");
    if (status.st_size == 0) return failed(ErrorNumber::InvalidFileFormat, "the file is empty");

    const bool wave = device.form == RiffForm::Wave;
    // Tested before anything is allocated, since a WAVE file is read whole. A file of exactly
    // 268,435,456 bytes still passes.
    if (wave && status.st_size > kLargestWave)
        return failed(ErrorNumber::InvalidFileFormat, "too large for a sound clip");
    std::vector<std::uint8_t> bytes;
    if (!readAll(fd.get(), bytes, wave ? std::size_t(status.st_size) : kRiffHead))
        return failedOpening(path, errno);
    if (riffForm(bytes) != device.form)
        return failed(ErrorNumber::InvalidFileFormat,
                      "not a " + std::string(device.formName) + " file");
    return wave ? waveSource(std::move(bytes)) : aviSource(path);
}

}  // namespace discmenu
