// Every character of every code page the reader reads is drawn with a
// glyph, not a box: a topic holding a code page's whole repertoire, decoded
// by the reader's own decoder and shown in the window, is laid out, and no
// glyph of it is the fonts' "missing" glyph (index 0). This holds on a
// machine with the fonts the package recommends and tools/setup-packages
// installs (fonts-freefont-ttf, fonts-wqy-microhei); without them it names
// the characters drawn as boxes.
#include <gtest/gtest.h>

#include <set>

#include <QGlyphRun>
#include <QTextBlock>
#include <QTextFragment>
#include <QTextLayout>

#include "help/format/CodePages.h"
#include "help/viewer/window/TopicView.h"
#include "tests/help/viewer/ViewerFixture.h"

namespace help::testing {
namespace {

struct PageCase {
    const char* name;
    int codePage;
    bool doubleByte;
    const char* face;  // a face such files name, which this machine has not
};

const PageCase pageCases[] = {
    {"CentralEurope1250", 1250, false, "Arial CE"},  {"Cyrillic1251", 1251, false, "Arial Cyr"},
    {"Western1252", 1252, false, "Arial"},           {"Greek1253", 1253, false, "Arial Greek"},
    {"Turkish1254", 1254, false, "Arial Tur"},       {"Hebrew1255", 1255, false, "Arial (Hebrew)"},
    {"Arabic1256", 1256, false, "Arial (Arabic)"},   {"Baltic1257", 1257, false, "Arial Baltic"},
    {"Thai874", 874, false, "Tahoma"},               {"Japanese932", 932, true, "MS Gothic"},
    {"SimplifiedChinese936", 936, true, "SimSun"},   {"Korean949", 949, true, "Gulim"},
    {"TraditionalChinese950", 950, true, "MingLiU"},
};

bool drawn(char32_t c) {
    if (c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0xFFFD) return false;  // controls, and bytes the page leaves undefined
    if (c >= 0xE000 && c <= 0xF8FF) return false;  // the pages' characters for users to define
    return QChar::category(c) != QChar::Other_Format;  // marks of direction and the soft hyphen
}

// Each character of the code page once, in the order of its bytes.
std::vector<std::string> repertoire(const PageCase& page) {
    TextDecoder decoder(page.codePage);
    std::vector<std::string> characters;
    std::set<std::string> seen;
    auto add = [&](std::string bytes) {
        std::string text = decoder.toUtf8(bytes);
        QString decoded = QString::fromStdString(text);
        if (decoded.toUcs4().size() != 1 || !drawn(decoded.toUcs4().front())) return;
        if (seen.insert(text).second) characters.push_back(text);
    };
    for (int byte = 0x20; byte <= 0xFF; ++byte) add(std::string(1, char(byte)));
    if (page.doubleByte)
        for (int lead = 0x81; lead <= 0xFE; ++lead)
            for (int trail = 0x40; trail <= 0xFE; ++trail) add(std::string{char(lead), char(trail)});
    return characters;
}

HelpFile fileOf(const PageCase& page, const std::vector<std::string>& characters) {
    HelpFile file;
    file.codePage = page.codePage;
    file.rightToLeft = isRightToLeft(page.codePage);
    file.fonts = {Font{page.face, 20}};
    Topic topic{0, 0, page.name};
    constexpr std::size_t perLine = 40;
    for (std::size_t at = 0; at < characters.size(); at += perLine) {
        Paragraph paragraph;
        paragraph.format.rightToLeft = file.rightToLeft;
        std::string text;
        for (std::size_t i = at; i < std::min(characters.size(), at + perLine); ++i) text += characters[i] + ' ';
        paragraph.inlines.push_back(TextRun{text, 0, std::nullopt});
        topic.handMade().body.push_back(paragraph);
    }
    file.topics.push_back(topic);
    return file;
}

bool hasMissingGlyph(const QList<QGlyphRun>& runs) {
    for (const auto& run : runs)
        for (auto glyph : run.glyphIndexes())
            if (glyph == 0) return true;
    return false;
}

class FontCoverage : public ::testing::TestWithParam<PageCase> {};

TEST_P(FontCoverage, EveryCharacterOfTheCodePageHasAGlyph) {
    auto characters = repertoire(GetParam());
    ASSERT_GT(characters.size(), GetParam().doubleByte ? 7000u : 150u) << "the page's repertoire";
    ViewerFixture fixture(fileOf(GetParam(), characters), "cjk.hlp");
    auto& view = fixture.window().topicView();
    QTextDocument& document = *view.document();
    document.size();  // lays the whole topic out
    // The glyphs as the view draws them, fragment by fragment of each
    // paragraph; a fragment with a missing glyph is looked at character
    // by character to name them.
    QStringList missing;
    for (auto block = document.begin(); block.isValid(); block = block.next()) {
        ASSERT_GT(block.layout()->lineCount(), 0);
        for (auto piece = block.begin(); !piece.atEnd(); ++piece) {
            QTextFragment fragment = piece.fragment();
            if (!hasMissingGlyph(fragment.glyphRuns())) continue;
            int at = fragment.position() - block.position();  // glyphRuns counts from the paragraph's start
            for (uint c : fragment.text().toUcs4()) {
                int length = QChar::requiresSurrogates(c) ? 2 : 1;
                if (hasMissingGlyph(fragment.glyphRuns(at, length)))
                    missing << QStringLiteral("U+%1").arg(c, 4, 16, QLatin1Char('0')).toUpper();
                at += length;
            }
        }
    }
    EXPECT_TRUE(missing.isEmpty()) << missing.size() << " of " << characters.size()
                                   << " characters are drawn as boxes: " << missing.mid(0, 40).join(' ').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Viewer, FontCoverage, ::testing::ValuesIn(pageCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace help::testing
