// The player's figures, printed as "name value" lines (milliseconds, KiB):
//
//   discmenu-player-bench start TITLE PLAYER [ARGUMENT...]
//     starts PLAYER ARGUMENT... and looks at the X server until a window
//     titled TITLE shows a picture (a thousand strongly coloured pixels: the
//     test picture, not a frame, black or the controls): "first_frame",
//     from the exec, and "window", when the window was first seen. Then, a second later, the player's proportional set
//     size, "pss_kib"; then it ends the player.
//   discmenu-player-bench seek CLIP COUNT
//     plays CLIP in the player's window in this process, pauses it, and
//     seeks COUNT times to places spread over the clip: "seek.N", from the
//     call to the seek's picture drawn in the window.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <QApplication>
#include <QElapsedTimer>

#include "platform/media/pipeline/MediaInit.h"
#include "player/PlayerWindow.h"
#include "tests/support/ProcFacts.h"
#include "tests/support/XWindows.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

double millisecondsSince(Clock::time_point start, Clock::time_point end) {
    return std::chrono::duration<double, std::milli>(end - start).count();
}

// Pixels stored as the X server lays out a 24-bit screen: B, G, R, pad.
bool showsPicture(const discmenu::testing::XWindows::Seen& seen) {
    int coloured = 0;
    for (std::size_t i = 0; i + 3 < seen.pixels.size(); i += 4) {
        const int b = seen.pixels[i], g = seen.pixels[i + 1], r = seen.pixels[i + 2];
        const int high = std::max({r, g, b}), low = std::min({r, g, b});
        if (high - low > 96) ++coloured;
    }
    return coloured > 1000;
}

int start(int argc, char** argv) {
    const std::string title = argv[2];
    std::vector<char*> command(argv + 3, argv + argc);
    command.push_back(nullptr);
    discmenu::testing::XWindows screen;
    if (!screen.connect(std::getenv("DISPLAY"))) {
        std::fprintf(stderr, "no display\n");
        return 1;
    }
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const Clock::time_point execed = Clock::now();
    if (posix_spawn(&pid, command.front(), &quiet, nullptr, command.data(), environ) != 0) {
        std::fprintf(stderr, "cannot start %s\n", command.front());
        return 1;
    }
    std::optional<Clock::time_point> window, shown;
    while (!shown && Clock::now() < execed + 30s) {
        const Clock::time_point look = Clock::now();
        const auto seen = screen.findByTitle(title);
        if (seen && !window) window = look;
        if (seen && showsPicture(*seen)) shown = look;
        else std::this_thread::sleep_for(1ms);
    }
    if (window) std::printf("window %.1f\n", millisecondsSince(execed, *window));
    if (shown) {
        std::printf("first_frame %.1f\n", millisecondsSince(execed, *shown));
        std::this_thread::sleep_for(1s);
        if (const auto pss = discmenu::proc::mappedKiB(pid, "Pss")) std::printf("pss_kib %ld\n", *pss);
    }
    ::kill(pid, SIGTERM);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return shown ? 0 : 1;
}

int seek(int argc, char** argv) {
    QApplication application(argc, argv);
    discmenu::player::PlayerWindow window(QString::fromLocal8Bit(argv[2]));
    const int count = std::atoi(argv[3]);
    window.open();
    const auto until = [&](auto condition) {
        const Clock::time_point limit = Clock::now() + 30s;
        while (!condition() && Clock::now() < limit) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        return condition();
    };
    if (!until([&] { return window.state() == discmenu::player::PlayerWindow::State::Playing; })) return 1;
    window.playOrPause();
    const auto length = *window.length();
    int shown = 0;
    QObject::connect(&window, &discmenu::player::PlayerWindow::pictureShown, [&] { ++shown; });
    for (int i = 0; i < count; ++i) {
        // Spread over the clip, never twice the same place.
        const auto to = length * ((i * 7) % count + 0.5) / count;
        // Let any late picture of the last seek pass.
        const Clock::time_point settled = Clock::now() + 200ms;
        while (Clock::now() < settled) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        const int before = shown;
        const Clock::time_point asked = Clock::now();
        window.seekTo(std::chrono::duration_cast<std::chrono::nanoseconds>(to));
        if (!until([&] { return shown > before; })) return 1;
        std::printf("seek.%d %.1f\n", i + 1, millisecondsSince(asked, Clock::now()));
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 4 && std::string(argv[1]) == "start") return start(argc, argv);
    if (argc == 4 && std::string(argv[1]) == "seek") {
        discmenu::initialiseMedia(&argc, &argv);
        return seek(argc, argv);
    }
    std::fprintf(stderr, "usage: %s start TITLE PLAYER [ARGUMENT...] | seek CLIP COUNT\n", argv[0]);
    return 2;
}
