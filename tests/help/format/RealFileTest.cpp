// The reader on help files by other tools: jokes.hlp, made by Halibut from
// jokes.but at build time, and two files by other compilers (files/),
// checked against what their sources say.
#include <gtest/gtest.h>

#include <string>

#include "help/format/HelpReader.h"

namespace help {
namespace {

// Reads whole help files and compares titles, text, fonts, links, contexts and keywords with known
// values. plainText joins a topic's runs into lines, one for each paragraph, and runsOf finds runs
// by their exact text, so tests can ask about wording and formatting apart. The two fixtures parse
// their file once for a suite and keep it in a static pointer that the tests only read. The last
// two tests parse a file of their own. Topics are decoded anew each time one is asked for.
std::string plainText(const std::vector<Block>& blocks) {
    std::string text;
    for (const auto& block : blocks) {
        const auto* paragraph = std::get_if<Paragraph>(&block);
        // Tables are passed over, so words in their cells cannot be found through this text.
        if (!paragraph) continue;
        for (const auto& item : paragraph->inlines) {
            // Pictures and line breaks add nothing, so the words on both sides of a break run
            // together.
            if (const auto* run = std::get_if<TextRun>(&item)) text += run->text;
            if (std::holds_alternative<Tab>(item)) text += '\t';
        }
        text += '\n';
    }
    return text;
}

// The runs of a topic's body whose text is `text`.
std::vector<TextRun> runsOf(const DecodedTopic& topic, const std::string& text) {
    // Copies, not pointers, because callers pass a topic that is a temporary and keep the runs
    // after it is gone.
    std::vector<TextRun> runs;
    for (const auto& block : topic.body) {
        if (const auto* paragraph = std::get_if<Paragraph>(&block)) {
            for (const auto& item : paragraph->inlines) {
                const auto* run = std::get_if<TextRun>(&item);
                // The whole run must match. A word can be found this way when a change of font or
                // a link sets it apart from the text around it; a word inside a longer run is not
                // found.
                if (run && run->text == text) runs.push_back(*run);
            }
        }
    }
    return runs;
}

// Shares one parsed file among its tests. The pointer is valid from SetUpTestSuite to
// TearDownTestSuite, and tests reach it through a const reference, so one test cannot change what
// the next one sees.
class JokesFileTest : public testing::Test {
protected:
    static void SetUpTestSuite() { s_file = new HelpFile(readHelpFile(DISCMENU_HELP_JOKES_FILE)); }
    static void TearDownTestSuite() { delete s_file; }
    const HelpFile& file() const { return *s_file; }
    // Takes the first topic with the title. A missing one throws instead of giving an empty topic,
    // so the test fails with the title it looked for and not with a puzzling mismatch later.
    DecodedTopic topicTitled(const std::string& title) const {
        for (const auto& topic : file().topics) {
            if (topic.title == title) return file().decodeTopic(topic.number);
        }
        throw std::runtime_error("no topic " + title);
    }
    static HelpFile* s_file;
};

HelpFile* JokesFileTest::s_file = nullptr;

TEST_F(JokesFileTest, HasTheBooksTitleAndTopicsInOrder) {
    EXPECT_EQ(file().version, HelpFile::Version::WinHelp40);
    EXPECT_EQ(file().title, "Book of Small Jokes");
    EXPECT_EQ(file().copyright, "Written for the help reader's tests.");
    std::vector<std::string> titles;
    for (const auto& topic : file().topics) titles.push_back(topic.title);
    EXPECT_EQ(titles, (std::vector<std::string>{"Contents", "Chapter 1: Cats", "Section 1.1: Tails", "Chapter 2: Dogs",
                                                "Appendix A: Credits"}));
    ASSERT_TRUE(file().contentsTopic);
    EXPECT_EQ(*file().contentsTopic, 0u);
    // A topic's number is its position in the list. Other tests rely on this when they use numbers
    // from contexts and keywords as indexes into topics.
    for (std::uint32_t i = 0; i < file().topics.size(); ++i) EXPECT_EQ(file().topics[i].number, i);
}

TEST_F(JokesFileTest, BrowseSequenceFollowsTheBook) {
    const auto& topics = file().topics;
    EXPECT_FALSE(topics[0].browsePrevious);
    // Each pair of neighbours is checked from both ends: for i = 1, topic 1 must point back to 0
    // and topic 0 forward to 1.
    for (std::uint32_t i = 1; i < topics.size(); ++i) {
        EXPECT_EQ(topics[i].browsePrevious, std::optional<std::uint32_t>(i - 1)) << i;
        EXPECT_EQ(topics[i - 1].browseNext, std::optional<std::uint32_t>(i)) << i;
    }
}

TEST_F(JokesFileTest, TextKeepsItsWordsAndFonts) {
    const DecodedTopic cats = topicTitled("Chapter 1: Cats");
    // This sentence crosses several runs, among them "bar" in italics and "milk" in Courier New.
    // Finding it in one piece shows that no space is lost or doubled where the font changes.
    EXPECT_NE(plainText(cats.body).find("A cat walks into a bar and orders milk. See chapter 2 for the dog's side of the story."),
              std::string::npos)
        << plainText(cats.body);
    EXPECT_NE(plainText(cats.body).find("\u2022\tFirst point about whiskers."), std::string::npos);
    const auto bar = runsOf(cats, "bar");
    // An assertion that ends the test, since the next line indexes the result.
    ASSERT_EQ(bar.size(), 1u);
    EXPECT_TRUE(file().fonts.at(bar[0].font).italic);
    const auto milk = runsOf(cats, "milk");
    ASSERT_EQ(milk.size(), 1u);
    EXPECT_EQ(file().fonts.at(milk[0].font).face, "Courier New");
    EXPECT_EQ(plainText(cats.nonScrolling), "Chapter 1: Cats\n");
    EXPECT_TRUE(file().fonts.at(std::get<TextRun>(std::get<Paragraph>(cats.nonScrolling[0]).inlines[0]).font).bold);
}

TEST_F(JokesFileTest, ListsIndentTheirItems) {
    const DecodedTopic dogs = topicTitled("Chapter 2: Dogs");
    const auto& item = std::get<Paragraph>(dogs.body[1]);
    EXPECT_EQ(std::get<TextRun>(item.inlines[0]).text, "1.");
    // A hanging item: the left indent moves the whole paragraph in, the negative first line puts
    // the number back out, and the single tab stop is there for the text after it.
    EXPECT_GT(item.format.leftIndent, 0);
    EXPECT_LT(item.format.firstLineIndent, 0);
    ASSERT_EQ(item.format.tabs.size(), 1u);
}

TEST_F(JokesFileTest, CrossReferencesJumpToTheirTopics) {
    struct Reference {
        const char* from;
        const char* text;
        const char* to;
    };
    // Follows each link the way a viewer would: from the run to its hash, through contexts to a
    // topic number, and from there to a title. An ASSERT that fails inside the loop ends the whole
    // test, so later references are then not tried.
    for (const Reference reference : {Reference{"Chapter 1: Cats", "chapter 2", "Chapter 2: Dogs"},
                                      Reference{"Chapter 2: Dogs", "chapter 1", "Chapter 1: Cats"},
                                      Reference{"Contents", "Appendix A: Credits", "Appendix A: Credits"}}) {
        const auto runs = runsOf(topicTitled(reference.from), reference.text);
        ASSERT_EQ(runs.size(), 1u) << reference.text;
        ASSERT_TRUE(runs[0].link);
        EXPECT_EQ(runs[0].link->kind, Link::Kind::Jump);
        const auto target = file().contexts.find(runs[0].link->hash);
        ASSERT_NE(target, file().contexts.end()) << reference.text;
        EXPECT_EQ(file().topics.at(target->second).title, reference.to);
    }
    // The lookup by name must tell topic 0 from no topic, hence the optional: "Top" gives 0 and an
    // unknown name gives nullopt.
    EXPECT_EQ(file().topicForContext("Top"), std::optional<std::uint32_t>(0));
    EXPECT_EQ(file().topicForContext("no such context"), std::nullopt);
}

TEST_F(JokesFileTest, IndexTermsAreKeywords) {
    const auto whiskers = file().keywords.find("whiskers");
    ASSERT_NE(whiskers, file().keywords.end());
    std::vector<std::string> titles;
    for (const auto topic : whiskers->second) titles.push_back(file().topics.at(topic).title);
    // The order counts as well as the titles: the topics of a keyword are expected in the order
    // they have in the book.
    EXPECT_EQ(titles, (std::vector<std::string>{"Chapter 1: Cats", "Appendix A: Credits"}));
    ASSERT_TRUE(file().keywords.contains("tail"));
    EXPECT_EQ(file().keywords.at("tail"), std::vector<std::uint32_t>{2});
}

struct ContextCase {
    const char* context;   // a # footnote of PJAbout.rtf
    const char* title;     // the $ footnote of the same topic
};

// The file is parsed once for all the parameters, not once for each, because the set-up belongs to
// the suite.
class PJAboutContextTest : public testing::TestWithParam<ContextCase> {
protected:
    static void SetUpTestSuite() {
        s_file = new HelpFile(readHelpFile(std::string(DISCMENU_HELP_TEST_FILES) + "/PJAbout.hlp"));
    }
    static void TearDownTestSuite() { delete s_file; }
    static HelpFile* s_file;
};

HelpFile* PJAboutContextTest::s_file = nullptr;

TEST_P(PJAboutContextTest, ContextLeadsToTheTopicOfItsSource) {
    const auto topic = s_file->topicForContext(GetParam().context);
    ASSERT_TRUE(topic) << GetParam().context;
    EXPECT_EQ(s_file->topics.at(*topic).title, GetParam().title);
}

INSTANTIATE_TEST_SUITE_P(Footnotes, PJAboutContextTest,
                         testing::Values(ContextCase{"IDH_AB_UNIT", "PJAbout unit"},
                                         ContextCase{"IDH_TPJABOUTBOXDLG", "TPJAboutBoxDlg"},
                                         ContextCase{"IDH_AB_HEIRACHY", "TPJAboutBoxDlg Heirachy"},
                                         ContextCase{"IDH_AB_PROPERTIES", "TPJAboutBoxDlg Properties"},
                                         ContextCase{"idh_ab_buttonglyph", "TPJAboutBoxDlg.ButtonGlyph"}));

TEST(PJAboutFileTest, HasItsPicturesMacrosAndIndents) {
    const HelpFile file = readHelpFile(std::string(DISCMENU_HELP_TEST_FILES) + "/PJAbout.hlp");
    EXPECT_EQ(file.copyright, "DelphiDabbler About Box Help - Copyright \u00A9 1998-2013 P.D.Johnson (www.delphidabbler.com)");
    EXPECT_EQ(file.lcid, std::optional<std::uint16_t>(0x0809));  // LCID=0x809 in its project file
    EXPECT_EQ(file.codePage, 1252);
    ASSERT_EQ(file.bitmaps.size(), 2u);
    // Must come before the next line, which reads the first byte.
    ASSERT_FALSE(file.bitmaps.at(0).empty());
    EXPECT_EQ(file.bitmaps.at(0)[0], 'l');  // SHG pictures start "lP" or "lp"
    const DecodedTopic dialog = file.decodeTopic(1);
    const auto& heading = std::get<Paragraph>(dialog.nonScrolling.at(1));
    const auto& picture = std::get<PictureRef>(heading.inlines.at(0));
    // The value is a key into file.bitmaps, so this is the same picture whose first byte is
    // checked above.
    EXPECT_EQ(picture.bitmap, std::optional<int>(0));
    EXPECT_EQ(picture.placement, PictureRef::Placement::Left);
    const auto macro = runsOf(dialog, "VERSIONINFO");
    ASSERT_EQ(macro.size(), 1u);
    ASSERT_TRUE(macro[0].link);
    EXPECT_EQ(macro[0].link->kind, Link::Kind::Macro);
    EXPECT_EQ(macro[0].link->macro, "KL(\"VERSIONINFO Resource\",1)");
    // \fi-1200 \li1600 \tx1600 in the source; the compiler keeps half points.
    bool found = false;
    // The topic that holds the paragraph is not known beforehand, so every body is searched.
    for (const auto& topic : file.topics) {
        for (const auto& block : file.decodeTopic(topic.number).body) {
            const auto* paragraph = std::get_if<Paragraph>(&block);
            // rfind with position 0 can match at the start alone, so this asks whether the
            // paragraph begins with the words and their tab.
            if (!paragraph || plainText({*paragraph}).rfind("abgOK\t", 0) != 0) continue;
            // Without this flag the test would pass when no paragraph matched, as none of the
            // checks below would run.
            found = true;
            EXPECT_EQ(paragraph->format.leftIndent, 1600);
            // Indents are in twips, and half a point is ten of them. The left indent 1600 is 160
            // half points, while -1190 is -119, one half point short of the source's -1200.
            EXPECT_EQ(paragraph->format.firstLineIndent, -1190);
            ASSERT_EQ(paragraph->format.tabs.size(), 1u);
            EXPECT_EQ(paragraph->format.tabs[0].position, 1600);
        }
    }
    EXPECT_TRUE(found);
}

TEST(PuttyFileTest, ReadsEveryTopicWithTitleAndKeywords) {
    const HelpFile file = readHelpFile(std::string(DISCMENU_HELP_TEST_FILES) + "/putty.hlp");
    EXPECT_EQ(file.title, "PuTTY User Manual");
    // Ends the test on a wrong count, before the fixed positions below are looked up.
    ASSERT_EQ(file.topics.size(), 443u);
    for (const auto& topic : file.topics) EXPECT_FALSE(topic.title.empty()) << topic.number;
    EXPECT_EQ(file.topics.at(1).title, "Chapter 1: Introduction to PuTTY");
    EXPECT_EQ(file.topics.back().title, "Section F.3: Encryption algorithm names");
    // A lower bound, so the exact number of keywords is not pinned down.
    EXPECT_GT(file.keywords.size(), 800u);
    for (const auto& [keyword, topics] : file.keywords) EXPECT_FALSE(topics.empty()) << keyword;
}

}  // namespace
}  // namespace help
