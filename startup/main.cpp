// The composition root: reads the settings once, mounts a disc image given
// instead of a folder, prepares the toolkit and the opening video, builds
// the menu from the platform's pieces and its logic, and runs the message
// loop.

#include <QApplication>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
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
#include "platform/posix/start/PosixSystem.h"
#include "platform/posix/start/ProgramEnvironment.h"
#include "platform/posix/start/Spawn.h"
#include "platform/posix/start/StandardDescriptors.h"
#include "platform/posix/start/StartupNotifier.h"
#include "platform/posix/wine/WineStarter.h"
#include "platform/posix/wine/WineWarmUp.h"
#include "platform/qt/QtWindowHost.h"
#include "platform/qt/X11Display.h"
#include "platform/qt/X11StartupMessage.h"
#include "startup/ImageArgument.h"
#include "startup/Settings.h"
#include "startup/StartCommand.h"
#include "startup/ToolkitEnvironment.h"
#include "windows/DiscPrograms.h"
#include "windows/FormTable.h"

namespace {

// Warms wine up for the disc's Windows programs (WineWarmUp.h), off the
// menu's thread: reading the programs' headers and asking the kernel take a
// few milliseconds, longer on a disc that spins up. Gives the warm-up when
// one was started.
std::future<std::optional<discmenu::WineWarmUp>> warmUpWine(const discmenu::DiscDrive& drive,
                                                             const std::string& searchPath,
                                                             const discmenu::WinePrefix& prefix,
                                                             const discmenu::DiscForWine& disc,
                                                             std::vector<std::string> environment) {
    using namespace discmenu;
    return std::async(std::launch::async, [=]() -> std::optional<WineWarmUp> {
        try {
            std::vector<std::filesystem::path> programs;
            for (const std::u16string_view program : discWindowsPrograms())
                programs.push_back(drive.resolve(program));
            auto warmUp = planWineWarmUp(ProgramLookup(drive, searchPath), prefix, disc, programs);
            if (!warmUp) return std::nullopt;
            const SpawnResult started = startDetached(warmUp->start, environment);
            if (started.error != 0) return std::nullopt;
            warmUp->pid = started.pid;
            return warmUp;
        } catch (const std::exception&) {
            // Only a quicker first click is lost; the click itself says what fails.
        }
        return std::nullopt;
    });
}

}  // namespace

int main(int argc, char** argv) {
    using namespace discmenu;
    openClosedStandardDescriptors();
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
                    .searchPath = settings.searchPath,
                    .environment = settings.environment});
    if (image.failed()) return kMisuseStatus;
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
    int qtArgc = 1;  // the menu's own arguments are not Qt's
    QApplication application(qtArgc, argv);
    QApplication::setApplicationName(QStringLiteral("discmenu"));
    QApplication::setDesktopFileName(QStringLiteral("discmenu"));

    int status = 0;
    {
        const WinePrefix winePrefix = WinePrefix::fromEnvironment(
            settings.winePrefix ? settings.winePrefix->c_str() : nullptr,
            settings.home ? settings.home->c_str() : nullptr);
        const std::vector<std::string> programEnvironment = environmentForProgram(settings.environment, "");
        const DiscForWine discForWine{drive.root(), [&] {
                                          std::ifstream mountTable(media.mountTable);
                                          return discDeviceAt(mountTable, drive.root());
                                      }()};
        const auto wineWarmUp =
            warmUpWine(drive, settings.searchPath, winePrefix, discForWine, programEnvironment).share();
        auto wine = std::make_shared<WineStarter>(drive, settings.searchPath, winePrefix, discForWine);
        wine->setWarmUp(wineWarmUp);
        PosixSystem system(drive, settings.searchPath,
                           LocalX11StartupIds::forDisplay(
                               settings.display ? settings.display->c_str() : nullptr,
                               [display = settings.display.value_or("")](const std::string& id,
                                                                         std::string_view name) {
                                   announceStartup(display, id, name);
                               }),
                           settings.environment, wine);
        ProgramLauncher launcher(system);
        QtWindowHost host;
        FormRegistry registry(formDescriptions(), host, launcher,
                              makeGstMultimediaControlFactory(drive, outputs, std::move(opening)));
        if (auto ended = registry.start()) {
            status = *ended;
        } else {
            status = QApplication::exec();
        }
        // A wine that the menu kept up for nothing is ended with the menu.
        if (const auto warmUp = wineWarmUp.get(); warmUp && !wine->startedAny())
            startDetached(warmUp->end, programEnvironment);
    }
    // Windows destroyed by the registry are deleted through the event queue.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return status;
}
