#pragma once

#include <QString>

class QAction;
class QColor;
class QMenu;

namespace veyl::legacy::wagon_list_pro {

// Shows a menu entry's text and icon in a colour of its own (the red
// "Löschen" of the wagon menus; a menu entry has no text colour of its own):
// a label draws the entry in its place; a click on the label closes the menu
// and triggers the entry, which stays in the menu, hidden.
void roterEintrag(QMenu* menue, QAction* eintrag, const QColor& farbe, const QString& icon = {}, int hoehe = 36);

} // namespace veyl::legacy::wagon_list_pro
