// Start-up, on the real program: the opening video plays with no window of
// the menu on screen, then Form1 appears where it was designed, with the
// greeting still playing, untitled, and with neither maximise nor minimise.

#include <gtest/gtest.h>

#include "tests/support/menu/MenuTest.h"

namespace discmenu::e2e {
namespace {

class Startup : public MenuTest {};

TEST_F(Startup, Form1AppearsAfterTheOpeningVideo) {
    const Clock::duration video = clipLength(onDisc(demoDrive().root, "\\marlquist\\borrin.avi"));
    RunningMenu& running = launchMenu(demoDrive(), demoDrive().root);
    const Clock::time_point videoEnd = running.startedAt() + video;

    // Every look that began before the video could have ended finds Form1
    // unmapped; the video's sound is heard meanwhile.
    bool soundBeforeForm1 = false;
    const auto firstSeen = firstLookWhere([&] {
        const auto form1 = running.form(FormId::Form1);
        if (form1 && form1->mapped) return true;
        soundBeforeForm1 = soundBeforeForm1 || playsSound(running.process().pid());
        return false;
    });
    ASSERT_TRUE(firstSeen) << "Form1 never appeared; " << running.windowsReport();
    EXPECT_GE(*firstSeen, videoEnd) << "Form1 was mapped before the opening video's "
                                    << std::chrono::duration<double>(video).count() << " s had passed";
    EXPECT_TRUE(soundBeforeForm1) << "no sound from discmenu before Form1 appeared";

    // The greeting starts after the video and before Form1 appears, and so
    // plays at least until the video's end plus the greeting's length. When
    // Form1 was seen early enough to tell, a look in that time hears it.
    const Clock::duration greeting = clipLength(onDisc(demoDrive().root, "\\marlquist\\1.WAV"));
    const bool heard = pollUntil([&] { return playsSound(running.process().pid()); },
                                 std::chrono::duration_cast<std::chrono::milliseconds>(
                                     videoEnd + greeting - Clock::now()));
    if (*firstSeen < videoEnd + greeting / 2) {
        EXPECT_TRUE(heard) << "no greeting playing when Form1 appeared";
    }

    const auto form1 = running.form(FormId::Form1);
    ASSERT_TRUE(form1);
    EXPECT_EQ(form1->rect, (ScreenRect{509, 214, 96, 246}));
}

}  // namespace
}  // namespace discmenu::e2e
