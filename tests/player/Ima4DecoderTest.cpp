// The player's own IMA4 decoder against ffmpeg's decoding of the same
// packets, sample for sample, and on packets no encoder writes.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "player/Ima4Decoder.h"
#include "tests/player/PlayerRig.h"

namespace discmenu::player {
namespace {

std::vector<std::uint8_t> bytesOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class Ima4 : public ::testing::TestWithParam<int> {};

TEST_P(Ima4, DecodesAsFfmpegDoesAndLetsAPartPacketGo) {
    const int channels = GetParam();
    const std::string stem = "ima4." + std::to_string(channels);
    const auto packets = bytesOf(testing::clipPath((stem + ".packets").c_str()));
    const auto reference = bytesOf(testing::clipPath((stem + ".s16le").c_str()));
    ASSERT_FALSE(packets.empty());
    ASSERT_EQ(packets.size() % (kIma4PacketBytes * channels), 0u);

    // Fed in pieces of a few packet groups, as qtdemux hands them on.
    std::vector<Ima4Channel> state(static_cast<std::size_t>(channels));
    std::vector<std::int16_t> samples;
    const std::size_t piece = kIma4PacketBytes * channels * 3;
    for (std::size_t at = 0; at < packets.size(); at += piece) {
        const auto part = decodeIma4(std::span(packets).subspan(at, std::min(piece, packets.size() - at)), state);
        samples.insert(samples.end(), part.begin(), part.end());
    }
    ASSERT_EQ(samples.size() * 2, reference.size());
    std::vector<std::int16_t> expected(samples.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        expected[i] = static_cast<std::int16_t>(reference[2 * i] | reference[2 * i + 1] << 8);
    EXPECT_EQ(samples, expected);

    // A buffer that ends one byte short of a whole group: the group goes.
    const std::vector<std::uint8_t> cut(packets.begin(), packets.begin() + kIma4PacketBytes * channels * 2 - 1);
    std::vector<Ima4Channel> fresh(static_cast<std::size_t>(channels));
    const auto fewer = decodeIma4(cut, fresh);
    ASSERT_EQ(fewer.size(), kIma4PacketSamples * channels);
    EXPECT_TRUE(std::equal(fewer.begin(), fewer.end(), expected.begin()));
}

INSTANTIATE_TEST_SUITE_P(Channels, Ima4, ::testing::Values(1, 2),
                         [](const auto& info) { return info.param == 1 ? "Mono" : "Stereo"; });

TEST(Ima4Packets, AStepIndexOutOfRangeAndLoudestCodesStayInRange) {
    // Head: predictor 32640 (0x7F80), index 127 (above 88); every code 7,
    // the largest step up, and then every code 15, the largest step down.
    std::vector<std::uint8_t> packet(kIma4PacketBytes, 0x77);
    packet[0] = 0x7F;
    packet[1] = 0xFF;
    std::fill(packet.begin() + 18, packet.end(), 0xFF);
    std::vector<Ima4Channel> state(1);
    const auto samples = decodeIma4(packet, state);
    ASSERT_EQ(samples.size(), kIma4PacketSamples);
    EXPECT_EQ(samples.front(), 32767);  // clamped, not wrapped
    EXPECT_EQ(samples.back(), -32768);
}

}  // namespace
}  // namespace discmenu::player
