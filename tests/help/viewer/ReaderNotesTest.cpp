// The store of annotations and bookmarks without widgets: what it keeps,
// how a store is told from another file's, and that a damaged or
// unwritable store loses nothing. And what "Copy Link Location" copies.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "help/viewer/navigation/LinkLocation.h"
#include "help/viewer/notes/ReaderNotes.h"
#include "tests/help/viewer/SampleHelp.h"
#include "tests/support/ScratchFolder.h"

namespace help::testing {
namespace {

using viewer::Bookmark;
using viewer::ReaderNotes;

// Binary mode keeps line breaks as they are on disk, so the comparison is byte for byte. A file
// that cannot be opened reads as empty text.
std::string contentsOf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The stream is a temporary, closed at the end of the statement, so the text is on disk before the
// next line of a test reads it.
void write(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

TEST(ReaderNotes, KeepsTextsWithLineBreaksTabsAndBackslashesAcrossASave) {
    discmenu::testing::ScratchFolder folder("help-notes");
    // The test does not make the "notes" folder: loading from it must count as an empty store
    // without error, and save must create it.
    auto store = folder.path() / "notes" / "sample.notes";
    ReaderNotes notes(store);
    EXPECT_EQ(notes.loadError(), "");
    notes.setAnnotation(3, "first line\nsecond\tcolumn \\ end");
    notes.setAnnotation(1, "cats");
    notes.addBookmark({"Dogs & more", 3});
    notes.addBookmark({"Cats", 1});
    notes.addBookmark({"Dogs & more", 0});  // the same name moves to the new topic
    ASSERT_EQ(notes.save(), "");

    // A second object reads the store from disk, so the checks below cover what was written and
    // not what the first object still held in memory.
    ReaderNotes again(store);
    EXPECT_EQ(again.loadError(), "");
    EXPECT_EQ(again.annotation(3), "first line\nsecond\tcolumn \\ end");
    EXPECT_EQ(again.annotation(1), "cats");
    EXPECT_EQ(again.annotation(2), "");
    // The moved bookmark keeps its first place in the list: "Dogs & more" was added before "Cats"
    // and stays ahead of it, now with topic 0 instead of 3.
    EXPECT_EQ(again.bookmarks(), (std::vector<Bookmark>{{"Dogs & more", 0}, {"Cats", 1}}));
    // Setting an empty text removes the annotation, so of topics 3 and 1 just one is left when the
    // store is read a third time.
    again.setAnnotation(1, "");
    again.removeBookmark("Cats");
    ASSERT_EQ(again.save(), "");
    ReaderNotes third(store);
    EXPECT_EQ(third.annotations().size(), 1u);
    EXPECT_EQ(third.bookmarks().size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(store.string() + ".new"));
}

TEST(ReaderNotes, ADamagedStoreIsNamedAndMovedAsideUntouchedBeforeTheFirstSave) {
    discmenu::testing::ScratchFolder folder("help-notes");
    auto store = folder.path() / "sample.notes";
    // The first two lines are well formed and the third is not. One bad line rejects the store as
    // a whole: annotation 3 is not loaded either.
    const std::string damaged = "discmenu-help notes 1\nannotation 3 kept\ngarbage that is no entry\n";
    write(store, damaged);
    // Takes the first name a damaged store would be moved to, so the save below has to choose
    // ".damaged-2" and leave this older file alone.
    write(store.string() + ".damaged", "an older damaged store");
    ReaderNotes notes(store);
    EXPECT_NE(notes.loadError().find(store.string()), std::string::npos) << notes.loadError();
    EXPECT_TRUE(notes.annotations().empty());
    EXPECT_EQ(contentsOf(store), damaged) << "reading never changes the store";

    notes.setAnnotation(1, "new");
    ASSERT_EQ(notes.save(), "");
    EXPECT_EQ(notes.keptAside(), std::filesystem::path(store.string() + ".damaged-2"));
    EXPECT_EQ(contentsOf(store.string() + ".damaged-2"), damaged);
    EXPECT_EQ(contentsOf(store.string() + ".damaged"), "an older damaged store");
    // After the move the store's own name holds a fresh file with the new annotation.
    EXPECT_EQ(ReaderNotes(store).annotation(1), "new");
}

// A folder that cannot be made (a file is in its place): root can write
// anywhere else.
TEST(ReaderNotes, AnUnwritableFolderIsNamedAndTheNotesStay) {
    discmenu::testing::ScratchFolder folder("help-notes");
    auto blocked = folder.path() / "blocked";
    write(blocked, "a file where the folder should be");
    ReaderNotes notes(blocked / "sample.notes");
    EXPECT_EQ(notes.loadError(), "");
    notes.setAnnotation(0, "stays");
    auto error = notes.save();
    // The message has to name the path that failed, and the failed save must leave the annotation
    // in memory, so the reader can still copy it or try again.
    EXPECT_NE(error.find(blocked.string()), std::string::npos) << error;
    EXPECT_EQ(notes.annotation(0), "stays");
    EXPECT_EQ(contentsOf(blocked), "a file where the folder should be");
}

// The store's name starts with the help file's name in lower case and then depends on its content:
// changing the title alone gives another store, while the same file under another mount point
// gives the same one. An empty help file has nothing to be told apart by, so there the folder
// counts: /a/x.hlp and /b/x.hlp get different stores.
TEST(ReaderNotes, EachHelpFileHasAStoreOfItsOwn) {
    HelpFile file = sampleHelpFile();
    HelpFile other = file;
    other.title = "Other jokes";
    const std::filesystem::path folder = "/data";
    auto store = ReaderNotes::storeFor(folder, file, "/media/disc/HELP.HLP");
    EXPECT_EQ(store.parent_path(), folder);
    EXPECT_TRUE(store.filename().string().starts_with("help.hlp-")) << store;
    EXPECT_EQ(store, ReaderNotes::storeFor(folder, file, "/mnt/elsewhere/HELP.HLP")) << "a disc mounted elsewhere keeps its notes";
    EXPECT_NE(store, ReaderNotes::storeFor(folder, other, "/media/disc/HELP.HLP"));
    HelpFile untitled;
    EXPECT_NE(ReaderNotes::storeFor(folder, untitled, "/a/x.hlp"), ReaderNotes::storeFor(folder, untitled, "/b/x.hlp"));
}

struct LocationCase {
    const char* name;
    Link link;
    std::string location;
};

// The location expected when a topic can be named by nothing but its context's hash: file, #, then
// eight hex digits padded with zeros.
std::string hashed(const std::string& file, std::string_view context) {
    // Room for "0x", eight digits and the closing null: 2 + 8 + 1 = 11.
    char hex[11];
    std::snprintf(hex, sizeof hex, "0x%08x", static_cast<unsigned>(contextHash(context)));
    return file + '#' + hex;
}

Link withWindow(Link link, std::string window) {
    link.window = std::move(window);
    return link;
}

Link intoFile(Link link, std::string file) {
    link.file = std::move(file);
    return link;
}

// A link that carries a topic number in place of a context hash; the number is expected to be
// written in decimal, as in old.hlp#12.
Link byNumber(std::uint32_t number) {
    Link link;
    link.topicNumber = number;
    link.file = "old.hlp";
    return link;
}

class LinkLocationOf : public ::testing::TestWithParam<LocationCase> {};

TEST_P(LinkLocationOf, SaysWhereTheLinkLeads) {
    HelpFile file = sampleHelpFile();
    file.topics.push_back(Topic{4, 400, "Cats"});  // a second "Cats": the first is named by number
    // The sample has topics 0 to 3, so the one just added has index 4.
    file.contexts[contextHash("cats2")] = 4;
    EXPECT_EQ(viewer::linkLocation(file, "sample.hlp", GetParam().link), GetParam().location);
}

// A title names the topic if no other topic shares it: "Dogs" does, but with two called "Cats" the
// first becomes #1. A context the file lacks falls back to its hash, and so does "dogs" in
// other.hlp, although the sample knows a topic by that context. A window is added after >, and a
// macro link gives its macro text without a file name.
INSTANTIATE_TEST_SUITE_P(Viewer, LinkLocationOf,
                         ::testing::Values(LocationCase{"AJumpByItsTopicsTitle", jumpTo("dogs"), "sample.hlp#Dogs"},
                                           LocationCase{"APopup", jumpTo("pun", Link::Kind::Popup), "sample.hlp#Pun"},
                                           LocationCase{"ASharedTitleByNumber", jumpTo("cats"), "sample.hlp#1"},
                                           LocationCase{"AMissingTopicByHash", jumpTo("nowhere"), hashed("sample.hlp", "nowhere")},
                                           LocationCase{"AnotherFileByHash", intoFile(jumpTo("dogs"), "other.hlp"), hashed("other.hlp", "dogs")},
                                           LocationCase{"A30TopicNumber", byNumber(12), "old.hlp#12"},
                                           LocationCase{"ASecondaryWindow", withWindow(jumpTo("dogs"), "side"), "sample.hlp#Dogs>side"},
                                           LocationCase{"AMacro", macroLink("KL(`animals')"), "KL(`animals')"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace help::testing
