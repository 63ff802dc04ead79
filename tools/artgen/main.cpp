// discmenu-artgen: draws every picture and icon of the menu and writes them
// into the art folder, and renderings of them into the documentation folder.
//
//   discmenu-artgen [ART_DIR [DOCS_DIR]]
//
// Both default to the source tree's art/ and docs/art/. The output depends
// only on this program and the font files named in Fonts.cpp.

#include <cstdio>
#include <exception>

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include "tools/artgen/Catalogue.h"
#include "tools/artgen/DocSheets.h"

namespace {

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        throw std::runtime_error("Cannot write " + path.toStdString() + ": " +
                                 file.errorString().toStdString());
    }
}

QString folder(const QString& path) {
    if (!QDir().mkpath(path)) throw std::runtime_error("Cannot create folder " + path.toStdString());
    return path;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    const QString artDir = args.size() > 1 ? args[1] : QStringLiteral(DISCMENU_SOURCE_DIR "/art");
    const QString docsDir = args.size() > 2 ? args[2] : QStringLiteral(DISCMENU_SOURCE_DIR "/docs/art");
    try {
        discmenu::artgen::EncodedArt embedded;
        QByteArray desktopIcon;
        for (const discmenu::artgen::ArtFile& file : discmenu::artgen::artCatalogue()) {
            const QByteArray bytes = file.bytes();
            writeFile(folder(artDir) + '/' + file.name, bytes);
            if (file.picture != nullptr) embedded[file.picture] = bytes;
            else if (QString(file.name) == "discmenu.png") desktopIcon = bytes;
            std::printf("%s\n", file.name);
        }
        for (const auto& [name, image] : discmenu::artgen::documentationSheets(embedded, desktopIcon)) {
            const QString path = folder(docsDir) + '/' + name;
            if (!image.save(path, "PNG")) throw std::runtime_error("Cannot write " + path.toStdString());
            std::printf("%s\n", qPrintable(path));
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "discmenu-artgen: %s\n", error.what());
        return 1;
    }
    return 0;
}
