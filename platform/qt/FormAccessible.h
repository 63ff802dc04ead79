#pragma once
// What assistive technology (through Qt's accessibility bridge) reads of a
// FormWindow: the window, named by its caption, holding one push button for
// each entry in key order, named by the entry's tooltip (or spoken name) and
// described by the label beside it; then the window's text boxes, as labels.
// The background and the pictures are not in the tree: they are decoration,
// and an entry's picture is the entry itself.
//
// An entry has no widget of its own, so its interface holds no object; the
// window makes each one on first use and drops them when it goes.

#include <QAccessibleInterface>

namespace discmenu {

class FormWindow;

// Adds the interfaces of FormWindow and of its text boxes to Qt's; the first
// call does it, later ones nothing. Costs nothing until a bridge asks.
void installFormAccessibility();

QAccessibleInterface* makeEntryAccessible(FormWindow& window, int entry);

}  // namespace discmenu
