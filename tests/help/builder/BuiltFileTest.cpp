// The same document, stored every way the builder can store it, must read
// back the same: titles, text, fonts, formats, links, keywords, pictures.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "help/format/HelpReader.h"
#include "tests/help/builder/DocumentDump.h"
#include "tests/help/builder/FixtureDocument.h"
#include "tests/help/builder/HelpFileBuilder.h"
#include "tests/help/builder/SampleDocument.h"

namespace hlpbuild {
namespace {

// One row of the test matrix: a way to store the document, and the name its tests run under. The
// two trailing counts default to 0 and reach Options as they are, so a row only spells them out
// when it wants pages limited to a few entries.
struct Storage {
    const char* name;
    Version version;
    TopicCompression compression;
    PhraseCompression phrases;
    BlockSize blockSize;
    std::size_t treeEntriesPerPage = 0, directoryEntriesPerPage = 0;
};

constexpr auto V31 = Version::WinHelp31;
constexpr auto V40 = Version::WinHelp40;
constexpr auto None = TopicCompression::None;
constexpr auto Lz77 = TopicCompression::Lz77;
constexpr auto K2 = BlockSize::TwoKilobytes;
constexpr auto K4 = BlockSize::FourKilobytes;

const Storage kStorages[] = {
    {"v31_plain", V31, None, PhraseCompression::None, K4},
    {"v31_lz77", V31, Lz77, PhraseCompression::None, K4},
    {"v31_lz77_2k", V31, Lz77, PhraseCompression::None, K2},
    {"v31_phrases", V31, None, PhraseCompression::Phrases31Lz77, K4},
    {"v31_lz77_phrases", V31, Lz77, PhraseCompression::Phrases31Lz77, K4},
    {"v40_plain", V40, None, PhraseCompression::None, K4},
    {"v40_lz77", V40, Lz77, PhraseCompression::None, K4},
    {"v40_lz77_2k", V40, Lz77, PhraseCompression::None, K2},
    {"v40_phrases", V40, None, PhraseCompression::Phrases31Lz77, K4},
    {"v40_lz77_phrases_2k", V40, Lz77, PhraseCompression::Phrases31Lz77, K2},
    {"v40_hall", V40, None, PhraseCompression::Hall, K4},
    {"v40_lz77_hall", V40, Lz77, PhraseCompression::Hall, K4},
    {"v40_lz77_hall_2k", V40, Lz77, PhraseCompression::Hall, K2},
    {"v40_plain_index_pages", V40, None, PhraseCompression::None, K4, 2, 3},
    {"v40_lz77_hall_index_pages", V40, Lz77, PhraseCompression::Hall, K4, 3, 2},
};

Options optionsOf(const Storage& storage) {
    Options options;
    options.version = storage.version;
    options.compression = storage.compression;
    options.phrases = storage.phrases;
    options.blockSize = storage.blockSize;
    options.treeEntriesPerPage = storage.treeEntriesPerPage;
    options.directoryEntriesPerPage = storage.directoryEntriesPerPage;
    // The phrase list is set only when phrases are in use. Tests that want the builder to pick its
    // own phrases must clear it after this call.
    if (storage.phrases != PhraseCompression::None) options.phraseList = samplePhrases();
    return options;
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Storage. Without it a failing case would be printed as raw bytes.
void PrintTo(const Storage& value, std::ostream* out) { *out << value.name; }

class BuiltFileTest : public testing::TestWithParam<Storage> {
protected:
    // Runs before each test body. The document comes first because the build takes it as input,
    // and both are kept because the tests compare the parsed file with the outline and with the
    // layout the builder reports.
    void SetUp() override {
        document = sampleDocument(GetParam().version);
        built = buildHelpFile(document, optionsOf(GetParam()));
    }
    help::HelpFile read() const { return help::parseHelpFile(built.bytes, "sample.hlp"); }

    DocumentOutline document;
    BuiltFile built;
};

TEST_P(BuiltFileTest, ReadsBackWhatWasWritten) {
    const help::HelpFile file = read();
    // The written text is in code page 1252 and the reader yields UTF-8, so the written side is
    // converted before the two dumps are compared.
    const auto cp1252 = [](const std::string& text) { return codePageToUtf8(text, 1252); };
    // An empty string means no differences. Comparing against it, rather than testing a flag, puts
    // the differences themselves in the failure message.
    EXPECT_EQ(dumpDifferences(dumpWritten(document, GetParam().version, cp1252), dumpRead(file)), "");
}

TEST_P(BuiltFileTest, KnowsItsVersionAndTopicOffsets) {
    const help::HelpFile file = read();
    // Compared as numbers, so the values of the reader's version and of the builder's must stay
    // equal.
    EXPECT_EQ(static_cast<int>(file.version), static_cast<int>(GetParam().version));
    // Fatal on a mismatch, because the loop uses one index for both lists.
    ASSERT_EQ(file.topics.size(), built.layout.topicOffsets.size());
    for (std::size_t t = 0; t < file.topics.size(); ++t) {
        EXPECT_EQ(file.topics[t].number, t);
        EXPECT_EQ(file.topics[t].offset, built.layout.topicOffsets[t]) << "topic " << t;
    }
}

TEST_P(BuiltFileTest, ContextStringsLeadToTheirTopics) {
    const help::HelpFile file = read();
    for (std::size_t t = 0; t < document.topics.size(); ++t)
        for (const std::string& context : document.topics[t].contexts) EXPECT_EQ(file.topicForContext(context), t) << context;
    // An unknown name must give no topic at all, since 0 is the number of a real one.
    EXPECT_EQ(file.topicForContext("no_such_context"), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Storages, BuiltFileTest, testing::ValuesIn(kStorages),
                         [](const testing::TestParamInfo<Storage>& info) { return std::string(info.param.name); });

// The benchmarks' large document: many topic blocks, phrases the builder
// chose itself (more than 128, so Hall's two-byte codes), links everywhere.
class FixtureFileTest : public testing::TestWithParam<Storage> {};

TEST_P(FixtureFileTest, ReadsBackWhatWasWritten) {
    const DocumentOutline document = fixtureDocument(96 * 1024);
    Options options = optionsOf(GetParam());
    // optionsOf() filled in the sample's phrases for the compressed rows, and those belong to
    // another document.
    options.phraseList.clear();
    // The built file is a temporary that is gone after this statement, so the parsed file must not
    // depend on its bytes later.
    const help::HelpFile file = help::parseHelpFile(buildHelpFile(document, options).bytes, "fixture.hlp");
    const auto cp1252 = [](const std::string& text) { return codePageToUtf8(text, 1252); };
    EXPECT_EQ(dumpDifferences(dumpWritten(document, GetParam().version, cp1252), dumpRead(file)), "");
}

const Storage kFixtureStorages[] = {
    {"v31_phrases", V31, None, PhraseCompression::Phrases31Lz77, K4},
    {"v40_lz77_hall", V40, Lz77, PhraseCompression::Hall, K4},
    {"v40_lz77_2k", V40, Lz77, PhraseCompression::None, K2},
};

INSTANTIATE_TEST_SUITE_P(Storages, FixtureFileTest, testing::ValuesIn(kFixtureStorages),
                         [](const testing::TestParamInfo<Storage>& info) { return std::string(info.param.name); });

// A decoded topic's text runs, each with its font, paragraph by paragraph.
std::string textOf(const help::DecodedTopic& topic) {
    // Damage text goes in first, so that a decode reporting other damage also compares unequal.
    std::string text = topic.damage;
    const auto paragraph = [&](const help::Paragraph& p) {
        // Runs in fonts 0 and 2 come out as "0:Hello |2:world|". Other inlines add nothing, but
        // even a paragraph without text adds its line break.
        for (const help::Inline& item : p.inlines)
            if (const auto* run = std::get_if<help::TextRun>(&item)) text += std::to_string(run->font) + ":" + run->text + "|";
        text += '\n';
    };
    for (const auto* blocks : {&topic.nonScrolling, &topic.body}) {
        for (const help::Block& block : *blocks) {
            if (const auto* p = std::get_if<help::Paragraph>(&block)) paragraph(*p);
            if (const auto* table = std::get_if<help::Table>(&block))
                for (const auto& row : table->rows)
                    for (const auto& cell : row)
                        for (const auto& p : cell.paragraphs) paragraph(p);
        }
    }
    return text;
}

// A full-text index may decode every topic on one thread while the viewer
// decodes the shown one on another: the expanded blocks they share are
// found, kept and dropped under the threads' feet. Each thread walks the
// topics in an order of its own, so that they keep evicting each other's
// blocks, and must read what one thread alone reads.
TEST(ConcurrentDecoding, ReadsWhatOneThreadReads) {
    const DocumentOutline document = fixtureDocument(96 * 1024);
    Options options = optionsOf({"lz77_hall_2k", V40, Lz77, PhraseCompression::Hall, K2});
    options.phraseList.clear();
    const help::HelpFile file = help::parseHelpFile(buildHelpFile(document, options).bytes, "fixture.hlp");
    const std::size_t count = file.topics.size();
    ASSERT_GT(count, 8u);
    std::vector<std::string> alone;
    // Decoded before any thread starts, so these results cannot be disturbed by the others.
    for (std::uint32_t t = 0; t < count; ++t) alone.push_back(textOf(file.decodeTopic(t)));

    constexpr std::size_t kThreads = 4;
    // Sized in full beforehand: each thread writes only to its own row and no vector grows, so the
    // writes need no lock.
    std::vector<std::vector<std::string>> seen(kThreads, std::vector<std::string>(count));
    std::vector<std::thread> threads;
    for (std::size_t k = 0; k < kThreads; ++k) {
        // k is captured by value because the loop changes it while the thread runs; the rest is
        // shared by reference and outlives the join.
        threads.emplace_back([&, k] {
            for (int round = 0; round < 3; ++round) {
                // Threads 2 and 3 step by 5 and 7. With 12 topics, thread 2 visits 0, 5, 10, 3 and
                // so on. The step must share no factor with the topic count, or some slots are
                // never filled: with 10 topics, step 5 would visit only 0 and 5.
                for (std::size_t i = 0; i < count; ++i) {
                    // Forwards, backwards, and strided orders.
                    const std::size_t t = k == 0 ? i : k == 1 ? count - 1 - i : (i * (2 * k + 1)) % count;
                    seen[k][t] = textOf(file.decodeTopic(static_cast<std::uint32_t>(t)));
                }
            }
        });
    }
    // All threads must be joined before their results are read, and destroying a joinable
    // std::thread would end the program.
    for (auto& thread : threads) thread.join();
    for (std::size_t k = 0; k < kThreads; ++k) {
        for (std::size_t t = 0; t < count; ++t) EXPECT_EQ(seen[k][t], alone[t]) << "thread " << k << ", topic " << t;
    }
}

}  // namespace
}  // namespace hlpbuild
