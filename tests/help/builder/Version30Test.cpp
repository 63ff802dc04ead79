// WinHelp 3.0 files: 2 KB uncompressed topic blocks whose records step by
// byte distances, jumps by topic number through |TOMAP, |CTXOMAP in place
// of |CONTEXT, the title in |SYSTEM's header, and |Phrases uncompressed.
#include <gtest/gtest.h>

#include "help/format/HelpReader.h"
#include "tests/help/builder/DocumentDump.h"
#include "tests/help/builder/HelpFileBuilder.h"
#include "tests/help/builder/SampleDocument.h"

namespace hlpbuild {
namespace {

// One way of building the sample document. The fixture takes its phrase compression and directory
// paging from here and keeps the rest of the options the same.
struct Layout30 {
    const char* name;
    PhraseCompression phrases;
    std::size_t directoryEntriesPerPage;
};

const Layout30 kLayouts[] = {
    {"plain", PhraseCompression::None, 0},
    {"phrases", PhraseCompression::Phrases30, 0},
    {"phrases_directory_index_pages", PhraseCompression::Phrases30, 2},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// Layout30; a failure then shows the layout's name instead of its raw bytes.
void PrintTo(const Layout30& value, std::ostream* out) { *out << value.name; }

class Version30Test : public testing::TestWithParam<Layout30> {
protected:
    // Runs anew for each test. The document is kept beside the built file because the round trip
    // compares the two.
    void SetUp() override {
        document = sampleDocument(Version::WinHelp30);
        Options options;
        options.version = Version::WinHelp30;
        options.blockSize = BlockSize::TwoKilobytes;
        options.phrases = GetParam().phrases;
        options.directoryEntriesPerPage = GetParam().directoryEntriesPerPage;
        // The phrase list is supplied only to layouts that compress with it.
        if (options.phrases != PhraseCompression::None) options.phraseList = samplePhrases();
        built = buildHelpFile(document, options);
    }

    DocumentOutline document;
    BuiltFile built;
};

TEST_P(Version30Test, WritesThe30Layout) {
    const auto& files = built.layout.container.files;
    EXPECT_TRUE(files.contains("|TOMAP"));
    EXPECT_TRUE(files.contains("|CTXOMAP"));
    EXPECT_FALSE(files.contains("|CONTEXT"));
    EXPECT_TRUE(files.contains("bm1"));
    EXPECT_EQ(built.layout.topicBlockSize, 2048u);
    // The long topic runs over several blocks.
    EXPECT_GT(files.at("|TOPIC").size, 3 * 2048u);
}

TEST_P(Version30Test, ReadsBackWhatWasWritten) {
    const help::HelpFile file = help::parseHelpFile(built.bytes, "old.hlp");
    EXPECT_EQ(file.version, help::HelpFile::Version::WinHelp30);
    // The written strings are in code page 1252 and are converted to UTF-8 before the two dumps
    // are compared.
    const auto cp1252 = [](const std::string& text) { return codePageToUtf8(text, 1252); };
    // Comparing with an empty string makes a failure print the differences themselves.
    EXPECT_EQ(dumpDifferences(dumpWritten(document, Version::WinHelp30, cp1252), dumpRead(file)), "");
}

// The names become part of the test names, so they must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Layouts, Version30Test, testing::ValuesIn(kLayouts),
                         [](const testing::TestParamInfo<Layout30>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hlpbuild
