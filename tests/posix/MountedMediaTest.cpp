// Finding the disc among mounted media: the mount table's format, which
// mount points count as media, and that exactly one disc must hold the
// opening video. The tables are fakes naming folders of a temporary tree.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "tests/posix/DiscTree.h"
#include "actions/Clips.h"
#include "platform/posix/drive/MountedMedia.h"
#include "platform/posix/drive/StartDrive.h"

namespace discmenu {
namespace {

namespace fs = std::filesystem;
using testing::DiscTree;

// One mountinfo line for a mount point, written as the kernel escapes it.
std::string mountLine(int id, const fs::path& point) {
    std::string escaped;
    // The blank becomes \040, octal for 32. No other character is escaped, so a path holding a
    // tab, newline or backslash would not give a true table line.
    for (char c : point.string()) escaped += c == ' ' ? std::string("\\040") : std::string(1, c);
    // The mount point is the fifth field. The lone "-" ends the optional fields, of which there
    // are none here, and the file system type and the source follow it.
    return std::to_string(id) + " 1 11:0 / " + escaped + " ro,nosuid,nodev - iso9660 /dev/sr0 ro\n";
}

TEST(MountTable, GivesTheMountPointsWithEscapesUndone) {
    // The garbage line comes before a good one, so the test also shows that reading goes on after
    // a line that can't be parsed. \134 is octal for 92, the backslash. In the last line the
    // fourth field, /sub, differs from "/", and the fifth field must still be the one returned.
    std::istringstream table(
        "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
        "98 22 11:0 / /media/ann/HUMOUR\\040DISC ro,nosuid shared:50 - iso9660 /dev/sr0 ro\n"
        "garbage\n"
        "99 22 0:5 /sub /mnt/back\\134slash rw - tmpfs tmpfs rw\n");
    // Vectors compare in order, so the mount points must come back in table order.
    const std::vector<fs::path> expected{"/", "/media/ann/HUMOUR DISC", "/mnt/back\\slash"};
    EXPECT_EQ(mountPoints(table), expected);
}

// The device a disc's drive is read from, for wine's volume label.
struct DeviceRow {
    const char* name;
    const char* root;
    const char* expected;  // nullptr for none
};
void PrintTo(const DeviceRow& row, std::ostream* out) { *out << row.name; }

class DiscDevice : public ::testing::TestWithParam<DeviceRow> {};

TEST_P(DiscDevice, OnlyADiscFileSystemReadFromADeviceHasOne) {
    // Rows look up their root in this one table. Mounts 101 and 102 share /mnt/stacked, and 102
    // names 101 as its parent, so the tmpfs lies on top and the disc below it can't be reached.
    // The /mnt/net line has a disc's file system type, which leaves its source, server:/share, as
    // the only ground for refusing it.
    std::istringstream table(
        "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
        "98 22 11:0 / /media/ann/HUMOUR\\040DISC ro,nosuid shared:50 - iso9660 /dev/sr0 ro\n"
        "99 22 7:3 / /media/ann/IMAGE ro,nosuid shared:51 master:3 - udf /dev/loop3 ro\n"
        "100 22 0:61 / /run/user/1000/discmenu/image rw - fuse.fuseiso fuseiso rw\n"
        "101 22 0:62 / /mnt/stacked ro - iso9660 /dev/sr1 ro\n"
        "102 101 0:63 / /mnt/stacked rw - tmpfs tmpfs rw\n"
        "103 22 0:64 / /mnt/net ro - iso9660 server:/share ro\n"
        "garbage\n");
    const DeviceRow& row = GetParam();
    const auto device = discDeviceAt(table, row.root);
    if (row.expected) {
        EXPECT_EQ(device, std::optional<fs::path>(row.expected));
    } else {
        // The message is evaluated only when the comparison fails, and device then holds a value,
        // so an empty optional is never dereferenced.
        EXPECT_EQ(device, std::nullopt) << *device;
    }
}

// ImageTheDesktopMounted asks with a trailing slash that the table lacks and must still match. A
// folder below a mount point gets no device, although its files come from that disc: the root has
// to be the mount point itself. /home/ann/disc is covered only by the mount of "/", which doesn't
// count either.
INSTANTIATE_TEST_SUITE_P(
    Mounts, DiscDevice,
    ::testing::Values(DeviceRow{"DiscInADriveWithABlankInItsName", "/media/ann/HUMOUR DISC", "/dev/sr0"},
                      DeviceRow{"ImageTheDesktopMounted", "/media/ann/IMAGE/", "/dev/loop3"},
                      DeviceRow{"ImageThroughFuse", "/run/user/1000/discmenu/image", nullptr},
                      DeviceRow{"FolderBelowAMountPoint", "/media/ann/HUMOUR DISC/picture", nullptr},
                      DeviceRow{"CopyOnTheSystemDisk", "/home/ann/disc", nullptr},
                      DeviceRow{"HiddenByALaterMount", "/mnt/stacked", nullptr},
                      DeviceRow{"SourceIsNoDevice", "/mnt/net", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// Discs and mounts are separate lists so that a row can have a disc folder that isn't mounted, or
// a mount that holds no disc.
struct MediaRow {
    const char* name;
    std::vector<const char*> discs;   // folders under the tree's base holding the opening video
    std::vector<const char*> mounts;  // mount points under the base, in table order
    const char* expected;             // the disc found, under the base; nullptr for none
};
void PrintTo(const MediaRow& row, std::ostream* out) { *out << row.name; }

class Media : public ::testing::TestWithParam<MediaRow> {};

TEST_P(Media, TheOneDiscThatHoldsTheOpeningVideoIsTaken) {
    const MediaRow& row = GetParam();
    DiscTree tree("");
    for (const char* disc : row.discs) tree.file(std::string(disc) + "/MARLQUIST/BORRIN.AVI", "x");
    // The root mount is in the table for each row. It lies above both places, not in them, so it
    // must not count as media.
    std::string table = mountLine(20, "/");
    int id = 30;
    for (const char* mount : row.mounts) {
        tree.folder(mount);
        table += mountLine(id++, tree.base() / mount);
    }
    tree.file("mountinfo", table);
    // The places are run/media/ann and media under the tree's base, so srv/disc and
    // run/media/bob/CD fall outside them even when mounted.
    const MediaPlaces media{.mountTable = tree.base() / "mountinfo",
                            .places = {tree.base() / "run/media/ann", tree.base() / "media"}};

    const auto found = findDiscAmongMedia(media, clips::kOpeningVideo.fileName);
    if (row.expected == nullptr) {
        EXPECT_EQ(found, std::nullopt);
    } else {
        EXPECT_EQ(found, std::optional<fs::path>(tree.base() / row.expected));
    }
}

// Two table lines for media/cdrom still make one disc, while media/a and media/b make two, and
// then nothing is returned rather than the first. A mount point may be the place itself, as with
// media, or lie two levels below it, as media/ann/HUMOUR DISC does.
INSTANTIATE_TEST_SUITE_P(
    Rows, Media,
    ::testing::Values(
        MediaRow{"OneDiscAmongOtherMedia", {"media/ann/HUMOUR DISC"},
                 {"media/ann/USB STICK", "media/ann/HUMOUR DISC"}, "media/ann/HUMOUR DISC"},
        MediaRow{"UdisksRunMedia", {"run/media/ann/CD"}, {"run/media/ann/CD"}, "run/media/ann/CD"},
        MediaRow{"PlaceItselfIsAMountPoint", {"media"}, {"media"}, "media"},
        MediaRow{"MountedTwiceAtOnePlace", {"media/cdrom"}, {"media/cdrom", "media/cdrom"}, "media/cdrom"},
        MediaRow{"NoDisc", {}, {"media/ann/USB STICK"}, nullptr},
        MediaRow{"TwoDiscs", {"media/a", "media/b"}, {"media/a", "media/b"}, nullptr},
        MediaRow{"DiscOutsideThePlaces", {"srv/disc"}, {"srv/disc"}, nullptr},
        MediaRow{"AnotherUsersMedia", {"run/media/bob/CD"}, {"run/media/bob/CD"}, nullptr},
        MediaRow{"DiscFolderNotMounted", {"media/copy"}, {}, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Media, AnUnreadableTableFindsNothing) {
    // The place "/" would take in any mount point, so the empty result comes from the table that
    // can't be opened and not from the choice of places.
    const MediaPlaces media{.mountTable = "/nonexistent/mountinfo", .places = {"/"}};
    EXPECT_EQ(findDiscAmongMedia(media, clips::kOpeningVideo.fileName), std::nullopt);
}

TEST(Media, UserPlacesAreUdisksAndTheCommonMountPoints) {
    // The user's name goes into the first two places only. /media/ann also lies inside /media, so
    // a mount point there falls under two places.
    const std::vector<fs::path> expected{"/run/media/ann", "/media/ann", "/media", "/mnt"};
    EXPECT_EQ(MediaPlaces::forUser("ann").places, expected);
    EXPECT_EQ(MediaPlaces::forUser("ann").mountTable, "/proc/self/mountinfo");
}

// Where the menu starts: on a disc it stays there whatever is mounted; off
// any disc it enters the one mounted disc.
TEST(StartDrive, OffAnyDiscTheMountedDiscIsEntered) {
    DiscTree tree("");
    tree.file("media/cd/autorun.inf", "x");
    tree.file("media/cd/marlquist/borrin.avi", "x");
    tree.file("copy/autorun.inf", "x");
    tree.file("copy/marlquist/borrin.avi", "x");
    tree.file("home/ann/notes.txt", "x");
    // Only media/cd is mounted; copy holds the same two files but has no table line, so it can be
    // found only by starting inside it.
    tree.file("mountinfo", mountLine(20, "/") + mountLine(30, tree.base() / "media/cd"));
    const MediaPlaces media{.mountTable = tree.base() / "mountinfo", .places = {tree.base() / "media"}};
    // Declared after the tree and so destroyed before it: the process leaves the temporary folders
    // before they are removed.
    testing::SavedDirectory saved;

    fs::current_path(tree.base() / "home/ann");
    const DiscDrive offDisc = findStartDrive(fs::current_path(), &media, clips::kOpeningVideo.fileName);
    // Both sides are compared in canonical form, since the temporary folder may be reached through
    // a symbolic link.
    EXPECT_EQ(offDisc.root(), fs::canonical(tree.base() / "media/cd"));
    // findStartDrive has changed the process's directory to the disc's root, so the later cases
    // must set their own starting folder.
    EXPECT_EQ(fs::current_path(), offDisc.root());

    // Starts one level below the root of copy. The root is found from there, the mounted disc is
    // passed over, and the current directory stays in marlquist.
    fs::current_path(tree.base() / "copy/marlquist");
    const DiscDrive onCopy = findStartDrive(fs::current_path(), &media, clips::kOpeningVideo.fileName);
    EXPECT_EQ(onCopy.root(), fs::canonical(tree.base() / "copy"));
    EXPECT_EQ(fs::current_path(), fs::canonical(tree.base() / "copy/marlquist"));

    fs::current_path(tree.base() / "home/ann");
    // A null media pointer turns the search among mounts off: from the same folder as the first
    // case, the directory stays put and the mounted disc isn't chosen.
    const DiscDrive asked = findStartDrive(fs::current_path(), nullptr, clips::kOpeningVideo.fileName);
    EXPECT_EQ(fs::current_path(), fs::canonical(tree.base() / "home/ann"));
    EXPECT_NE(asked.root(), offDisc.root());
}

// What the menu reports as "no disc found" at start: a drive with neither
// the opening video nor an autorun.inf, names matched as on the disc.
TEST(StartDrive, ADiscHoldsItsOpeningVideoOrAnAutorunFile) {
    DiscTree tree("");
    tree.file("whole/AUTORUN.INF", "x");
    tree.file("whole/MARLQUIST/BORRIN.AVI", "x");
    tree.file("no video/Autorun.inf", "x");
    tree.file("mounted, no autorun/marlquist/borrin.avi", "x");
    tree.file("home/notes.txt", "x");
    // Here autorun.inf is a folder with a file x in it, so a matching name alone must not make a
    // disc.
    tree.file("a folder for a file/autorun.inf/x", "x");
    // The list's type is spelled out because nested braces give a range-for nothing to deduce it
    // from. Either file is enough: "no video" has only the autorun file, "mounted, no autorun"
    // only the video.
    for (const auto& [folder, disc] : std::initializer_list<std::pair<const char*, bool>>{
             {"whole", true}, {"no video", true}, {"mounted, no autorun", true},
             {"home", false}, {"a folder for a file", false}})
        EXPECT_EQ(isDisc(DiscDrive(tree.base() / folder), clips::kOpeningVideo.fileName), disc) << folder;
}

}  // namespace
}  // namespace discmenu
