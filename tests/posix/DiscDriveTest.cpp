// The drive: which folder is the root, and how root-relative paths find
// files on a disc whose names are in another letter case.

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "tests/posix/DiscTree.h"
#include "platform/posix/drive/DiscDrive.h"

namespace discmenu {
namespace {

namespace fs = std::filesystem;
using testing::DiscTree;

// ---- resolving root-relative paths ---------------------------------------

struct ResolveRow {
    const char* name;
    std::u16string_view input;
    const char* expected;  // relative to the root; "" is the root itself
};
void PrintTo(const ResolveRow& row, std::ostream* out) { *out << row.name; }

// The disc as an ISO might show it: names in other cases, two entries that
// differ only in case, nested folders.
class Resolve : public ::testing::TestWithParam<ResolveRow> {
protected:
    // One tree serves all rows of the suite, so a row must only read it; a file added by one would
    // be seen by the next.
    static void SetUpTestSuite() {
        s_tree = new DiscTree("HUMOUR DISC");
        // The twins, such as Show.EXE and SHOW.exe, need a temporary folder on a file system that
        // tells letter case apart; elsewhere each pair would collapse into one file.
        for (const char* file : {"MARLQUIST/2.wav", "MARLQUIST/B.WAV", "picture/ads/Show.EXE",
                                 "picture/ads/SHOW.exe", "case/readme.txt", "case/README.TXT",
                                 "Audio/PARR/Com/TANDREL.EXE", "Ärger/x", "Twins/a/one",
                                 "TWINS/b/two", "ISO/SHOW.EXE;1", "ISO/README.;1", "ISO/AUTORUN.",
                                 "ISO/BORRIN.AVI;12", "ISO/SEMI;X", "ISO/TWIN.TXT;1", "ISO/twin.txt"})
            s_tree->file(file, "x");
    }
    // The tree hangs on a raw static pointer, so without this delete its destructor would not run
    // and the temporary folder would stay behind.
    static void TearDownTestSuite() {
        delete s_tree;
        s_tree = nullptr;
    }
    static DiscTree* s_tree;
};
DiscTree* Resolve::s_tree = nullptr;

TEST_P(Resolve, FindsTheFileTheDiscMeans) {
    const DiscDrive drive(s_tree->root());
    const ResolveRow& row = GetParam();
    // Joining an empty string would add a trailing slash, and that path does not compare equal to
    // the root.
    const fs::path expected = *row.expected ? s_tree->root() / row.expected : s_tree->root();
    EXPECT_EQ(drive.resolve(row.input), expected);
}

using namespace std::string_view_literals;

// For show.exe no entry matches exactly, and of Show.EXE and SHOW.exe the second wins because H
// sorts before h. A folder twin is chosen by what follows: \twins\a\one passes over TWINS, which
// has no a, and takes Twins; for \twins\c neither fits, so the first in order stays and c is kept
// as written. A version is a semicolon with digits, so show.exe finds SHOW.EXE;1 but semi does not
// find SEMI;X. A match by case alone comes before one that drops a version, hence twin.txt over
// TWIN.TXT;1.
INSTANTIATE_TEST_SUITE_P(
    Paths, Resolve,
    ::testing::Values(
        ResolveRow{"UpperFolderLowerFile", u"\\marlquist\\2.WAV", "MARLQUIST/2.wav"},
        ResolveRow{"ExactNames", u"\\MARLQUIST\\B.WAV", "MARLQUIST/B.WAV"},
        ResolveRow{"NoExactMatchTakesByteOrder", u"\\picture\\ads\\show.exe", "picture/ads/SHOW.exe"},
        ResolveRow{"ExactWinsOverOtherCase", u"\\picture\\ads\\Show.EXE", "picture/ads/Show.EXE"},
        ResolveRow{"TwinsExactLower", u"\\case\\readme.txt", "case/readme.txt"},
        ResolveRow{"TwinsExactUpper", u"\\CASE\\README.TXT", "case/README.TXT"},
        ResolveRow{"TwinsMixedTakesUpperFirst", u"\\Case\\ReadMe.txt", "case/README.TXT"},
        ResolveRow{"TwinFolderThatHoldsTheRest", u"\\twins\\a\\one", "Twins/a/one"},
        ResolveRow{"TwinFolderFirstInOrder", u"\\twins\\b\\two", "TWINS/b/two"},
        ResolveRow{"TwinFoldersNeitherHoldsTheRest", u"\\twins\\c", "TWINS/c"},
        ResolveRow{"Nested", u"\\audio\\parr\\com\\tandrel.exe", "Audio/PARR/Com/TANDREL.EXE"},
        ResolveRow{"ForwardSlashesAndDoubles", u"\\\\audio//Parr\\\\com\\", "Audio/PARR/Com"},
        ResolveRow{"MissingKeptAsWritten", u"\\picture\\None\\x.EXE", "picture/None/x.EXE"},
        ResolveRow{"AfterMissingNothingIsMatched", u"\\none\\marlquist", "none/marlquist"},
        ResolveRow{"DotDotStopsAtRoot", u"\\..\\..\\etc\\passwd", "etc/passwd"},
        ResolveRow{"DotDotDropsOneComponent", u"\\picture\\..\\marlquist\\2.wav", "MARLQUIST/2.wav"},
        ResolveRow{"DotDotAfterMissing", u"\\none\\..\\case\\README.txt", "case/README.TXT"},
        ResolveRow{"DotsDropped", u"\\.\\marlquist\\.\\b.wav", "MARLQUIST/B.WAV"},
        ResolveRow{"EndsAtNul", u"\\marlquist\0\\..\\..\\x"sv, "MARLQUIST"},
        ResolveRow{"RootItself", u"\\", ""},
        ResolveRow{"Empty", u"", ""},
        ResolveRow{"NonAsciiNotFolded", u"\\ärger\\x", "ärger/x"},
        // An ISO 9660 image without Rock Ridge or Joliet, as some readers show it.
        ResolveRow{"IsoVersionSuffix", u"\\iso\\show.exe", "ISO/SHOW.EXE;1"},
        ResolveRow{"IsoVersionTwoDigits", u"\\iso\\borrin.avi", "ISO/BORRIN.AVI;12"},
        ResolveRow{"IsoDotOfNoExtension", u"\\iso\\readme", "ISO/README.;1"},
        ResolveRow{"IsoDotWithoutVersion", u"\\iso\\autorun", "ISO/AUTORUN."},
        ResolveRow{"IsoVersionAsWritten", u"\\iso\\SHOW.EXE;1", "ISO/SHOW.EXE;1"},
        ResolveRow{"NotAVersionKeptWhole", u"\\iso\\semi", "ISO/semi"},
        ResolveRow{"CaseMatchBeforeVersionMatch", u"\\iso\\TWIN.txt", "ISO/twin.txt"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- finding the root -----------------------------------------------------

// The nearest mount point at or above `path`, from the kernel's own list.
fs::path mountPointOf(const fs::path& path) {
    std::ifstream mounts("/proc/self/mountinfo");
    // Starting from the root directory gives an absolute path an answer even when the list cannot
    // be read.
    fs::path best = "/";
    for (std::string line; std::getline(mounts, line);) {
        std::istringstream fields(line);
        std::string id, parent, device, inner, point;
        // The mount point is the fifth field; the four before it are read only to get past them.
        fields >> id >> parent >> device >> inner >> point;
        std::string unescaped;  // mountinfo writes blanks and such as \ooo
        for (std::size_t i = 0; i < point.size(); ++i) {
            // A blank arrives as \040, octal for 32, so HUMOUR\040DISC becomes HUMOUR DISC. The
            // bound makes sure three digits follow the backslash, and the skip of three plus the
            // loop's own step passes the whole escape.
            if (point[i] == '\\' && i + 3 < point.size()) {
                unescaped += static_cast<char>(std::stoi(point.substr(i + 1, 3), nullptr, 8));
                i += 3;
            } else {
                unescaped += point[i];
            }
        }
        const fs::path candidate = unescaped;
        // Compares by component, not by text: /dev/shmx seen from /dev/shm is ../shmx and so lies
        // outside, though the strings share a prefix. The mount point itself gives "." and counts.
        const auto relative = path.lexically_relative(candidate);
        // The mount points that pass are all ancestors of the path or the path itself, so the
        // longest is the nearest.
        if (!relative.empty() && *relative.begin() != ".." &&
            candidate.string().size() > best.string().size())
            best = candidate;
    }
    return best;
}

enum class Entry { File, Folder };

struct RootRow {
    const char* name;
    std::vector<std::pair<const char*, Entry>> entries;  // under the test's base folder
    const char* start;                                   // the start directory, under the base
    const char* expected;  // the root under the base; nullptr: the mount point of the base
};
void PrintTo(const RootRow& row, std::ostream* out) { *out << row.name; }

class FindRoot : public ::testing::TestWithParam<RootRow> {};

TEST_P(FindRoot, NearestAutorunOrMountPoint) {
    const RootRow& row = GetParam();
    // With an empty root name, root and base are the same folder, so entries made through the tree
    // land where the start and expected paths look.
    DiscTree tree("");
    for (const auto& [path, kind] : row.entries) {
        if (kind == Entry::File) tree.file(path, "[autorun]\n");
        else tree.folder(path);
    }
    // Where the temporary folder is mounted differs between machines, so rows without an autorun
    // file work out their answer here. They rely on no autorun.inf lying in a folder between the
    // mount point and the base.
    const fs::path expected = row.expected ? tree.base() / row.expected : mountPointOf(tree.base());
    const fs::path start = tree.base() / row.start;
    EXPECT_EQ(DiscDrive::fromStartDirectory(start).root(), expected);
    EXPECT_EQ(DiscDrive::fromStartDirectory(start).root(), expected) << "a second time";
}

// In NearestWins the climb from copy/cd/mpeg ends at copy/cd and does not reach the autorun.inf in
// the base. In FolderTwinBesideTheFile a folder of that name must not end the search, since the
// file AUTORUN.INF beside it still counts. MissingStartWalksUp starts two levels below anything
// that exists and still has to arrive at cd.
INSTANTIATE_TEST_SUITE_P(
    Rule, FindRoot,
    ::testing::Values(
        RootRow{"AutorunInStart", {{"cd/autorun.inf", Entry::File}}, "cd", "cd"},
        RootRow{"AutorunAbove", {{"cd/autorun.inf", Entry::File}, {"cd/picture/ads", Entry::Folder}},
                "cd/picture/ads", "cd"},
        RootRow{"UpperCase", {{"cd/AUTORUN.INF", Entry::File}, {"cd/jokes", Entry::Folder}},
                "cd/jokes", "cd"},
        RootRow{"MixedCase", {{"cd/AutoRun.Inf", Entry::File}, {"cd/jokes", Entry::Folder}},
                "cd/jokes", "cd"},
        RootRow{"NearestWins",
                {{"autorun.inf", Entry::File}, {"copy/cd/autorun.inf", Entry::File},
                 {"copy/cd/mpeg", Entry::Folder}},
                "copy/cd/mpeg", "copy/cd"},
        RootRow{"FolderNamedAutorunDoesNotCount",
                {{"cd/autorun.inf", Entry::Folder}, {"cd/jokes", Entry::Folder}}, "cd/jokes",
                nullptr},
        RootRow{"FolderTwinBesideTheFile",
                {{"cd/autorun.inf", Entry::Folder}, {"cd/AUTORUN.INF", Entry::File}}, "cd", "cd"},
        RootRow{"NoAutorunMeansMountPoint", {{"cd/jokes", Entry::Folder}}, "cd/jokes", nullptr},
        RootRow{"MissingStartWalksUp", {{"cd/autorun.inf", Entry::File}}, "cd/gone/deeper", "cd"}),
    [](const auto& info) { return std::string(info.param.name); });

// The autorun file can be reached through link as well as real/cd, so a climb that kept the name
// it was given would answer link.
TEST(FindRootThroughLinks, RootIsTheRealPathAsTheSystemReportsIt) {
    DiscTree tree("");
    tree.file("real/cd/autorun.inf", "");
    tree.folder("real/cd/jokes");
    fs::create_directory_symlink(tree.base() / "real/cd", tree.base() / "link");
    EXPECT_EQ(DiscDrive::fromStartDirectory(tree.base() / "link/jokes").root(), tree.base() / "real/cd");
    // A root given directly is held to the same form: the link is resolved and the trailing slash
    // gone, or the paths would not compare equal.
    EXPECT_EQ(DiscDrive(tree.base() / "link/").root(), tree.base() / "real/cd");
}

TEST(FindRootByMountPoint, StopsAtAMountedFileSystemBelowSlash) {
    const fs::path shm = "/dev/shm";
    // The x need not exist, as mountPointOf works on the text of the path alone. Write access is
    // needed for the scratch folder made next.
    if (mountPointOf(shm / "x") != shm || ::access(shm.c_str(), W_OK) != 0)
        GTEST_SKIP() << "/dev/shm is not a writable mount point here";
    const testing::ScratchFolder folder("discmenu-mount", shm);
    const fs::path start = folder.path() / "picture/ads";
    fs::create_directories(start);
    // No autorun file was made here, so the climb has to end where the mounted file system begins;
    // a climb blind to mounts would go on to the root directory.
    EXPECT_EQ(DiscDrive::fromStartDirectory(start).root(), shm);
}

}  // namespace
}  // namespace discmenu
