/*
 * Leads from an art file's name to its path, its bytes and its decoded image. A failure is
 * recorded without stopping the test, so callers can still receive empty bytes or a null image.
 */
#include "tests/art/ArtFiles.h"

#include <gtest/gtest.h>

#include <QFile>

namespace discmenu::testing {

std::string artPath(const std::string& name) { return std::string(DISCMENU_ART_DIR) + "/" + name; }

QByteArray readArt(const std::string& name) {
    QFile file(QString::fromStdString(artPath(name)));
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "Cannot read " << artPath(name) << ": " << file.errorString().toStdString();
        return {};
    }
    return file.readAll();
}

QImage decodeArt(const std::string& name) {
    QImage image = QImage::fromData(readArt(name));
    if (image.isNull()) ADD_FAILURE() << "Qt cannot decode " << artPath(name);
    // One fixed pixel format lets tests compare pixels whatever depth the file has.
    return image.convertToFormat(QImage::Format_RGB32);
}

}  // namespace discmenu::testing
