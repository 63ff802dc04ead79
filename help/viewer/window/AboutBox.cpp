#include "help/viewer/window/AboutBox.h"

#include <memory>

namespace help::viewer {

// With a `parent`, the caller must release the box before the parent is destroyed, as Qt deletes a
// parent's children too.
std::unique_ptr<QMessageBox> aboutBox(const HelpFile& file, const QString& fileName, const std::string& version,
                                      QWidget* parent) {
    QString title = file.title.empty() ? fileName : QString::fromStdString(file.title);
    QString text = title.toHtmlEscaped();
    if (!file.copyright.empty()) text += QStringLiteral("<br>") + QString::fromStdString(file.copyright).toHtmlEscaped();
    text += QStringLiteral("<br><br>")
            + QObject::tr("Shown by discmenu-help %1, a viewer of WinHelp files.").arg(QString::fromStdString(version)).toHtmlEscaped();
    auto box = std::make_unique<QMessageBox>(QMessageBox::Information, QObject::tr("About %1").arg(title), QString(),
                                             QMessageBox::Ok, parent);
    box->setTextFormat(Qt::RichText);
    box->setText(text);
    box->setAccessibleName(QObject::tr("About %1").arg(title));
    return box;
}

}  // namespace help::viewer
