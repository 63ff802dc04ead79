// Start-up: wires the platform stand-ins to the menu's logic and runs the
// message loop. The program reads no command line of its own; the drive is
// found from the directory it was started in.

#include <QApplication>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "FormRegistry.h"
#include "FormTable.h"
#include "GstMultimediaControl.h"
#include "MediaInit.h"
#include "PosixSystem.h"
#include "ProgramLauncher.h"
#include "QtWindowHost.h"
#include "StandardDescriptors.h"

int main(int argc, char** argv) {
    using namespace discmenu;
    openClosedStandardDescriptors();

    std::string reason;
    if (!displayAvailable(reason)) {
        std::fprintf(stderr, "discmenu: %s\n", reason.c_str());
        return 1;
    }

    // Pictures are drawn at their own pixel size, never scaled.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    int qtArgc = 1;  // the menu takes no arguments; none reach Qt either
    QApplication application(qtArgc, argv);
    QApplication::setApplicationName(QStringLiteral("discmenu"));
    QApplication::setDesktopFileName(QStringLiteral("discmenu"));
    (void)argc;

    std::error_code error;
    const std::filesystem::path startDirectory = std::filesystem::current_path(error);
    if (error) {
        std::fprintf(stderr, "discmenu: cannot read the current directory (%s)\n",
                     error.message().c_str());
        return 1;
    }
    DiscDrive drive = DiscDrive::fromStartDirectory(startDirectory);

    initialiseMedia(nullptr, nullptr);
    int status = 0;
    {
        PosixSystem system = PosixSystem::fromProcess(drive);
        ProgramLauncher launcher(system);
        QtWindowHost host(makeGstMultimediaControlFactory(drive));
        FormRegistry registry(formDescriptions(), host, launcher);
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
