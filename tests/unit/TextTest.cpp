// UTF-8 decoding of what the system hands the menu (paths above all): only
// well-formed UTF-8 becomes characters, and any bytes come back unchanged.

#include <gtest/gtest.h>

#include <string>

#include "base/Text.h"

namespace discmenu {
namespace {

// Checks fromUtf8 and toUtf8 as a pair. Each row decodes some bytes, compares the text, then
// encodes it again and expects the original bytes. A byte that can't be part of well-formed UTF-8
// is kept as the lone surrogate 0xDC00 plus its value, so C0 becomes DCC0 and can be restored.
struct Decoding {
    const char* name;
    std::string bytes;
    std::u16string text;  // what fromUtf8 makes of them
};
void PrintTo(const Decoding& row, std::ostream* out) { *out << row.name; }

class Utf8 : public ::testing::TestWithParam<Decoding> {};

TEST_P(Utf8, DecodesOnlyWellFormedSequencesAndGivesTheBytesBack) {
    const Decoding& row = GetParam();
    const std::u16string text = fromUtf8(row.bytes);
    EXPECT_EQ(text, row.text);
    // Overlong forms such as C0 AF must not yield a slash, nor C0 80 a NUL, that the bytes did not
    // plainly contain.
    EXPECT_EQ(text.find(u'/'), row.text.find(u'/'));
    EXPECT_EQ(text.find(u'\0'), row.text.find(u'\0'));
    EXPECT_EQ(toUtf8(text), row.bytes);
}

using namespace std::string_literals;

// Literals are split before "b" because a hex escape would otherwise swallow it as another digit.
INSTANTIATE_TEST_SUITE_P(
    Rows, Utf8,
    ::testing::Values(
        Decoding{"Ascii", "/media/cdrom", u"/media/cdrom"},
        Decoding{"TwoThreeAndFourBytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", u"\u00E9\u20AC\U0001F600"},
        Decoding{"OverlongSlash", "a\xC0\xAF" "b", u"a\xDCC0\xDCAF" "b"},
        Decoding{"OverlongNul", "\xC0\x80", u"\xDCC0\xDC80"},
        Decoding{"OverlongThreeBytes", "\xE0\x80\xAF", u"\xDCE0\xDC80\xDCAF"},
        Decoding{"EncodedSurrogate", "\xED\xA0\x80", u"\xDCED\xDCA0\xDC80"},
        Decoding{"BeyondU10FFFF", "\xF4\x90\x80\x80", u"\xDCF4\xDC90\xDC80\xDC80"},
        Decoding{"Latin1", "\xE9t\xE9", u"\xDCE9t\xDCE9"},
        Decoding{"CutOffAtTheEnd", "ab\xE2\x82", u"ab\xDCE2\xDC82"},
        Decoding{"StrayContinuation", "\x80z", u"\xDC80z"},
        Decoding{"BackslashStays", "a\\b", u"a\\b"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Utf16, LoneSurrogatesOutsideTheEscapesBecomeTheReplacementCharacter) {
    EXPECT_EQ(toUtf8(u"a\xD800" "b"), "a\xEF\xBF\xBD" "b");
    // DC7F lies just below DC80, the lowest escape, so it stands for no byte.
    EXPECT_EQ(toUtf8(u"\xDC7F"), "\xEF\xBF\xBD");
    EXPECT_EQ(toUtf8(u"\xD83D\xDE00"), "\xF0\x9F\x98\x80");
}

}  // namespace
}  // namespace discmenu
