// The file's code page, from |SYSTEM's charset or LCID, and text converted
// from it to UTF-8, single-byte pages by table and East Asian ones by iconv.
#include <gtest/gtest.h>

#include <string>

#include "help/format/CodePages.h"

namespace help {
namespace {

// Runs codePageFor, TextDecoder and isRightToLeft over small cases. One table gives an optional
// charset and an optional language and expects a page number; the other gives a page number and
// raw bytes and expects UTF-8 from a decoder built for that page. Both go through gtest's
// value-parameterized suites, and a last plain test covers the reading direction. The cases share
// no state, so they can run alone or in any order.
struct PageCase {
    const char* name;
    std::optional<std::uint16_t> charset, lcid;
    int codePage;
};

class CodePageForTest : public testing::TestWithParam<PageCase> {};

TEST_P(CodePageForTest, ChoosesThePage) {
    EXPECT_EQ(codePageFor(GetParam().charset, GetParam().lcid), GetParam().codePage);
}

// The order of the two settings shows in the mixed cases. Charset 238 with language 0x0419 gives
// 1250, so a definite charset wins over Russian's 1251. Charset 0 decides nothing, and language
// 0x0405 then gives 1250 instead of the 1252 used when neither is set. The name of each case
// becomes part of its test's name, so it must be unique in the table and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, CodePageForTest,
                         testing::Values(PageCase{"NeitherSays", std::nullopt, std::nullopt, 1252},
                                         PageCase{"BritishEnglish", std::nullopt, 0x0809, 1252},
                                         PageCase{"RussianCharset", 204, std::nullopt, 1251},
                                         PageCase{"CharsetBeforeLanguage", 238, 0x0419, 1250},
                                         PageCase{"AnsiCharsetLeavesItToLanguage", 0, 0x0405, 1250},
                                         PageCase{"Hebrew", std::nullopt, 0x040D, 1255},
                                         PageCase{"Thai", 222, std::nullopt, 874},
                                         PageCase{"Japanese", std::nullopt, 0x0411, 932},
                                         PageCase{"SimplifiedChinese", std::nullopt, 0x0804, 936},
                                         PageCase{"TraditionalChinese", std::nullopt, 0x0404, 950},
                                         PageCase{"Korean", 129, std::nullopt, 949}),
                         [](const auto& info) { return std::string(info.param.name); });

struct TextCase {
    const char* name;
    int codePage;
    // Filled from a literal, so a zero byte would end the text early. A hex escape also swallows
    // any hex digits that follow it, so a letter from a to f cannot stand directly after one.
    std::string bytes;
    std::string utf8;
};

class TextDecoderTest : public testing::TestWithParam<TextCase> {};

TEST_P(TextDecoderTest, ConvertsToUtf8) {
    const TextDecoder decoder(GetParam().codePage);
    EXPECT_EQ(decoder.toUtf8(GetParam().bytes), GetParam().utf8);
}

// One U+FFFD stands for each thing that cannot be converted, not for each byte. In the cut pair,
// 0x82 opens a two-byte character that has no second byte, and the "a" before it survives. The
// undefined Korean pair A2 E8 likewise gives a single mark. Page 437 is converted as if it were
// 1252, so E9 becomes an e with an acute accent, which it is not on the real page 437.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextDecoderTest,
    testing::Values(TextCase{"Western", 1252, "caf\xE9 \x80 \x93quoted\x94", "caf\u00E9 \u20AC \u201Cquoted\u201D"},
                    TextCase{"CentralEuropean", 1250, "\x8A\xE8", "\u0160\u010D"},
                    TextCase{"Cyrillic", 1251, "\xCF\xF0\xE8", "\u041F\u0440\u0438"},
                    TextCase{"Greek", 1253, "\xC1\xE2", "\u0391\u03B2"},
                    TextCase{"Hebrew", 1255, "\xF9\xEC", "\u05E9\u05DC"},
                    TextCase{"Arabic", 1256, "\xC7", "\u0627"},
                    TextCase{"Thai", 874, "\xA1", "\u0E01"},
                    TextCase{"UndefinedByte", 1252, "\x81", "\uFFFD"},
                    TextCase{"Japanese", 932, "\x82\xA0 a", "\u3042 a"},
                    TextCase{"JapaneseCutPair", 932, "a\x82", "a\uFFFD"},
                    TextCase{"Korean", 949, "\xB0\xA1", "\uAC00"},
                    // A pair the page leaves undefined, which the C library steps past as a whole.
                    TextCase{"KoreanUndefinedPairAtTheEnd", 949, "\xB0\xA1\xA2\xE8", "\uAC00\uFFFD"},
                    TextCase{"SimplifiedChinese", 936, "\xC4\xE3", "\u4F60"},
                    TextCase{"TraditionalChinese", 950, "\xA7\x41", "\u4F60"},
                    TextCase{"UnknownPageIsWestern", 437, "\xE9", "\u00E9"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RightToLeftTest, HebrewAndArabicOnly) {
    EXPECT_TRUE(isRightToLeft(1255));
    EXPECT_TRUE(isRightToLeft(1256));
    EXPECT_FALSE(isRightToLeft(1252));
    EXPECT_FALSE(isRightToLeft(932));
}

}  // namespace
}  // namespace help
