#pragma once

#include "time/date_time.h"
#include "value/veyl_value.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace veyl::legacy::wagon_list_pro {

struct UnifiedWagonList;

// A wagon list brought back from where it was kept: a stored list, a list
// document as a map, or the merged list of the saved-lists page. The value
// is the same for both editors; each editor takes it over its own way.
// Everything is a copy, so an editor never shares maps with the source.
class GeladeneListe {
public:
    // None for a received list, a list without id and every map.
    std::optional<QString> id;
    // Owner of the stored list; empty when not stored.
    QString userId;
    bool isReceived = false;
    // Joined from several lists (a map with "lightWagonList").
    bool zusammengefuehrt = false;
    std::optional<DateTime> createdAt;
    // "light", "pro" or empty.
    QString type;

    // The header texts, trimmed; empty when not found.
    QString zugnummer;
    QString datum;
    QString bemerkung;
    QString von;
    QString nach;
    QString kurzVon;
    QString kurzNach;
    QString zugfuehrer;
    QString ladung;
    QString rid;
    // "G" or "P"; none means automatic.
    std::optional<QString> bremsstellung;

    // The wagons in stored order, each with its raw number completed.
    const QList<VeylMap>& wagen() const { return m_wagen; }
    // Master data by wagon number.
    const QMap<QString, VeylMap>& cache() const { return m_cache; }

    static GeladeneListe aus(const UnifiedWagonList& liste);
    // A map in document or merged form; none for anything else, and for a
    // map without a list of wagons.
    static std::optional<GeladeneListe> aus(const VeylValue& wert);
    static std::optional<GeladeneListe> aus(const VeylMap& karte);

    // --- The reading rules, for the editors' drafts and for tests ------------

    // The first key whose value, as text and trimmed, is neither empty nor
    // "null"; empty when none is.
    static QString erster(const VeylMap& karte, const QStringList& schluessel);
    // "G", "P" or none (automatic): blank and "auto" in any case are
    // automatic, a text beginning with G is "G", any other text "P".
    static std::optional<QString> bremsstellungAus(const VeylValue& wert);
    // A copy of the wagon whose missing raw number is taken from the digits
    // of "Wagennummer" (at most 11).
    static VeylMap wagenMitNummer(const VeylMap& wagen);
    // Every entry of a map whose value is a map; anything else gives none.
    static QMap<QString, VeylMap> cacheAus(const VeylValue& wert);

private:
    static GeladeneListe bau(const QList<VeylMap>& quellen, const std::optional<QString>& datumErsatz,
                             const QList<VeylMap>& wagen, const VeylValue& cacheQuelle);

    QList<VeylMap> m_wagen;
    QMap<QString, VeylMap> m_cache;
};

// The dangerous-goods preset of a train header in each wagon's RID text
// ("Sonstiges RID": entries separated by ";", the substance first in each,
// further data after ","). Both editors run it for every wagon when the
// preset changes.
class WagenlisteVorbelegung {
public:
    WagenlisteVorbelegung() = delete;

    // The wagon's text with the previous preset replaced by the new one, or
    // the new one added when the wagon does not carry that substance yet.
    static QString rid(const QString& aktuell, const QString& vorher, const QString& neu);
    // The entry is the substance, or the substance with further data.
    static bool gleicherStoff(const QString& eintrag, const QString& stoff);
};

} // namespace veyl::legacy::wagon_list_pro
