// Times waited clips through the real control, as the menu plays them: the
// clip player's whole waited series (Open, play, close) on one control.
//
// Usage: discmenu-media-bench FOLDER FILE RUNS counting|desktop[-ahead] [SINK]
//   FOLDER  the drive root; FILE is played as \FILE on "WaveAudio"
//   counting: the clock-paced test outputs; desktop: the sound server,
//   optionally its sink SINK; -ahead: the sound decoders are loaded first,
//   as the menu loads them before any click (SoundDecoders.h)
// Prints one line per run: "<series ms> <play ms>", the time the whole
// series and its waited "play" held the caller.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "actions/ClipPlayer.h"
#include "bench/media/TimedControl.h"
#include "app/Text.h"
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
    if (outputsName.ends_with("-ahead")) loadSoundDecoders();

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
        ClipPlayer::PlayWaitedClip(timed, u"WaveAudio", file, NotifyFirst::Yes, WaitOnOpen::Yes);
        const auto end = Clock::now();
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
