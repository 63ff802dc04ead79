#pragma once
// Mounts a disc image read-only without root, the way the desktop does:
// through udisks (a loop device, mounted where udisks mounts media) when a
// udisks daemon answers on the system bus, else, or where udisks cannot
// mount it (the kernel lacks the file system, polkit says no, or udisks
// gives no answer in time), through fuseiso, a FUSE reader of CD images; a
// loop device udisks attached for a mount that failed is deleted again. An
// image already mounted (by the desktop, or by an earlier start of the
// menu) is reused. At the end a mount that a menu made
// is unmounted lazily, so that a program of the disc still running keeps
// reading until it ends, unless another menu still runs on it; a mount the
// menu did not make is left alone. Helper programs are started directly
// with an argv, never through a shell. It does not read the image's content
// (ImageProbe.h) and does not enter the mounted folder.

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/posix/image/ImageProbe.h"
#include "platform/posix/process/HelperProcess.h"
#include "platform/posix/process/SearchPath.h"

namespace discmenu {

// The programs mounting runs: the seam where tests put a recording fake.
class MountHelpers {
public:
    virtual ~MountHelpers() = default;
    // The full path of `program` when it is on the search path.
    virtual std::optional<std::filesystem::path> find(std::string_view program) const = 0;
    // Runs argv (argv[0] a full path) to its end, at most `limit` (HelperProcess.h).
    virtual HelperOutcome run(const std::vector<std::string>& argv, std::chrono::milliseconds limit) = 0;
    // Detaches the loop device `device` (/dev/loopN) directly, where this
    // user may open it: the way left when udisks does not know the device
    // (it never heard of it from udev). Empty when done, else the reason.
    virtual std::string detachLoop(const std::string& device) = 0;
};

// The real programs, looked up on `searchPath` (PATH's value).
class SystemHelpers final : public MountHelpers {
public:
    // searchPath: where helpers are looked up (PATH). environment: what they
    // are given, "NAME=value" entries: the user's own, as any started program.
    SystemHelpers(std::string_view searchPath, std::vector<std::string> environment)
        : m_searchPath(searchPath), m_environment(std::move(environment)) {}
    std::optional<std::filesystem::path> find(std::string_view program) const override;
    HelperOutcome run(const std::vector<std::string>& argv, std::chrono::milliseconds limit) override;
    std::string detachLoop(const std::string& device) override;

private:
    SearchPath m_searchPath;
    std::vector<std::string> m_environment;
};

// Where mounting reads the system's state and keeps its own.
struct MountPlaces {
    std::filesystem::path mountTable = "/proc/self/mountinfo";
    std::filesystem::path sysBlock = "/sys/block";   // the loop devices' backing files
    std::filesystem::path processes = "/proc";       // the other menus on a mount
    std::filesystem::path ownFolder;    // FUSE mount points and marks of loop devices the menu set up
    std::filesystem::path cacheFolder;  // images converted to plain ISO 9660
    pid_t self = 0;                     // this process, which is not "another menu"
    // The system bus's socket: where none is, no udisks can answer and
    // udisksctl is not asked. Empty where the bus is not a socket file.
    std::filesystem::path systemBus;

    // ownFolder is <runtimeDir>/discmenu/images (runtimeDir: XDG_RUNTIME_DIR,
    // else /tmp/discmenu-<uid>), cacheFolder <cacheHome>/discmenu/images
    // (cacheHome: XDG_CACHE_HOME, else <home>/.cache), systemBus the path of
    // a "unix:path=" systemBusAddress (DBUS_SYSTEM_BUS_ADDRESS), else of the
    // system's own bus. Empty values count as unset.
    static MountPlaces forUser(const std::string& runtimeDir, const std::string& cacheHome,
                               const std::string& home, const std::string& systemBusAddress);
};

enum class MountRoute { Udisks, Fuse };

struct ImageMount {
    std::filesystem::path folder;  // the image's root
    MountRoute route = MountRoute::Fuse;
    std::string device;            // the loop device, for udisks
    bool madeByMenu = false;       // made by this or an earlier menu: released by the last menu on it
};

struct MountOutcome {
    std::optional<ImageMount> mount;
    std::string error;  // else one line: what failed, or what to install
};

// How long a udisksctl call may take: udisks answers within a second where
// it works; where udev never tells it of the new loop device, loop-setup
// waits for ever.
inline constexpr std::chrono::seconds kUdisksLimit{10};

class ImageMounter {
public:
    // Notes (a conversion about to start, a loop device that could not be
    // deleted) go to `notes`.
    ImageMounter(MountHelpers& helpers, MountPlaces places, std::FILE* notes = stderr);

    // Mounts the volume `layout` found in `image` (the file given, for messages).
    MountOutcome mount(const std::filesystem::path& image, const ImageLayout& layout);

    // Unmounts lazily what a menu made, unless another menu runs on it.
    void release(const ImageMount& mount);

private:
    std::optional<ImageMount> alreadyMounted(const ImageLayout& layout) const;
    std::optional<std::filesystem::path> mountPointOf(std::string_view source) const;
    bool isMountPoint(const std::filesystem::path& folder) const;
    bool udisksAnswers();
    // The two routes; their `error` is the reason alone, without the image's name.
    MountOutcome mountWithUdisks(const ImageLayout& layout);
    MountOutcome mountWithFuse(const std::filesystem::path& image, const ImageLayout& layout);
    std::vector<std::string> loopDevicesOn(const ImageLayout& layout) const;
    void deleteLoop(const std::string& device, const std::filesystem::path& file);
    std::optional<ImageLayout> convert(const ImageLayout& layout, std::string& error);
    bool anotherMenuOn(const std::filesystem::path& folder) const;

    MountHelpers& m_helpers;
    MountPlaces m_places;
    std::FILE* m_notes;
};

// Whether fuseiso reads `layout` as it is: ISO 9660 and NRG in 2048-byte
// sectors, and raw 2352-byte sectors of mode 1 or mode 2 form 1.
bool fuseReads(const ImageLayout& layout);

}  // namespace discmenu
