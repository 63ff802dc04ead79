// The soak run: a thousand mixed clicks across the four windows of the real
// menu, the started programs being the demo disc's stand-ins, which record
// their start and exit at once. Between rounds the run samples what a long
// session could leak (resident memory, open descriptors, zombie children);
// at its end the menu must have grown by less than 5 MB of resident memory
// since the warm-up, hold no more descriptors than then, have left no
// zombie, and end cleanly by its exit button with nothing on stderr from a
// sanitizer or from itself.
//
// In the sanitizer build the run is shorter and its memory is not judged:
// the sanitizer's quarantine keeps freed memory resident on purpose.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/FaultLines.h"
#include "tests/support/menu/MenuSurvey.h"
#include "tests/support/menu/MenuTest.h"
#include "tests/support/ProcFacts.h"
#include "tests/support/SilentStream.h"
#include "tests/soak/SoakDriver.h"
#include "tests/soak/SoakPlan.h"

namespace discmenu::soak {
namespace {

#ifdef SOAK_SANITIZED
constexpr std::size_t kClicks = 200;
#else
constexpr std::size_t kClicks = 1000;
#endif
// Rounds before the memory baseline: by then every window has been built,
// closed and built again, and every kind of clip and start has run.
constexpr int kWarmUpRounds = 4;
constexpr long kAllowedGrowthKiB = 5 * 1024;
// Time for a program started by the last clicks to write its record.
constexpr auto kStragglerWait = std::chrono::milliseconds(500);

struct Sample {
    int round;
    std::size_t clicks;
    std::size_t starts;
    double seconds;  // since the menu was started
    long residentKiB;
    int descriptors;
    std::size_t zombies;
};

class SoakRun : public e2e::MenuTest {
protected:
    // The sanitizer build's own settings for the menu: third-party libraries
    // (fontconfig, GLib, GStreamer's registry) keep one-off allocations until
    // exit by design, so leaks are not reported; every other finding is.
    static e2e::Environment sanitizerSettings() {
        const char* asan = std::getenv("ASAN_OPTIONS");
        const char* ubsan = std::getenv("UBSAN_OPTIONS");
        return {{"ASAN_OPTIONS", std::string(asan ? asan : "") + ":detect_leaks=0"},
                {"UBSAN_OPTIONS", std::string(ubsan ? ubsan : "") + ":print_stacktrace=1"}};
    }

    Sample sample(int round, const SoakDriver& driver) {
        const pid_t pid = menu->process().pid();
        return {round,
                driver.clicks(),
                driver.starts(),
                std::chrono::duration<double>(e2e::Clock::now() - menu->startedAt()).count(),
                proc::statusKiB(pid, "VmRSS").value_or(-1),
                proc::openDescriptors(pid).value_or(-1),
                proc::zombieChildren(pid).size()};
    }
};

void print(const Sample& s) {
    std::printf("round %3d  clicks %5zu  starts %5zu  %6.1f s  VmRSS %7ld KiB  fds %3d  zombies %zu\n",
                s.round, s.clicks, s.starts, s.seconds, s.residentKiB, s.descriptors, s.zombies);
    std::fflush(stdout);
}

TEST_F(SoakRun, MixedClicksLeaveNoGrowthNoZombieAndNoReport) {
    const SilentStream silence(scratch() / "silence");  // waited sounds last their length, no more
    launchMenu(demoDrive(), demoDrive().root, sanitizerSettings());
    ASSERT_TRUE(menu->becomesMapped(FormId::Form1));
    const MenuSurvey& survey = menuSurvey();
    SoakDriver driver(*menu, demoDrive());

    std::vector<Sample> samples;
    for (int round = 0; driver.clicks() < kClicks; ++round) {
        for (const SoakStep& step : soakRound(survey, round)) ASSERT_TRUE(driver.run(step)) << "round " << round;
        ASSERT_TRUE(driver.settle()) << "round " << round;
        samples.push_back(sample(round, driver));
        print(samples.back());
        EXPECT_EQ(samples.back().zombies, 0u) << "round " << round << " left zombie children";
    }
    ASSERT_GT(samples.size(), static_cast<std::size_t>(kWarmUpRounds));
    const Sample& warm = samples[kWarmUpRounds - 1];
    const Sample& last = samples.back();
    RecordProperty("clicks", static_cast<int>(last.clicks));
    RecordProperty("clicks_sent_again", static_cast<int>(driver.clicksAgain()));
    RecordProperty("rss_growth_kib", static_cast<int>(last.residentKiB - warm.residentKiB));
    RecordProperty("descriptor_growth", last.descriptors - warm.descriptors);
#ifndef SOAK_SANITIZED
    EXPECT_LT(last.residentKiB - warm.residentKiB, kAllowedGrowthKiB)
        << "VmRSS " << warm.residentKiB << " KiB after the warm-up, " << last.residentKiB << " KiB at the end";
#endif
    EXPECT_LE(last.descriptors, warm.descriptors) << "open descriptors grew";

    ASSERT_TRUE(driver.run({SoakStep::Kind::Click, FormId::Form1, survey.exitButton}));
    EXPECT_TRUE(menu->endsWithStatus(0));
    // A start that came late would show up now, as one the model does not expect.
    std::this_thread::sleep_for(kStragglerWait);
    EXPECT_TRUE(driver.settle());
    // A clean run writes no line of its own ("discmenu: ...") and no sanitizer report.
    EXPECT_TRUE(proc::faultLines(menu->process().standardError(), proc::kSanitizerMarks, "discmenu:").empty())
        << menu->process().standardError();
}

}  // namespace
}  // namespace discmenu::soak
