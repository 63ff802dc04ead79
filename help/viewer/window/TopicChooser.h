#pragma once
// A list of topics to choose one from: "Topics Found" when a keyword
// leads to several, and the History. Enter or a double click on a topic,
// or Display, chooses it and closes the list; Escape closes it.
#include <cstdint>
#include <vector>

#include <QDialog>

class QListWidget;

namespace help::viewer {

class TopicChooser : public QDialog {
    Q_OBJECT
public:
    struct Entry {
        QString title;
        std::uint32_t topic = 0;
    };

    TopicChooser(const QString& caption, const QString& label, const std::vector<Entry>& entries, QWidget* parent);
    QListWidget& list() { return *m_list; }

signals:
    void chosen(std::uint32_t topic);

private:
    void choose();

    QListWidget* m_list;
};

}  // namespace help::viewer
