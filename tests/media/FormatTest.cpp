// Every format of the time plays whole through the real pipelines: each
// sample and picture that ffmpeg decodes from the file reaches the
// clock-paced test outputs, and a waited clip holds its caller for no less
// than its length.

#include <gtest/gtest.h>

#include "tests/media/MediaRig.h"

namespace discmenu::testing {
namespace {

struct FormatCase {
    const char* file;
    const char16_t* deviceType;
};

// GoogleTest finds this by argument-dependent lookup and prints the file name when a row fails;
// without it the struct would show as raw bytes.
void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.file; }

class Formats : public ::testing::TestWithParam<FormatCase> {
protected:
    // GoogleTest builds a new fixture for each row, so the sinks and the last error read below
    // come from this row's clip alone.
    MediaRig m_rig;
};

TEST_P(Formats, WaitedClipPlaysEverySampleAndPictureForItsWholeLength) {
    const FormatCase& c = GetParam();
    const MediaReference expected = referenceOf(c.file);
    // The longer of sound and pictures counts, with pictures taken at 15 per second: 30 pictures
    // give 1000 ms * 30 / 15 = 2000 ms, and none give zero. Multiplying before dividing keeps the
    // integer rounding below one millisecond. The explicit template argument is needed because the
    // two durations may differ in type.
    const auto length = std::max<Clock::duration>(
        expected.soundLength(), milliseconds(1000) * expected.pictures / 15);

    const auto elapsed = timed([&] { m_rig.playWaited(c.deviceType, c.file); });

    EXPECT_FALSE(m_rig.control->lastError()) << m_rig.lastErrorText();
    EXPECT_FALSE(m_rig.control->isOpen());
    // Totals run over all sinks of a kind, so the comparison doesn't depend on how many sinks the
    // clip was given.
    long long samples = 0, pictures = 0;
    for (const auto& sink : m_rig.outputs->sinks()) {
        if (sink->kind == SinkCounts::Kind::Audio) {
            samples += sink->samples;
            EXPECT_EQ(sink->channels, expected.channels);
            EXPECT_EQ(sink->rate, expected.rate);
        } else {
            pictures += sink->pictures;
            EXPECT_EQ(sink->video.title, c.file);
        }
    }
    // These also catch a sink that was never made: the loop would then check nothing for that
    // kind, and its total would stay 0.
    EXPECT_EQ(samples, expected.samples);
    EXPECT_EQ(pictures, expected.pictures);
    // Only a lower bound, because a loaded machine may stretch the time but must not shorten it.
    EXPECT_GE(elapsed, length);
    // The counters stay readable through sinks() after playback, so it takes this separate count
    // to show that no sink is still alive.
    EXPECT_EQ(m_rig.outputs->liveSinks(), 0);
}

constexpr FormatCase kWaveFormats[] = {
    {"pcm8_mono_8000.WAV", u"WaveAudio"},     {"pcm8_stereo_11025.WAV", u"WaveAudio"},
    {"pcm8_mono_22050.WAV", u"WaveAudio"},    {"pcm8_stereo_44100.WAV", u"WaveAudio"},
    {"pcm16_mono_11025.WAV", u"WaveAudio"},   {"pcm16_stereo_22050.WAV", u"WaveAudio"},
    {"pcm16_mono_44100.WAV", u"WaveAudio"},   {"pcm16_stereo_44100.WAV", u"WaveAudio"},
    {"ima_mono_256.WAV", u"WaveAudio"},       {"ima_stereo_256.WAV", u"WaveAudio"},
    {"ima_mono_512.WAV", u"WaveAudio"},       {"ima_stereo_512.WAV", u"WaveAudio"},
    {"ima_mono_1024.WAV", u"WaveAudio"},      {"ima_stereo_1024.WAV", u"WaveAudio"},
    {"ms_mono_256.WAV", u"WaveAudio"},        {"ms_stereo_256.WAV", u"WaveAudio"},
    {"ms_mono_512.WAV", u"WaveAudio"},        {"ms_stereo_512.WAV", u"WaveAudio"},
    {"ms_mono_1024.WAV", u"WaveAudio"},       {"ms_stereo_1024.WAV", u"WaveAudio"},
    {"mp3_mono_22050.WAV", u"WaveAudio"},     {"mp3_stereo_44100.WAV", u"WaveAudio"},
    {"mulaw_mono_8000.WAV", u"WaveAudio"},    {"alaw_mono_8000.WAV", u"WaveAudio"},
    {"mulaw_stereo_11025.WAV", u"WaveAudio"}, {"alaw_stereo_11025.WAV", u"WaveAudio"},
};

constexpr FormatCase kAviFormats[] = {
    {"cinepak_sound.avi", u"AviVideo"},
    {"msvideo1_sound.avi", u"AviVideo"},
    {"cinepak_mute.avi", u"AviVideo"},
    {"msvideo1_mute.avi", u"AviVideo"},
};

// Headers that disagree with their data, where the data itself decodes:
// the counts are those of the honest file each was made from.
constexpr FormatCase kHeaderLies[] = {
    {"lie_rate_low_pcm.WAV", u"WaveAudio"},      {"lie_rate_high_pcm.WAV", u"WaveAudio"},
    {"lie_rate_low_ima.WAV", u"WaveAudio"},      {"lie_rate_high_ima.WAV", u"WaveAudio"},
    {"lie_rate_low_ms.WAV", u"WaveAudio"},       {"lie_block_align_pcm.WAV", u"WaveAudio"},
    {"lie_data_short_pcm.WAV", u"WaveAudio"},    {"lie_data_long_pcm.WAV", u"WaveAudio"},
    {"lie_data_zero_pcm.WAV", u"WaveAudio"},     {"lie_data_unbounded_pcm.WAV", u"WaveAudio"},
    {"lie_data_short_ima.WAV", u"WaveAudio"},    {"lie_data_short_mp3.WAV", u"WaveAudio"},
    {"lie_data_short_mulaw.WAV", u"WaveAudio"},  {"cut_data.WAV", u"WaveAudio"},
};

// GoogleTest accepts only letters, digits and underscores here, so "cut_data.WAV" becomes
// "cut_data_WAV". Names must also stay unique within a suite: two files differing only in
// punctuation would clash.
std::string formatCaseName(const ::testing::TestParamInfo<FormatCase>& info) {
    std::string name = info.param.file;
    for (char& ch : name) {
        // The cast matters because std::isalnum is undefined for negative char values.
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    }
    return name;
}

// The prefix starts the full test name, as in "Wave/Formats...", so a filter can run one table by
// itself.
INSTANTIATE_TEST_SUITE_P(Wave, Formats, ::testing::ValuesIn(kWaveFormats), formatCaseName);
INSTANTIATE_TEST_SUITE_P(Avi, Formats, ::testing::ValuesIn(kAviFormats), formatCaseName);
INSTANTIATE_TEST_SUITE_P(HeaderLies, Formats, ::testing::ValuesIn(kHeaderLies), formatCaseName);

}  // namespace
}  // namespace discmenu::testing
