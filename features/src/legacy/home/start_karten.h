#pragma once

class QWidget;

namespace veyl::legacy::home {

// The start cards of the field application's home page, in the order the
// application lists them. Each gives nothing until its card is built; the
// home page leaves such a card out.
QWidget* meinDienstStartKarte(QWidget* parent);
QWidget* meinMonatStartKarte(QWidget* parent);
QWidget* chatStartKarte(QWidget* parent);
QWidget* wagenlistenStartKarte(QWidget* parent);
QWidget* meinFahrzeugStartKarte(QWidget* parent);

} // namespace veyl::legacy::home
