// Startup ids for an X server of this machine: which displays get them, and
// that their time is the monotonic clock's, as the server's is.

#include <gtest/gtest.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <string>

#include "platform/posix/start/StartupNotifier.h"

namespace discmenu {
namespace {

// The sum is made in 64 bits and cut to 32 only at the end, so the value wraps to 0 after about
// 49.7 days of the clock.
std::uint32_t monotonicMilliseconds() {
    timespec now {};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(now.tv_sec) * 1000 +
                                      static_cast<std::uint64_t>(now.tv_nsec) / 1000000);
}

struct DisplayRow {
    const char* display;  // may be null: DISPLAY unset
    bool local;
};
void PrintTo(const DisplayRow& row, std::ostream* out) { *out << (row.display ? row.display : "unset"); }

class LocalDisplay : public ::testing::TestWithParam<DisplayRow> {};

// A null result is the answer for a display that gets no ids. The rows draw the line at the name
// before the colon: none or "unix" counts as this machine, while "localhost:10.0" does not, and
// ":" fails for want of a number.
TEST_P(LocalDisplay, OnlyDisplaysOfThisMachineGetIds) {
    EXPECT_EQ(LocalX11StartupIds::forDisplay(GetParam().display) != nullptr, GetParam().local);
}

INSTANTIATE_TEST_SUITE_P(Displays, LocalDisplay,
                         ::testing::Values(DisplayRow{":0", true}, DisplayRow{":57.0", true},
                                           DisplayRow{"unix:1", true}, DisplayRow{nullptr, false},
                                           DisplayRow{"", false}, DisplayRow{":", false},
                                           DisplayRow{"localhost:10.0", false},
                                           DisplayRow{"example.org:0", false},
                                           DisplayRow{"wayland-0", false}));

TEST(LocalX11StartupIds, EachIdIsFreshAndCarriesTheTimeOfTheStart) {
    const auto ids = LocalX11StartupIds::forDisplay(":0");
    const std::string prefix = "discmenu-" + std::to_string(::getpid()) + "-";
    // The first id drawn in this process must carry 1, so no other test here may draw one before
    // it unless each object counts for itself.
    for (int count = 1; count <= 3; ++count) {
        const std::uint32_t before = monotonicMilliseconds();
        const std::string id = ids->nextStartupId();
        const std::uint32_t after = monotonicMilliseconds();
        const std::string expectedStart = prefix + std::to_string(count) + "_TIME";
        ASSERT_EQ(id.substr(0, expectedStart.size()), expectedStart);
        const std::string digits = id.substr(expectedStart.size());
        ASSERT_FALSE(digits.empty());
        ASSERT_EQ(digits.find_first_not_of("0123456789"), std::string::npos) << id;
        const auto time = static_cast<std::uint32_t>(std::stoull(digits));
        // Unsigned subtraction keeps the check right across a wrap: with before 4294967290, time 2
        // and after 5 it compares 8 with 11, where comparing the times directly would fail.
        EXPECT_LE(time - before, after - before) << "time within the call, modulo 2^32";
    }
}

}  // namespace
}  // namespace discmenu
