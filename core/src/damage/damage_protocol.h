#pragma once

#include "damage/damage_types.h"

#include "time/date_time.h"
#include "value/veyl_value.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <set>

namespace veyl::damage {

// The damage protocol of one freight wagon: the damage found, the labels
// found and attached, load state and consignment data. Texts that were not
// filled in are absent; the text members carry the names of their stored
// keys. Identity is by id.
struct DamageProtocol {
    // Ends in "_yyyyMMdd_HHmmss", the time the protocol was recorded.
    QString id;
    QString protocolNumber;
    // As entered.
    QString wagonNumber;
    QList<DamageEntry> entries;
    std::set<DamageSampleSheet> sheetsFound;
    std::set<DamageSampleSheet> sheetsApplied;
    std::set<DamageCause> causes;
    std::set<DamageHandover> handovers;
    std::optional<LoadState> loadState;
    std::optional<WorkshopTiming> workshopTiming;

    std::optional<QString> ortSchadensfeststellung;      // place where the damage was found
    std::optional<QString> schadenFestgestelltAm;        // date the damage was found, as entered
    std::optional<QString> versandbahnhof;               // forwarding station
    std::optional<QString> empfangsbahnhof;              // receiving station
    std::optional<QString> versanddatum;                 // forwarding date, as entered
    std::optional<QString> zugNr;                        // train number
    std::optional<QString> sendungsNr;                   // consignment number
    std::optional<QString> halter;                       // keeper
    std::optional<QString> halterAdresseEmail;           // keeper's address or e-mail
    std::optional<QString> verwendendesEvu;              // train operating company using the wagon
    std::optional<QString> evuBezettelungVorgenommen;    // company that attached the labels found
    std::optional<QString> unternehmenUebernahme;        // company taking the wagon over
    std::optional<QString> nameAdresseDritter;           // name and address of a third party
    std::optional<QString> datumVorgefundeneBezettelung; // date of the labels found
    std::optional<QString> zusaetzlicheBemerkungen;      // additional remarks
    std::optional<QString> kontaktNutzer;                // the recording user's contact
    std::optional<QString> ortDatumNuter;                // the recording user's place and date

    QStringList attachedImageUrls;
    bool attachmentsEnclosed = false;

    // The local time encoded at the end of the id; absent when the id does
    // not end in that pattern or the digits are no real date (a 31 February
    // would roll over into March, so month and day must come out unchanged).
    std::optional<DateTime> recordedAt() const;
    // The label that stops the wagon (R1) was found or attached.
    bool isBlocking() const;
    bool hasFreshDamage() const;

    QString toString() const;
    bool operator==(const DamageProtocol& other) const { return id == other.id; }
};

// One filled technical wagon inspection in the user's history.
struct WtuProtocolEntry {
    QString id;
    // The train operating company.
    QString evuName;
    QString trainNumber;
    // Place of the inspection.
    QString station;
    QString destination;
    std::optional<DateTime> inspectionDate;
    std::optional<DateTime> createdAt;
    QString createdBy;
    WtuProtocolStatus status = WtuProtocolStatus::draft;
    // The form's field values.
    VeylMap data;

    QString toString() const;
};

} // namespace veyl::damage
