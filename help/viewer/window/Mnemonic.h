#pragma once
// A button's or menu's text as a screen reader names it: without the &
// that marks its mnemonic ("&Back" is "Back").
#include <QString>

namespace help::viewer {

inline QString withoutMnemonic(QString text) { return text.remove(QLatin1Char('&')); }

}  // namespace help::viewer
