#pragma once

#include "vdv_bezettelung_service.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace veyl::legacy::wagon_list_pro {

// One label sheet: the codes written on it and its place among the sheets
// of its kind.
struct ZettelPlan {
    ZettelArt art = ZettelArt::rotZettel; // only rotZettel, musterK or musterM
    QStringList schadcodes;
    int blatt = 1; // number of this sheet among those of its kind, from 1
    int von = 1;   // number of sheets of its kind

    QString name() const { return blattName(art); }

    bool operator==(const ZettelPlan&) const = default;
};

// The labels of one wagon.
struct Bezettelungsplan {
    // Red-label sheets, then pattern K, then pattern M, each in sheet order.
    QList<ZettelPlan> blaetter;
    // Codes of another measure or without labelling text, in input order.
    QStringList ohneZettel;
    bool r1Noetig = false;
    QStringList r1Codes; // in input order; each is also on the sheet of its kind

    bool istLeer() const { return blaetter.isEmpty() && !r1Noetig; }

    bool operator==(const Bezettelungsplan&) const = default;
};

// Plans all label sheets for the damage codes of one wagon: which codes go
// on which sheet, how many sheets, whether pattern R1 is needed.
class BezettelungPlanerService {
public:
    BezettelungPlanerService() = delete;

    // Codes to sheets: red-label codes stay alone; the others go on pattern K
    // as soon as one of them needs K, else on pattern M. A code missing from
    // the map has no labelling text. Repeated codes are planned each time.
    static Bezettelungsplan planen(const QStringList& codes, const QHash<QString, QString>& bezettelungen);

    // The one-line explanation of a plan ("Nach VDV 758.4401 (7): …").
    static QString erklaerung(const Bezettelungsplan& plan);
};

} // namespace veyl::legacy::wagon_list_pro
