// discmenu-help: shows a WinHelp file in the viewer window, or writes it
// as text (--text) or HTML pages (--html DIR). A file that cannot be read
// is named with the reason: on stderr, and in a message box when a window
// was asked for; the exit status is then 2.
#include <cerrno>
#include <cstring>
#include <fstream>
#include <future>
#include <iostream>
#include <sstream>

#include <unistd.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <QApplication>
#include <QMessageBox>
#include <QStandardPaths>

#include "help/format/HelpReader.h"
#include "help/program/CommandLine.h"
#include "help/viewer/contents/ContentsFile.h"
#include "help/viewer/export/HtmlExport.h"
#include "help/viewer/export/TextExport.h"
#include "help/viewer/navigation/TopicLookup.h"
#include "help/viewer/window/ViewerWindow.h"

namespace {

constexpr int badCommandLine = 1;
constexpr int badFile = 2;

struct Loaded {
    help::HelpFile file;
    std::optional<help::viewer::ContentsFile> contents;
};

// Reads the help file and the .cnt beside it. A .cnt that cannot be read
// is reported and left out; the help file itself throws BadHelpFile.
Loaded load(const std::string& path) {
    if (::access(path.c_str(), R_OK) != 0) throw help::BadHelpFile(path + ": " + std::strerror(errno));
    Loaded loaded{help::readHelpFile(path), std::nullopt};
    if (auto cnt = help::viewer::findContentsFile(path)) {
        std::ifstream in(*cnt, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        if (in.bad() || !in.is_open())
            std::cerr << "discmenu-help: " << cnt->string() << ": " << std::strerror(errno) << " (the contents are left out)\n";
        else {
            loaded.contents = help::viewer::parseContentsFile(text.str());
            std::vector<std::string> problems;
            help::viewer::expandIncludes(*loaded.contents, *cnt, path, problems);
            for (const auto& problem : problems) std::cerr << "discmenu-help: " << problem << '\n';
        }
    }
    return loaded;
}

// Opens `path` in a window of its own, placed where `replaced` is, which
// then closes (File > Open); a file that cannot be read is named in a
// message box and the window shown stays. False when it could not be read.
// `reading`, where given, is the reading of `path` already begun.
bool openWindow(const std::string& path, const std::optional<std::string>& topicAsked,
                const help::viewer::ViewerSettings& settings, help::viewer::ViewerWindow* replaced,
                std::future<Loaded>* reading = nullptr) {
    Loaded loaded;
    try {
        loaded = reading ? reading->get() : load(path);
    } catch (const std::exception& error) {
        std::cerr << "discmenu-help: " << error.what() << '\n';
        QMessageBox::critical(replaced, QObject::tr("Help file"), QString::fromStdString(error.what()));
        return false;
    }
    std::optional<std::uint32_t> topic;
    if (topicAsked) topic = help::viewer::findTopic(loaded.file, *topicAsked);
    auto* window = new help::viewer::ViewerWindow(std::move(loaded.file), path, std::move(loaded.contents), settings);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setOpener([](const std::filesystem::path& other) {
        Loaded read = load(other.string());
        return help::viewer::OpenedHelp{std::move(read.file), other, std::move(read.contents)};
    });
    QObject::connect(window, &help::viewer::ViewerWindow::openRequested, window,
                     [window, settings](const std::filesystem::path& chosen) {
                         openWindow(chosen.string(), std::nullopt, settings, window);
                     });
    if (replaced) {
        window->setGeometry(replaced->geometry());
        replaced->close();
    }
    window->show();
    window->start(topic);
    if (topicAsked && !topic) {
        std::cerr << "discmenu-help: " << path << ": no topic \"" << *topicAsked
                  << "\" (a context string, a title or a number from 0)\n";
        window->showNotice(QObject::tr("%1 has no topic \"%2\"; it opens at its contents.")
                               .arg(QString::fromStdString(path), QString::fromStdString(*topicAsked)));
    }
    return true;
}

int runWindow(int argc, char** argv, const help::program::CommandLine& line) {
    // The file is read on a thread of its own while Qt starts (its
    // libraries, the display, the fonts): a large file that takes some
    // milliseconds to read then costs the first topic none of them. What it
    // allocates is kept in the one heap: a heap of the thread's own would
    // keep some hundred kilobytes more resident for as long as the window.
#ifdef __GLIBC__
    mallopt(M_ARENA_MAX, 1);
#endif
    std::future<Loaded> reading = std::async(std::launch::async, load, line.file);
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("discmenu-help"));
    QApplication::setDesktopFileName(QStringLiteral("discmenu-help"));
    help::viewer::ViewerSettings settings;
    // $XDG_DATA_HOME/discmenu-help, or ~/.local/share/discmenu-help.
    settings.notesFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString();
    settings.version = DISCMENU_VERSION;
    if (!openWindow(line.file, line.topic, settings, nullptr, &reading)) return badFile;
    return application.exec();
}

int runExport(int argc, char** argv, const help::program::CommandLine& line) {
    Loaded loaded;
    try {
        loaded = load(line.file);
    } catch (const std::exception& error) {
        std::cerr << "discmenu-help: " << error.what() << '\n';
        return badFile;
    }
    if (line.mode == help::program::CommandLine::Mode::Text) {
        help::viewer::writeText(loaded.file, std::cout);
        std::cout.flush();
        if (!std::cout) {
            std::cerr << "discmenu-help: standard output: " << std::strerror(errno) << '\n';
            return badFile;
        }
        return 0;
    }
    // Metafiles draw text, which needs the toolkit's fonts, though no window is shown.
    // kPlatformVariable is a literal's view, so its data ends in a NUL.
    if (qEnvironmentVariableIsEmpty(help::program::kPlatformVariable.data()))
        qputenv(help::program::kPlatformVariable.data(), "offscreen");
    QGuiApplication application(argc, argv);
    try {
        help::viewer::writeHtml(loaded.file, loaded.contents, line.htmlFolder);
    } catch (const std::exception& error) {
        std::cerr << "discmenu-help: " << error.what() << '\n';
        return badFile;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    auto line = help::program::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    using Mode = help::program::CommandLine::Mode;
    if (line.mode == Mode::Help) {
        std::cout << help::program::usage();
        return 0;
    }
    if (line.mode == Mode::Version) {
        std::cout << "discmenu-help " << DISCMENU_VERSION << '\n';
        return 0;
    }
    if (!line.error.empty()) {
        std::cerr << "discmenu-help: " << line.error << "\n" << help::program::usage();
        return badCommandLine;
    }
    if (line.mode == Mode::Window) return runWindow(argc, argv, line);
    return runExport(argc, argv, line);
}
