// discmenu-help: shows a WinHelp file in the viewer window, or writes it
// as text (--text) or HTML pages (--html DIR). A file that cannot be read
// is named with the reason: on stderr, and in a message box when a window
// was asked for; the exit status is then 2.
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>

#include <unistd.h>

#include <QApplication>
#include <QMessageBox>

#include "help/format/HelpReader.h"
#include "help/program/CommandLine.h"
#include "help/viewer/ContentsFile.h"
#include "help/viewer/HtmlExport.h"
#include "help/viewer/TextExport.h"
#include "help/viewer/TopicLookup.h"
#include "help/viewer/ViewerWindow.h"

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
        else loaded.contents = help::viewer::parseContentsFile(text.str());
    }
    return loaded;
}

int runWindow(int argc, char** argv, const help::program::CommandLine& line) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("discmenu-help"));
    QApplication::setDesktopFileName(QStringLiteral("discmenu-help"));
    Loaded loaded;
    try {
        loaded = load(line.file);
    } catch (const std::exception& error) {
        std::cerr << "discmenu-help: " << error.what() << '\n';
        QMessageBox::critical(nullptr, QObject::tr("Help file"), QString::fromStdString(error.what()));
        return badFile;
    }
    std::optional<std::uint32_t> topic;
    std::string missingTopic;
    if (line.topic) {
        topic = help::viewer::findTopic(loaded.file, *line.topic);
        if (!topic) missingTopic = *line.topic;
    }
    help::viewer::ViewerWindow window(std::move(loaded.file), line.file, std::move(loaded.contents));
    window.show();
    window.start(topic);
    if (!missingTopic.empty()) {
        std::cerr << "discmenu-help: " << line.file << ": no topic \"" << missingTopic
                  << "\" (a context string, a title or a number from 0)\n";
        window.showNotice(QObject::tr("%1 has no topic \"%2\"; it opens at its contents.")
                              .arg(QString::fromStdString(line.file), QString::fromStdString(missingTopic)));
    }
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
