// The packings on bytes written by hand from the format's description,
// so that the bit order and the distance and length biases are pinned;
// data that runs past its output or stops short of it is mended as the
// old viewer drew it, and only data that cannot be unpacked is refused.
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
    EXPECT_EQ(unpack(Packing::Lz77, packed, 9, "test").bytes, bytesOf("ABCABCABC"));
}

TEST(Lz77, AReferenceMayOverlapWhatItIsCopying) {
    const Bytes packed{0x02, 'x', 0x00, 0xF0};  // distance 1, length 18
    EXPECT_EQ(unpack(Packing::Lz77, packed, 19, "test").bytes, Bytes(19, 'x'));
}

TEST(Lz77, EncodedByTheTestsPackerRoundTrips) {
    Bytes raw;
    for (int i = 0; i < 5000; ++i) raw.push_back(static_cast<std::uint8_t>(i % 7 == 0 ? i : i % 13));
    const Unpacked unpacked = unpack(Packing::Lz77, testing::packLz77(raw), raw.size(), "test");
    EXPECT_EQ(unpacked.bytes, raw);
    EXPECT_EQ(unpacked.mended, "");
}

TEST(RunLength, RunsAndCopies) {
    const Bytes packed{0x03, 'a', 0x82, 'b', 'c', 0x00, 'z', 0x01, 'd'};
    const RunLengthOutput out = expandRunLength(packed, 100);
    EXPECT_EQ(out.bytes, bytesOf("aaabcd"));
    EXPECT_EQ(out.clipped, "");
}

struct Mended {
    const char* name;
    Packing packing;
    Bytes packed;
    std::size_t size;
    Bytes expected;        // exactly `size` bytes
    const char* message;   // in Unpacked::mended; "" for data that fits
};

class PackingMends : public ::testing::TestWithParam<Mended> {};

TEST_P(PackingMends, ClipsWhatRunsPastAndFillsInWhatIsShort) {
    const Mended& c = GetParam();
    const Unpacked out = unpack(c.packing, c.packed, c.size, "bitmap data");
    EXPECT_EQ(out.bytes, c.expected);
    if (*c.message == '\0') {
        EXPECT_EQ(out.mended, "");
    } else {
        EXPECT_NE(out.mended.find(c.message), std::string::npos) << out.mended;
        EXPECT_EQ(out.mended.rfind("bitmap data: ", 0), 0u) << out.mended;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Damaged, PackingMends,
    ::testing::Values(
        Mended{"RunPastOutput", Packing::RunLength, {0x7F, 'a'}, 10, Bytes(10, 'a'), "runs past its output of 10"},
        Mended{"CopyPastOutput", Packing::RunLength, {0x85, 1, 2, 3, 4, 5}, 4, {1, 2, 3, 4}, "runs past its output"},
        Mended{"RunsAfterTheOutputIsFull", Packing::RunLength, {0x02, 7, 0x03, 8}, 2, {7, 7}, "at packed offset 2"},
        Mended{"CopyCutShort", Packing::RunLength, {0x85, 1, 2}, 4, {1, 2, 0, 0}, "ends inside a run at packed offset 0"},
        Mended{"RepeatCutShort", Packing::RunLength, {0x01, 9, 0x05}, 3, {9, 0, 0}, "ends inside a run at packed offset 2"},
        Mended{"RunsShort", Packing::RunLength, {0x02, 6}, 5, {6, 6, 0, 0, 0}, "unpacks to 2 bytes where 5 are needed"},
        Mended{"Lz77PastOutput", Packing::Lz77, {0x02, 'x', 0x00, 0xF0}, 5, Bytes(5, 'x'), "runs past its output of 5"},
        Mended{"Lz77CutInReference", Packing::Lz77, {0x02, 'x', 0x05}, 3, {'x', 0, 0}, "unpacks to 1 bytes where 3"},
        Mended{"RawShort", Packing::Raw, {1, 2, 3}, 4, {1, 2, 3, 0}, "unpacks to 3 bytes where 4"},
        Mended{"RawPaddingIsNoFault", Packing::Raw, {1, 2, 3}, 2, {1, 2}, ""},
        Mended{"BothPastOutput", Packing::Lz77RunLength, {0x00, 0x7F, 'a'}, 20, Bytes(20, 'a'), "runs past its output"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PackingRefuses, AnLz77ReferenceBeforeTheStart) {
    try {
        unpack(Packing::Lz77, Bytes{0x02, 'x', 0x05, 0x00}, 50, "bitmap data");
        FAIL() << "no BadPicture";
    } catch (const BadPicture& error) {
        EXPECT_NE(std::string(error.what()).find("before the start of the output"), std::string::npos) << error.what();
    }
}

TEST(MaximumUnpackedSize, BoundsWhatEachPackingCanMake) {
    EXPECT_EQ(maximumUnpackedSize(Packing::Raw, 10), 10u);
    EXPECT_EQ(maximumUnpackedSize(Packing::RunLength, 2), 127u);
    EXPECT_EQ(maximumUnpackedSize(Packing::Lz77, 17), 144u);
}

}  // namespace
}  // namespace help::picture
