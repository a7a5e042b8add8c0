#pragma once

#include "bremsgewicht_abzuege.h"

#include <QList>
#include <QString>

#include <optional>

namespace veyl {
class VeylMap;
}

namespace veyl::legacy::wagon_list_pro {

// The totals of a wagon train (the wagons of a list, without the working
// locomotive) for the brake sheet. Tonnes and metres.
struct WagenzugSummen {
    double laenge = 0;
    double gewicht = 0;
    int achsen = 0;
    int anzahlWagen = 0;
    int gebremsteAchsen = 0;       // axles of the wagons with a working brake
    int wirkendeBremsen = 0;       // wagons with a working brake
    int anzahlBremsenComposid = 0; // brake block "K", "L" or "LL"
    int anzahlBremsenD = 0;        // brake block "D"
    double bremsgewicht = 0;       // after deductions
    QString ersteWagennummer;      // eleven digits, empty for an empty list
    QString letzteWagennummer;
    FahrplanBremsstellung fahrplan = FahrplanBremsstellung::p;
    QList<FahrzeugBremsstellung> stellungen; // one per wagon, in list order

    // A wagon has a working brake when it is not cut off and its computed
    // braked weight ("Bremsgewicht (berechnet)") is above 0.
    static WagenzugSummen aus(const QList<VeylMap>& wagen, const std::optional<QString>& bremsstellung);
    // "G" or "P" per wagon.
    QStringList stellungenText() const;

    bool operator==(const WagenzugSummen&) const = default;
};

// What the brake sheet takes from the train-preparation data: the wagon
// train's totals and the locomotive's figures as typed.
struct BremszettelDaten {
    double wagenzugGewicht = 0;
    double wagenzugBremsgewicht = 0;
    int wagenzugAchsen = 0;
    double wagenzugLaenge = 0;
    int anzahlWagen = 0;
    QString bremsstellung = QStringLiteral("P");
    std::optional<int> gebremsteAchsen; // absent: all axles
    std::optional<int> wirkendeBremsen; // absent: one per wagon
    QString eigengewichtLok;
    QString luepLok;
    QString anzAchsenLok;
    QString bremsgewGlok;
    QString bremsgewPlok;
    QString mbrhFpl; // minimum brake percentage of the timetable
};

// The figures of the brake sheet: train with locomotive, the present and
// the missing brake percentages.
struct BremszettelZahlen {
    double lokGewicht = 0;
    double lokLaenge = 0;
    int lokAchsen = 0;
    bool hatLokDaten = false;
    double lokBremsgewicht = 0; // after deduction
    double gesamtGewicht = 0;
    double gesamtBremsgewicht = 0;
    int gesamtAchsen = 0;
    double gesamtLaenge = 0;
    int vorhandeneBrh = 0;
    int fehlendeBrh = 0; // 0 when none is missing
    int gebremsteAchsen = 0;
    int wirkendeBremsen = 0;
    double erforderlicheGebremsteAchsen = 0; // wagon-train axles × 0.9

    static BremszettelZahlen aus(const BremszettelDaten& daten);
    // "65 %".
    QString vorhandeneBrhText() const;
    // "-" when nothing is missing, else "8 %".
    QString fehlendeBrhText() const;

    bool operator==(const BremszettelZahlen&) const = default;
};

} // namespace veyl::legacy::wagon_list_pro
