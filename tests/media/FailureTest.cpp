// Files and outputs that a device cannot play: each failure is recorded
// once, with one line on stderr, for its own reason and not at a time
// limit, the rest of the clip player's series carries on, and nothing is
// left open or playing.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "actions/ClipPlayer.h"
#include "tests/media/MediaRig.h"
#include "tests/media/TestMedia.h"
#include "tests/support/ScratchFolder.h"

namespace discmenu::testing {
namespace {

// Feeds clips that cannot play properly through a waited series and checks the error number, the
// text on stderr and that no sink stays live. The parameterized test runs one table row at a time,
// with optionsFor turning the row's Outputs value into test outputs that refuse sound or pictures.
// Separate tests cover the exact wording of one message, a file without read permission, and a
// truncated video, which may either play in part or fail.
enum class Outputs { Working, NoSound, NoPictures };

struct FailureCase {
    const char* name;
    const char16_t* deviceType;
    const char16_t* fileName;
    ErrorNumber number;
    Outputs outputs = Outputs::Working;
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

// Working sets neither text, so such a row runs on the default options and its failure has to come
// from the file or the device type.
CountingOutputs::Options optionsFor(Outputs outputs) {
    CountingOutputs::Options options;
    if (outputs == Outputs::NoSound) options.audioFailure = "no sound server answers";
    if (outputs == Outputs::NoPictures) options.videoFailure = "no display";
    return options;
}

class Failures : public ::testing::TestWithParam<FailureCase> {};

TEST_P(Failures, AreRecordedOnceForTheirOwnReasonAndTheSeriesCarriesOn) {
    const FailureCase& c = GetParam();
    MediaRig rig(optionsFor(c.outputs));
    // The capture spans the whole series, so a second line printed by a command after the failed
    // one would be counted too.
    const std::string printed = stderrOf([&] {
        ClipPlayer::PlayWaitedClip(*rig.control, c.deviceType, c.fileName, NotifyFirst::Yes,
                                   WaitOnOpen::Yes);
    });

    ASSERT_TRUE(rig.control->lastError());
    EXPECT_EQ(rig.control->lastError()->number(), c.number) << rig.lastErrorText();
    // lastError() holds a single error; the count would be 2 if a later command of the series
    // failed as well.
    EXPECT_EQ(rig.control->failureCount(), 1);
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
    EXPECT_NE(printed.find(rig.control->lastError()->what()), std::string::npos) << printed;
    EXPECT_FALSE(namesATimeLimit(rig.lastErrorText())) << "it waited for a limit: " << rig.lastErrorText();
    EXPECT_FALSE(rig.control->isOpen());
    EXPECT_EQ(rig.outputs->liveSinks(), 0);
}

// The rows no_such_device and no_sound_output share pcm16_mono_11025.WAV, a file that plays on
// WaveAudio with working outputs, so the file itself cannot be what fails there.
const FailureCase kFailures[] = {
    {"missing_file", u"WaveAudio", u"\\missing.WAV", ErrorNumber::FileNotFound},
    {"missing_folder", u"WaveAudio", u"\\nowhere\\b.WAV", ErrorNumber::PathNotFound},
    {"a_folder", u"WaveAudio", u"\\", ErrorNumber::PathFileAccessError},
    {"zero_bytes", u"WaveAudio", u"\\empty.WAV", ErrorNumber::InvalidFileFormat},
    {"garbage", u"WaveAudio", u"\\garbage.WAV", ErrorNumber::InvalidFileFormat},
    {"cut_in_the_header", u"WaveAudio", u"\\cut_header.WAV", ErrorNumber::InvalidFileFormat},
    {"no_data_chunk", u"WaveAudio", u"\\no_data.WAV", ErrorNumber::InvalidFileFormat},
    {"unknown_codec", u"WaveAudio", u"\\unknown_codec.WAV", ErrorNumber::InvalidFileFormat},
    {"video_on_the_sound_device", u"WaveAudio", u"\\cinepak_sound.avi",
     ErrorNumber::InvalidFileFormat},
    {"sound_on_the_video_device", u"AviVideo", u"\\pcm16_mono_11025.WAV",
     ErrorNumber::InvalidFileFormat},
    {"garbage_video", u"AviVideo", u"\\garbage.avi", ErrorNumber::InvalidFileFormat},
    {"video_cut_in_the_header", u"AviVideo", u"\\cut_header.avi", ErrorNumber::InvalidFileFormat},
    {"no_such_device", u"CDAudio", u"\\pcm16_mono_11025.WAV", ErrorNumber::DeviceUnavailable},
    {"no_sound_output", u"WaveAudio", u"\\pcm16_mono_11025.WAV", ErrorNumber::DeviceUnavailable,
     Outputs::NoSound},
    {"no_sound_output_for_a_video", u"AviVideo", u"\\cinepak_sound.avi",
     ErrorNumber::DeviceUnavailable, Outputs::NoSound},
    {"no_picture_output", u"AviVideo", u"\\cinepak_mute.avi", ErrorNumber::DeviceUnavailable,
     Outputs::NoPictures},
};

// The row's name ends the test's name, as in Rows/Failures.<test>/missing_file, so it must be
// unique in the table and free of spaces.
std::string failureCaseName(const ::testing::TestParamInfo<FailureCase>& info) { return info.param.name; }
INSTANTIATE_TEST_SUITE_P(Rows, Failures, ::testing::ValuesIn(kFailures), failureCaseName);

TEST(FailureMessages, NameTheCommandTheFileAndTheReason) {
    MediaRig rig;
    const std::string printed = stderrOf([&] { rig.playWaited(u"WaveAudio", "missing.WAV"); });
    const std::string path = (testMediaFolder() / "missing.WAV").string();
    // The clip appears under the name given to the control, backslash included, while the error
    // text ends with the host path that was tried.
    EXPECT_EQ(printed, "discmenu: MMControl1 could not open \\missing.WAV on the device "
                       "WaveAudio: Run-time error 53: File not found: " +
                           path + " (No such file or directory)\n");
}

TEST(UnreadableFile, IsAPermissionFailure) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
    const ScratchFolder scratch("discmenu-media");
    const std::filesystem::path& folder = scratch.path();
    const auto file = folder / "locked.WAV";
    // A copy is locked rather than the shared file, which other tests play.
    std::filesystem::copy_file(testMediaFolder() / "pcm16_mono_11025.WAV", file,
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::permissions(file, std::filesystem::perms::none);
    // Built by hand instead of through MediaRig, because the drive has to be rooted at the scratch
    // folder. Being declared after scratch, the drive and the control are destroyed before it.
    DiscDrive drive(folder);
    auto outputs = std::make_shared<CountingOutputs>();
    GstMultimediaControl control(drive, outputs);
    stderrOf([&] {
        ClipPlayer::PlayWaitedClip(control, u"WaveAudio", u"\\locked.WAV", NotifyFirst::Yes,
                                   WaitOnOpen::Yes);
    });
    ASSERT_TRUE(control.lastError());
    EXPECT_EQ(control.lastError()->number(), ErrorNumber::PermissionDenied);
}

// Half a video: what decodes is played, or the device fails; either way
// the wait ends with the data, not at a limit, and nothing is left open.
TEST(CutVideo, EndsWithWhatDecodes) {
    MediaRig rig;
    stderrOf([&] { rig.playWaited(u"AviVideo", "cut_half.avi"); });
    // Summed over all sinks, so the test need not know which one takes the pictures. Freed sinks
    // stay in the list, so the count still holds after the close; with no sink made, it is 0.
    std::uint64_t pictures = 0;
    for (const auto& sink : rig.outputs->sinks()) pictures += sink->pictures;
    if (rig.control->lastError())
        EXPECT_FALSE(namesATimeLimit(rig.lastErrorText())) << "it waited for a limit: " << rig.lastErrorText();
    else
        EXPECT_GT(pictures, 0u) << "it played nothing, and said nothing";
    // Checked for both outcomes: a failure before the first picture gives 0, which passes too.
    EXPECT_LT(pictures, std::uint64_t(referenceOf("cinepak_sound.avi").pictures)) << "more than the file holds";
    EXPECT_FALSE(rig.control->isOpen());
    EXPECT_EQ(rig.outputs->liveSinks(), 0);
}

}  // namespace
}  // namespace discmenu::testing
