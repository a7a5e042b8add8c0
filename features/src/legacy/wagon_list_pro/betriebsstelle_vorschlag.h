#pragma once

#include "errors/errors.h"
#include "time/date_time.h"

#include <QList>
#include <QString>

#include <QCoroTask>

#include <optional>

namespace veyl {
class VeylMap;
}

namespace veyl::legacy::wagon_list_pro {

// A telephone contact at an operating point: its post, a person, the
// ordinary, long-dial and local-radio numbers, when it is reachable, and a
// web link.
struct StationKontakt {
    QString funktion;
    QString name;
    QString telefon;
    QString langwahl;
    QString kurzwahl;
    QString erreichbarkeit;
    QString link;

    // All seven fields blank after trimming.
    bool istLeer() const;

    // Reads the stored form and the track-link form alike; not trimmed.
    static StationKontakt fromMap(const VeylMap& map);
    // "funktion", "name", "telefon", "langwahl", "kurzwahl",
    // "erreichbarkeit", "link"; trimmed.
    VeylMap toMap() const;
    // The entry of the track-link directory: "text", "url", "contactName",
    // "phoneNumber", "langwahl", "kurzwahl", "availability"; trimmed.
    VeylMap toGleisLink() const;

    bool operator==(const StationKontakt&) const = default;
};

// The decision on a proposal; stored by its name.
enum class VorschlagStatus { offen, freigegeben, abgelehnt };

QString toString(VorschlagStatus status);

// A station that field staff propose for their tenant; usable as the
// tenant's own station at once, and reviewed by the operator.
struct BetriebsstelleVorschlag {
    QString id;
    QString kuerzel;
    QString name;
    QString mapLink;
    double lat = 0;
    double lon = 0;
    QString wichtigeInfo;
    QList<StationKontakt> kontakte;
    QString tenantId;
    QString erstelltVon;
    QString erstellerName;
    std::optional<DateTime> erstelltAm;
    VorschlagStatus status = VorschlagStatus::offen;
    std::optional<QString> entschiedenVon;
    std::optional<DateTime> entschiedenAm;
    std::optional<QString> ablehnungsgrund;

    // Never fails: missing or malformed values read as empty, 0, none or
    // `offen`.
    static BetriebsstelleVorschlag fromMap(const QString& id, const VeylMap& map);
    // The stored proposal; the id and the two times are not written (the
    // repositories set the times as server time).
    VeylMap toMap() const;
    // The entry of a station list: "A", "B", "lat", "lon", "mapLink".
    VeylMap toStationMap() const;

    // The seven fields the creation dialog edits; every other field kept.
    struct Aenderung {
        QList<StationKontakt> kontakte;
        QString kuerzel;
        QString mapLink;
        QString name;
        QString wichtigeInfo;
        double lat = 0;
        double lon = 0;
    };
    BetriebsstelleVorschlag copyWith(const Aenderung& aenderung) const;

    // The key of a proposal: trimmed tenant id, "__", trimmed code in
    // capitals; two tenants may propose the same code.
    static QString kennung(const QString& tenantId, const QString& kuerzel);

    bool operator==(const BetriebsstelleVorschlag&) const = default;
};

// Submitting proposals from the field application, and the tenant's own
// stations.
class BetriebsstellenVorschlagService {
public:
    BetriebsstellenVorschlagService() = delete;

    // Writes the point into the tenant's own station list and files the
    // proposal (status `offen`) through the wagon-list facade; fails as it
    // does ("Niemand angemeldet", an empty code, a failed write).
    static QCoro::Task<BetriebsstelleVorschlag> einreichen(BetriebsstelleVorschlag vorschlag);
    // The field application never approves: always fails with
    // UnsupportedOperation.
    static QCoro::Task<void> freigeben();
    // The tenant's own stations; empty when nobody is signed in or the list
    // cannot be read.
    static QCoro::Task<QList<VeylMap>> mandantenStationen();
};

// The refusal of `freigeben`.
class UnsupportedOperation : public VeylError {
public:
    using VeylError::VeylError;
};

// The comparable key of station and contact names.
class BetriebsstellenKontaktImport {
public:
    BetriebsstellenKontaktImport() = delete;

    // Lower case, umlauts and ß spelled out, every character other than a-z
    // and 0-9 a blank, blanks collapsed and trimmed.
    static QString normalisieren(const QString& text);
};

} // namespace veyl::legacy::wagon_list_pro
