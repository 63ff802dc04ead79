#pragma once
// What the player's tests share: the clips the fixture made
// (make-player-clips.sh), and waiting for the window while Qt's events are
// handled (the pipeline's events reach the window through them).

#include <chrono>
#include <filesystem>
#include <vector>

#include <QCoreApplication>

#include "player/PlayerPipeline.h"
#include "player/PlayerWindow.h"
#include "tests/support/Poll.h"

namespace discmenu::player::testing {

inline std::filesystem::path clipPath(const char* name) {
    return std::filesystem::path(DISCMENU_PLAYER_CLIPS) / name;
}

template <typename Condition>
bool waitUntil(Condition&& condition, std::chrono::milliseconds limit = ::discmenu::testing::kPatience) {
    return ::discmenu::testing::pollUntil(
        [&] {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            return condition();
        },
        limit);
}

// The picture's pixels, row by row without the padding, to compare two.
inline std::vector<unsigned char> pixelsOf(const Picture& picture) {
    std::vector<unsigned char> pixels;
    for (int row = 0; row < picture.height(); ++row) {
        const unsigned char* start = picture.pixels() + std::ptrdiff_t(row) * picture.stride();
        pixels.insert(pixels.end(), start, start + picture.width() * 4);
    }
    return pixels;
}

}  // namespace discmenu::player::testing
