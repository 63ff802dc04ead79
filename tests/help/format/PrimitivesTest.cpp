// The reader's primitives on their own: compressed integers, LZ77, and the
// context hash (checked against hashes that help compilers wrote).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "help/format/ByteReader.h"
#include "help/format/HelpDocument.h"
#include "help/format/Lz77.h"

namespace help {
namespace {

using ByteVector = std::vector<std::uint8_t>;

// The value is 64 bits wide so that one field holds both unsigned and signed 32-bit results.
// consumed is how many bytes the reader must have moved on, which may be fewer than the row
// supplies.
struct CompressedCase {
    const char* name;
    ByteVector bytes;
    enum Kind { U16, S16, U32, S32 } kind;
    std::int64_t value;
    std::size_t consumed;
};

class CompressedIntTest : public testing::TestWithParam<CompressedCase> {};

// Checks the position as well as the value: a wrong length would put every later field of a real
// record out of step.
TEST_P(CompressedIntTest, DecodesValueAndLength) {
    const auto& c = GetParam();
    ByteReader reader(c.bytes, "test");
    std::int64_t value = 0;
    switch (c.kind) {
    case CompressedCase::U16: value = reader.compressedU16(); break;
    case CompressedCase::S16: value = reader.compressedS16(); break;
    case CompressedCase::U32: value = reader.compressedU32(); break;
    case CompressedCase::S32: value = reader.compressedS32(); break;
    }
    EXPECT_EQ(value, c.value);
    EXPECT_EQ(reader.position(), c.consumed);
}

// The low bit of the first byte picks the form, and the rest is the value. C6 is even, so 0xC6 / 2
// = 99 and the FF after it stays unread; 55 is odd, so 0x0155 / 2 = 170 from two bytes. Signed
// forms then subtract an offset: 02 gives 1 - 64 = -63, and 13 7F gives 0x7F13 / 2 - 0x4000 =
// -119. The 32-bit forms take two or four bytes in the same way.
INSTANTIATE_TEST_SUITE_P(Forms, CompressedIntTest,
                         testing::Values(CompressedCase{"U16Short", {0xC6, 0xFF}, CompressedCase::U16, 99, 1},
                                         CompressedCase{"U16Long", {0x55, 0x01}, CompressedCase::U16, 170, 2},
                                         CompressedCase{"S16ShortNegative", {0x02}, CompressedCase::S16, -63, 1},
                                         CompressedCase{"S16LongNegative", {0x13, 0x7F}, CompressedCase::S16, -119, 2},
                                         CompressedCase{"S16Zero", {0x80}, CompressedCase::S16, 0, 1},
                                         CompressedCase{"U32Short", {0x08, 0x80}, CompressedCase::U32, 0x4004, 2},
                                         CompressedCase{"U32Long", {0x01, 0x00, 0x01, 0x00}, CompressedCase::U32, 0x8000, 4},
                                         CompressedCase{"S32Short", {0x08, 0x80}, CompressedCase::S32, 4, 2},
                                         CompressedCase{"S32LongNegative", {0x01, 0x00, 0x00, 0x00}, CompressedCase::S32, -0x4000000, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

// 01 is odd and so announces a two-byte form, but the data ends there. The reader must throw and
// not run past the end.
TEST(CompressedIntTest, ThrowsWhenTheSecondPartIsMissing) {
    const ByteVector bytes{0x01};
    ByteReader reader(bytes, "a record");
    EXPECT_THROW(reader.compressedU16(), FormatError);
}

// limit is the largest number of output bytes wanted, not of input bytes.
struct Lz77Case {
    const char* name;
    ByteVector input;
    std::size_t limit;
    std::string expected;
};

class Lz77Test : public testing::TestWithParam<Lz77Case> {};

TEST_P(Lz77Test, Decompresses) {
    const auto& c = GetParam();
    const ByteVector out = lz77Decompress(c.input, c.limit, "test");
    EXPECT_EQ(std::string(out.begin(), out.end()), c.expected);
}

// Each flag byte covers eight items, lowest bit first: 0 is a literal, 1 a two-byte reference. The
// reference's top four bits plus 3 are the length, the low twelve plus 1 the distance. 00 30 is
// 0x3000: 6 bytes from 1 back, so after "a" it copies its own output and gives seven in all. 07 00
// copies 3 bytes from 8 back, giving "123". Reaching the limit or the end of the input, even
// inside a reference, ends the output without an error.
INSTANTIATE_TEST_SUITE_P(Cases, Lz77Test,
                         testing::Values(Lz77Case{"Literals", {0x00, 'a', 'b', 'c'}, 100, "abc"},
                                         Lz77Case{"OverlappingReference", {0x02, 'a', 0x00, 0x30}, 100, "aaaaaaa"},
                                         Lz77Case{"ReferenceTwoBack", {0x04, 'a', 'b', 0x01, 0x00}, 100, "ababa"},
                                         Lz77Case{"SecondFlagByte",
                                                  {0x00, '1', '2', '3', '4', '5', '6', '7', '8', 0x01, 0x07, 0x00}, 100,
                                                  "12345678123"},
                                         Lz77Case{"StopsAtLimitInsideReference", {0x02, 'a', 0x00, 0x30}, 4, "aaaa"},
                                         Lz77Case{"StopsAtLimitBeforeLiterals", {0x00, 'a', 'b', 'c'}, 2, "ab"},
                                         Lz77Case{"ReferenceCutByTheEnd", {0x02, 'a', 0x00}, 100, "a"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Caught by hand, not with EXPECT_THROW, because the message matters too: it must say which fault
// was found.
TEST(Lz77Test, ReferenceBeforeTheStartThrows) {
    const ByteVector input{0x02, 'a', 0x01, 0x00};  // two bytes back after one byte
    try {
        lz77Decompress(input, 100, "|TOPIC");
        FAIL() << "no error";
    } catch (const FormatError& error) {
        EXPECT_NE(std::string(error.what()).find("before the start"), std::string::npos) << error.what();
    }
}

// Every reference is 0xF000, the longest copy (18 bytes) from one back. The first item has to be a
// literal, since a reference needs a byte to copy. A full group turns 17 bytes into 144, so 186
// bytes in give 1 + 126 + 1440 = 1567 out, which lz77MaxOutput must not fall below.
TEST(Lz77Test, MostExpandingInputStaysWithinTheBound) {
    ByteVector input{0xFE, 'x'};
    for (int i = 0; i < 7; ++i) input.insert(input.end(), {0x00, 0xF0});
    for (int group = 0; group < 10; ++group) {
        input.push_back(0xFF);
        for (int i = 0; i < 8; ++i) input.insert(input.end(), {0x00, 0xF0});
    }
    // No limit, so the size measured is what the input really expands to.
    const ByteVector out = lz77Decompress(input, SIZE_MAX, "test");
    EXPECT_EQ(out.size(), 1u + 7 * 18 + 10 * 8 * 18);
    EXPECT_LE(out.size(), lz77MaxOutput(input.size()));
}

struct HashCase {
    const char* context;
    std::uint32_t hash;
};

class ContextHashTest : public testing::TestWithParam<HashCase> {};

// The empty name hashes to 1, not 0, and names that differ only in case share a hash, so a link
// finds its topic however its name was typed.
TEST_P(ContextHashTest, MatchesTheHelpCompilers) {
    EXPECT_EQ(contextHash(GetParam().context), GetParam().hash) << GetParam().context;
}

// Hashes as help compilers wrote them into real files' |CONTEXT and jumps
// ("t00000000" is what Halibut calls jokes.hlp's first chapter).
INSTANTIATE_TEST_SUITE_P(Known, ContextHashTest,
                         testing::Values(HashCase{"", 1}, HashCase{"Top", 0x00010959}, HashCase{"top", 0x00010959},
                                         HashCase{"IDH_TPJABOUTBOXDLG", 0x9BC5DD6B},
                                         HashCase{"idh_tpjaboutboxdlg", 0x9BC5DD6B},
                                         HashCase{"t00000000", 0x4EF9C604}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

}  // namespace
}  // namespace help
