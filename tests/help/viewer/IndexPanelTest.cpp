// The Index and Search tabs with real widgets: each way to them puts the
// focus in their word field with the old word selected, so typing replaces
// the word; and the Index's keywords come in the order of the file's
// language, ignoring case.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "help/viewer/search/IndexPanel.h"
#include "help/viewer/search/SearchPanel.h"
#include "help/viewer/window/TopicView.h"
#include "tests/help/viewer/SampleHelp.h"
#include "tests/help/viewer/ViewerFixture.h"

namespace help::testing {
namespace {

// Which tab a row reaches, and its word field.
enum class Panel { Index, Search };

// Returns the common base class, so that either panel can be compared with the current tab and
// looked up among the tabs.
QWidget& panelOf(ViewerFixture& f, Panel panel) {
    if (panel == Panel::Index) return f.window().indexPanel();
    return f.window().searchPanel();
}

QLineEdit& fieldOf(ViewerFixture& f, Panel panel) {
    if (panel == Panel::Index) return f.window().indexPanel().filter();
    return f.window().searchPanel().query();
}

void clickTab(ViewerFixture& f, Panel panel) {
    auto* bar = f.window().tabs().tabBar();
    // The tab is found through its panel, not by a fixed number, so the tabs may change places.
    // tabRect is in the bar's coordinates, which is what a click on the bar needs.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(f.window().tabs().indexOf(&panelOf(f, panel))).center());
}

struct WayCase {
    const char* name;
    Panel panel;
    // A plain function pointer: the lambdas in the table may capture nothing and get the fixture
    // handed to them.
    void (*reach)(ViewerFixture&);
};

const WayCase wayCases[] = {
    {"IndexButton", Panel::Index, [](ViewerFixture& f) { f.clickButton("btn_index"); }},
    {"IndexTab", Panel::Index, [](ViewerFixture& f) { clickTab(f, Panel::Index); }},
    // A button's mnemonic clicks it as the eye would see it, after a moment.
    {"AltI", Panel::Index,
     [](ViewerFixture& f) {
         QTest::keyClick(QApplication::focusWidget(), Qt::Key_I, Qt::AltModifier);
         EXPECT_TRUE(QTest::qWaitFor([&] { return f.window().tabs().currentWidget() == &f.window().indexPanel(); }, 60000));
     }},
    {"SearchButton", Panel::Search, [](ViewerFixture& f) { f.clickButton("btn_search"); }},
    {"SearchTab", Panel::Search, [](ViewerFixture& f) { clickTab(f, Panel::Search); }},
};

class ReachingAWordField : public ::testing::TestWithParam<WayCase> {};

TEST_P(ReachingAWordField, FocusesTheWordFieldWithTheOldWordSelected) {
    ViewerFixture fixture;
    const Panel panel = GetParam().panel;
    auto& field = fieldOf(fixture, panel);
    // The tab has to be in front before its field can be typed into; this click is preparation,
    // even in the rows that test the click itself.
    clickTab(fixture, panel);
    fixture.typeInto(field, "whi");
    fixture.clickButton("btn_contents");
    // Takes the focus out of the word field, so that finding it there later is the work of the way
    // under test.
    fixture.window().topicView().setFocus();
    // If the panel were still in front, reaching it would prove nothing.
    ASSERT_NE(fixture.window().tabs().currentWidget(), &panelOf(fixture, panel));

    GetParam().reach(fixture);
    EXPECT_EQ(fixture.window().tabs().currentWidget(), &panelOf(fixture, panel));
    EXPECT_EQ(QApplication::focusWidget(), &field);
    EXPECT_EQ(field.selectedText(), "whi");
    // Typed at whatever has the focus, as a user's keys would be, not at the field directly. Were
    // "whi" not selected, it would still be there beside "ani".
    QTest::keyClicks(QApplication::focusWidget(), "ani");
    EXPECT_EQ(field.text(), "ani") << "what is typed replaces the old word";
    // Only the Index has a keyword list to follow the typing: "ani" must make "animals" the
    // current row.
    if (panel == Panel::Index) {
        auto& list = fixture.window().indexPanel().list();
        EXPECT_EQ(list.currentIndex().data().toString(), "animals");
    }
}

INSTANTIATE_TEST_SUITE_P(Viewer, ReachingAWordField, ::testing::ValuesIn(wayCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct OrderCase {
    const char* name;
    int codePage;
    // Left empty for a file that states no language, where the code page is all the file gives.
    std::optional<std::uint16_t> lcid;
    std::vector<std::string> keywords;  // any order
    std::vector<std::string> listed;    // the Index's order
};

// The same letter moves with the language: Ä stands beside A under 0x0407 but after Z under
// 0x041D. Words that differ only in case come in byte order, capitals first, hence APPLE, Apple,
// apple. If case counted in the Cyrillic row, "Банан" and "Вишня" would come before "арбуз".
const OrderCase orderCases[] = {
    {"CapitalsAmongTheRest", 1252, std::nullopt, {"CD-ROM", "animal", "Zebra", "bird", "cat"},
     {"animal", "bird", "cat", "CD-ROM", "Zebra"}},
    {"OnlyCaseApartKeepTheirOrder", 1252, std::nullopt, {"apple", "Apple", "APPLE", "Banana"},
     {"APPLE", "Apple", "apple", "Banana"}},
    {"AccentsBesideTheirLetters", 1252, 0x0409, {"Zoo", "École", "eclair", "Ecole", "ebb"},
     {"ebb", "eclair", "Ecole", "École", "Zoo"}},
    {"GermanUmlautsBesideTheirVowels", 1252, 0x0407, {"Zucker", "Äpfel", "Bär", "Apfel"},
     {"Apfel", "Äpfel", "Bär", "Zucker"}},
    {"SwedishLettersAfterZ", 1252, 0x041D, {"Ärlig", "Zebra", "Ost", "apa"}, {"apa", "Ost", "Zebra", "Ärlig"}},
    {"CyrillicIgnoringCase", 1251, std::nullopt, {"яблоко", "Банан", "арбуз", "Вишня"},
     {"арбуз", "Банан", "Вишня", "яблоко"}},
    {"GreekIgnoringCase", 1253, std::nullopt, {"Ωμέγα", "άλφα", "Βήτα"}, {"άλφα", "Βήτα", "Ωμέγα"}},
};

class IndexOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(IndexOrder, ListsTheKeywordsAsTheFilesLanguageSortsThem) {
    auto file = sampleHelpFile();
    file.codePage = GetParam().codePage;
    file.lcid = GetParam().lcid;
    // The sample's own keywords would otherwise turn up in the list. The new ones all lead to one
    // topic, as only their order matters.
    file.keywords.clear();
    for (const auto& keyword : GetParam().keywords) file.keywords[keyword] = {catsTopic};
    ViewerFixture fixture(std::move(file));
    // Read from the model, so rows scrolled out of sight are included.
    auto& list = *fixture.window().indexPanel().list().model();
    std::vector<std::string> listed;
    for (int row = 0; row < list.rowCount(); ++row) listed.push_back(list.index(row, 0).data().toString().toStdString());
    // Compares the whole list, so a keyword lost or listed twice fails as well as a wrong order.
    EXPECT_EQ(listed, GetParam().listed);
}

INSTANTIATE_TEST_SUITE_P(Viewer, IndexOrder, ::testing::ValuesIn(orderCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace help::testing
