#pragma once

#include "rail/line_category.h"

#include <QList>
#include <QString>

#include <QCoroTask>

#include <optional>

class QWidget;

namespace veyl::legacy::wagon_list_pro {

class ReferenzDialog;

// One row of the line-category reference.
struct StreckenklassenZeile {
    rail::LineCategory kategorie;
    bool markiert = false;
    // The row opens a new group (B1 after A, C2 after B2, …): its top line is
    // drawn at full strength.
    bool neueGruppe = false;

    bool operator==(const StreckenklassenZeile&) const = default;
};

// What the line-category reference shows for a train's category: the
// eleven categories A … E5 with the train's one marked, and the legend.
struct StreckenklassenTabelle {
    QString kategorie; // trimmed, upper case; may be empty
    QList<StreckenklassenZeile> zeilen;
    std::optional<QString> legende; // none for an empty category

    static StreckenklassenTabelle fuer(const QString& kategorie);

    // One decimal with a final ",0" dropped, then " t": "16 t", "22,5 t".
    static QString radsatzlast(double tonnen);
    // Always one decimal, then " t/m": "5,0 t/m".
    static QString meterlast(double tonnenJeMeter);
    // The group letter of a category: its first character.
    static QString gruppe(const QString& name);
};

// The reference of line categories with the train's category marked;
// completes when the user closes it.
QCoro::Task<void> showStreckenklassenTabelle(QWidget* context, QString kategorie);

ReferenzDialog* streckenklassenDialog(const StreckenklassenTabelle& tabelle, QWidget* parent);

} // namespace veyl::legacy::wagon_list_pro
