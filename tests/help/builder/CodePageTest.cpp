// A line of text in each code page a help file may declare, by its
// |SYSTEM charset or by its LCID, read back as UTF-8; Hebrew and Arabic
// read as right-to-left.
#include <gtest/gtest.h>

#include "help/format/HelpReader.h"
#include "tests/help/builder/DocumentDump.h"
#include "tests/help/builder/HelpFileBuilder.h"

namespace hlpbuild {
namespace {

// One code page with the two ways to declare it, the text expected back and its reading direction.
struct CodePageCase {
    int codePage;
    std::uint16_t charset, lcid;
    const char* utf8;
    bool rightToLeft;
};

const CodePageCase kCases[] = {
    {1250, 238, 0x0405, "Příliš žluťoučký kůň úpěl ďábelské ódy", false},
    {1251, 204, 0x0419, "Съешь же ещё этих мягких французских булок", false},
    {1253, 161, 0x0408, "Καλημέρα κόσμε, ξεσκεπάζω την ψυχοφθόρα βδελυγμία", false},
    {1254, 162, 0x041F, "Pijamalı hasta yağız şoföre çabucak güvendi", false},
    {1255, 177, 0x040D, "שלום עולם, דג סקרן שט בים מאוכזב", true},
    {1256, 178, 0x0401, "مرحبا بالعالم، نص عربي قصير", true},
    {1257, 186, 0x0427, "Įlinkdama fechtuotojo špaga sublykčiojusi", false},
    {874, 222, 0x041E, "สวัสดีครับ ภาษาไทย", false},
    {932, 128, 0x0411, "こんにちは世界、いろはにほへと", false},
    {936, 134, 0x0804, "你好，世界。简体中文", false},
    {949, 129, 0x0412, "안녕하세요 세계, 다람쥐 헌 쳇바퀴에 타고파", false},
    {950, 136, 0x0404, "您好，世界。繁體中文", false},
};

void PrintTo(const CodePageCase& value, std::ostream* out) { *out << "cp" << value.codePage; }

enum class DeclaredBy { Charset, Lcid };

// Each code page is crossed with each way of declaring it, so the 12 rows give 24 tests.
class CodePageTest : public testing::TestWithParam<std::tuple<CodePageCase, DeclaredBy>> {};

TEST_P(CodePageTest, ReadsTheTextAsUtf8) {
    const auto& [page, declaredBy] = GetParam();
    // The same encoded bytes serve as file title, topic title, keyword and body text, so one
    // expected string checks all four paths through the reader.
    const std::string encoded = utf8ToCodePage(page.utf8, page.codePage);
    DocumentOutline document;
    document.title = encoded;
    // Only one of the two is set and the other keeps its default, so the reader has to work out
    // the code page from that one alone.
    if (declaredBy == DeclaredBy::Charset) document.charset = page.charset;
    else document.lcid = page.lcid;
    // The body's single run uses font number 0, which is this entry.
    document.fonts = {{"Arial", 20}};
    TopicOutline topic;
    topic.title = encoded;
    topic.contexts = {"line"};
    topic.keywords = {encoded};
    // Made in place: GCC 12 takes a moved temporary's empty tab list for
    // one left uninitialised (-Wmaybe-uninitialized).
    Para& line = std::get<Para>(topic.body.emplace_back(std::in_place_type<Para>));
    line.pieces.push_back(hlpbuild::Run{encoded, 0, {}});
    document.topics.push_back(topic);

    Options options;
    options.version = Version::WinHelp40;
    const help::HelpFile file = help::parseHelpFile(buildHelpFile(document, options).bytes, "codepage.hlp");

    EXPECT_EQ(file.codePage, page.codePage);
    // When the charset declares the page, the outline's LCID was never set, so there is nothing to
    // compare.
    if (declaredBy == DeclaredBy::Lcid) {
        EXPECT_EQ(file.lcid, page.lcid);
    }
    EXPECT_EQ(file.rightToLeft, page.rightToLeft);
    EXPECT_EQ(file.title, page.utf8);
    // Fatal, since the checks below index the first topic.
    ASSERT_EQ(file.topics.size(), 1u);
    EXPECT_EQ(file.topics[0].title, page.utf8);
    EXPECT_TRUE(file.keywords.contains(page.utf8));
    const help::DecodedTopic decoded = file.decodeTopic(0);
    ASSERT_EQ(decoded.body.size(), 1u);
    // Throws if the block is not a paragraph, which GoogleTest reports as a failure of this test.
    const auto& para = std::get<help::Paragraph>(decoded.body[0]);
    EXPECT_EQ(para.format.rightToLeft, page.rightToLeft);
    // The runs are joined before comparing, so the test does not depend on how many pieces the
    // reader splits the line into.
    std::string text;
    for (const help::Inline& piece : para.inlines)
        if (const auto* run = std::get_if<help::TextRun>(&piece)) text += run->text;
    EXPECT_EQ(text, page.utf8);
}

INSTANTIATE_TEST_SUITE_P(CodePages, CodePageTest,
                         testing::Combine(testing::ValuesIn(kCases), testing::Values(DeclaredBy::Charset, DeclaredBy::Lcid)),
                         [](const testing::TestParamInfo<std::tuple<CodePageCase, DeclaredBy>>& info) {
                             // Gives names such as cp1250_charset and cp1250_lcid. The suffix is
                             // needed because each code page occurs twice and test names must be
                             // unique.
                             return "cp" + std::to_string(std::get<0>(info.param).codePage) +
                                    (std::get<1>(info.param) == DeclaredBy::Charset ? "_charset" : "_lcid");
                         });

}  // namespace
}  // namespace hlpbuild
