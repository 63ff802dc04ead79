// The menu on a disc image with a real udisks that cannot mount it: the
// test starts its own system bus, polkitd, udisksd and, where wanted, udev
// (PrivateUdisks.h). udisks attaches a loop device for the image, then
// fails: its mount is refused (a kernel without ISO 9660, as here), or,
// without udev, loop-setup never answers. Either way the loop device is
// deleted, fuseiso opens the image, and at the menu's end nothing of the
// image is left: no mount, no reader, no loop device.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/support/menu/MenuTest.h"
#include "tests/support/Poll.h"
#include "tests/e2e/images/ImageFacts.h"
#include "tests/e2e/images/PrivateUdisks.h"

namespace discmenu::e2e {
namespace {

namespace fs = std::filesystem;

// Whether this kernel mounts ISO 9660 itself: then udisks's mount succeeds.
bool kernelMountsIso9660() {
    std::ifstream filesystems("/proc/filesystems");
    for (std::string line; std::getline(filesystems, line);)
        if (line.ends_with("\tiso9660")) return true;
    return false;
}

struct UdisksRow {
    const char* name;
    Udev udev;
};
void PrintTo(const UdisksRow& row, std::ostream* out) { *out << row.name; }

class UdisksFallback : public MenuTest, public ::testing::WithParamInterface<UdisksRow> {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        if (IsSkipped()) return;
        if (auto missing = fuseMissing()) GTEST_SKIP() << *missing;
        if (auto missing = PrivateUdisks::missing(GetParam().udev)) GTEST_SKIP() << *missing;
        if (GetParam().udev == Udev::Answering && kernelMountsIso9660())
            GTEST_SKIP() << "this kernel mounts ISO 9660: udisks's mount does not fail here";
        udisks.emplace(GetParam().udev);
    }
    void TearDown() override {
        udisks.reset();
        MenuTest::TearDown();
    }

    std::optional<PrivateUdisks> udisks;
};

TEST_P(UdisksFallback, DeletesTheLoopDeviceAndMountsWithFuse) {
    // A copy of its own: the image's loop devices are this test's alone.
    const fs::path image = scratch() / "humour.iso";
    fs::copy_file(imageFolder() / "rockridge.iso", image);
    const Environment environment = currentEnvironment();
    const auto path = environment.find("PATH");
    menu = std::make_unique<RunningMenu>(MenuStart{
        .drive = {.root = scratch(), .bin = demoDrive().bin},
        .directory = scratch(),
        .scratch = scratch(),
        .changes = {{"DBUS_SYSTEM_BUS_ADDRESS", udisks->busAddress()},
                    {"PATH", demoDrive().bin.string() + ":" + (path == environment.end() ? "" : path->second)}},
        .arguments = {image.string()}});

    // udisks's loop-setup may wait for its whole time limit before fuseiso
    // is tried; meanwhile its loop device is seen. Where udisks answers, it
    // says so in its log once it has set the device up.
    bool seenAttached = false;
    ASSERT_TRUE(pollUntil(
        [&] {
            seenAttached = seenAttached || !loopsOn(image).empty();
            return mountsOf(image).size() == 1;
        },
        kPatience + 10s))
        << menu->process().standardError() << udisks->daemonLog();
    EXPECT_TRUE(seenAttached || udisks->daemonLog().find("Set up loop device /dev/loop") != std::string::npos)
        << "udisks never attached a loop device: " << udisks->daemonLog();
    EXPECT_EQ(loopsOn(image), std::vector<std::string>{}) << "the loop device udisks attached is still there";
    const fs::path root = mountsOf(image).front();
    EXPECT_TRUE(fs::is_directory(root / "marlquist") || fs::is_directory(root / "MARLQUIST"));
    menu->discMountedAt(root);
    ASSERT_TRUE(menu->becomesMapped(FormId::Form1)) << menu->windowsReport();
    EXPECT_EQ(menu->process().standardError().find("discmenu:"), std::string::npos)
        << menu->process().standardError();

    ASSERT_TRUE(menu->clickControl(FormId::Form1, "Image1"));
    EXPECT_TRUE(menu->endsWithStatus(0));
    EXPECT_TRUE(mountsOf(image).empty()) << "still mounted after the end";
    EXPECT_TRUE(pollUntil([&] { return readersOf(image) == 0; })) << "fuseiso outlived the menu";
    EXPECT_EQ(loopsOn(image), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(, UdisksFallback,
                         ::testing::Values(UdisksRow{"MountRefusedByTheKernel", Udev::Answering},
                                           UdisksRow{"LoopSetupNeverAnswersWithoutUdev", Udev::Absent}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace discmenu::e2e
