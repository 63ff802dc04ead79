// The kernel's mount table as images and drives read it: source, point and
// type with the octal escapes undone, lines that are not well formed
// skipped; and which paths lie at or below a folder.

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/ScratchFolder.h"
#include "platform/posix/drive/MountTable.h"

namespace discmenu {
namespace {

namespace fs = std::filesystem;

TEST(MountTable, ReadsSourcePointAndTypeWithEscapesUndone) {
    const testing::ScratchFolder scratch("discmenu-mounttable");
    // Of four lines two are well formed. The second has no fields, and the third lacks the "-"
    // that comes before type and source, so neither gives an entry. The doubled backslashes write
    // \040 (a blank) and \134 (a backslash) to the file.
    std::ofstream(scratch.path() / "mountinfo")
        << "36 25 0:40 / /run/user/1000/discmenu/images/Humour\\040Disc ro,nosuid shared:5 - fuse "
           "/home/u/Humour\\040Disc.iso ro,user_id=1000\n"
        << "not a line\n"
        << "37 25 0:41 / /mnt/no-type ro,nosuid shared:6\n"
        << "38 25 7:3 / /media/u/A\\134B ro master:3 - iso9660 /dev/loop3 ro\n";
    const auto entries = readMountTable(scratch.path() / "mountinfo");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].source, "/home/u/Humour Disc.iso");
    EXPECT_EQ(entries[0].point, "/run/user/1000/discmenu/images/Humour Disc");
    EXPECT_EQ(entries[0].type, "fuse");
    // The entry after the skipped lines comes second: a bad line does not end the reading, and
    // order is kept.
    EXPECT_EQ(entries[1].source, "/dev/loop3");
    EXPECT_EQ(entries[1].point, "/media/u/A\\B");
    EXPECT_EQ(entries[1].type, "iso9660");
    // A table that cannot be opened gives an empty list, not an exception.
    EXPECT_TRUE(readMountTable(scratch.path() / "absent").empty());
}

struct PlaceRow {
    const char* path;
    const char* folder;
    bool atOrBelow;
};

class AtOrBelow : public ::testing::TestWithParam<PlaceRow> {};

// The paths need not exist, as only their text is compared.
TEST_P(AtOrBelow, ComparesAsWritten) {
    EXPECT_EQ(atOrBelow(GetParam().path, GetParam().folder), GetParam().atOrBelow)
        << GetParam().path << " in " << GetParam().folder;
}

// A folder counts as at itself. "/media/user" begins with the letters of "/media/u" but is not
// below it, so whole path components have to match, and a parent is not below its child.
INSTANTIATE_TEST_SUITE_P(Places, AtOrBelow,
                         ::testing::Values(PlaceRow{"/media/u", "/media/u", true},
                                           PlaceRow{"/media/u/DISC/picture", "/media/u", true},
                                           PlaceRow{"/media/user", "/media/u", false},
                                           PlaceRow{"/media", "/media/u", false},
                                           PlaceRow{"/mnt/x", "/media", false}));

}  // namespace
}  // namespace discmenu
