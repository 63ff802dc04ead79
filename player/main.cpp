// discmenu-player: plays one clip in a small window (PlayerWindow.h), or
// with --check reads it up to its first picture without one. A clip that
// cannot be played is named with its fault on stderr (and in the window),
// and the exit status is 2.
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>

#include <QApplication>
#include <QCoreApplication>

#include "platform/media/pipeline/MediaInit.h"
#include "platform/qt/DisplayScale.h"
#include "platform/qt/X11Display.h"
#include "player/ClipFile.h"
#include "player/ClipTexts.h"
#include "player/CommandLine.h"
#include "player/PlayerLimits.h"
#include "player/PlayerPipeline.h"
#include "player/PlayerWindow.h"

namespace {

using namespace discmenu::player;

constexpr int kBadCommandLine = 1;
constexpr int kBadClip = 2;

std::optional<std::string> environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

// The whole scale the menu draws at, handed to Qt as its only scale.
void applyWholeScale() {
    const auto platform = environment("QT_QPA_PLATFORM");
    const auto display = environment("DISPLAY");
    std::optional<double> dpi;
    if ((!platform || *platform == "xcb") && display) dpi = discmenu::displayXftDpi(*display);
    const auto setting = environment("QT_SCALE_FACTOR");
    const int scale = discmenu::wholeScale(setting ? std::optional<std::string_view>(*setting) : std::nullopt, dpi);
    ::setenv("QT_ENABLE_HIGHDPI_SCALING", "0", 1);
    ::unsetenv("QT_SCREEN_SCALE_FACTORS");
    ::setenv("QT_SCALE_FACTOR", std::to_string(scale).c_str(), 1);
}

int check(int argc, char** argv, const std::string& clip) {
    QCoreApplication application(argc, argv);
    auto opened = openClip(clip);
    if (!opened.clip) {
        std::cerr << "discmenu-player: " << faultLine(clip, opened.fault) << '\n';
        return kBadClip;
    }
    int status = kBadClip;
    PipelineEvents events;
    events.ready = [&] {
        status = 0;
        application.quit();
    };
    events.fault = [&](const std::string& fault) {
        std::cerr << "discmenu-player: " << faultLine(clip, fault) << '\n';
        application.quit();
    };
    events.warning = [&](const std::string& warning) {
        std::cerr << "discmenu-player: " << faultLine(clip, warning) << '\n';
    };
    PlayerPipeline pipeline(*opened.clip, PipelineOptions{.sound = false}, std::move(events),
                            [&](std::function<void()> work) {
                                QMetaObject::invokeMethod(&application, std::move(work), Qt::QueuedConnection);
                            });
    QTimer::singleShot(kOpenLimit, &application, [&] {
        std::cerr << "discmenu-player: " << faultLine(clip, openLimitFault(kOpenLimit)) << '\n';
        application.quit();
    });
    pipeline.open();
    application.exec();
    return status;
}

// Why no window can be shown, in one line; nothing when one can. Qt
// would otherwise abort on a display it cannot reach.
std::optional<std::string> noDisplay() {
    const auto platform = environment("QT_QPA_PLATFORM");
    const auto display = environment("DISPLAY");
    if (!platform && !display && !environment("WAYLAND_DISPLAY"))
        return "no display: neither DISPLAY nor WAYLAND_DISPLAY is set";
    if (!platform && !display) return std::nullopt;  // Qt takes the Wayland display
    return discmenu::displayProblem(platform.value_or("xcb"), display);
}

int play(int argc, char** argv, const std::string& clip) {
    if (const auto problem = noDisplay()) {
        std::cerr << "discmenu-player: " << *problem << '\n';
        return kBadCommandLine;
    }
    // GStreamer reads the clip up to its first picture while Qt starts.
    PlayerWindow::Opening opening(QString::fromStdString(clip), PipelineOptions{});
    applyWholeScale();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("discmenu-player"));
    QApplication::setDesktopFileName(QStringLiteral("discmenu-player"));
    int status = 0;
    PlayerWindow window(QString::fromStdString(clip));
    QObject::connect(&window, &PlayerWindow::faulted, [&](const QString& line) {
        std::cerr << "discmenu-player: " << line.toStdString() << '\n';
        status = kBadClip;
    });
    QObject::connect(&window, &PlayerWindow::warned, [](const QString& line) {
        std::cerr << "discmenu-player: " << line.toStdString() << '\n';
    });
    window.open(std::move(opening));
    application.exec();
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    discmenu::initialiseMedia(&argc, &argv);
    const CommandLine line = parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    switch (line.mode) {
    case CommandLine::Mode::Help: std::cout << usage(); return 0;
    case CommandLine::Mode::Version: std::cout << "discmenu-player " << DISCMENU_VERSION << '\n'; return 0;
    case CommandLine::Mode::Bad:
        std::cerr << "discmenu-player: " << line.problem << '\n' << usage();
        return kBadCommandLine;
    case CommandLine::Mode::Check: return check(argc, argv, line.clip);
    case CommandLine::Mode::Play: return play(argc, argv, line.clip);
    }
    return kBadCommandLine;
}
