#pragma once
// The viewer window's button bar: WinHelp's standard buttons (Contents,
// Index, Search, Back, History, the browse buttons << and >>, Print),
// described by a compile-time table bound to the window's commands by
// function pointers, and the buttons the file's macros make. Buttons are
// found by the ids macros name them by ("btn_back"), ignoring ASCII case.
// The browse buttons show when the file's topics form a browse sequence,
// or once a macro asks for them.
//
// It knows no macros: a button a macro binds runs whatever it is given.
#include <functional>
#include <map>
#include <string>

#include <QWidget>

#include "help/format/HelpDocument.h"

class QHBoxLayout;
class QPushButton;

namespace help::viewer {

class ViewerWindow;

class ButtonBar : public QWidget {
    Q_OBJECT
public:
    // The standard buttons for `file`; the window outlives the bar.
    ButtonBar(ViewerWindow& window, const HelpFile& file, QWidget* parent);

    // The standard buttons again, for another file: the ones its macros
    // made and bound before are gone.
    void reset(const HelpFile& file);

    // None when there is no button `id`.
    QPushButton* button(const std::string& id) const;
    // The button `id`, made at the end of the bar where there is none,
    // shown with `label` (its mnemonic marked by &).
    QPushButton& make(const std::string& id, const QString& label);
    // The button runs `action` in place of what it did before; false when
    // there is no such button.
    bool rebind(const std::string& id, std::function<void()> action);
    void showBrowseButtons();

private:
    void addStandardButtons(const HelpFile& file);

    ViewerWindow& m_window;
    QHBoxLayout* m_layout = nullptr;
    std::map<std::string, QPushButton*> m_buttons;  // by lower-cased id
};

}  // namespace help::viewer
