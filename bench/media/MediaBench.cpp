// Times clips through the real control, as the menu plays them: the clip
// player's whole waited series (Open, play, close) on one control, or its
// background series (Open, unwaited play), or a series whose "Open" fails.
// The media tests assert what these calls do; how long they take is
// measured here.
//
// Usage: discmenu-media-bench FOLDER FILE RUNS counting|desktop[-ahead][-background|-failing] [SINK]
//   FOLDER  the drive root; FILE is played as \FILE on "WaveAudio"
//   counting: the clock-paced test outputs; desktop: the sound server,
//   optionally its sink SINK; -ahead: the sound decoders are loaded first,
//   as the menu loads them before any click (SoundDecoders.h);
//   -background: the background series; -failing: FILE is to fail (a
//   missing file, say), and the series is timed up to its recorded failure
// Prints one line per run: "<series ms> <play ms>", the time the whole
// series and its "play" held the caller (0 for a failing series).

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "actions/ClipPlayer.h"
#include "base/Text.h"
#include "bench/media/TimedControl.h"
#include "platform/media/output/CountingOutputs.h"
#include "platform/media/output/DesktopOutputs.h"
#include "platform/media/pipeline/GstMultimediaControl.h"
#include "platform/media/pipeline/MediaInit.h"
#include "platform/media/pipeline/SoundDecoders.h"
#include "platform/posix/drive/DiscDrive.h"
#include "tests/media/TestDesktop.h"

namespace discmenu {
namespace {

using Clock = std::chrono::steady_clock;

double msBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

int run(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: %s FOLDER FILE RUNS counting|desktop[-ahead] [SINK]\n",
                     argv[0]);
        return 2;
    }
    const DiscDrive drive(argv[1]);
    const std::u16string file = u"\\" + fromUtf8(argv[2]);
    const int runs = std::atoi(argv[3]);
    const std::string outputsName = argv[4];
    const bool counting = outputsName.starts_with("counting");
    const bool background = outputsName.ends_with("-background");
    const bool failing = outputsName.ends_with("-failing");
    if (outputsName.find("-ahead") != std::string::npos) loadSoundDecoders();

    for (int i = 0; i < runs; ++i) {
        std::shared_ptr<MediaOutputs> outputs;
        if (counting) {
            outputs = std::make_shared<CountingOutputs>();
        } else {
            DesktopSettings settings = discmenu::testing::testDesktop(1);
            if (argc > 5) settings.pulseDevice = argv[5];
            outputs = std::make_shared<DesktopOutputs>(settings);
        }
        GstMultimediaControl control(drive, outputs);
        bench::TimedControl timed(control);
        const auto start = Clock::now();
        if (background) ClipPlayer::StartBackgroundClip(timed, u"WaveAudio", file);
        else ClipPlayer::PlayWaitedClip(timed, u"WaveAudio", file, NotifyFirst::Yes, WaitOnOpen::Yes);
        const auto end = Clock::now();
        if (failing) {
            if (!control.lastError()) {
                std::fprintf(stderr, "%s did not fail\n", argv[2]);
                return 1;
            }
            std::printf("%.2f 0\n", msBetween(start, end));
            continue;
        }
        if (control.lastError()) {
            std::fprintf(stderr, "%s\n", control.lastError()->what());
            return 1;
        }
        std::printf("%.2f %.2f\n", msBetween(start, end),
                    msBetween(timed.playStarted, timed.playReturned));
    }
    return 0;
}

}  // namespace
}  // namespace discmenu

int main(int argc, char** argv) {
    discmenu::initialiseMedia(&argc, &argv);
    return discmenu::run(argc, argv);
}
