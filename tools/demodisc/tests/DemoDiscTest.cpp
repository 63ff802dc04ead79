// The disc that make-demo-disc laid out (the demodisc.make test) against its
// table: every file lies where the menu looks for it, in the letter case of
// the table, and nothing else is there; the clips are the formats the table names, of the lengths it gives, and
// GStreamer, which plays them for the menu, plays them to their end.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "tests/support/ChildProcess.h"
#include "tests/support/menu/DiscLayout.h"
#include "tools/demodisc/tests/TestPaths.h"

namespace discmenu::demo::testing {
namespace {

using discmenu::testing::Outcome;
using discmenu::testing::run;

namespace fs = std::filesystem;

std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// --- The disc as a whole ------------------------------------------------------

class DemoDisc : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(testDiscIsLaidOut()); }
};

TEST_F(DemoDisc, HoldsEveryRowWhereTheMenuLooksInTheTablesLetterCase) {
    for (const LayoutRow& row : discLayout()) {
        SCOPED_TRACE(row.menuPath);
        const fs::path root = row.kind == EntryKind::System ? kTestBin : kTestDisc;
        const auto found = findIgnoringCase(root, row.menuPath);
        ASSERT_TRUE(found.has_value()) << "not found in " << root;
        EXPECT_EQ(*found, root / row.discPath);
        EXPECT_TRUE(fs::is_regular_file(*found));
        EXPECT_GT(fs::file_size(*found), 0u);
    }
}

TEST_F(DemoDisc, MarksOnlyItsRootAsTheDriveRoot) {
    const auto autorun = findIgnoringCase(kTestDisc, "autorun.inf");
    ASSERT_TRUE(autorun.has_value()) << "no autorun.inf in " << kTestDisc;
    std::ifstream in(*autorun);
    std::string line;
    bool section = false;
    while (std::getline(in, line)) section = section || lowerCase(line).starts_with("[autorun]");
    EXPECT_TRUE(section) << *autorun << " has no [autorun] section";

    // The drive root is the nearest folder upwards that holds one.
    for (const auto& entry : fs::recursive_directory_iterator(kTestDisc)) {
        if (entry.path().parent_path() != kTestDisc) {
            EXPECT_NE(lowerCase(entry.path().filename().string()), "autorun.inf") << entry.path();
        }
    }
}

TEST_F(DemoDisc, HoldsNoTwoNamesThatDifferOnlyInCase) {
    std::map<fs::path, std::set<std::string>> namesIn;
    for (const auto& entry : fs::recursive_directory_iterator(kTestDisc)) {
        const bool fresh =
            namesIn[entry.path().parent_path()].insert(lowerCase(entry.path().filename().string())).second;
        EXPECT_TRUE(fresh) << entry.path() << " differs from a neighbour only in letter case";
    }
}

TEST_F(DemoDisc, HoldsTheTablesFilesAndNothingElse) {
    std::set<fs::path> expectedOnDisc{"autorun.inf"}, expectedInBin;
    for (const LayoutRow& row : discLayout())
        (row.kind == EntryKind::System ? expectedInBin : expectedOnDisc).insert(row.discPath);

    const auto filesIn = [](const fs::path& root) {
        std::set<fs::path> files;
        for (const auto& entry : fs::recursive_directory_iterator(root))
            if (!entry.is_directory()) files.insert(fs::relative(entry.path(), root));
        return files;
    };
    EXPECT_EQ(filesIn(kTestDisc), expectedOnDisc);
    EXPECT_EQ(filesIn(kTestBin), expectedInBin);
}

// The help file of jokes is a real WinHelp file, which the menu's own
// viewer opens: it starts with WinHelp's magic number.
TEST_F(DemoDisc, HelpFilesAreWinHelpFiles) {
    int helpFiles = 0;
    for (const LayoutRow& row : discLayout()) {
        if (row.kind != EntryKind::Help) continue;
        ++helpFiles;
        std::ifstream file(kTestDisc / row.discPath, std::ios::binary);
        std::array<unsigned char, 4> magic{};
        file.read(reinterpret_cast<char*>(magic.data()), magic.size());
        EXPECT_EQ(magic, (std::array<unsigned char, 4>{0x3F, 0x5F, 0x03, 0x00})) << row.discPath;
    }
    EXPECT_GT(helpFiles, 0);
}

// --- The clips ----------------------------------------------------------------

struct Probe {
    std::string formatName;
    double seconds = 0;
    std::multiset<std::pair<std::string, std::string>> streams;  // codec type, codec name
};

Probe probe(const fs::path& file, std::string& failure) {
    const Outcome outcome = run({.argv = {"ffprobe", "-v", "error", "-show_entries",
                                          "format=format_name,duration:stream=codec_type,codec_name",
                                          "-of", "default", file.string()}});
    Probe result;
    if (outcome.exitStatus != 0) {
        failure = "ffprobe " + file.string() + " failed: " + outcome.err;
        return result;
    }
    std::istringstream lines(outcome.out);
    std::string line, codecName;
    while (std::getline(lines, line)) {
        const std::size_t equals = line.find('=');
        const std::string key = line.substr(0, equals);
        const std::string value = equals == std::string::npos ? "" : line.substr(equals + 1);
        if (key == "codec_name") codecName = value;
        else if (key == "codec_type") result.streams.insert({value, codecName});
        else if (key == "format_name") result.formatName = value;
        else if (key == "duration") result.seconds = std::stod(value);
    }
    return result;
}

// What the brief of each kind of clip allows, in seconds, and its container
// as ffprobe names it.
struct ClipBounds {
    EntryKind kind;
    std::string_view container;
    double shortest;
    double longest;
};
constexpr ClipBounds kClipBounds[] = {
    {EntryKind::Wav, "wav", 0.3, 1.5},
    {EntryKind::Avi, "avi", 2.5, 3.5},
    {EntryKind::Qt, "mov,mp4,m4a,3gp,3g2,mj2", 1.0, 2.0},
};
// Codecs that work in blocks or frames end on a block boundary: up to a
// tenth of a second past the table's length.
constexpr double kBlockSlack = 0.1;

class MediaFile : public ::testing::TestWithParam<LayoutRow> {
protected:
    void SetUp() override { ASSERT_TRUE(testDiscIsLaidOut()); }
};

TEST_P(MediaFile, IsTheFormatAndLengthOfTheTable) {
    const LayoutRow& row = GetParam();
    std::string failure;
    const Probe found = probe(kTestDisc / row.discPath, failure);
    ASSERT_TRUE(failure.empty()) << failure;

    const ClipBounds& bounds = *std::find_if(std::begin(kClipBounds), std::end(kClipBounds),
                                             [&](const ClipBounds& b) { return b.kind == row.kind; });
    EXPECT_EQ(found.formatName, bounds.container);
    std::multiset<std::pair<std::string, std::string>> expected{{"audio", row.audioCodec}};
    if (!row.videoCodec.empty()) expected.insert({"video", row.videoCodec});
    EXPECT_EQ(found.streams, expected);

    EXPECT_GE(found.seconds, *row.seconds - 0.01);
    EXPECT_LE(found.seconds, *row.seconds + kBlockSlack);
    EXPECT_GE(found.seconds, bounds.shortest);
    EXPECT_LE(found.seconds, bounds.longest);
}

// A file URI for an absolute path: bytes other than unreserved ones and '/'
// percent-encoded.
std::string fileUri(const fs::path& file) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file://";
    for (const char c : file.string()) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || std::string_view("-._~/").find(c) != std::string_view::npos) {
            uri += c;
        } else {
            uri += '%';
            uri += kHex[byte >> 4];
            uri += kHex[byte & 0x0F];
        }
    }
    return uri;
}

TEST_P(MediaFile, PlaysToItsEndThroughGStreamer) {
    const fs::path file = kTestDisc / GetParam().discPath;
    const Outcome outcome = run({.argv = {"gst-launch-1.0", "-q", "playbin", "uri=" + fileUri(file),
                                          "audio-sink=fakesink sync=false",
                                          "video-sink=fakesink sync=false"},
                                 .timeLimit = std::chrono::seconds(15)});
    EXPECT_FALSE(outcome.timedOut);
    EXPECT_EQ(outcome.exitStatus, 0) << outcome.out << outcome.err;
}

INSTANTIATE_TEST_SUITE_P(DemoDisc, MediaFile,
                         ::testing::ValuesIn(rowsWhere([](const LayoutRow& row) {
                             return isMedia(row.kind);
                         })),
                         [](const auto& info) { return testNameFor(info.param.discPath); });

}  // namespace
}  // namespace discmenu::demo::testing
