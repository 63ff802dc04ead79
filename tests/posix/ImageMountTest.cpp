// How a disc image is mounted, reused and released: the choice of route
// (udisks where its daemon answers, else fuseiso, else a line saying what
// to install) and the helpers' argv, with a recording fake in place of
// udisksctl, fuseiso and fusermount, and a mount table, loop devices and
// processes laid out in a scratch folder. The FUSE route runs for real in
// the whole-program tests.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/support/ScratchFolder.h"
#include "platform/posix/image/ImageMount.h"

namespace discmenu {
namespace {

namespace fs = std::filesystem;
using Argv = std::vector<std::string>;

// A helper that ended with `status`, having said `output` and `errors`.
HelperOutcome said(int status, std::string output = {}, std::string errors = {}) {
    return {.exitStatus = status, .output = std::move(output), .errors = std::move(errors), .timedOut = false};
}

// Records every argv; "udisksctl status" answers when the daemon is up;
// the mounting helpers add their mount to the fake mount table. A helper
// given an answer in `answers` ("udisksctl mount", "fuseiso") gives that
// instead; a loop-setup that gives no answer still attaches its device.
class RecordingHelpers final : public MountHelpers {
public:
    // `table` must be the file the mounter reads as its mount table, so that a mount added by a
    // helper is seen by the mounter.
    RecordingHelpers(std::set<std::string> installed, bool daemon, fs::path table)
        : m_installed(std::move(installed)), m_daemon(daemon), m_table(std::move(table)) {}

    // Found programs lie in /usr/bin, which is why the expected argvs start with that folder.
    std::optional<fs::path> find(std::string_view program) const override {
        if (!m_installed.count(std::string(program))) return std::nullopt;
        return fs::path("/usr/bin") / program;
    }

    HelperOutcome run(const Argv& argv, std::chrono::milliseconds) override {
        calls.push_back(argv);
        const std::string program = fs::path(argv[0]).filename();
        // udisksctl is keyed together with its subcommand, so that its loop-setup and its mount
        // can be given different answers; other helpers go by their name alone.
        const std::string name = program == "udisksctl" ? program + " " + argv[1] : program;
        if (name == "udisksctl status") return said(m_daemon ? 0 : 1);
        const auto answer = answers.find(name);
        const bool given = answer != answers.end();
        // A refusal (exit status 1) attaches nothing, but a call that timed out does: the daemon
        // may have done the work although the answer never came. argv[5] is the value after
        // "--file".
        if (name == "udisksctl loop-setup" && (!given || answer->second.exitStatus == 0 || answer->second.timedOut))
            attachLoop7(argv[5]);
        // Returns before the mount table is touched, so a helper with a prepared answer never adds
        // a mount, whatever status that answer has.
        if (given) return answer->second;
        if (name == "udisksctl loop-setup") return said(0, "Mapped file " + argv[5] + " as /dev/loop7.\n");
        if (program == "udisksctl" && argv[1] == "mount") {
            addMount("/dev/loop7", "/media/user/DISC", "iso9660");
            return said(0, "Mounted /dev/loop7 at /media/user/DISC\n");
        }
        // argv is fuseiso, "-n", image, mount point; the image becomes the mount's source in the
        // table.
        if (program == "fuseiso") {
            addMount(argv[2], argv[3], "fuse");
            return said(0);
        }
        // Unmounting and deleting succeed but leave the table as it is. A test that mounts again
        // must reset the table itself.
        return said(0);
    }

    // Gives an empty string on success, else the reason. It is recorded like an argv, so that its
    // place among the helper calls can be compared too.
    std::string detachLoop(const std::string& device) override {
        calls.push_back({"detach", device});
        return detachRefused ? device + ": Permission denied" : "";
    }

    // As the kernel shows a loop device, under `sysBlock`.
    void attachLoop7(const fs::path& file) {
        // Tests that leave sysBlock empty get a loop-setup that answers without a device appearing
        // in the scratch folder.
        if (sysBlock.empty()) return;
        fs::create_directories(sysBlock / "loop7" / "loop");
        std::ofstream(sysBlock / "loop7" / "loop" / "backing_file") << file.string() << "\n";
        // The offset is fixed at 0, which fits the one test that sets sysBlock, since it mounts
        // cooked() without an offset.
        std::ofstream(sysBlock / "loop7" / "loop" / "offset") << "0\n";
    }

    // Written as the kernel writes it: a blank as \040.
    void addMount(const std::string& source, const fs::path& point, const std::string& type) {
        // The table's fields are separated by blanks, so "Humour Disc" has to go in as
        // "Humour\040Disc" or the fields behind it would shift.
        const auto escaped = [](std::string text) {
            for (std::size_t at = 0; (at = text.find(' ', at)) != std::string::npos;) text.replace(at, 1, "\\040");
            return text;
        };
        // Appends, so that earlier mounts stay in the table.
        std::ofstream(m_table, std::ios::app) << "40 25 0:40 / " << escaped(point.string()) << " ro - " << type
                                              << " " << escaped(source) << " ro\n";
    }

    std::vector<Argv> calls;
    std::map<std::string, HelperOutcome> answers;
    fs::path sysBlock;  // where loop-setup attaches /dev/loop7; none when empty
    bool detachRefused = false;

private:
    std::set<std::string> m_installed;
    bool m_daemon;
    fs::path m_table;
};

// Lays out everything the mounter looks at in a scratch folder, so the outcome does not depend on
// the mounts, devices or processes of the machine.
class ImageMountTest : public ::testing::Test {
protected:
    void SetUp() override {
        places.mountTable = scratch.path() / "mountinfo";
        places.sysBlock = scratch.path() / "sys" / "block";
        places.processes = scratch.path() / "proc";
        places.ownFolder = scratch.path() / "run" / "discmenu" / "images";
        places.cacheFolder = scratch.path() / "cache";
        // Differs from the 4242 that anotherMenuIn uses, so that process is not taken for this
        // one.
        places.self = 1;
        // The menu's own folder and the cache folder are not made here; the tests check what
        // appears in them.
        fs::create_directories(places.sysBlock);
        fs::create_directories(places.processes);
        // Only the root file system is mounted at first, so no test finds the image mounted unless
        // it adds that mount.
        std::ofstream(places.mountTable) << "25 1 8:1 / / rw - ext4 /dev/sda1 rw\n";
        // The blank checks both the table's escaping and that the path stays one argument; the
        // mount point's name is this name without its extension.
        image = scratch.path() / "Humour Disc.iso";
        std::ofstream(image) << "image";
    }

    // Sectors of 2048 bytes with the data at byte 0 can be mounted as they are, without
    // converting. `offset` is where the file system starts, in bytes.
    ImageLayout cooked(std::uint64_t offset = 0) const {
        return {.file = image, .format = "ISO 9660", .offset = offset, .sectorSize = 2048, .dataOffset = 0,
                .volumeSectors = 2};
    }

    // A loop device of the system on `file`, mounted at `point`.
    void loopDevice(const std::string& name, const fs::path& file, const fs::path& point, RecordingHelpers& helpers) {
        // The device is described in two places that the mounter has to join by its name: sysfs
        // tells which file backs it, the mount table where it is mounted.
        fs::create_directories(places.sysBlock / name / "loop");
        std::ofstream(places.sysBlock / name / "loop" / "backing_file") << file.string() << "\n";
        std::ofstream(places.sysBlock / name / "loop" / "offset") << "0\n";
        helpers.addMount("/dev/" + name, point, "iso9660");
    }

    // Another menu whose current directory lies in `folder`.
    void anotherMenuIn(const fs::path& folder) {
        const fs::path process = places.processes / "4242";
        fs::create_directories(process);
        std::ofstream(process / "comm") << "discmenu\n";
        // The folder need not exist, as a symbolic link may name a missing target; the test that
        // calls this never creates "PICTURE".
        fs::create_directory_symlink(folder, process / "cwd");
    }

    testing::ScratchFolder scratch{"discmenu-mount"};
    MountPlaces places;
    fs::path image;
};

TEST_F(ImageMountTest, UdisksWhereItsDaemonAnswersWithALoopDeviceAndReleasesLazily) {
    RecordingHelpers helpers({"udisksctl", "fuseiso", "fusermount"}, true, places.mountTable);
    ImageMounter mounter(helpers, places);
    const MountOutcome outcome = mounter.mount(image, cooked(307200));
    ASSERT_TRUE(outcome.mount) << outcome.error;
    EXPECT_EQ(outcome.mount->folder, "/media/user/DISC");
    EXPECT_EQ(outcome.mount->route, MountRoute::Udisks);
    EXPECT_TRUE(outcome.mount->madeByMenu);
    // Comparing the whole list also fixes the order and that nothing runs twice: the daemon is
    // asked first, then the device is attached, then mounted. The offset is passed in bytes, here
    // 150 sectors of 2048.
    const std::vector<Argv> mounting{
        {"/usr/bin/udisksctl", "status"},
        {"/usr/bin/udisksctl", "loop-setup", "--no-user-interaction", "--read-only", "--file", image.string(),
         "--offset", "307200"},
        {"/usr/bin/udisksctl", "mount", "--no-user-interaction", "--block-device", "/dev/loop7"}};
    EXPECT_EQ(helpers.calls, mounting);

    helpers.calls.clear();
    mounter.release(*outcome.mount);
    // The unmount has to come first, as a loop device is in use while it is mounted.
    const std::vector<Argv> releasing{
        {"/usr/bin/udisksctl", "unmount", "--no-user-interaction", "--force", "--block-device", "/dev/loop7"},
        {"/usr/bin/udisksctl", "loop-delete", "--no-user-interaction", "--block-device", "/dev/loop7"}};
    EXPECT_EQ(helpers.calls, releasing);
}

TEST_F(ImageMountTest, FuseWithoutAUdisksDaemonAndLazyUnmountAtTheEnd) {
    // Both ways of having no daemon must end in the same mount.
    for (const bool udisksInstalled : {false, true}) {
        SCOPED_TRACE(udisksInstalled ? "udisksctl installed, its daemon not running" : "no udisksctl");
        std::set<std::string> installed{"fuseiso", "fusermount"};
        if (udisksInstalled) installed.insert("udisksctl");
        RecordingHelpers helpers(installed, false, places.mountTable);
        ImageMounter mounter(helpers, places);
        const MountOutcome outcome = mounter.mount(image, cooked());
        ASSERT_TRUE(outcome.mount) << outcome.error;
        const fs::path point = places.ownFolder / "Humour Disc";
        EXPECT_EQ(outcome.mount->folder, point);
        EXPECT_EQ(outcome.mount->route, MountRoute::Fuse);
        ASSERT_FALSE(helpers.calls.empty());
        // Only the last call is compared, because with udisksctl installed a status call comes
        // before it.
        EXPECT_EQ(helpers.calls.back(),
                  (Argv{"/usr/bin/fuseiso", "-n", image.string(), point.string(), "-o", "ro,fsname=" + image.string()}));
        helpers.calls.clear();
        mounter.release(*outcome.mount);
        EXPECT_EQ(helpers.calls, (std::vector<Argv>{{"/usr/bin/fusermount", "-u", "-z", point.string()}}));
        // The fake fusermount leaves its mount in the table; without this reset the second pass
        // would find the image mounted and reuse it.
        std::ofstream(places.mountTable) << "25 1 8:1 / / rw - ext4 /dev/sda1 rw\n";
        fs::remove_all(places.ownFolder);
    }
}

TEST_F(ImageMountTest, WithoutASystemBusUdisksctlIsNotAsked) {
    places.systemBus = scratch.path() / "no" / "system_bus_socket";
    RecordingHelpers helpers({"udisksctl", "fuseiso", "fusermount"}, true, places.mountTable);
    ImageMounter mounter(helpers, places);
    const MountOutcome outcome = mounter.mount(image, cooked());
    ASSERT_TRUE(outcome.mount) << outcome.error;
    EXPECT_EQ(outcome.mount->route, MountRoute::Fuse);
    // The daemon would answer if asked, so a single call shows that not even "udisksctl status"
    // was run.
    ASSERT_EQ(helpers.calls.size(), 1u);
    EXPECT_EQ(fs::path(helpers.calls[0][0]).filename(), "fuseiso");
}

struct BusRow {
    const char* address;  // DBUS_SYSTEM_BUS_ADDRESS
    const char* socket;   // the socket looked for; "" for none (udisksctl is asked)
};

class SystemBus : public ::testing::TestWithParam<BusRow> {};

TEST_P(SystemBus, IsLookedForWhereItsAddressNamesASocketFile) {
    EXPECT_EQ(MountPlaces::forUser("/run/user/1", "", "/home/u", GetParam().address).systemBus,
              fs::path(GetParam().socket))
        << GetParam().address;
}

// An empty address means the usual socket, and what follows the comma is not part of the path. An
// abstract socket, a list of two addresses and TCP name no single file to look for, so they give
// an empty path.
INSTANTIATE_TEST_SUITE_P(Addresses, SystemBus,
                         ::testing::Values(BusRow{"", "/run/dbus/system_bus_socket"},
                                           BusRow{"unix:path=/tmp/bus/socket", "/tmp/bus/socket"},
                                           BusRow{"unix:path=/tmp/bus/socket,guid=0123", "/tmp/bus/socket"},
                                           BusRow{"unix:abstract=/tmp/dbus-x", ""},
                                           BusRow{"unix:path=/a;unix:path=/b", ""},
                                           BusRow{"tcp:host=localhost,port=4000", ""}));

TEST_F(ImageMountTest, NeitherRouteSaysWhatToInstallAndRunsNothingElse) {
    // udisksctl is there but its daemon does not answer, and fuseiso is missing, so neither route
    // is open.
    RecordingHelpers helpers({"udisksctl"}, false, places.mountTable);
    ImageMounter mounter(helpers, places);
    const MountOutcome outcome = mounter.mount(image, cooked());
    EXPECT_FALSE(outcome.mount);
    EXPECT_NE(outcome.error.find(std::string("\"").append(image.string()).append("\"")), std::string::npos) << outcome.error;
    EXPECT_NE(outcome.error.find("install udisks2"), std::string::npos) << outcome.error;
    EXPECT_NE(outcome.error.find("fuseiso"), std::string::npos) << outcome.error;
    // Asking for the daemon is all that may run; no device is attached that would have to be
    // released.
    EXPECT_EQ(helpers.calls, (std::vector<Argv>{{"/usr/bin/udisksctl", "status"}}));
}

// The keys of `answers` are those that RecordingHelpers::run builds, such as "udisksctl mount".
struct UdisksFailureRow {
    const char* name;
    std::map<std::string, HelperOutcome> answers;
    bool detachRefused;
    std::vector<Argv> cleanUp;  // after loop-setup and mount, before fuseiso
    bool noteOnTheLoop;         // a line says the loop device stays, and how to delete it
};
void PrintTo(const UdisksFailureRow& row, std::ostream* out) { *out << row.name; }

// Takes the parameter through WithParamInterface because the fixture already derives from Test,
// and TestWithParam would bring in a second one.
class UdisksFailure : public ImageMountTest, public ::testing::WithParamInterface<UdisksFailureRow> {};

const Argv kLoopDelete{"/usr/bin/udisksctl", "loop-delete", "--no-user-interaction", "--block-device", "/dev/loop7"};
// A helper that ran past its limit: it has no exit status and said nothing, so the loop device's
// name cannot be read from its output.
const HelperOutcome kNoAnswer{.exitStatus = std::nullopt, .output = {}, .errors = {}, .timedOut = true};
// As the answer to loop-delete this makes udisksctl fail, which leads to detaching the device
// directly.
const HelperOutcome kUnknownDevice = said(1, "", "Error looking up object for device /dev/loop7\n");

// Whatever udisks fails at, the loop device it attached is deleted (by
// udisksctl, else directly, else a line says so), a loop device of the
// desktop on the same image stays, and fuseiso mounts the image.
TEST_P(UdisksFailure, DeletesTheLoopDeviceItAttachedAndMountsWithFuse) {
    const UdisksFailureRow& row = GetParam();
    RecordingHelpers helpers({"udisksctl", "fuseiso", "fusermount"}, true, places.mountTable);
    helpers.answers = row.answers;
    helpers.sysBlock = places.sysBlock;
    helpers.detachRefused = row.detachRefused;
    // The desktop's device on the same image is attached but not mounted, so it cannot be reused.
    // A clean-up that picked devices by their file alone would name /dev/loop3 and fail the
    // comparison below.
    fs::create_directories(places.sysBlock / "loop3" / "loop");
    std::ofstream(places.sysBlock / "loop3" / "loop" / "backing_file") << image.string() << "\n";
    std::ofstream(places.sysBlock / "loop3" / "loop" / "offset") << "0\n";
    std::FILE* notes = std::tmpfile();
    ImageMounter mounter(helpers, places, notes);
    const MountOutcome outcome = mounter.mount(image, cooked());
    ASSERT_TRUE(outcome.mount) << outcome.error;
    EXPECT_EQ(outcome.mount->route, MountRoute::Fuse);
    EXPECT_EQ(outcome.mount->folder, places.ownFolder / "Humour Disc");

    // Status, loop-setup and fuseiso are the fewest calls there can be, and the indexing below
    // relies on three.
    ASSERT_GE(helpers.calls.size(), 3u);
    EXPECT_EQ(helpers.calls[1][1], "loop-setup");
    // mount runs only after loop-setup has named a device; otherwise the third call is already
    // clean-up or fuseiso.
    const std::size_t mountCalls = helpers.calls[2][1] == "mount" ? 3 : 2;
    // What lies between the attempts and the final fuseiso. With a failed mount the calls are
    // status, loop-setup, mount, loop-delete, fuseiso, which leaves the loop-delete; with a
    // refused loop-setup nothing is left.
    const std::vector<Argv> cleanUp(helpers.calls.begin() + mountCalls, helpers.calls.end() - 1);
    EXPECT_EQ(cleanUp, row.cleanUp);
    EXPECT_EQ(fs::path(helpers.calls.back()[0]).filename(), "fuseiso");

    // The mounter wrote to this same stream, so it has to go back to the start before reading.
    std::rewind(notes);
    char line[1024] = {};
    const bool noted = std::fgets(line, sizeof line, notes) != nullptr;
    std::fclose(notes);
    EXPECT_EQ(noted, row.noteOnTheLoop) << line;
    if (row.noteOnTheLoop) {
        EXPECT_NE(std::string(line).find("/dev/loop7"), std::string::npos) << line;
        EXPECT_NE(std::string(line).find("Permission denied"), std::string::npos) << line;
        EXPECT_NE(std::string(line).find("udisksctl loop-delete -b /dev/loop7"), std::string::npos) << line;
    }
}

// The rows differ in how far udisks got. A refused loop-setup attached nothing, so nothing is
// cleaned up. One that never answered did attach /dev/loop7, which then has to be found through
// sysfs. The last two rows differ only in whether the direct detach is refused, and only the
// refusal leaves a line for the user.
INSTANTIATE_TEST_SUITE_P(
    , UdisksFailure,
    ::testing::Values(
        UdisksFailureRow{"KernelWithoutTheFileSystem",
                         {{"udisksctl mount",
                           said(1, "", "Error mounting /dev/loop7: Filesystem type iso9660 not configured in kernel.\n")}},
                         false, {kLoopDelete}, false},
        UdisksFailureRow{"MountNeverAnswers", {{"udisksctl mount", kNoAnswer}}, false, {kLoopDelete}, false},
        UdisksFailureRow{"PolkitRefusesTheLoopDevice",
                         {{"udisksctl loop-setup", said(1, "", "Error setting up loop device: Not authorized\n")}},
                         false, {}, false},
        UdisksFailureRow{"LoopSetupNeverAnswersAndUdisksDoesNotKnowTheDevice",
                         {{"udisksctl loop-setup", kNoAnswer}, {"udisksctl loop-delete", kUnknownDevice}},
                         false, {kLoopDelete, {"detach", "/dev/loop7"}}, false},
        UdisksFailureRow{"NoWayToDeleteTheDeviceIsSaid",
                         {{"udisksctl loop-setup", kNoAnswer}, {"udisksctl loop-delete", kUnknownDevice}},
                         true, {kLoopDelete, {"detach", "/dev/loop7"}}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ImageMountTest, WhenBothRoutesFailTheMessageNamesBoth) {
    RecordingHelpers helpers({"udisksctl", "fuseiso", "fusermount"}, true, places.mountTable);
    // Both answers end in a line break, which the message expected below leaves out.
    helpers.answers = {{"udisksctl mount", said(1, "", "Error mounting /dev/loop7: Not authorized\n")},
                       {"fuseiso", said(1, "", "fuse: device not found\n")}};
    ImageMounter mounter(helpers, places);
    const MountOutcome outcome = mounter.mount(image, cooked());
    ASSERT_FALSE(outcome.mount);
    EXPECT_EQ(outcome.error, "cannot mount the disc image \"" + image.string() +
                                 "\": udisks could not mount it (udisksctl: Error mounting /dev/loop7: Not "
                                 "authorized), and fuseiso could not mount it (fuseiso: fuse: device not found)");
    EXPECT_FALSE(fs::exists(places.ownFolder / "Humour Disc")) << "the mount point was left behind";
}

TEST_F(ImageMountTest, AnImageTheDesktopMountedIsReusedAndLeftMounted) {
    RecordingHelpers helpers({"udisksctl", "fuseiso", "fusermount"}, true, places.mountTable);
    loopDevice("loop3", image, "/media/user/HUMOUR", helpers);
    ImageMounter mounter(helpers, places);
    const MountOutcome outcome = mounter.mount(image, cooked());
    ASSERT_TRUE(outcome.mount) << outcome.error;
    EXPECT_EQ(outcome.mount->folder, "/media/user/HUMOUR");
    // This flag is what keeps release from unmounting the desktop's mount.
    EXPECT_FALSE(outcome.mount->madeByMenu);
    mounter.release(*outcome.mount);
    // The calls are not cleared after mounting, so this covers both steps: with a mount to reuse,
    // not even the daemon's status is asked.
    EXPECT_TRUE(helpers.calls.empty());
}

TEST_F(ImageMountTest, AMountOfAnEarlierMenuIsReusedAndReleasedByTheLastMenuOnIt) {
    RecordingHelpers helpers({"fuseiso", "fusermount"}, false, places.mountTable);
    const fs::path point = places.ownFolder / "Humour Disc";
    fs::create_directories(point);
    // The table names the image as the mount's source, as a fuseiso started with "fsname=" and the
    // image does; that is how the mount is recognised.
    helpers.addMount(image.string(), point, "fuse");
    ImageMounter mounter(helpers, places);
    const MountOutcome outcome = mounter.mount(image, cooked());
    ASSERT_TRUE(outcome.mount) << outcome.error;
    EXPECT_EQ(outcome.mount->folder, point);
    // Counts as the menu's own although an earlier process made it, so that the last menu to leave
    // unmounts it.
    EXPECT_TRUE(outcome.mount->madeByMenu);
    EXPECT_TRUE(helpers.calls.empty()) << "mounted twice";

    // The other menu stands in a folder below the mount point, not in the point itself, and must
    // still hold the mount.
    anotherMenuIn(point / "PICTURE");
    mounter.release(*outcome.mount);
    EXPECT_TRUE(helpers.calls.empty()) << "unmounted under another menu";
    fs::remove_all(places.processes / "4242");
    // A release that was held back leaves the mount as it was, so the same one can be released
    // again once the other menu is gone.
    mounter.release(*outcome.mount);
    EXPECT_EQ(helpers.calls, (std::vector<Argv>{{"/usr/bin/fusermount", "-u", "-z", point.string()}}));
}

TEST_F(ImageMountTest, RawSectorsAreConvertedOnlyWhenNoReaderTakesThem) {
    // Two sectors of mode 1, user data "A..." and "B...".
    std::string raw;
    // 16 + 2048 + 288 makes 2352 bytes a sector, with the user data at byte 16 as the layout below
    // says. The bytes around the data stay zero.
    for (const char fill : {'A', 'B'}) raw += std::string(16, '\0') + std::string(2048, fill) + std::string(288, '\0');
    std::ofstream(image, std::ios::trunc) << raw;
    const ImageLayout layout{.file = image, .format = "raw 2352-byte sectors, mode 1", .offset = 0,
                             .sectorSize = 2352, .dataOffset = 16, .volumeSectors = 2};

    RecordingHelpers withFuse({"udisksctl", "fuseiso", "fusermount"}, true, places.mountTable);
    ImageMounter fuseMounter(withFuse, places);
    // The udisks daemon answers here too, yet the image goes to fuseiso, which takes raw sectors
    // without a converted copy.
    ASSERT_TRUE(fuseMounter.mount(image, layout).mount);
    EXPECT_EQ(fs::path(withFuse.calls.back()[0]).filename(), "fuseiso");
    EXPECT_FALSE(fs::exists(places.cacheFolder) && !fs::is_empty(places.cacheFolder)) << "converted needlessly";

    // Drops the fuseiso mount made above, which the second mounter would otherwise reuse without
    // converting anything.
    std::ofstream(places.mountTable) << "25 1 8:1 / / rw - ext4 /dev/sda1 rw\n";
    RecordingHelpers udisksOnly({"udisksctl"}, true, places.mountTable);
    std::FILE* notes = std::tmpfile();
    ImageMounter mounter(udisksOnly, places, notes);
    const MountOutcome outcome = mounter.mount(image, layout);
    ASSERT_TRUE(outcome.mount) << outcome.error;
    // Status, loop-setup and mount; the next line takes the converted file from the loop-setup's
    // "--file" value.
    ASSERT_EQ(udisksOnly.calls.size(), 3u);
    const fs::path plain = udisksOnly.calls[1][5];
    EXPECT_EQ(plain.parent_path(), places.cacheFolder);
    std::ifstream converted(plain, std::ios::binary);
    // Only the user data is left, 2 x 2048 = 4096 bytes, sector after sector.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(converted), {}), std::string(2048, 'A') + std::string(2048, 'B'));
    // The size is said before converting.
    std::rewind(notes);
    char line[1024] = {};
    ASSERT_TRUE(std::fgets(line, sizeof line, notes));
    // 4096 bytes are about 0.004 MB, which one decimal shows as 0.0.
    EXPECT_NE(std::string(line).find("(0.0 MB)"), std::string::npos) << line;
    EXPECT_NE(std::string(line).find(plain.string()), std::string::npos) << line;
    std::fclose(notes);
}

}  // namespace
}  // namespace discmenu
