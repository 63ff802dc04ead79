// Files that are not WinHelp files, or are damaged: each gives one
// BadHelpFile naming the file and what is wrong.
#include <gtest/gtest.h>

#include <optional>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "help/format/HelpReader.h"
#include "tests/help/format/HelpBytes.h"

namespace help {
namespace {

using test::ByteVector;

// This is -1 in a signed 32-bit field, which ends a chain of records. Some cases also use it as an
// impossibly large size.
constexpr std::uint32_t kEnd = 0xFFFFFFFF;

// Reads the whole file in binary mode, so that no byte is translated. A file that does not open
// gives an empty vector, not an error here.
ByteVector realFile(const char* name) {
    std::ifstream file(std::string(DISCMENU_HELP_TEST_FILES) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

ByteVector text(const std::string& value) {
    return {value.begin(), value.end()};
}

// A WinHelp 3.1 file whose |TOPIC holds `block`, with `more` files beside it.
ByteVector withTopic(std::uint16_t flags, const ByteVector& block, std::map<std::string, ByteVector> more = {}) {
    // The map is this function's own copy, and a |SYSTEM or |TOPIC passed in it is overwritten.
    more["|SYSTEM"] = test::system31(flags);
    more["|TOPIC"] = block;
    return test::helpContainer(more);
}

// Seven 32-bit fields make the 28-byte header. The fifth is the first record of the non-scrolling
// region, and -1 there says the topic has none.
ByteVector topicHeader() {
    ByteVector header;
    for (int i = 0; i < 7; ++i) test::append32(header, i == 4 ? kEnd : 0);
    return header;
}

// A topic whose header's text is `text`, claiming `expandedSize` bytes,
// then the chain's closing record (whose text is never read).
ByteVector topicWithTitle(const ByteVector& text, std::uint32_t expandedSize) {
    // The first call builds the record only to measure it, with 0 as its next. The closing record
    // then starts at 12, for the block header, plus that length; the record is built again with
    // the real value, which does not change its size.
    const auto next = static_cast<std::uint32_t>(12 + test::topicLink(2, topicHeader(), text, expandedSize, 0).size());
    ByteVector links = test::topicLink(2, topicHeader(), text, expandedSize, next);
    const ByteVector closing = test::topicLink(2, topicHeader(), {}, 0, kEnd);
    links.insert(links.end(), closing.begin(), closing.end());
    return links;
}

// A WinHelp 3.1 |Phrases holding the one phrase "cat", LZ77-compressed.
ByteVector onePhrase() {
    ByteVector phrases;
    test::append16(phrases, 1);
    test::append16(phrases, 0x0100);
    test::append32(phrases, 3);
    // Phrase offsets count from the start of the offset table. One phrase needs two 16-bit
    // offsets, so its text starts at 4 and ends at 4 + 3 = 7.
    test::append16(phrases, 4);
    test::append16(phrases, 7);
    // The flag byte 0x00 marks the items after it as literals, so the three letters are stored as
    // they are.
    phrases.insert(phrases.end(), {0x00, 'c', 'a', 't'});
    return phrases;
}

// A WinHelp 3.1 |Phrases holding one phrase of `length` letters a, stored
// as LZ77 literals (a flag byte of 0 before every eight).
ByteVector longPhrase(std::uint16_t length) {
    ByteVector phrases;
    test::append16(phrases, 1);
    test::append16(phrases, 0x0100);
    test::append32(phrases, length);
    test::append16(phrases, 4);
    // The end offset must fit 16 bits: a length of 60000 gives 60004, while one above 65531 would
    // wrap.
    test::append16(phrases, 4 + length);
    for (std::size_t i = 0; i < length; ++i) {
        if (i % 8 == 0) phrases.push_back(0x00);
        phrases.push_back('a');
    }
    return phrases;
}

struct BadFile {
    const char* name;
    std::function<ByteVector()> make;
    const char* problem;
};

class BadInputTest : public testing::TestWithParam<BadFile> {};

// The one error: where opening the file fails, or else where a topic is
// damaged (a topic's records are decoded when it is shown).
std::optional<std::string> errorOf(const ByteVector& bytes) {
    try {
        const HelpFile file = parseHelpFile(bytes, "jokes.hlp");
        for (const Topic& topic : file.topics) {
            // Opening a file may succeed although a topic in it is damaged, so each topic is
            // decoded until one reports damage. Later damage is not looked at.
            if (auto decoded = file.decodeTopic(topic.number); !decoded.damage.empty()) return decoded.damage;
        }
        return std::nullopt;
    } catch (const BadHelpFile& error) {
        return error.what();
    }
}

TEST_P(BadInputTest, GivesOneErrorNamingFileAndProblem) {
    const std::optional<std::string> message = errorOf(GetParam().make());
    // Must be an ASSERT, since the lines below read the optional and would be undefined on an
    // empty one.
    ASSERT_TRUE(message) << "no error";
    EXPECT_EQ(message->rfind("jokes.hlp: ", 0), 0u) << *message;
    EXPECT_NE(message->find(GetParam().problem), std::string::npos) << *message;
}

// Each case pairs bytes with a part of the message they must give. The bytes are made inside a
// lambda, so they are built when the case runs and not when the list is set up. Most faults sit in
// an otherwise valid container, so that the reader gets as far as the check meant.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadInputTest,
    testing::Values(
        BadFile{"Empty", [] { return ByteVector{}; }, "not a WinHelp file (it is empty)"},
        BadFile{"MsDosHelp", [] { return ByteVector{0x4C, 0x4E, 0x02, 0x00, 0x10, 0x00}; },
                "not a WinHelp file (it starts with 4C 4E 02 00, a WinHelp file with 3F 5F 03 00)"},
        BadFile{"PlainText", [] { return text("Why did the chicken cross the road?\n"); },
                "it starts with 57 68 79 20"},
        BadFile{"CutInHalf", [] {
                    ByteVector file = realFile("PJAbout.hlp");
                    file.resize(file.size() / 2);
                    return file;
                }, "is the file cut?"},
        BadFile{"OnlyTheHeader", [] {
                    ByteVector file = realFile("putty.hlp");
                    // Keeps the 16 bytes of the file header, whose directory offset now points
                    // past the end.
                    file.resize(16);
                    return file;
                }, "the internal directory"},
        BadFile{"NoSystemFile", [] { return test::helpContainer({{"|TOPIC", {}}}); }, "it has no |SYSTEM"},
        BadFile{"DirectoryLoops", [] {
                    // The only leaf names itself, page 0, as its next, and the tree takes the
                    // place of the container's directory.
                    const ByteVector tree = test::bTree(64, 0, 1, {test::leafPage({}, -1, 0)});
                    return test::helpContainer({}, &tree);
                }, "the internal directory: B+ tree leaves loop back to page 0"},
        BadFile{"InternalFileOf4GB", [] {
                    ByteVector file = test::helpContainer({{"|SYSTEM", test::system31(0)}});
                    // The first internal file starts at 16 behind the file header, with its used
                    // size four bytes in. Its own header is nine bytes long, hence the data at
                    // offset 25 in the message.
                    file[16 + 4] = file[16 + 5] = file[16 + 6] = file[16 + 7] = 0xFF;  // |SYSTEM's used size
                    return file;
                }, "|SYSTEM: 4294967295 bytes at offset 25 run past the end of the file"},
        BadFile{"TopicLinkOf4GB", [] {
                    ByteVector link = test::topicLink(2, topicHeader(), {}, 0, kEnd);
                    // The first four bytes of a record are its whole length, which now reads
                    // 4294967295.
                    link[0] = link[1] = link[2] = link[3] = 0xFF;
                    return withTopic(0, test::topicBlock(12, link));
                }, "claims 4294967295 bytes, past the end of |TOPIC"},
        BadFile{"TopicOffsetPastTheEnd", [] {
                    // The block header sends the reader to block 9, at 9 * 16384 + 12 = 147468, in
                    // a |TOPIC of one block.
                    return withTopic(0, test::topicBlock(9 * 0x4000 + 12, test::topicLink(2, topicHeader(), {}, 0, kEnd)));
                }, "TOPICPOS 147468 lies outside its blocks"},
        BadFile{"TopicChainTurnsBack", [] {
                    // The record stands at 12 and gives 12 as its next. A link to itself must be
                    // refused like one further back, or the chain would never end.
                    return withTopic(0, test::topicBlock(12, test::topicLink(2, topicHeader(), {}, 0, 12)));
                }, "leads backwards"},
        BadFile{"Lz77ReferenceBeforeTheStart", [] {
                    // The set bit in 0x01 makes the first item a reference. Its word 0x0005 holds
                    // the distance less one, so it reaches 6 bytes back when nothing has been
                    // written yet.
                    return withTopic(4, test::topicBlock(12, {0x01, 0x05, 0x00}));
                }, "|TOPIC: LZ77 reference 6 bytes back at output byte 0"},
        BadFile{"PhraseOutOfRange", [] {
                    const ByteVector phrases = onePhrase();
                    // Phrase codes are two bytes, and the lowest bit of the second is not part of
                    // the number: 0x01 0x10 gives 16 / 2 = 8, where only phrase 0 exists.
                    return withTopic(0, test::topicBlock(12, topicWithTitle({0x01, 0x10}, 10)), {{"|Phrases", phrases}});
                }, "phrase 8 out of range (the file has 1)"},
        BadFile{"PhraseCountLies", [] {
                    ByteVector phrases;
                    // The offsets alone would take 60001 * 2 = 120002 bytes, and the data stops
                    // after its eight-byte header.
                    test::append16(phrases, 60000);
                    test::append16(phrases, 0x0100);
                    test::append32(phrases, 3);
                    return withTopic(0, test::topicBlock(12, {}), {{"|Phrases", phrases}});
                }, "60000 phrases do not fit"},
        BadFile{"HallPhraseCountLies", [] {
                    ByteVector index;
                    // The second field is the phrase count, 0x10000000 or 268435456, against an
                    // index with only four bytes behind its fields.
                    for (const std::uint32_t field : {1u, 0x10000000u, 0u, 4u, 4u, 0u}) test::append32(index, field);
                    test::append16(index, 4);
                    test::append16(index, 0x4A00);
                    return withTopic(0, test::topicBlock(12, {}), {{"|PhrIndex", index}, {"|PhrImage", text("cats")}});
                }, "|PhrIndex: 268435456 phrases do not fit"},
        BadFile{"TitlesExpandPastTheirBudget", [] {
                    // 300 codes of the 60000-byte phrase: 18 MB from 600 bytes,
                    // each code as much as its bytes may stand for.
                    ByteVector codes;
                    for (int i = 0; i < 300; ++i) codes.insert(codes.end(), {0x01, 0x00});
                    // The claimed size is exactly what the codes expand to, so the check on a
                    // single record lets it pass and the total for all headers has to stop it.
                    return withTopic(0, test::topicBlock(12, topicWithTitle(codes, 300 * 60000)),
                                     {{"|Phrases", longPhrase(60000)}});
                }, "the text of its topics' headers expands to more than"},
        BadFile{"TextClaimsTooMuch", [] {
                    const ByteVector phrases = onePhrase();
                    // One code for the three letters of "cat" claims 4294967295 bytes. The claim
                    // has to be refused before anything of that size is set aside.
                    return withTopic(0, test::topicBlock(12, topicWithTitle({0x01, 0x00}, kEnd)), {{"|Phrases", phrases}});
                }, "claims 4294967295 bytes of text from 2 phrase-compressed bytes"},
        BadFile{"ContextPastTheEnd", [] {
                    ByteVector context;
                    // An entry is a hash and then a topic offset. The offset 5 * 32768 = 163840
                    // lies in block 5, and |TOPIC has only block 0.
                    test::append32(context, 0x00010959);
                    test::append32(context, 5 * 0x8000);
                    return withTopic(0, test::topicBlock(12, test::topicLink(2, topicHeader(), {}, 0, kEnd)),
                                     {{"|CONTEXT", test::bTree(64, 0, 1, {test::leafPage({context})})}});
                }, "|CONTEXT leads to topic offset 163840, past the end of |TOPIC"},
        BadFile{"KeywordPastItsData", [] {
                    ByteVector keyword = text("cats");
                    keyword.push_back(0);
                    // Behind the keyword's NUL come the number of topics and the place of their
                    // offsets in |KWDATA. Three offsets of four bytes need 12, and the data has 4.
                    test::append16(keyword, 3);
                    test::append32(keyword, 0);
                    return withTopic(0, test::topicBlock(12, test::topicLink(2, topicHeader(), {}, 0, kEnd)),
                                     {{"|KWBTREE", test::bTree(64, 0, 1, {test::leafPage({keyword})})}, {"|KWDATA", {0, 0, 0, 0}}});
                }, "|KWBTREE: keyword \"cats\" leads to 3 topics at byte 0, past the end of its data (4 bytes)"}),
    [](const auto& info) { return std::string(info.param.name); });

// Compares the whole message, including the system's own wording for a missing file, so it holds
// only where that text is in English and reads like this.
TEST(ReadHelpFileTest, NamesAFileThatCannotBeOpened) {
    try {
        readHelpFile("/nonexistent/jokes.hlp");
        FAIL() << "no error";
    } catch (const BadHelpFile& error) {
        EXPECT_EQ(std::string(error.what()), "/nonexistent/jokes.hlp: cannot open it (No such file or directory)");
    }
}

}  // namespace
}  // namespace help
