// The packings on bytes written by hand from the format's description,
// so that the bit order and the distance and length biases are pinned,
// and their refusal of data that would overrun the output.
#include <gtest/gtest.h>

#include <string>

#include "help/picture/Packing.h"
#include "help/picture/Picture.h"
#include "help/picture/RunLength.h"
#include "tests/help/picture/ShgWriter.h"

namespace help::picture {
namespace {

using testing::Bytes;

Bytes bytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

TEST(Lz77, LiteralsThenABackReferenceOfDistanceThreeAndLengthSix) {
    // Flag byte 0x08: three literals, then bit 3 a reference; the word
    // 0x3002 is distance 2+1, length 3+3.
    const Bytes packed{0x08, 'A', 'B', 'C', 0x02, 0x30};
    EXPECT_EQ(unpack(Packing::Lz77, packed, 9, "test"), bytesOf("ABCABCABC"));
}

TEST(Lz77, AReferenceMayOverlapWhatItIsCopying) {
    const Bytes packed{0x02, 'x', 0x00, 0xF0};  // distance 1, length 18
    EXPECT_EQ(unpack(Packing::Lz77, packed, 19, "test"), Bytes(19, 'x'));
}

TEST(Lz77, EncodedByTheTestsPackerRoundTrips) {
    Bytes raw;
    for (int i = 0; i < 5000; ++i) raw.push_back(static_cast<std::uint8_t>(i % 7 == 0 ? i : i % 13));
    EXPECT_EQ(unpack(Packing::Lz77, testing::packLz77(raw), raw.size(), "test"), raw);
}

TEST(RunLength, RunsAndCopies) {
    const Bytes packed{0x03, 'a', 0x82, 'b', 'c', 0x00, 'z', 0x01, 'd'};
    EXPECT_EQ(expandRunLength(packed, 100), bytesOf("aaabcd"));
}

struct Overrun {
    const char* name;
    Packing packing;
    Bytes packed;
    std::size_t size;
    const char* message;
};

class PackingRefuses : public ::testing::TestWithParam<Overrun> {};

TEST_P(PackingRefuses, WithAMessageNamingTheFault) {
    const Overrun& c = GetParam();
    try {
        unpack(c.packing, c.packed, c.size, "bitmap data");
        FAIL() << "no BadPicture";
    } catch (const BadPicture& error) {
        EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Damaged, PackingRefuses,
    ::testing::Values(
        Overrun{"RunPastOutput", Packing::RunLength, {0x7F, 'a'}, 10, "runs past its output of 10"},
        Overrun{"CopyPastOutput", Packing::RunLength, {0x85, 1, 2, 3, 4, 5}, 4, "runs past its output"},
        Overrun{"RunCutShort", Packing::RunLength, {0x85, 1, 2}, 10, "ends inside a run"},
        Overrun{"Lz77PastOutput", Packing::Lz77, {0x02, 'x', 0x00, 0xF0}, 5, "runs past its output of 5"},
        Overrun{"Lz77BeforeStart", Packing::Lz77, {0x02, 'x', 0x05, 0x00}, 50, "before the start of the output"},
        Overrun{"Lz77CutInReference", Packing::Lz77, {0x02, 'x', 0x05}, 50, "unpacks to 1 bytes where 50"},
        Overrun{"ShortOfTheSize", Packing::Raw, {1, 2, 3}, 4, "unpacks to 3 bytes where 4"},
        Overrun{"BothPastOutput", Packing::Lz77RunLength, {0x00, 0x7F, 'a'}, 20, "runs past its output"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MaximumUnpackedSize, BoundsWhatEachPackingCanMake) {
    EXPECT_EQ(maximumUnpackedSize(Packing::Raw, 10), 10u);
    EXPECT_EQ(maximumUnpackedSize(Packing::RunLength, 2), 127u);
    EXPECT_EQ(maximumUnpackedSize(Packing::Lz77, 17), 144u);
}

}  // namespace
}  // namespace help::picture
