// The builder's own promises, which the round trips through the reader do
// not show: that compressed files really use back-references and phrase
// codes, that small pages give trees with index pages, that impossible
// combinations are refused, and that its hash agrees with the reader's and
// with a value taken from a file Halibut wrote.
#include <gtest/gtest.h>

#include "help/format/HelpDocument.h"
#include "tests/help/builder/ByteWriter.h"
#include "tests/help/builder/HelpFileBuilder.h"
#include "tests/help/builder/Lz77Compressor.h"
#include "tests/help/builder/SampleDocument.h"
#include "tests/help/builder/WinHelpHash.h"

namespace hlpbuild {
namespace {

TEST(BuilderHash, AgreesWithAHalibutFileAndTheReader) {
    // Halibut's |CONTEXT holds 0x00010959 for its contents topic, "Top".
    EXPECT_EQ(contextHashOf("Top"), 0x00010959u);
    EXPECT_EQ(contextHashOf(""), 1u);
    // The strings mix upper and lower case, digits, underscores, dots and an exclamation mark. The
    // last has bytes above 0x7F, which are negative where char is signed, so a hash that
    // sign-extends them in only one of the two implementations shows up here.
    for (const char* context : {"Top", "kitchen", "KITCHEN", "index_page", "a.b.c", "x!y", "123abc", "topic_99", "\xE9t\xE9"})
        EXPECT_EQ(contextHashOf(context), help::contextHash(context)) << context;
    // Contexts that differ only in case must share a hash.
    EXPECT_EQ(contextHashOf("Kitchen"), contextHashOf("kITCHEN"));
}

TEST(BuilderLz77, EmitsOverlappingBackReferences) {
    // The run repeats every three characters, so a match longer than three at distance 3 reads
    // bytes that it is itself producing. The later "abcabcabc" can also refer back across the
    // words between.
    const std::string text = "abcabcabcabcabcabcabcabc and again abcabcabc";
    const std::span<const std::uint8_t> input(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    EXPECT_GT(lz77BackReferences(input), 0u);
    // The count above shows that references are used; this shows that they save more than their
    // own overhead.
    EXPECT_LT(lz77Compress(input).size(), text.size());
}

struct CompressedStorage {
    const char* name;
    TopicCompression compression;
    PhraseCompression phrases;
};

class BuilderStorageTest : public testing::TestWithParam<CompressedStorage> {};

TEST_P(BuilderStorageTest, UsesTheCompressionItWasAskedFor) {
    Options options;
    options.compression = GetParam().compression;
    options.phrases = GetParam().phrases;
    // Set for the lz77 row too, where phrases is None. The checks below then also show that a
    // phrase list alone does not bring phrase files into the container.
    options.phraseList = samplePhrases();
    const BuiltFile built = buildHelpFile(sampleDocument(Version::WinHelp40), options);
    // The lz77 row must hold more than ten references, so a chance match or two is not enough. The
    // other two rows must have recorded a position for a phrase code, which stays 0 if none was
    // written.
    if (options.compression == TopicCompression::Lz77) EXPECT_GT(built.layout.lz77BackReferences, 10u);
    else EXPECT_NE(built.layout.firstPhraseCodeAt, 0u);
    const auto& files = built.layout.container.files;
    // Comparing two booleans checks both ways: the file is there when asked for and absent
    // otherwise.
    EXPECT_EQ(files.contains("|Phrases"), options.phrases == PhraseCompression::Phrases31Lz77);
    // Hall compression spreads over two files, and both must be present.
    EXPECT_EQ(files.contains("|PhrIndex") && files.contains("|PhrImage"), options.phrases == PhraseCompression::Hall);
}

INSTANTIATE_TEST_SUITE_P(Storages, BuilderStorageTest,
                         testing::Values(CompressedStorage{"lz77", TopicCompression::Lz77, PhraseCompression::None},
                                         CompressedStorage{"phrases", TopicCompression::None, PhraseCompression::Phrases31Lz77},
                                         CompressedStorage{"hall", TopicCompression::None, PhraseCompression::Hall}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BuilderTrees, SmallPagesGiveIndexPages) {
    Options options;
    options.treeEntriesPerPage = 2;
    options.directoryEntriesPerPage = 2;
    const BuiltFile built = buildHelpFile(sampleDocument(Version::WinHelp40), options);
    // With a limit of two, writeBTree puts two entries in a leaf and three children under an index
    // page. Two levels therefore hold at most six entries, and the seventh forces a third level.
    EXPECT_GE(built.layout.container.directory.levels, 3u);
    // at throws if the tree was not recorded, so a missing |CONTEXT or |KWBTREE fails the test as
    // well.
    EXPECT_GE(built.layout.trees.at("|CONTEXT").levels, 2u);
    EXPECT_GE(built.layout.trees.at("|KWBTREE").levels, 2u);
}

// A set of options that the builder must reject, with the name used for the test.
struct Impossible {
    const char* name;
    Version version;
    TopicCompression compression;
    PhraseCompression phrases;
    BlockSize blockSize;
};

class BuilderRefusesTest : public testing::TestWithParam<Impossible> {};

TEST_P(BuilderRefusesTest, Throws) {
    Options options;
    options.version = GetParam().version;
    options.compression = GetParam().compression;
    options.phrases = GetParam().phrases;
    options.blockSize = GetParam().blockSize;
    // The WinHelp30 document is used for every row, because the WinHelp40 one is itself refused in
    // a 3.0 file, as the TablesIn30Files test shows. With that one, the two 3.0 rows would pass
    // whatever their compression.
    EXPECT_THROW(buildHelpFile(sampleDocument(Version::WinHelp30), options), std::invalid_argument);
}

// A row should be wrong in one respect only, or it no longer shows which rule refused it.
// Two-kilobyte blocks in 4.0, for example, are accepted together with Lz77 in BuiltFileTest, so
// the last row tests the combination and not the block size alone.
INSTANTIATE_TEST_SUITE_P(
    Combinations, BuilderRefusesTest,
    testing::Values(Impossible{"lz77_in_30", Version::WinHelp30, TopicCompression::Lz77, PhraseCompression::None, BlockSize::TwoKilobytes},
                    Impossible{"hall_in_31", Version::WinHelp31, TopicCompression::None, PhraseCompression::Hall, BlockSize::FourKilobytes},
                    Impossible{"phrases30_in_40", Version::WinHelp40, TopicCompression::None, PhraseCompression::Phrases30, BlockSize::FourKilobytes},
                    Impossible{"phrases31_in_30", Version::WinHelp30, TopicCompression::None, PhraseCompression::Phrases31Lz77, BlockSize::TwoKilobytes},
                    Impossible{"uncompressed_2k_in_40", Version::WinHelp40, TopicCompression::None, PhraseCompression::None, BlockSize::TwoKilobytes}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BuilderRefuses, TablesIn30Files) {
    Options options;
    options.version = Version::WinHelp30;
    options.blockSize = BlockSize::TwoKilobytes;
    // BadInputTest builds 3.0 files with this same version and block size, so here it is the
    // document that causes the refusal.
    EXPECT_THROW(buildHelpFile(sampleDocument(Version::WinHelp40), options), std::invalid_argument);
}

TEST(BuilderNumbers, CompressedFormsAtTheirLimits) {
    Bytes out;
    ByteWriter w(out);
    w.compressedUnsignedShort(127);
    w.compressedUnsignedShort(128);
    w.compressedSignedShort(-64);
    w.compressedSignedShort(64);
    w.compressedSignedLong(-16384);
    // 127 gives 127*2 = FE; 128 is the first to need two bytes, 128*2+1 = 0x0101; -64 is biased to
    // 0 and gives 00; 64 is the first signed value to need two bytes, (64+16384)*2+1 = 0x8081,
    // stored as 81 80; -16384 is biased to 0 and gives the word 00 00.
    EXPECT_EQ(out, (Bytes{0xFE, 0x01, 0x01, 0x00, 0x81, 0x80, 0x00, 0x00}));
    // 16384 is the first value above the two-byte range.
    EXPECT_THROW(w.compressedSignedLong(16384), std::invalid_argument);
}

}  // namespace
}  // namespace hlpbuild
