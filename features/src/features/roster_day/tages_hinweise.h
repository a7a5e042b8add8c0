#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QDialog;
class QWidget;

namespace veyl {
class DateTime;
}
namespace veyl::roster {
struct LoeschUmfang;
}

namespace veyl::roster_day {

// A message of the day's checks is a pause violation of the working-time law
// when it names both "ArbZG" and "Pause".
bool istPausenVerstoss(const QString& message);

// The box of the day's checks: one line per message with its icon, orange
// while a pause violation is open, blue-grey once the employee documented it.
// An open pause violation offers "Trotzdem fortfahren (Intern dokumentieren)"
// (acknowledge(true)), a documented one "Warnung wieder anzeigen"
// (acknowledge(false)); without acknowledge no button is shown. Object names:
// "pruefHinweise", "pruefZeile", "pauseDokumentieren", "pauseWiederAnzeigen";
// its property "dokumentiert" tells the colour.
QWidget* pruefHinweisBox(const QStringList& messages, bool dokumentiert, std::function<void(bool)> acknowledge,
                         QWidget* parent = nullptr);

// The green box of a day the office has checked and locked ("quittiertHinweis").
QWidget* gesperrtHinweisBox(QWidget* parent = nullptr);
// "Du hast diesen Dienstplan am dd.MM. HH:mm Uhr quittiert." in local time.
QString bestaetigtText(const DateTime& time);
// The blue box of a day the employee has confirmed ("bestaetigtHinweis").
QWidget* bestaetigtHinweisBox(const DateTime& time, QWidget* parent = nullptr);

// The delete confirmation of the roster view's records: what goes, what
// stays, the note on the other view, "Abbrechen" (rejects) and the red
// button (accepts). Not opened; the caller deletes it. Object names:
// "loeschDialog", "loeschPosten", "bleibtErhalten", "loeschenBestaetigen", "abbrechen".
QDialog* loeschDialog(const veyl::roster::LoeschUmfang& umfang, QWidget* parent);

// The overlap warning with the overlapping pairs of the day; "Ignorieren"
// closes it. Not opened; deleted on close. Object names:
// "ueberlagerungDialog", "ueberlagerungEinleitung", "ueberlagerungDetail", "ignorieren".
QDialog* ueberlagerungDialog(const QStringList& details, QWidget* parent);

} // namespace veyl::roster_day
