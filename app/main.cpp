// Start-up: wires the platform stand-ins to the menu's logic and runs the
// message loop. The command line names at most the folder to start in
// (StartArguments.h); the drive is found from there (StartFolder.h).

#include <QApplication>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "Clips.h"
#include "DisplayScale.h"
#include "FormRegistry.h"
#include "FormTable.h"
#include "PosixSystem.h"
#include "ProgramLauncher.h"
#include "QtWindowHost.h"
#include "SessionBus.h"
#include "StandardDescriptors.h"
#include "StartArguments.h"
#include "StartFolder.h"
#include "StartupNotifier.h"
#include "platform/media/output/DesktopOutputs.h"
#include "platform/media/pipeline/GstMultimediaControl.h"
#include "platform/media/pipeline/PreparedDevice.h"

int main(int argc, char** argv) {
    using namespace discmenu;
    openClosedStandardDescriptors();
    // Before the menu adjusts its own environment for Qt: what the programs
    // it starts inherit.
    const std::vector<std::string> userEnvironment = currentEnvironment();

    const StartArguments arguments = StartArguments::parse({argv + std::min(argc, 1), argv + argc});
    if (const auto status = answerOrEnterFolder(arguments)) return *status;

    preferX11Platform();
    std::string reason;
    if (!displayAvailable(reason)) {
        std::fprintf(stderr, "discmenu: %s\n", reason.c_str());
        return 1;
    }

    std::error_code error;
    const std::filesystem::path startDirectory = std::filesystem::current_path(error);
    if (error) {
        std::fprintf(stderr, "discmenu: cannot read the current directory (%s)\n",
                     error.message().c_str());
        return 1;
    }
    const MediaPlaces media = MediaPlaces::forCurrentUser();
    DiscDrive drive = findStartDrive(startDirectory, arguments.folder ? nullptr : &media,
                                     clips::kOpeningVideo.fileName);

    // The environment is settled before the preparing thread starts: nothing
    // may write it while that thread reads it.
    const int scale = applyWholeScale();
    avoidStartingASessionBus();
    // GStreamer and the opening video get ready on a thread of their own
    // while Qt starts, and the greeting while the video plays; Form_Load's
    // "Open" of each takes its device over. Every control plays on the same
    // desktop outputs, pictures at the menu's scale.
    auto outputs = std::make_shared<DesktopOutputs>(DesktopSettings::fromEnvironment(scale));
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
        PosixSystem system = PosixSystem::fromProcess(drive, userEnvironment);
        ProgramLauncher launcher(system);
        QtWindowHost host;
        FormRegistry registry(formDescriptions(), host, launcher,
                              makeGstMultimediaControlFactory(drive, outputs, std::move(opening)));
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
