#pragma once

#include "time/date_time.h"

#include <QList>
#include <QString>

#include <optional>

namespace veyl {
class VeylValue;
}

namespace veyl::places {

// Where a hotel entry comes from: entered by a user, or found in the map data.
enum class HotelSource { manual, openStreetMap };

// "manual" or "osm".
QString storedCode(HotelSource source);
// `openStreetMap` for exactly "osm", `manual` for anything else.
HotelSource parseHotelSource(const VeylValue& value);

// A station, yard or siding, known by its short code.
struct OperatingPoint {
    // The store's document id; may be empty.
    QString code;
    QString name;
    std::optional<double> latitude;
    std::optional<double> longitude;

    // "Name (CODE)", or the name alone without a code.
    QString label() const;
    // By name compared in lower case, then by code. Negative, 0 or positive.
    int compareTo(const OperatingPoint& other) const;

    QString toString() const { return label(); }
    // The same place whatever position is recorded.
    bool operator==(const OperatingPoint& other) const { return code == other.code && name == other.name; }
};

// A contact person at an operating point, as a proposal names them.
struct OperatingPointContact {
    QString funktion;
    QString name;
    QString telefon;
    QString langwahl;
    QString kurzwahl;
    QString erreichbarkeit;
    QString link;

    // Every text is blank.
    bool isEmpty() const;
    bool operator==(const OperatingPointContact&) const = default;
};

// The only status of a proposal; stored as "offen".
enum class ProposalStatus { open };

QString storedCode(ProposalStatus status);

// A user's proposal to add an operating point for the tenant.
struct OperatingPointProposal {
    QString id;
    QString code;
    QString name;
    QString mapLink;
    double latitude = 0;
    double longitude = 0;
    QString importantInfo;
    QList<OperatingPointContact> contacts;
    // User id of the author.
    QString createdBy;
    QString creatorName;
    std::optional<DateTime> createdAt;
    ProposalStatus status = ProposalStatus::open;

    bool operator==(const OperatingPointProposal&) const = default;
};

} // namespace veyl::places
