// Start-up: wires the platform stand-ins to the menu's logic and runs the
// message loop. The command line names at most the folder to start in
// (StartArguments.h); the drive is found from there (StartFolder.h).

#include <QApplication>

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "Clips.h"
#include "DisplayScale.h"
#include "FormRegistry.h"
#include "FormTable.h"
#include "GstMultimediaControl.h"
#include "MediaInit.h"
#include "PosixSystem.h"
#include "ProgramLauncher.h"
#include "QtWindowHost.h"
#include "StartArguments.h"
#include "StartFolder.h"

namespace {

// The user's login name, for the places where their media are mounted.
std::string userName() {
    if (const passwd* entry = getpwuid(getuid())) return entry->pw_name;
    const char* user = std::getenv("USER");
    return user != nullptr ? user : "";
}

// Answers --help, --version and misuse, each with its exit status, or
// enters the folder given; nothing when the menu is to start.
std::optional<int> answerOrEnterFolder(const discmenu::StartArguments& arguments) {
    using Action = discmenu::StartArguments::Action;
    std::optional<std::string> failure;
    switch (arguments.action) {
    case Action::Help: std::fputs(discmenu::helpText().c_str(), stdout); return 0;
    case Action::Version: std::fputs(discmenu::versionText().c_str(), stdout); return 0;
    case Action::Misuse: failure = arguments.misuse; break;
    case Action::Run:
        if (arguments.folder) failure = discmenu::enterStartFolder(*arguments.folder);
        break;
    }
    if (!failure) return std::nullopt;
    std::fprintf(stderr, "discmenu: %s\n", failure->c_str());
    return discmenu::kMisuseStatus;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace discmenu;

    const StartArguments arguments = StartArguments::parse({argv + std::min(argc, 1), argv + argc});
    if (const auto status = answerOrEnterFolder(arguments)) return *status;

    preferX11Platform();
    std::string reason;
    if (!displayAvailable(reason)) {
        std::fprintf(stderr, "discmenu: %s\n", reason.c_str());
        return 1;
    }

    applyWholeScale();
    int qtArgc = 1;  // the menu's own arguments are not Qt's
    QApplication application(qtArgc, argv);
    QApplication::setApplicationName(QStringLiteral("discmenu"));
    QApplication::setDesktopFileName(QStringLiteral("discmenu"));

    std::error_code error;
    const std::filesystem::path startDirectory = std::filesystem::current_path(error);
    if (error) {
        std::fprintf(stderr, "discmenu: cannot read the current directory (%s)\n",
                     error.message().c_str());
        return 1;
    }
    const MediaPlaces media = MediaPlaces::forUser(userName());
    DiscDrive drive = findStartDrive(startDirectory, arguments.folder ? nullptr : &media,
                                     clips::kOpeningVideo.fileName);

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
