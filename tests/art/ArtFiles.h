#pragma once
// Reading the committed art files for the checks.

#include <string>

#include <QByteArray>
#include <QImage>

namespace discmenu::testing {

std::string artPath(const std::string& name);

// The file's bytes; fails the calling test, naming the path, when it cannot be read.
QByteArray readArt(const std::string& name);

// The file decoded by Qt, as the program decodes it.
QImage decodeArt(const std::string& name);

}  // namespace discmenu::testing
