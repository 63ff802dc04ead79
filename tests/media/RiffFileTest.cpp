// The header repair on WAVE files built byte by byte: each row is a header
// as some tool wrote it and the fields the decoder must be given instead.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/media/clip/RiffFile.h"
#include "tests/support/LittleEndian.h"

namespace discmenu {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Either the layout of a repaired file or why it is no usable WAVE file.
struct WaveRepair {
    std::optional<WaveLayout> layout;
    std::string problem;  // empty when layout is set
};

// The device's header repair on a whole file in memory, mended in place
// to what the device plays: the mended header, then the data it names.
WaveRepair repairWave(std::vector<std::uint8_t>& file) {
    // Stands in for reading a file: a read across the end is cut short, and one that starts at or
    // past the end returns 0 bytes.
    const ReadAt read = [&file](std::uint64_t offset, std::span<std::uint8_t> into) {
        if (offset >= file.size()) return std::size_t(0);
        const std::size_t count = std::min<std::size_t>(into.size(), file.size() - offset);
        std::memcpy(into.data(), file.data() + offset, count);
        return count;
    };
    WaveHead mended = mendWaveHead(read, file.size());
    if (!mended.layout) return {std::nullopt, std::move(mended.problem)};
    std::copy(mended.head.begin(), mended.head.end(), file.begin());
    // Drops whatever follows the data, such as a LIST chunk or a pad byte, so that the tests can
    // compare the file's size with the layout.
    file.resize(mended.layout->dataOffset + mended.layout->dataLength);
    return {mended.layout, {}};
}

void put16(Bytes& b, std::uint32_t v) { discmenu::bytes::append16(b, v); }
void put32(Bytes& b, std::uint32_t v) { discmenu::bytes::append32(b, v); }
void putId(Bytes& b, const char* id) {
    for (int i = 0; i < 4; ++i) b.push_back(std::uint8_t(id[i]));
}

// A WAVE file as a tool might have written it.
struct WaveShape {
    // The defaults agree with each other as 16-bit mono PCM: 1 channel * 2 bytes = block align 2,
    // and 11025 * 2 = 22050 bytes per second. A row therefore changes only the fields it is about.
    std::uint16_t tag = 1;
    std::uint16_t channels = 1;
    std::uint32_t rate = 11025;
    std::uint32_t byteRate = 22050;
    std::uint16_t blockAlign = 2;
    std::uint16_t bits = 16;
    std::uint32_t dataBytes = 1000;                  // bytes that follow the data header
    std::optional<std::uint32_t> declaredData;       // the data length written, if not dataBytes
    bool listAfterData = false;                      // a 12-byte LIST chunk after the data
    std::uint32_t fmtLength = 16;
};

// With the default shape the fmt chunk starts at 12 and its body at 20, the data chunk starts at
// 36, its length field is at 40 and the data at 44, 1044 bytes in all. The offsets used by the
// tests below rest on this.
Bytes build(const WaveShape& s) {
    Bytes b;
    putId(b, "RIFF");
    put32(b, 0);  // the repair rewrites it
    putId(b, "WAVE");
    Bytes fmt;
    put16(fmt, s.tag);
    put16(fmt, s.channels);
    put32(fmt, s.rate);
    put32(fmt, s.byteRate);
    put16(fmt, s.blockAlign);
    put16(fmt, s.bits);
    // Pads a longer fmt chunk with zeros, and cuts a shorter one: a length of 14 loses the bits
    // field.
    fmt.resize(s.fmtLength, 0);
    putId(b, "fmt ");
    put32(b, s.fmtLength);
    b.insert(b.end(), fmt.begin(), fmt.end());
    putId(b, "data");
    // Only the written length can be false; the number of bytes that follow is dataBytes in either
    // case.
    put32(b, s.declaredData.value_or(s.dataBytes));
    b.resize(b.size() + s.dataBytes, 0x80);
    if (s.listAfterData) {
        // RIFF chunks start at even offsets, so 999 bytes of data need a pad byte before the LIST.
        // Without a LIST the file simply ends at the odd length.
        if (s.dataBytes & 1u) b.push_back(0);
        putId(b, "LIST");
        put32(b, 4);
        putId(b, "INFO");
    }
    return b;
}

std::uint32_t read32(const Bytes& b, std::size_t at) {
    // The top byte is widened before the shift, since shifting it as an int could run into the
    // sign bit.
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t(b[at + 3]) << 24);
}

struct RepairCase {
    const char* name;
    WaveShape shape;
    std::uint32_t byteRate;    // after the repair
    std::uint16_t blockAlign;  // after the repair
    std::uint32_t dataLength;  // after the repair
};

// GoogleTest calls this to print a parameter, which keeps failure messages to the row's name.
void PrintTo(const RepairCase& c, std::ostream* os) { *os << c.name; }

class WaveRepairs : public ::testing::TestWithParam<RepairCase> {};

TEST_P(WaveRepairs, HeaderAgreesWithTheDataAfterwards) {
    const RepairCase& c = GetParam();
    Bytes file = build(c.shape);
    const WaveRepair repair = repairWave(file);
    // Must be an ASSERT: the lines below dereference the layout.
    ASSERT_TRUE(repair.layout) << repair.problem;
    EXPECT_EQ(repair.layout->averageBytesPerSecond, c.byteRate);
    EXPECT_EQ(repair.layout->blockAlign, c.blockAlign);
    EXPECT_EQ(repair.layout->dataLength, c.dataLength);
    // The file ends with the data, and the RIFF length says so.
    EXPECT_EQ(file.size(), repair.layout->dataOffset + c.dataLength);
    // The RIFF length leaves out its own 8-byte header: 1036 for a file of 1044 bytes.
    EXPECT_EQ(read32(file, 4), file.size() - 8);
    // The data length field is the four bytes just before the data.
    EXPECT_EQ(read32(file, repair.layout->dataOffset - 4), c.dataLength);
}

WaveShape with(auto change) {
    WaveShape shape;
    change(shape);
    return shape;
}

// The three numbers after each shape are the expected byte rate, block align and data length. A
// declared length of 10, 0, 5000000 or 0xFFFFFFFF comes back as 1000 because that many bytes
// really follow. Where a LIST follows the data, the declared length stands and the LIST is not
// counted as sound. The MP3 row keeps its byte rate, and only its block align changes, to 1.
const RepairCase kRepairs[] = {
    {"honest_pcm", {}, 22050, 2, 1000},
    {"pcm_byte_rate_low", with([](WaveShape& s) { s.byteRate = 2000; }), 22050, 2, 1000},
    {"pcm_byte_rate_high", with([](WaveShape& s) { s.byteRate = 400000; }), 22050, 2, 1000},
    {"pcm_block_align_wrong", with([](WaveShape& s) { s.blockAlign = 7; }), 22050, 2, 1000},
    {"pcm8_stereo",
     with([](WaveShape& s) {
         // Two channels of one byte each make a block of 2, and 22050 * 2 = 44100 bytes per
         // second.
         s.channels = 2;
         s.bits = 8;
         s.rate = 22050;
         s.byteRate = 1;
         s.blockAlign = 1;
     }),
     44100, 2, 1000},
    {"mulaw", with([](WaveShape& s) { s.tag = 7; s.bits = 8; s.rate = 8000; s.byteRate = 0; }),
     8000, 1, 1000},
    // IMA: (512 - 4*2) * 8 / (4*2) + 1 = 505 samples per block.
    {"ima_stereo_512",
     with([](WaveShape& s) {
         // The expected rate is an integer division: 22050 * 512 / 505 = 22355, rounded down. The
         // 1024 bytes are two whole blocks.
         s.tag = 0x11; s.channels = 2; s.rate = 22050; s.byteRate = 16000; s.blockAlign = 512;
         s.bits = 4; s.fmtLength = 20; s.dataBytes = 1024;
     }),
     22050 * 512 / 505, 512, 1024},
    // Microsoft ADPCM: (256 - 7) * 8 / 4 + 2 = 500 samples per block.
    {"ms_mono_256",
     with([](WaveShape& s) {
         // Here 11025 * 256 / 500 = 5644, rounded down, and the 768 bytes are three whole blocks.
         s.tag = 2; s.rate = 11025; s.byteRate = 500; s.blockAlign = 256; s.bits = 4;
         s.fmtLength = 50; s.dataBytes = 768;
     }),
     11025 * 256 / 500, 256, 768},
    {"mp3_frame_block_align",
     with([](WaveShape& s) { s.tag = 0x55; s.blockAlign = 576; s.byteRate = 4000; s.fmtLength = 30; }),
     4000, 1, 1000},
    {"data_short_to_the_end", with([](WaveShape& s) { s.declaredData = 10; }), 22050, 2, 1000},
    {"data_zero", with([](WaveShape& s) { s.declaredData = 0; }), 22050, 2, 1000},
    {"data_long", with([](WaveShape& s) { s.declaredData = 5000000; }), 22050, 2, 1000},
    {"data_unbounded", with([](WaveShape& s) { s.declaredData = 0xFFFFFFFF; }), 22050, 2, 1000},
    {"data_then_list_kept", with([](WaveShape& s) { s.listAfterData = true; }), 22050, 2, 1000},
    {"odd_data_at_the_end", with([](WaveShape& s) { s.bits = 8; s.dataBytes = 999; }), 11025, 1,
     999},
    {"odd_data_then_list",
     with([](WaveShape& s) { s.bits = 8; s.dataBytes = 999; s.listAfterData = true; }), 11025, 1,
     999},
};

// GoogleTest makes test names from these, so row names must be unique and hold only letters,
// digits and underscores.
std::string repairName(const ::testing::TestParamInfo<RepairCase>& info) { return info.param.name; }
INSTANTIATE_TEST_SUITE_P(Rows, WaveRepairs, ::testing::ValuesIn(kRepairs), repairName);

// The counterpart of the row with a declared length of 10: there the extra bytes belong to the
// sound, while here the single byte after an odd length does not, and the file shrinks from 1044
// to 1043 bytes.
TEST(WaveRepair, PadByteAfterOddDataIsDropped) {
    WaveShape shape;
    shape.bits = 8;
    shape.dataBytes = 999;
    Bytes file = build(shape);
    file.push_back(0);  // the pad byte that RIFF asks for
    const WaveRepair repair = repairWave(file);
    ASSERT_TRUE(repair.layout);
    EXPECT_EQ(repair.layout->dataLength, 999u);
    EXPECT_EQ(file.size(), repair.layout->dataOffset + 999);
}

struct ProblemCase {
    const char* name;
    Bytes file;
    const char* problem;
};

void PrintTo(const ProblemCase& c, std::ostream* os) { *os << c.name; }

class WaveProblems : public ::testing::TestWithParam<ProblemCase> {};

TEST_P(WaveProblems, AreReportedWithTheirReason) {
    // A copy, because the parameter is const and repairWave changes the file it is given.
    Bytes file = GetParam().file;
    const WaveRepair repair = repairWave(file);
    EXPECT_FALSE(repair.layout);
    EXPECT_EQ(repair.problem, GetParam().problem);
}

// Cuts a file of 1044 bytes at a chosen point: 12 keeps only the form, 30 ends 10 bytes into the
// fmt body, and 36 ends right after it.
Bytes truncated(Bytes b, std::size_t size) {
    b.resize(size);
    return b;
}

Bytes dataBeforeFmt() {
    Bytes b;
    putId(b, "RIFF");
    put32(b, 0);
    putId(b, "WAVE");
    putId(b, "data");
    put32(b, 2);
    put16(b, 0);
    const Bytes honest = build({});
    // Bytes 12 to 36 of the default file are its whole fmt chunk, an 8-byte header and a 16-byte
    // body. The fmt is therefore valid, and only its place is wrong.
    b.insert(b.end(), honest.begin() + 12, honest.begin() + 36);
    return b;
}

// The problem texts are compared whole, so rewording a message means changing its row. The text
// row is 13 bytes long, so it is not refused merely for being shorter than a 12-byte form header.
const ProblemCase kProblems[] = {
    {"empty", {}, "not a RIFF WAVE file"},
    {"text", Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!', '!'},
     "not a RIFF WAVE file"},
    {"avi", Bytes{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'A', 'V', 'I', ' '}, "not a RIFF WAVE file"},
    {"form_only", truncated(build({}), 12), "no fmt chunk"},
    {"cut_in_fmt", truncated(build({}), 30), "the fmt chunk runs past the end of the file"},
    {"fmt_only", truncated(build({}), 36), "no data chunk"},
    {"fmt_too_short", build(with([](WaveShape& s) { s.fmtLength = 14; })),
     "the fmt chunk is too short"},
    {"no_channels", build(with([](WaveShape& s) { s.channels = 0; })), "the format has no channels"},
    {"no_rate", build(with([](WaveShape& s) { s.rate = 0; })), "the format has no sample rate"},
    {"data_before_fmt", dataBeforeFmt(), "the data chunk comes before the fmt chunk"},
};

std::string problemName(const ::testing::TestParamInfo<ProblemCase>& info) {
    return info.param.name;
}
INSTANTIATE_TEST_SUITE_P(Rows, WaveProblems,
                         ::testing::ValuesIn(kProblems),
                         problemName);

struct FormCase {
    const char* head;  // 12 bytes
    RiffForm form;
};

TEST(RiffForm, NamesTheFormOfTheFirstTwelveBytes) {
    // The literals are split before "AVI" because a hex escape takes in every hex digit that
    // follows, and A is one. The W of "WAVE" is not, so that literal needs no split.
    const FormCase cases[] = {
        {"RIFF\x10\x00\x00\x00WAVE", RiffForm::Wave}, {"RIFF\x10\x00\x00\x00" "AVI ", RiffForm::Avi},
        {"RIFF\x10\x00\x00\x00" "AVIX", RiffForm::Other}, {"RIFX\x10\x00\x00\x00WAVE", RiffForm::Other},
        {"RIFF\x10\x00\x00\x00wave", RiffForm::Other},
    };
    for (const FormCase& c : cases) {
        // The length is given outright, since the zero bytes inside the head would end a C string
        // early.
        const Bytes head(c.head, c.head + 12);
        EXPECT_EQ(riffForm(head), c.form) << std::string(c.head + 8, 4);
    }
    // Eleven bytes, one short of a full form name, must give Other.
    EXPECT_EQ(riffForm(Bytes{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V'}), RiffForm::Other);
}

}  // namespace
}  // namespace discmenu
