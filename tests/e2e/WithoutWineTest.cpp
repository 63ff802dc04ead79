// The disc's programs are Windows programs and wine is not installed: each
// kind of entry opens its folder through the desktop's opener (here the demo
// program under the name xdg-open, which records its start), hides its
// window as after any start, and says on stderr what wine would have done;
// the menu goes on.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/support/menu/MenuTest.h"

namespace discmenu::e2e {
namespace {

namespace fs = std::filesystem;

class WithoutWine : public MenuTest {
protected:
    // A copy of the demo disc whose every program begins with "MZ", and a
    // folder of system programs that holds the opener and nothing else.
    Drive windowsDisc() {
        const Drive drive{scratch() / "disc", scratch() / "bin"};
        fs::copy(demoDiscs().disc, drive.root, fs::copy_options::recursive);
        for (const auto& entry : fs::recursive_directory_iterator(drive.root)) {
            std::string extension = entry.path().extension().string();
            for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (entry.is_regular_file() && extension == ".exe")
                std::ofstream(entry.path(), std::ios::binary | std::ios::trunc)
                    << "MZ\x90" << std::string(61, '\0');
        }
        fs::create_directories(drive.bin);
        fs::copy_file(E2E_DEMO_PROGRAM, drive.bin / "xdg-open");
        return drive;
    }
};

struct EntryKind {
    FormId form;
    const char* category;  // Form1's button that shows the form; null for Form1 itself
    const char* control;
};

TEST_F(WithoutWine, EveryKindOfEntryOpensItsFolder) {
    const Drive drive = windowsDisc();
    launchMenu(drive, drive.root, {{"PATH", drive.bin.string()}});  // no wine on it
    ASSERT_TRUE(menu->becomesMapped(FormId::Form1));

    constexpr EntryKind kKinds[] = {
        {FormId::Form1, nullptr, "Image6"},   // the sound-driver setup; the window stays
        {FormId::Form2, "Image3", "Image2"},  // a picture collection, after the click sound
        {FormId::Form3, "Image2", "Image1"},  // an audio collection
        {FormId::Form4, "Image4", "Image1"},  // a program of the misc menu
    };
    for (std::size_t i = 0; i < std::size(kKinds); ++i) {
        const EntryKind& kind = kKinds[i];
        SCOPED_TRACE(::testing::Message() << formName(kind.form) << " " << kind.control);
        // Not openCategory: the model expects the disc's programs themselves.
        if (kind.category) {
            ASSERT_TRUE(menu->clickControl(FormId::Form1, kind.category));
            ASSERT_TRUE(menu->becomesMapped(kind.form));
        }
        ModelClick modelled;
        ASSERT_TRUE(menu->clickControl(kind.form, kind.control, &modelled));
        ASSERT_EQ(modelled.starts.size(), 1u);
        const fs::path folder = onDisc(drive.root, modelled.starts.front().folder);

        const auto records = menu->log().waitForCount(i + 1, kPatience);
        ASSERT_EQ(records.size(), i + 1);
        EXPECT_EQ(fs::path(records.back().program), fs::canonical(drive.bin / "xdg-open"));
        EXPECT_EQ(records.back().arguments(), std::vector<std::string>{folder.string()});
        if (kind.form == FormId::Form1) {
            EXPECT_TRUE(menu->form(kind.form)->mapped);
        } else {
            EXPECT_TRUE(menu->becomesUnmapped(kind.form));
        }
        // The notice reaches the harness through a pipe that it reads on its
        // own: it may come a little after the folder's record.
        const std::string notice = "opened the folder " + folder.string() + " ";
        EXPECT_TRUE(pollUntil([&] { return menu->process().standardError().find(notice) != std::string::npos; }))
            << menu->process().standardError();
    }
    EXPECT_TRUE(menu->process().running());
    EXPECT_TRUE(menu->form(FormId::Form1)->mapped);
}

}  // namespace
}  // namespace discmenu::e2e
