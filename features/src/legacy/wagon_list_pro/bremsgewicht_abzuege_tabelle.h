#pragma once

#include "bremsgewicht_abzuege.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <QCoroTask>

#include <optional>

class QWidget;

namespace veyl::legacy::wagon_list_pro {
class ReferenzDialog;
}

namespace veyl::legacy::wagon_list_pro {

// One row of a deductions table: the range of length or weight, the rule,
// and whether it applies to the train at hand.
struct AbzugZeile {
    QString bereich;
    QString regel;
    bool trifft = false;

    bool operator==(const AbzugZeile&) const = default;
};

// What the deductions reference shows for one train (Ril 915): the box of
// this train, the rows of the three tables with their marks and which of the
// two timetable blocks is emphasised. Lower bounds are exclusive, upper
// bounds inclusive throughout.
struct AbzuegeTabelle {
    FahrplanBremsstellung fahrplan = FahrplanBremsstellung::p;
    double gewicht = 0; // wagon-train weight, t
    double laenge = 0;  // wagon-train length, m
    QStringList zugZeilen;
    QList<AbzugZeile> laengenP;
    QList<AbzugZeile> gewichte;
    QList<AbzugZeile> laengenG;

    static AbzuegeTabelle fuer(const std::optional<QString>& fahrplanText, double gewicht, double laenge);

    bool blockPHervorgehoben() const { return fahrplan != FahrplanBremsstellung::g; }
    bool blockGHervorgehoben() const { return fahrplan == FahrplanBremsstellung::g; }

    // One decimal, decimal comma, no thousands separator: 1234.5 "1234,5".
    static QString meter(double wert);
    // "ohne Abzug", or "− " (minus sign), the whole percent and " %".
    static QString prozent(double faktor);
};

// The reference of braked-weight deductions for the train of a wagon list;
// completes when the user closes it.
QCoro::Task<void> showBremsgewichtAbzuegeTabelle(QWidget* context, QString fahrplanText, double gewicht,
                                                 double laenge);

// The dialog itself, for callers that host it themselves.
ReferenzDialog* bremsgewichtAbzuegeDialog(const AbzuegeTabelle& tabelle, QWidget* parent);

} // namespace veyl::legacy::wagon_list_pro
