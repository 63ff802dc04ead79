// Damaged files: each must fail with BadHelpFile, whose message names the
// file and says what is wrong, and never crash, hang or allocate without
// bound (this test also runs in the sanitizer build).
#include <gtest/gtest.h>

#include <optional>
#include <map>

#include "help/format/HelpReader.h"
#include "tests/help/builder/Damage.h"
#include "tests/help/builder/HelpFileBuilder.h"
#include "tests/help/builder/SampleDocument.h"

namespace hlpbuild {
namespace {

// The ways the sample help file is built. A fault picks the one that contains the structure it
// damages, such as a phrase table or index pages.
enum class Kind { Plain, Lz77, Phrases, Hall, IndexPages, Version30 };

// Turns a kind into builder options. Plain changes nothing beyond the version, so the other kinds
// differ from it only in what their case sets.
Options optionsFor(Kind kind) {
    Options options;
    options.version = Version::WinHelp40;
    switch (kind) {
    case Kind::Plain: break;
    case Kind::Lz77: options.compression = TopicCompression::Lz77; break;
    case Kind::Phrases: options.phrases = PhraseCompression::Phrases31Lz77; break;
    case Kind::Hall: options.phrases = PhraseCompression::Hall; break;
    case Kind::IndexPages:
        // Two entries a page make even the small trees of the sample outgrow a single leaf, so
        // that index pages appear for the faults to damage.
        options.treeEntriesPerPage = 2;
        options.directoryEntriesPerPage = 2;
        break;
    case Kind::Version30:
        // Replaces the version set above; builtFile reads it back from these options, so the
        // document is made for the same version as the file.
        options.version = Version::WinHelp30;
        options.blockSize = BlockSize::TwoKilobytes;
        options.phrases = PhraseCompression::Phrases30;
        break;
    }
    // The phrase list goes with each kind that compresses by phrases: Phrases, Hall and Version30.
    if (options.phrases != PhraseCompression::None) options.phraseList = samplePhrases();
    return options;
}

// Builds each kind once and hands the same file to every fault that asks for it. The reference
// stays good while other kinds are added, because a std::map does not move its elements. The file
// is const, so a fault has to return a damaged copy and cannot spoil the next test.
const BuiltFile& builtFile(Kind kind) {
    static std::map<Kind, BuiltFile> cache;
    auto found = cache.find(kind);
    if (found == cache.end()) found = cache.emplace(kind, buildHelpFile(sampleDocument(optionsFor(kind).version), optionsFor(kind))).first;
    return found->second;
}

// One row of the table: how to build the file, how to damage it and what the reader must then say.
// The name also becomes the test's name.
struct Fault {
    const char* name;
    // What the message must name: the part of the file, or the fault; ""
    // where the damage shows only as a later fault.
    const char* names;
    // The damage must suit the kind: a fault in the Hall phrases, for example, needs a file built
    // with Kind::Hall.
    Kind kind;
    Bytes (*damage)(const BuiltFile&);
};

// Adding a row adds a test. Its damage is a plain function pointer, so the lambda can capture
// nothing and must get all it needs from the built file.
const Fault kFaults[] = {
    {"not_a_help_file", "not a WinHelp file", Kind::Plain, [](const BuiltFile& f) { Bytes b = f.bytes; b[0] = 0x4C; b[1] = 0x4E; return b; }},
    {"empty", "not a WinHelp file", Kind::Plain, [](const BuiltFile& f) { return cutTo(f, 0); }},
    {"cut_in_header", "header", Kind::Plain, [](const BuiltFile& f) { return cutTo(f, 10); }},
    {"cut_in_half", "past the end", Kind::Plain, [](const BuiltFile& f) { return cutTo(f, f.bytes.size() / 2); }},
    {"cut_one_byte_short", "past the end", Kind::Plain, [](const BuiltFile& f) { return cutTo(f, f.bytes.size() - 1); }},
    {"directory_leaf_loops", "loop", Kind::Plain, [](const BuiltFile& f) { return treePageLoops(f, ""); }},
    {"directory_index_page_loops", "", Kind::IndexPages, [](const BuiltFile& f) { return treePageLoops(f, ""); }},
    {"directory_root_past_end", "internal directory", Kind::Plain, [](const BuiltFile& f) { return treeRootPastEnd(f, ""); }},
    {"directory_page_count_lies", "internal directory", Kind::Plain, [](const BuiltFile& f) { return treePageCountLies(f, ""); }},
    {"context_index_page_loops", "|CONTEXT", Kind::IndexPages, [](const BuiltFile& f) { return treePageLoops(f, "|CONTEXT"); }},
    {"context_root_past_end", "|CONTEXT", Kind::IndexPages, [](const BuiltFile& f) { return treeRootPastEnd(f, "|CONTEXT"); }},
    {"keywords_leaf_loops", "|KWBTREE", Kind::Plain, [](const BuiltFile& f) { return treePageLoops(f, "|KWBTREE"); }},
    {"keywords_page_count_lies", "|KWBTREE", Kind::IndexPages, [](const BuiltFile& f) { return treePageCountLies(f, "|KWBTREE"); }},
    {"topic_file_4gb", "|TOPIC", Kind::Plain, [](const BuiltFile& f) { return fileSizeHuge(f, "|TOPIC"); }},
    {"system_file_4gb", "|SYSTEM", Kind::Plain, [](const BuiltFile& f) { return fileSizeHuge(f, "|SYSTEM"); }},
    {"topic_file_past_end", "|TOPIC", Kind::Plain, [](const BuiltFile& f) { return fileOffsetPastEnd(f, "|TOPIC"); }},
    {"font_file_past_end", "|FONT", Kind::IndexPages, [](const BuiltFile& f) { return fileOffsetPastEnd(f, "|FONT"); }},
    {"lz77_reference_before_start", "LZ77", Kind::Lz77, [](const BuiltFile& f) { return lz77ReferenceBeforeStart(f); }},
    {"topic_link_past_end", "|TOPIC", Kind::Plain, [](const BuiltFile& f) { return topicLinkNextPastEnd(f); }},
    {"topic_text_4gb", "|TOPIC", Kind::Phrases, [](const BuiltFile& f) { return topicTextLengthHuge(f); }},
    {"phrase_number_out_of_range", "phrase", Kind::Phrases, [](const BuiltFile& f) { return phraseNumberOutOfRange(f, PhraseCompression::Phrases31Lz77); }},
    {"hall_phrase_number_out_of_range", "phrase", Kind::Hall, [](const BuiltFile& f) { return phraseNumberOutOfRange(f, PhraseCompression::Hall); }},
    {"phrases_4gb", "|Phrases", Kind::Phrases, [](const BuiltFile& f) { return phraseTextSizeHuge(f, PhraseCompression::Phrases31Lz77); }},
    {"hall_phrases_4gb", "|PhrIndex", Kind::Hall, [](const BuiltFile& f) { return phraseTextSizeHuge(f, PhraseCompression::Hall); }},
    {"phrase_count_lies", "|Phrases", Kind::Phrases, [](const BuiltFile& f) { return phraseCountLies(f, PhraseCompression::Phrases31Lz77); }},
    {"hall_phrase_count_lies", "|PhrIndex", Kind::Hall, [](const BuiltFile& f) { return phraseCountLies(f, PhraseCompression::Hall); }},
    {"contents_offset_past_end", "|SYSTEM", Kind::Plain, [](const BuiltFile& f) { return contentsOffsetPastEnd(f); }},
    {"v30_topic_link_past_end", "|TOPIC", Kind::Version30, [](const BuiltFile& f) { return topicLinkNextPastEnd(f); }},
    {"v30_phrase_number_out_of_range", "phrase", Kind::Version30, [](const BuiltFile& f) { return phraseNumberOutOfRange(f, PhraseCompression::Phrases30); }},
    {"v30_cut_in_half", "past the end", Kind::Version30, [](const BuiltFile& f) { return cutTo(f, f.bytes.size() / 2); }},
    {"context_offset_past_end", "|CONTEXT", Kind::Plain, [](const BuiltFile& f) { return contextOffsetPastEnd(f); }},
};

// GoogleTest finds this by argument-dependent lookup and prints the fault's name for the
// parameter, rather than the raw bytes of the struct.
void PrintTo(const Fault& value, std::ostream* out) { *out << value.name; }

class BadInputTest : public testing::TestWithParam<Fault> {};

// The file's first fault: where opening it fails, or else where a topic is
// damaged (a topic's records are decoded when it is shown).
std::optional<std::string> firstFault(const Bytes& bytes) {
    // Damage reaches the caller by two routes, thrown as BadHelpFile or returned in a decoded
    // topic's damage text. Both come out here as one message, so the test need not know which
    // route a fault takes.
    try {
        const help::HelpFile file = help::parseHelpFile(bytes, "broken.hlp");
        for (const help::Topic& topic : file.topics) {
            if (auto decoded = file.decodeTopic(topic.number); !decoded.damage.empty()) return decoded.damage;
        }
        // Nothing is returned only when the file opened and each topic decoded without damage.
        return std::nullopt;
    } catch (const help::BadHelpFile& error) {
        return error.what();
    }
}

// Takes a kind's whole file, damages a copy and checks the first message the reader gives for it.
TEST_P(BadInputTest, FailsWithAMessageNamingTheFile) {
    const std::optional<std::string> message = firstFault(GetParam().damage(builtFile(GetParam().kind)));
    // Must be an ASSERT: the checks below dereference the message, so the test has to stop here
    // when there is none.
    ASSERT_TRUE(message) << "read without an error";
    // Searching backwards from position 0 can match only at the start, so this checks a prefix.
    EXPECT_EQ(message->rfind("broken.hlp: ", 0), 0u) << *message;
    // The prefix has 12 characters, so the message must be longer than 20: at least 9 characters
    // have to say what is wrong.
    EXPECT_GT(message->size(), std::string("broken.hlp: ").size() + 8) << *message;
    EXPECT_NE(message->find(GetParam().names), std::string::npos) << *message;
}

// A topic is decoded when it is shown: damage in one topic's text leaves
// the file open and the other topics whole.
TEST(DamagedTopic, LeavesTheFileOpenAndTheOtherTopicsWhole) {
    const Bytes bytes = phraseNumberOutOfRange(builtFile(Kind::Phrases), PhraseCompression::Phrases31Lz77);
    // Not wrapped in a try: if this damage kept the file from opening, the exception would fail
    // the test.
    const help::HelpFile file = help::parseHelpFile(bytes, "broken.hlp");
    std::size_t damaged = 0;
    for (const help::Topic& topic : file.topics) {
        const help::DecodedTopic decoded = file.decodeTopic(topic.number);
        if (decoded.damage.empty()) {
            // A topic without damage must also have content, so that text lost without a word does
            // not pass as whole.
            EXPECT_FALSE(decoded.body.empty()) << topic.title;
            continue;
        }
        ++damaged;
        // Damage found while decoding names the file first and then the internal file that holds
        // the topics.
        EXPECT_EQ(decoded.damage.rfind("broken.hlp: |TOPIC: ", 0), 0u) << decoded.damage;
    }
    // Exactly one: zero would mean that the damage went unnoticed, two or more that it spread to
    // topics it did not touch.
    EXPECT_EQ(damaged, 1u);
}

// The last argument names each test after its fault instead of its index, as in
// Faults/BadInputTest.FailsWithAMessageNamingTheFile/cut_in_half. GoogleTest accepts only letters,
// digits and underscores in these names and wants each one once, which binds the names in the
// table.
INSTANTIATE_TEST_SUITE_P(Faults, BadInputTest, testing::ValuesIn(kFaults),
                         [](const testing::TestParamInfo<Fault>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hlpbuild
