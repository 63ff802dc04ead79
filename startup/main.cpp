// The composition root: reads the settings once, mounts a disc image given
// instead of a folder, prepares the toolkit and the opening video, builds
// the menu from the platform's pieces and its logic, and runs the message
// loop, which an ending signal ends as closing the main window does.

#include <QApplication>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "actions/Clips.h"
#include "actions/ProgramLauncher.h"
#include "app/FormRegistry.h"
#include "platform/media/output/DesktopOutputs.h"
#include "platform/media/pipeline/GstMultimediaControl.h"
#include "platform/media/pipeline/PreparedDevice.h"
#include "platform/posix/drive/MountedMedia.h"
#include "platform/posix/drive/StartDrive.h"
#include "platform/posix/start/DesktopNotification.h"
#include "platform/posix/start/PosixSystem.h"
#include "platform/posix/start/StandardDescriptors.h"
#include "platform/posix/start/StartupNotifier.h"
#include "platform/posix/wine/WineInstallation.h"
#include "platform/posix/wine/WineLife.h"
#include "platform/qt/QtWindowHost.h"
#include "platform/qt/X11Display.h"
#include "platform/qt/X11StartupMessage.h"
#include "startup/EndingSignals.h"
#include "startup/ImageArgument.h"
#include "startup/NoDiscNotice.h"
#include "startup/Settings.h"
#include "startup/StartCommand.h"
#include "startup/ToolkitEnvironment.h"
#include "windows/DiscPrograms.h"
#include "windows/FormTable.h"

namespace {

// The menu from its start to its end; every release is done when it returns.
int runMenu(int argc, char** argv) {
    using namespace discmenu;
    // Read before anything below changes the environment: started programs
    // inherit exactly this.
    const Settings settings =
        Settings::read({argv + std::min(argc, 1), argv + argc}, processEnvironment());
    StartArguments arguments = settings.arguments;
    // A disc image given instead of a folder is mounted here, the argument
    // becomes its folder, and the mount is released when main returns.
    const ImageArgument image = ImageArgument::mountIfImage(
        arguments, {.runtimeDir = settings.runtimeDirectory.value_or(""),
                    .cacheHome = settings.cacheHome.value_or(""),
                    .home = settings.home.value_or(""),
                    .systemBusAddress = settings.systemBusAddress.value_or(""),
                    .searchPath = settings.searchPath,
                    .environment = settings.environment});
    if (image.failed()) return kMisuseStatus;
    if (receivedSignal()) return 0;
    if (const auto status = answerOrEnterFolder(arguments)) return *status;

    const std::string qtPlatform = qtPlatformFor(settings);
    if (const auto problem = displayProblem(qtPlatform, settings.display)) {
        std::fprintf(stderr, "discmenu: %s\n", problem->c_str());
        return 1;
    }

    std::error_code error;
    const std::filesystem::path startDirectory = std::filesystem::current_path(error);
    if (error) {
        std::fprintf(stderr, "discmenu: cannot read the current directory (%s)\n",
                     error.message().c_str());
        return 1;
    }
    const MediaPlaces media = MediaPlaces::forCurrentUser(settings.user);
    DiscDrive drive = findStartDrive(startDirectory, arguments.folder ? nullptr : &media,
                                     clips::kOpeningVideo.fileName);

    // The environment is settled before the preparing thread starts: nothing
    // may write it while that thread reads it.
    const ToolkitEnvironment toolkit = toolkitEnvironmentFor(
        settings, qtPlatform == "xcb" ? displayXftDpi(*settings.display) : std::nullopt);
    applyToolkitEnvironment(toolkit);
    // Off any disc the menu still starts, and says beforehand why its clicks
    // will fail. The notification needs the session's bus: without one,
    // gdbus would try to start one.
    if (!isDisc(drive, clips::kOpeningVideo.fileName)) {
        const NoDiscNotice notice = noDiscNotice(startDirectory);
        std::fprintf(stderr, "discmenu: %s\n", notice.line.c_str());
        if (!toolkit.sessionBusAddress)
            notifyDesktop(settings.searchPath, settings.environment, notice.summary, notice.body);
    }
    // GStreamer and the opening video get ready on a thread of their own
    // while Qt starts, and the greeting while the video plays; Form_Load's
    // "Open" of each takes its device over. Every control plays on the same
    // desktop outputs, pictures at the menu's scale.
    auto outputs = std::make_shared<DesktopOutputs>(DesktopSettings{
        .display = settings.display.value_or(""),
        .pulseServer = settings.pulseServer.value_or(""),
        .runtimeDirectory = settings.runtimeDirectory.value_or(""),
        .scale = toolkit.scale});
    const auto ahead = [](const Clip& clip) {
        return PreparedDevice::Clip{std::u16string(clip.deviceType), std::u16string(clip.fileName)};
    };
    auto opening = std::make_shared<PreparedDevice>(
        drive, std::vector{ahead(clips::kOpeningVideo), ahead(clips::kGreetingSound)}, outputs);
    // What this machine has for the menu's starts, read once, beside Qt's
    // start: asking the kernel whether it runs 32-bit programs and reading
    // wine's loaders take a few milliseconds.
    std::future<MachineFacts> factsAhead = std::async(
        std::launch::async, [searchPath = settings.searchPath] { return readMachineFactsWithWine(searchPath); });
    int qtArgc = 1;  // the menu's own arguments are not Qt's
    QApplication application(qtArgc, argv);
    QApplication::setApplicationName(QStringLiteral("discmenu"));
    QApplication::setDesktopFileName(QStringLiteral("discmenu"));

    int status = 0;
    {
        const MachineFacts facts = factsAhead.get();
        // Declared before the system that starts programs, so that it ends after it (WineLife.h).
        const WineLife wine({.drive = drive, .facts = facts, .winePrefix = settings.winePrefix,
                             .home = settings.home, .environment = settings.environment,
                             .mountTable = media.mountTable, .programs = discWindowsPrograms()});
        PosixSystem system(drive, facts,
                           LocalX11StartupIds::forDisplay(
                               settings.display ? settings.display->c_str() : nullptr,
                               [display = settings.display.value_or("")](const std::string& id,
                                                                         std::string_view name) {
                                   announceStartup(display, id, name);
                               }),
                           settings.environment, wine.starter());
        ProgramLauncher launcher(system);
        QtWindowHost host;
        FormRegistry registry(formDescriptions(), host, launcher,
                              makeGstMultimediaControlFactory(drive, outputs, std::move(opening)));
        endLoopOnSignal(application);
        if (auto ended = registry.start()) {
            status = *ended;
        } else {
            status = QApplication::exec();
        }
    }
    // Windows destroyed by the registry are deleted through the event queue.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    discmenu::openClosedStandardDescriptors();
    discmenu::catchEndingSignals();
    const int status = runMenu(argc, argv);
    discmenu::endBySignalReceived();
    return status;
}
