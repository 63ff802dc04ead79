/*
 * Fills a row of push buttons from a table and keeps a map from lower-cased id to button, through
 * which later calls find, relabel or rebind them. A click on a standard button runs its table
 * function on the window until rebind() replaces it. The layout ends in a stretch, and make()
 * counts on that when it places a new button. A reset deletes the buttons and starts again from
 * the table.
 */
#include "help/viewer/window/ButtonBar.h"

#include <array>

#include <QHBoxLayout>
#include <QLayoutItem>
#include <QPushButton>

#include "help/viewer/navigation/AsciiCase.h"
#include "help/viewer/window/Mnemonic.h"
#include "help/viewer/window/ViewerWindow.h"

namespace help::viewer {
namespace {

// The function pointers come from lambdas that capture nothing, which lets the whole table be
// constexpr; the window is passed in at the click.
struct ButtonEntry {
    const char* id;
    const char* text;
    const char* accessibleName;  // where the text alone says too little to a screen reader
    void (*action)(ViewerWindow&);
    bool browse;
};

// The translation context spelled out here has to match the class whose tr() looks the texts up.
// The ids must be in lower case, since they become map keys unchanged while button() lowers what
// it is asked for.
constexpr std::array standardButtons{
    ButtonEntry{"btn_contents", QT_TRANSLATE_NOOP("help::viewer::ButtonBar", "&Contents"), nullptr, [](ViewerWindow& window) { window.showContents(); }, false},
    ButtonEntry{"btn_index", QT_TRANSLATE_NOOP("help::viewer::ButtonBar", "&Index"), nullptr, [](ViewerWindow& window) { window.showIndex(); }, false},
    ButtonEntry{"btn_search", QT_TRANSLATE_NOOP("help::viewer::ButtonBar", "&Search"), nullptr, [](ViewerWindow& window) { window.showSearch(); }, false},
    ButtonEntry{"btn_back", QT_TRANSLATE_NOOP("help::viewer::ButtonBar", "&Back"), nullptr, [](ViewerWindow& window) { window.back(); }, false},
    ButtonEntry{"btn_history", QT_TRANSLATE_NOOP("help::viewer::ButtonBar", "His&tory"), nullptr, [](ViewerWindow& window) { window.showHistory(); }, false},
    ButtonEntry{"btn_previous", "&<<", QT_TRANSLATE_NOOP("help::viewer::ButtonBar", "Previous topic"), [](ViewerWindow& window) { window.previous(); }, true},
    ButtonEntry{"btn_next", "&>>", QT_TRANSLATE_NOOP("help::viewer::ButtonBar", "Next topic"), [](ViewerWindow& window) { window.next(); }, true},
    ButtonEntry{"btn_print", QT_TRANSLATE_NOOP("help::viewer::ButtonBar", "&Print"), nullptr, [](ViewerWindow& window) { window.printTopic(); }, false},
};

}  // namespace

ButtonBar::ButtonBar(ViewerWindow& window, const HelpFile& file, QWidget* parent)
    : QWidget(parent), m_window(window), m_layout(new QHBoxLayout(this)) {
    m_layout->setContentsMargins(0, 0, 0, 0);
    addStandardButtons(file);
}

void ButtonBar::reset(const HelpFile& file) {
    // takeAt() hands over the layout item but not its widget, so both are deleted; the stretch has
    // no widget, and deleting null does nothing.
    while (auto* item = m_layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // The map still holds pointers to the deleted buttons, so it is emptied before the new ones go
    // in.
    m_buttons.clear();
    addStandardButtons(file);
}

void ButtonBar::addStandardButtons(const HelpFile& file) {
    // One topic with a browse link in either direction is enough to show both browse buttons.
    // Otherwise they are made but hidden, so they can still be found by id and shown later.
    bool browseSequence = false;
    for (const auto& topic : file.topics) browseSequence = browseSequence || topic.browsePrevious || topic.browseNext;
    for (const auto& entry : standardButtons) {
        auto* button = new QPushButton(tr(entry.text), this);
        button->setAccessibleName(entry.accessibleName ? tr(entry.accessibleName) : withoutMnemonic(tr(entry.text)));
        button->setAutoDefault(false);
        auto action = entry.action;
        connect(button, &QPushButton::clicked, this, [this, action] { action(m_window); });
        if (entry.browse && !browseSequence) button->hide();
        m_layout->addWidget(button);
        m_buttons[entry.id] = button;
    }
    m_layout->addStretch(1);
}

QPushButton* ButtonBar::button(const std::string& id) const {
    auto found = m_buttons.find(asciiLowered(id));
    return found == m_buttons.end() ? nullptr : found->second;
}

// An id that exists, a standard one included, keeps its place and its action and just gets the new
// label. A new button does nothing when clicked until rebind() gives it an action.
QPushButton& ButtonBar::make(const std::string& id, const QString& label) {
    auto key = asciiLowered(id);
    QPushButton* made = button(key);
    if (!made) {
        made = new QPushButton(this);
        made->setAutoDefault(false);
        // Before the stretch that ends the bar.
        m_layout->insertWidget(m_layout->count() - 1, made);
        m_buttons[key] = made;
    }
    made->setText(label);
    made->setAccessibleName(withoutMnemonic(label));
    // A child added to a parent already on screen stays hidden until shown; this also reveals a
    // hidden browse button.
    made->show();
    return *made;
}

bool ButtonBar::rebind(const std::string& id, std::function<void()> action) {
    QPushButton* bound = button(id);
    if (!bound) return false;
    // The click connections have the bar as their receiver, so this drops the earlier action,
    // standard or rebound; without it a click would run both.
    bound->disconnect(this);
    connect(bound, &QPushButton::clicked, this, std::move(action));
    return true;
}

void ButtonBar::showBrowseButtons() {
    for (const auto& entry : standardButtons)
        if (auto* found = entry.browse ? button(entry.id) : nullptr) found->show();
}

}  // namespace help::viewer
