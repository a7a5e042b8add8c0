#pragma once

#include "value/veyl_value.h"

#include <QDate>
#include <QString>

#include <optional>

namespace veyl::legacy::wagon_list_pro {

// The typed view of one wagon map (the string-keyed record with German
// display keys that the wagon lists, drafts and exports share). Reading
// accepts display keys and the camel-case keys of master-data records;
// writing gives display keys, and for the shared wagon stock both kinds.
// Weights in tonnes, lengths in metres, the hand-brake force in kN.
struct WagonData {
    QString wagennummer = QStringLiteral("Unbekannt");
    // The first eleven digits of the number (no check digit).
    QString wagennummerRaw;
    QString gattung;
    int achsen = 4;
    double luep = 0;
    double leergewicht = 0;
    double maxLadung = 0;
    double gewichtLadung = 0;
    double bremsgewichtBerechnet = 0;
    std::optional<QString> bestimmungsbahnhofLang;
    std::optional<QString> bestimmungsbahnhofKurzel;
    std::optional<QString> versandbahnhofLang;
    std::optional<QString> versandbahnhofKurzel;
    std::optional<QString> sonstigesRid;
    std::optional<QString> schadcodes;
    std::optional<QString> bemerkung;
    std::optional<QString> bremssohle;
    std::optional<QString> fstb;
    bool hatAutomLastabbremsung = false;
    bool isThreeStageManual = false;
    std::optional<double> bremsgewichtLeer;
    std::optional<double> bremsgewichtBeladen;
    std::optional<double> bremsgewichtVoll;
    std::optional<double> umstellgewicht1;
    std::optional<double> umstellgewicht2;
    std::optional<double> feststellbremseKn;
    std::optional<int> steuerventile;
    std::optional<QString> individuelleBremsstellung;
    bool isBrakeCutOff = false;
    std::optional<QString> halter;
    std::optional<QString> halterEmail;
    std::optional<QString> verwendendesEvu;
    std::optional<QDate> naechsteRevision;
    std::optional<int> maxGeschwindigkeit;
    std::optional<QString> sendungsprofil;

    // The fields copyWith may replace; an absent member keeps the field, so
    // a copy never clears one.
    struct Changes {
        std::optional<int> achsen;
        std::optional<QString> bemerkung;
        std::optional<QString> bestimmungsbahnhofKurzel;
        std::optional<QString> bestimmungsbahnhofLang;
        std::optional<double> bremsgewichtBeladen;
        std::optional<double> bremsgewichtLeer;
        std::optional<double> bremsgewichtVoll;
        std::optional<QString> bremssohle;
        std::optional<double> feststellbremseKn;
        std::optional<QString> fstb;
        std::optional<QString> gattung;
        std::optional<double> gewichtLadung;
        std::optional<QString> halter;
        std::optional<QString> halterEmail;
        std::optional<bool> hatAutomLastabbremsung;
        std::optional<QString> individuelleBremsstellung;
        std::optional<bool> isThreeStageManual;
        std::optional<double> leergewicht;
        std::optional<double> luep;
        std::optional<double> maxLadung;
        std::optional<QDate> naechsteRevision;
        std::optional<QString> schadcodes;
        std::optional<QString> sendungsprofil;
        std::optional<QString> sonstigesRid;
        std::optional<int> steuerventile;
        std::optional<double> umstellgewicht1;
        std::optional<double> umstellgewicht2;
    };

    // Never fails; see the defaults above for what a map lacks.
    static WagonData fromMap(const VeylMap& wagon);
    // Display keys in their fixed order; absent optional fields as null;
    // "Datum Revision" null without a date, else "dd.MM.yyyy" together with
    // "Datum der nächsten Revision". The top speed is not written.
    VeylMap toMap() const;
    // toMap plus the camel-case master-data keys of the shared wagon stock
    // (revision as "yyyy-MM-dd").
    VeylMap toMasterDbMap() const;
    WagonData copyWith(const Changes& changes) const;

    bool operator==(const WagonData&) const = default;
};

} // namespace veyl::legacy::wagon_list_pro
