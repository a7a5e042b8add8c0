#pragma once

#include "time/date_time.h"

#include <QList>
#include <QString>

#include <optional>

namespace veyl::legacy::wagon_list_pro {

// A contact at a proposed operating point, as the proposal dialog enters it.
struct StationKontakt {
    QString funktion;
    QString name;
    QString telefon;
    QString langwahl;
    QString kurzwahl;
    QString erreichbarkeit;
    QString link;

    bool operator==(const StationKontakt&) const = default;
};

enum class VorschlagStatus { offen, freigegeben, abgelehnt };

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
    QString entschiedenVon;
    std::optional<DateTime> entschiedenAm;
    QString ablehnungsgrund;

    bool operator==(const BetriebsstelleVorschlag&) const = default;
};

} // namespace veyl::legacy::wagon_list_pro
