// Each codec of the era that ffmpeg encodes, played in the window with real
// GStreamer and the desktop's sound server: the picture at the clip's size,
// moving, the sound there, the end reached with the last picture kept.

#include <gtest/gtest.h>

#include "player/PictureView.h"
#include "tests/player/PlayerRig.h"

namespace discmenu::player {
namespace {

using namespace testing;
using namespace std::chrono_literals;

struct CodecRow {
    const char* clip;
    bool pictures;
    bool sound;
};

class Codecs : public ::testing::TestWithParam<CodecRow> {};

TEST_P(Codecs, PlaysMovingPicturesAndSoundToTheEndAndKeepsTheLastPicture) {
    const CodecRow& row = GetParam();
    PlayerWindow window(QString::fromStdString(clipPath(row.clip).string()));
    QString fault;
    QObject::connect(&window, &PlayerWindow::faulted, [&](const QString& line) { fault = line; });
    window.open();
    ASSERT_TRUE(waitUntil([&] { return window.state() != PlayerWindow::State::Opening; })) << "never opened";
    ASSERT_EQ(window.state(), PlayerWindow::State::Playing) << fault.toStdString();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.windowTitle().toStdString(), row.clip);
    ASSERT_TRUE(window.length());
    EXPECT_NEAR(std::chrono::duration<double>(*window.length()).count(), 2.0, 0.15);
    EXPECT_EQ(window.hasSound(), row.sound);

    if (row.pictures) {
        const Picture* first = window.pictureView().picture();
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->width(), 176);
        EXPECT_EQ(first->height(), 144);
        const auto firstPixels = pixelsOf(*first);
        EXPECT_TRUE(waitUntil([&] {
            const Picture* now = window.pictureView().picture();
            return now != nullptr && pixelsOf(*now) != firstPixels;
        })) << "the picture never moved";
        EXPECT_GT(window.pictureView().shownCount(), 1);
    } else {
        EXPECT_FALSE(window.pictureView().isVisible());
    }
    ASSERT_TRUE(waitUntil([&] { return window.state() == PlayerWindow::State::Ended; })) << "never ended";
    if (row.pictures) {
        ASSERT_NE(window.pictureView().picture(), nullptr) << "the last picture did not stay";
    }
    EXPECT_TRUE(fault.isEmpty()) << fault.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Clips, Codecs,
    ::testing::Values(CodecRow{"cinepak.mov", true, true},   // our classic decoder, IMA4 sound
                      CodecRow{"svq1.mov", true, true},      // Sorenson Video 1, mu-law
                      CodecRow{"rpza.mov", true, true},      // Apple Video, A-law
                      CodecRow{"qtrle.mov", true, true},     // Animation, 16-bit PCM
                      CodecRow{"smc.mov", true, false},      // Apple Graphics
                      CodecRow{"raw.mov", true, true},       // raw RGB
                      CodecRow{"mjpeg.mov", true, true},     // Motion JPEG, IMA4
                      CodecRow{"cinepak.avi", true, true},   // AVI, 8-bit PCM
                      CodecRow{"msvideo1.avi", true, true},  // AVI, our classic decoder
                      CodecRow{"mpeg1.mpg", true, true},     // MPEG-1 with layer II sound
                      CodecRow{"tone.wav", false, true},     // WAVE: the controls alone
                      CodecRow{"padded.mov", true, true},    // padding after the last atom
                      CodecRow{"lying-size.wav", false, true}),  // a RIFF size beyond the file
    [](const auto& info) {
        std::string name = info.param.clip;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

}  // namespace
}  // namespace discmenu::player
