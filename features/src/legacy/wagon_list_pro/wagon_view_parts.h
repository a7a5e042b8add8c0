#pragma once

#include <QString>

class QAction;
class QColor;
class QLabel;
class QLayout;
class QMenu;
class QWidget;

namespace veyl::legacy::wagon_list_pro {

// Shows a menu entry's text and icon in a colour of its own (the red
// "Löschen" of the wagon menus; a menu entry has no text colour of its own):
// a label draws the entry in its place; a click on the label closes the menu
// and triggers the entry, which stays in the menu, hidden.
void roterEintrag(QMenu* menue, QAction* eintrag, const QColor& farbe, const QString& icon = {}, int hoehe = 36);

// A colour as a style sheet takes it, alpha included: "rgba(r,g,b,a)".
QString cssFarbe(const QColor& farbe);

// A label of the wagon-list views: pixel size, colour and weight of its own,
// on a transparent ground.
QLabel* farbText(const QString& text, int pixel, const QColor& farbe, bool fett = false);

// A one-line label that shows its whole text where it fits and cuts it with
// "…" at its width where not, also after a change of its font or style; the
// whole text stays its tooltip. It asks its layout for the whole text's
// width and can shrink to the ellipsis.
QLabel* kappZeile(const QString& voll, QWidget* parent = nullptr);

// Takes every item out of the layout; its widgets are hidden at once and
// deleted on the next turn of the event loop (a tap on one of them may be
// what asked for the new content).
void inhaltLeeren(QLayout* layout);

} // namespace veyl::legacy::wagon_list_pro
