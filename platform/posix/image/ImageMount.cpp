/*
 * Mounts a disc image without root, and unmounts it again, by running udisksctl or fuseiso.
 * mount() first looks for a mount of the image that is already there, then tries udisks, then
 * fuseiso, and writes a plain copy to the cache only when neither can take the image as it is. The
 * mount table, read afresh each time, tells where an image ended up. release() undoes only mounts
 * marked as the menu's own, and the marks lie in ownFolder, so a later process can still read
 * them.
 */
#include "platform/posix/image/ImageMount.h"

#include <fcntl.h>
#include <linux/loop.h>
#include <sys/ioctl.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <fstream>
#include <regex>
#include <system_error>

#include "platform/posix/drive/MountTable.h"

namespace discmenu {

namespace fs = std::filesystem;

namespace {

// fuseiso and fusermount: a FUSE reader answers at once, or not at all.
constexpr std::chrono::milliseconds kFuseLimit = std::chrono::seconds(20);

// An unreadable file gives an empty line, so callers compare without checking: a loop device with
// no backing_file matches no image.
std::string readLine(const fs::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}

// Mount sources and backing files are compared as text, so image paths are first brought to one
// spelling: links resolved, or merely made absolute when that fails.
fs::path canonicalOrSelf(const fs::path& file) {
    std::error_code error;
    fs::path canonical = fs::canonical(file, error);
    return error ? fs::absolute(file, error) : canonical;
}

// The last line of a helper's output, for a message.
std::string lastLine(std::string output) {
    while (!output.empty() && (output.back() == '\n' || output.back() == ' ')) output.pop_back();
    // With the trailing newlines gone, "a\nb\n" gives "b" and not an empty last line.
    if (const auto newline = output.rfind('\n'); newline != std::string::npos) output.erase(0, newline + 1);
    return output;
}

// What a helper said (its last line on stderr, else on stdout), or that it
// said nothing in time, for a message.
std::string answerOf(const std::string& helper, const HelperOutcome& run, std::chrono::milliseconds limit) {
    // `limit` must be the one the helper ran with, as the message quotes it: 20000 ms reads "20
    // s".
    if (run.timedOut)
        return helper + " gave no answer within " + std::to_string(limit.count() / 1000) + " s";
    if (run.startError != 0) return helper + " cannot start: " + std::strerror(run.startError);
    std::string said = lastLine(run.errors);
    if (said.empty()) said = lastLine(run.output);
    // Timeouts and failed starts were answered above, so a missing exit status here means a
    // signal.
    if (said.empty()) said = run.exitStatus ? "exit status " + std::to_string(*run.exitStatus) : "ended by a signal";
    return helper + ": " + said;
}

}  // namespace

std::optional<fs::path> SystemHelpers::find(std::string_view program) const {
    return m_searchPath.find(program);
}

// argv[0] is the program to run, so argv must not be empty.
HelperOutcome SystemHelpers::run(const std::vector<std::string>& argv, std::chrono::milliseconds limit) {
    return runHelper({.program = argv.front(), .arguments = {argv.begin() + 1, argv.end()},
                      .environment = m_environment, .limit = limit});
}

// Returns an empty string on success, else the device with the system's reason. ENXIO counts as
// success: the kernel gives it for a loop device with nothing attached, which is the state wanted.
std::string SystemHelpers::detachLoop(const std::string& device) {
    const int fd = ::open(device.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return device + ": " + std::strerror(errno);
    // A device still open elsewhere is detached by the kernel once the last user lets go.
    const bool detached = ::ioctl(fd, LOOP_CLR_FD, 0) == 0 || errno == ENXIO;
    // Built before close(), which may overwrite errno.
    const std::string reason = detached ? "" : device + ": " + std::strerror(errno);
    ::close(fd);
    return reason;
}

// An empty argument falls through to the next choice. Without a runtime directory, user 1000 gets
// /tmp/discmenu-1000/discmenu/images as ownFolder; without cacheHome and home, the cache goes
// below the runtime folder too.
MountPlaces MountPlaces::forUser(const std::string& runtimeDir, const std::string& cacheHome,
                                 const std::string& home, const std::string& systemBusAddress) {
    MountPlaces places;
    const fs::path runtime =
        runtimeDir.empty() ? fs::path("/tmp") / ("discmenu-" + std::to_string(::getuid())) : fs::path(runtimeDir);
    places.ownFolder = runtime / "discmenu" / "images";
    const fs::path cache = !cacheHome.empty() ? fs::path(cacheHome)
                           : !home.empty()    ? fs::path(home) / ".cache"
                                              : runtime;
    places.cacheFolder = cache / "discmenu" / "images";
    places.self = ::getpid();
    // One unix:path= address, its key's value up to the next ','; any other
    // (abstract, tcp, several) is left to udisksctl.
    constexpr std::string_view kUnixPath = "unix:path=";
    // "unix:path=/run/bus,guid=1" gives "/run/bus". Without a comma the length stays huge after
    // the subtraction, so substr() takes the rest of the text.
    if (systemBusAddress.empty())
        places.systemBus = "/run/dbus/system_bus_socket";
    else if (systemBusAddress.starts_with(kUnixPath) && systemBusAddress.find(';') == std::string::npos)
        places.systemBus = systemBusAddress.substr(kUnixPath.size(), systemBusAddress.find(',') - kUnixPath.size());
    return places;
}

// Decides whether fuseiso gets the image as it is. Raw sectors of 2352 bytes count only when the
// volume starts at byte 0 of the file.
bool fuseReads(const ImageLayout& layout) {
    return layout.sectorSize == 2048 || (layout.sectorSize == 2352 && layout.offset == 0);
}

ImageMounter::ImageMounter(MountHelpers& helpers, MountPlaces places, std::FILE* notes)
    : m_helpers(helpers), m_places(std::move(places)), m_notes(notes) {}

// Reads the table on every call, so it sees a mount that a helper made a moment ago. Where a
// source is mounted more than once, the first entry wins.
std::optional<fs::path> ImageMounter::mountPointOf(std::string_view source) const {
    for (const MountEntry& entry : readMountTable(m_places.mountTable))
        if (entry.source == source) return entry.point;
    return std::nullopt;
}

// Compares by spelling, so `folder` must be written as the kernel lists it, with links resolved.
bool ImageMounter::isMountPoint(const fs::path& folder) const {
    for (const MountEntry& entry : readMountTable(m_places.mountTable))
        if (entry.point == folder) return true;
    return false;
}

// Knows the image by either of two marks: a FUSE mount whose source is its path, or a mounted loop
// device with the same backing file and offset. The offset counts because the same file mapped
// from another byte shows other contents.
std::optional<ImageMount> ImageMounter::alreadyMounted(const ImageLayout& layout) const {
    const fs::path file = canonicalOrSelf(layout.file);
    // A FUSE reader started by the menu names the image as its source.
    for (const MountEntry& entry : readMountTable(m_places.mountTable)) {
        // Any type beginning with "fuse" matches, such as "fuse.fuseiso". A mount outside
        // ownFolder is reused as well, but with madeByMenu false, so release() leaves it alone.
        if (entry.type.rfind("fuse", 0) == 0 && entry.source == file.string())
            return ImageMount{.folder = entry.point, .route = MountRoute::Fuse, .device = {},
                              .madeByMenu = atOrBelow(entry.point, canonicalOrSelf(m_places.ownFolder))};
    }
    // A loop device on the image (the desktop's, or an earlier menu's), mounted.
    std::error_code error;
    // When the folder cannot be read the loop ends quietly and the image counts as not mounted.
    for (fs::directory_iterator it(m_places.sysBlock, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.rfind("loop", 0) != 0) continue;
        const fs::path loop = it->path() / "loop";
        if (readLine(loop / "backing_file") != file.string()) continue;
        if (readLine(loop / "offset") != std::to_string(layout.offset)) continue;
        const std::string device = "/dev/" + name;
        // A loop device that is attached but not mounted is passed over, and the search goes on.
        if (const auto point = mountPointOf(device)) {
            std::error_code markError;
            // mountWithUdisks() leaves a file named after the device, such as "loop3", in
            // ownFolder. It tells the menu's mount from the desktop's.
            return ImageMount{.folder = *point, .route = MountRoute::Udisks, .device = device,
                              .madeByMenu = fs::exists(m_places.ownFolder / name, markError)};
        }
    }
    return std::nullopt;
}

// The socket is looked at first, so that no helper is started where there is no bus to reach. With
// an empty systemBus, "udisksctl status" alone decides.
bool ImageMounter::udisksAnswers() {
    std::error_code error;
    if (!m_places.systemBus.empty() && !fs::exists(m_places.systemBus, error)) return false;
    const auto udisksctl = m_helpers.find("udisksctl");
    return udisksctl && m_helpers.run({udisksctl->string(), "status"}, kUdisksLimit).exitStatus == 0;
}

// Gives either a mount and an empty error, or no mount and a message for the user.
MountOutcome ImageMounter::mount(const fs::path& image, const ImageLayout& layout) {
    if (auto reused = alreadyMounted(layout)) return {.mount = reused, .error = {}};
    const bool fuse = m_helpers.find("fuseiso") && m_helpers.find("fusermount");
    const bool udisks = udisksAnswers();
    if (!udisks && !fuse)
        return {.mount = std::nullopt,
                .error = "cannot mount the disc image " + quoted(image) +
                         " without root: install udisks2 (with a running udisks daemon, as desktops have) "
                         "or fuseiso"};
    const auto failed = [&](const std::string& reasons) {
        return MountOutcome{.mount = std::nullopt,
                            .error = "cannot mount the disc image " + quoted(image) + ": " + reasons};
    };
    // A loop device reads plain ISO 9660 only, fuseiso raw sectors too: a
    // copy in plain ISO 9660 only when no reader here takes the image.
    std::optional<ImageLayout> plain;
    // Despite its name, `plain` may hold a raw layout: an image with 2352-byte sectors from byte 0
    // stays as it is when fuseiso is there, and is converted when only udisks is. Hence the
    // cooked() test before udisks is tried.
    if (layout.cooked() || (fuse && fuseReads(layout))) {
        plain = layout;
    } else {
        std::string error;
        plain = convert(layout, error);
        if (!plain) return {.mount = std::nullopt, .error = error};
        // A copy from an earlier start may still be mounted under its own path, which the first
        // check, made with the original file, cannot find.
        if (auto reused = alreadyMounted(*plain)) return {.mount = reused, .error = {}};
    }
    std::string udisksFailure;
    if (udisks && plain->cooked()) {
        MountOutcome viaUdisks = mountWithUdisks(*plain);
        // Without fuseiso the udisks failure is final. With it, the reason is kept, so that the
        // message names both failures if fuseiso fails too.
        if (viaUdisks.mount || !fuse) return viaUdisks.mount ? viaUdisks : failed(viaUdisks.error);
        udisksFailure = viaUdisks.error + ", and ";
    }
    // `image` still names the mount folder, even when the file mounted is the cached copy.
    MountOutcome fused = mountWithFuse(image, fuseReads(layout) ? layout : *plain);
    return fused.mount ? fused : failed(udisksFailure + fused.error);
}

// Lists attached devices whether mounted or not, unlike alreadyMounted(), so that lists taken
// before and after loop-setup show what it added.
std::vector<std::string> ImageMounter::loopDevicesOn(const ImageLayout& layout) const {
    const std::string file = canonicalOrSelf(layout.file).string();
    std::vector<std::string> devices;
    std::error_code error;
    for (fs::directory_iterator it(m_places.sysBlock, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.rfind("loop", 0) != 0) continue;
        const fs::path loop = it->path() / "loop";
        if (readLine(loop / "backing_file") == file && readLine(loop / "offset") == std::to_string(layout.offset))
            devices.push_back("/dev/" + name);
    }
    return devices;
}

// The caller must already know that udisksctl is there. When udisks refuses, the kernel is asked
// directly, and only if that fails as well does a note give the user the command to run.
void ImageMounter::deleteLoop(const std::string& device, const fs::path& file) {
    const std::string udisksctl = m_helpers.find("udisksctl")->string();
    const HelperOutcome deleted =
        m_helpers.run({udisksctl, "loop-delete", "--no-user-interaction", "--block-device", device}, kUdisksLimit);
    if (deleted.exitStatus == 0) return;
    const std::string detached = m_helpers.detachLoop(device);
    if (detached.empty()) return;
    std::fprintf(m_notes,
                 "discmenu: the loop device %s that udisks set up for %s stays attached (%s; %s); "
                 "delete it with \"udisksctl loop-delete -b %s\"\n",
                 device.c_str(), quoted(file).c_str(), answerOf("udisksctl", deleted, kUdisksLimit).c_str(),
                 detached.c_str(), device.c_str());
}

// Takes plain ISO 9660 only. It attaches a loop device, then mounts it; a failure at either step
// goes through `undo`.
MountOutcome ImageMounter::mountWithUdisks(const ImageLayout& layout) {
    const std::string udisksctl = m_helpers.find("udisksctl")->string();
    const fs::path file = canonicalOrSelf(layout.file);
    std::vector<std::string> setup{udisksctl, "loop-setup", "--no-user-interaction", "--read-only",
                                   "--file", file.string()};
    if (layout.offset != 0) {
        setup.insert(setup.end(), {"--offset", std::to_string(layout.offset)});
    }
    // The loop devices on the image before: one of them that is not mounted
    // is not the menu's to delete.
    const std::vector<std::string> before = loopDevicesOn(layout);
    // A device is deleted only if it was absent before and is not mounted now: a mounted one may
    // be in use by the desktop.
    const auto undo = [&](const std::string& reason) {
        // What udisks attached, found by its backing file where loop-setup
        // never said (it gave no answer).
        for (const std::string& device : loopDevicesOn(layout))
            if (std::find(before.begin(), before.end(), device) == before.end() && !mountPointOf(device))
                deleteLoop(device, file);
        return MountOutcome{.mount = std::nullopt, .error = reason};
    };
    const HelperOutcome mapped = m_helpers.run(setup, kUdisksLimit);
    std::smatch match;
    static const std::regex kLoop("(/dev/loop[0-9]+)");
    // The device is picked out of the helper's sentence: "Mapped file a.iso as /dev/loop3." gives
    // "/dev/loop3". `match` points into mapped.output, so `mapped` must outlive it.
    if (mapped.exitStatus != 0 || !std::regex_search(mapped.output, match, kLoop))
        return undo("udisks could not set up a loop device (" + answerOf("udisksctl", mapped, kUdisksLimit) + ")");
    const std::string device = match[1];
    const HelperOutcome mounted =
        m_helpers.run({udisksctl, "mount", "--no-user-interaction", "--block-device", device}, kUdisksLimit);
    // The desktop may have mounted the new device itself meanwhile: what
    // counts is where it is mounted.
    const auto point = mountPointOf(device);
    if (!point) return undo("udisks could not mount it (" + answerOf("udisksctl", mounted, kUdisksLimit) + ")");
    std::error_code error;
    fs::create_directories(m_places.ownFolder, error);
    // The file's name marks the mount as the menu's for alreadyMounted(). Its one line, the
    // image's path, is read back by release() for the note that deleteLoop() may print.
    std::ofstream(m_places.ownFolder / fs::path(device).filename()) << file.string() << "\n";
    return {.mount = ImageMount{.folder = *point, .route = MountRoute::Udisks, .device = device, .madeByMenu = true},
            .error = {}};
}

// mount() has checked that fuseiso and fusermount exist. `image` only names the folder;
// layout.file is what gets mounted.
MountOutcome ImageMounter::mountWithFuse(const fs::path& image, const ImageLayout& layout) {
    const fs::path file = canonicalOrSelf(layout.file);
    std::error_code error;
    fs::create_directories(m_places.ownFolder, error);
    if (error)
        return {.mount = std::nullopt,
                .error = "fuseiso has no folder to mount it in: " + quoted(m_places.ownFolder) + " cannot be made (" +
                         error.message() + ")"};
    // Resolved only now that the folder exists, because isMountPoint() compares the path with the
    // kernel's spelling.
    const fs::path own = canonicalOrSelf(m_places.ownFolder);
    // A folder of its own beside those of other images: the image's name,
    // numbered when that is taken.
    fs::path point;
    // For game.iso the folders tried are "game", "game-2", "game-3" and so on. create_directory()
    // returns false without an error when the folder exists, which leads to the next number; a
    // real error, or number 101 being taken, gives up.
    for (int number = 1;; ++number) {
        std::string name = image.stem().string();
        if (number > 1) name.append("-").append(std::to_string(number));
        point = own / name;
        std::error_code made;
        if (fs::create_directory(point, made)) break;
        if (made || number > 100)
            return {.mount = std::nullopt,
                    .error = "fuseiso has no folder to mount it in: none can be made in " +
                             quoted(m_places.ownFolder) + (made ? " (" + made.message() + ")" : "")};
    }
    // fsname: the mount table then names the image, so a later start finds it.
    // A comma would end the option and a backslash escapes: each is escaped.
    std::string fsname;
    // "/tmp/a,b.iso" is passed as "/tmp/a\,b.iso", and the table should then show the path without
    // the backslash, which the check below relies on.
    for (const char c : file.string()) {
        if (c == ',' || c == '\\') fsname += '\\';
        fsname += c;
    }
    const HelperOutcome mounted = m_helpers.run(
        {m_helpers.find("fuseiso")->string(), "-n", file.string(), point.string(), "-o", "ro,fsname=" + fsname},
        kFuseLimit);
    // Exit status 0 is not enough: the table must also name the image as a source, since that is
    // how a later start finds the mount.
    if (mounted.exitStatus != 0 || !mountPointOf(file.string())) {
        // A reader that mounted after all, too late, goes with the folder.
        if (isMountPoint(point)) m_helpers.run({m_helpers.find("fusermount")->string(), "-u", "-z", point.string()}, kFuseLimit);
        // remove() takes a folder only when it is empty, so it cannot delete anything inside it.
        fs::remove(point, error);
        return {.mount = std::nullopt, .error = "fuseiso could not mount it (" + answerOf("fuseiso", mounted, kFuseLimit) + ")"};
    }
    return {.mount = ImageMount{.folder = point, .route = MountRoute::Fuse, .device = {}, .madeByMenu = true},
            .error = {}};
}

// Copies the 2048 data bytes of each sector into a plain ISO 9660 file in the cache and returns
// the layout of that copy. On failure it returns nothing and fills `error`.
std::optional<ImageLayout> ImageMounter::convert(const ImageLayout& layout, std::string& error) {
    const fs::path file = canonicalOrSelf(layout.file);
    std::error_code fsError;
    fs::create_directories(m_places.cacheFolder, fsError);
    const auto modified = fs::last_write_time(file, fsError).time_since_epoch().count();
    // Size and modification time are part of the name, so an image that has changed since gets a
    // new copy: game.bin of 4704 bytes becomes "game-4704-<time>.iso".
    const fs::path plain = m_places.cacheFolder /
        (file.stem().string() + "-" + std::to_string(fs::file_size(file, fsError)) + "-" +
         std::to_string(modified) + ".iso");
    const ImageLayout result{.file = plain, .format = "ISO 9660", .offset = 0, .sectorSize = 2048,
                             .dataOffset = 0, .volumeSectors = layout.volumeSectors};
    // An earlier copy is reused only when its length is exactly that of the volume.
    if (fs::is_regular_file(plain, fsError) && fs::file_size(plain, fsError) == layout.volumeBytes()) return result;

    const double megabytes = static_cast<double>(layout.volumeBytes()) / (1024.0 * 1024.0);
    struct statvfs space {};
    // f_bavail counts the blocks an ordinary user may fill, in units of f_frsize, and is widened
    // first so that the product does not overflow 32 bits. If statvfs() fails, the copy is tried
    // anyway.
    if (::statvfs(m_places.cacheFolder.c_str(), &space) == 0 &&
        static_cast<std::uint64_t>(space.f_bavail) * space.f_frsize < layout.volumeBytes()) {
        char size[32];
        std::snprintf(size, sizeof size, "%.1f", megabytes);
        error = "cannot convert the disc image " + quoted(file) + ": " + quoted(m_places.cacheFolder) +
                " has less than the " + size + " MB free that its plain ISO 9660 copy needs";
        return std::nullopt;
    }
    std::fprintf(m_notes, "discmenu: no reader here mounts %s (%s) as it is; converting it to %s (%.1f MB)\n",
                 quoted(file).c_str(), layout.format.c_str(), quoted(plain).c_str(), megabytes);
    std::ifstream in(file, std::ios::binary);
    // The copy gets its final name only when complete, so the check above does not take an
    // interrupted one for finished.
    const fs::path partial = plain.string() + ".part";
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    std::vector<char> sector(layout.sectorSize);
    in.seekg(static_cast<std::streamoff>(layout.offset));
    for (std::uint64_t n = 0; n < layout.volumeSectors && in && out; ++n) {
        in.read(sector.data(), static_cast<std::streamsize>(sector.size()));
        // With 2352-byte sectors and a dataOffset of 16, bytes 16 to 2063 are the data. A read of
        // 2064 bytes is therefore enough, and a last sector cut off after its data still counts.
        if (in.gcount() < static_cast<std::streamsize>(layout.dataOffset + 2048)) break;
        out.write(sector.data() + layout.dataOffset, 2048);
        in.clear();
    }
    // Closing flushes, so a full disk may show in `out` only now. The length check below also
    // catches an image that ended early.
    out.close();
    if (!out || fs::file_size(partial, fsError) != layout.volumeBytes()) {
        fs::remove(partial, fsError);
        error = "cannot convert the disc image " + quoted(file) + " to " + quoted(plain);
        return std::nullopt;
    }
    fs::rename(partial, plain, fsError);
    return result;
}

// Relies on a menu having its current directory on its disc. Processes whose directory cannot be
// read are passed over.
bool ImageMounter::anotherMenuOn(const fs::path& folder) const {
    std::error_code error;
    for (fs::directory_iterator it(m_places.processes, error), end; !error && it != end; it.increment(error)) {
        const std::string pid = it->path().filename().string();
        // All-digit names are processes. This process is left out, or its own current directory
        // would keep it from releasing the disc.
        if (pid.find_first_not_of("0123456789") != std::string::npos || pid == std::to_string(m_places.self))
            continue;
        if (readLine(it->path() / "comm") != "discmenu") continue;
        std::error_code linkError;
        const fs::path cwd = fs::read_symlink(it->path() / "cwd", linkError);
        if (!linkError && atOrBelow(cwd, folder)) return true;
    }
    return false;
}

// While another menu stands on the disc the mount stays. If that menu reused it, alreadyMounted()
// gave it the same madeByMenu, so it can release the mount in its turn.
void ImageMounter::release(const ImageMount& mount) {
    if (!mount.madeByMenu || anotherMenuOn(mount.folder)) return;
    std::error_code error;
    if (mount.route == MountRoute::Fuse) {
        // Lazily: the reader ends once the last program reading the disc has let go.
        if (const auto fusermount = m_helpers.find("fusermount"))
            m_helpers.run({fusermount->string(), "-u", "-z", mount.folder.string()}, kFuseLimit);
        // If the unmount did not work, the folder stays with its mount.
        if (!isMountPoint(mount.folder)) fs::remove(mount.folder, error);
        return;
    }
    const auto udisksctl = m_helpers.find("udisksctl");
    if (!udisksctl) return;
    // --force unmounts lazily; the loop device, deleted while still busy, is
    // cleared by the kernel once the last user has let go.
    m_helpers.run({udisksctl->string(), "unmount", "--no-user-interaction", "--force", "--block-device", mount.device},
                  kUdisksLimit);
    // The marker's line is read before the marker is removed.
    deleteLoop(mount.device, readLine(m_places.ownFolder / fs::path(mount.device).filename()));
    fs::remove(m_places.ownFolder / fs::path(mount.device).filename(), error);
}

}  // namespace discmenu
