#pragma once

#include <QList>
#include <QString>

namespace veyl {
class VeylMap;
} // namespace veyl

namespace veyl::legacy::wagon_list_pro {

// What the wagon-list editors do with the records of the wagon detail page:
// enrich a wagon record with its master data before the page shows it, and
// merge the records the page returns into the list as it was, matched by
// wagon number, so that keys the page does not carry survive. Both return
// new records and never change their arguments.
class DetailseiteUebernahme {
public:
    DetailseiteUebernahme() = delete;

    // Positive master brake values and weights replace the wagon's; keeper,
    // keeper e-mail, revision date and control valves are only filled in
    // where the wagon has none; the two load-braking flags are taken when
    // the master record holds them as yes/no values.
    static VeylMap anreichern(const VeylMap& wagen, const VeylMap* stammdaten);
    // One record per returned record, in its order: merged with the first
    // earlier record of the same number not yet taken, or alone.
    static QList<VeylMap> zusammenfuehren(const QList<VeylMap>& frueher, const QList<VeylMap>& zurueck);

    // The number a record is matched by: its "Wagennummer_RAW_11_DIGIT"
    // trimmed, else the first 11 digits of "Wagennummer"; empty without one.
    static QString nummer(const VeylMap& wagen);

private:
    static VeylMap ueber(const VeylMap* frueher, const VeylMap& zurueck);
};

} // namespace veyl::legacy::wagon_list_pro
