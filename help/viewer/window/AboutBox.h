#pragma once
// Help > About and the About() macro: the file's title and copyright from
// |SYSTEM, and the viewer's name and version, in a modal message box.
#include <string>

#include <QMessageBox>

#include "help/format/HelpDocument.h"

namespace help::viewer {

// The box, unshown: the caller shows it (exec) and owns it.
std::unique_ptr<QMessageBox> aboutBox(const HelpFile& file, const QString& fileName, const std::string& version,
                                      QWidget* parent);

}  // namespace help::viewer
