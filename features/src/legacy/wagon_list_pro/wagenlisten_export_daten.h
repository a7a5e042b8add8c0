#pragma once

#include "value/veyl_value.h"

#include "rail/train.h"
#include "rail/train_calculator.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>
#include <set>
#include <vector>

namespace veyl::docs {
struct NxbHeader;
struct NxbPreparationProtocol;
struct WaliWuProtocol;
enum class WaliDamageLabel;
} // namespace veyl::docs

namespace veyl::train_list {
struct TrainListInternationalDetails;
}

namespace veyl::legacy::wagon_list_pro {

struct BrakeSheetLocoRow;
struct BremszettelLokDaten;
struct ExportChoice;
struct InternationalExportOptions;
struct NxbExportOptions;
struct ProListe;
enum class ParkingBrakeUnit;

// One wagon of a list with damage codes: the wizard's damage cards and the
// old/new damage choice.
struct Schadwagen {
    QString rohNummer;  // every digit of the wagon's number, not cut
    QString nummer;     // grouped with check digit when valid, else the first 11 digits
    QStringList schadcodes;

    bool operator==(const Schadwagen&) const = default;
};

// The three sums of a list (t, t, m), exact.
struct ExportSummen {
    double gesamt = 0;
    double ladung = 0;
    double laenge = 0;

    bool operator==(const ExportSummen&) const = default;
};

// What every export of a wagon list starts from: the wagon maps as the
// editor holds them and the train's header texts. The maps are never
// changed by an export; each step works on copies.
struct WagenlistenExportDaten {
    QList<VeylMap> wagen;
    QString zugnummer;
    QString datum;  // as typed (day.month.year)
    QString zugfuehrer;
    QString bemerkung;
    QString von;
    QString nach;
    QString kurzVon;
    QString kurzNach;
    QString ersteller;
    std::optional<QString> endbahnhof;
    QString bremsstellung = QStringLiteral("P");
    bool gefahrgut = false;
    bool aussergewoehnlich = false;
    QString evuName;
    QStringList weitereZugnummern;
    QStringList weitereZugfuehrer;
    QStringList weitereVon;
    // Master data of the wagons under their 11-digit raw number.
    QMap<QString, VeylMap> wagenCache;

    // The mapping input of the given wagons with this value's header; the
    // two named texts replace the remark and the destination when given.
    ProListe alsProListe(const QList<VeylMap>& wagenMaps, const std::optional<QString>& bemerkungFuerPapier = {},
                         const std::optional<QString>& bestimmungLang = {}) const;
    WagenlistenExportDaten mitBremsstellung(const QString& stellung) const;
    // The final destination when given and not empty, else `nach`.
    QString endbahnhofLang() const;
    ExportSummen summen() const;
    // The wagons with damage codes, in list order.
    QList<Schadwagen> schadwagen() const;

    bool operator==(const WagenlistenExportDaten&) const = default;
};

// The input of the train mapping.
struct ProListe {
    QList<VeylMap> wagen;
    QString zugnummer;
    QString datum;
    QString zugfuehrer;
    QString bemerkungFuerPapier;
    QString von;
    QString bestimmungLang;
    QString kurzVon;
    QString kurzNach;
    QString ersteller;
    QString bremsstellung;
    bool gefahrgut = false;
    QMap<QString, VeylMap> wagenCache;
};

// A wagon whose braked weight in the list differs from the one the
// document computes.
struct ProAbweichung {
    int zeile = 0;  // 1-based row in the list
    QString wagennummer;
    double listeTonnen = 0;
    std::optional<double> dokumentTonnen;  // none: not computable

    // "Wagen 3 (31 80 …): PRO 24,4 t, Papier 24,5" (or "leer").
    QString text() const;
    bool operator==(const ProAbweichung&) const = default;
};

// The train a list maps to, and what was lost or differs on the way.
struct ProZug {
    std::vector<rail::TrainPosition> positionen;
    rail::TrainCalculation berechnung;
    rail::TimetableBrakePosition bremsstellung = rail::TimetableBrakePosition::p;
    rail::TrainListHeader kopf;
    QList<int> unlesbareZeilen;  // 1-based rows without a readable number
    QList<ProAbweichung> abweichungen;
};

class ProWagonMapper {
public:
    ProWagonMapper() = delete;

    // Differences up to this (t) are rounding, not a difference.
    static constexpr double kToleranzTonnen = 0.05;

    static ProZug zug(const ProListe& liste);
    // The digits of "Wagennummer_RAW_11_DIGIT", else of "Wagennummer".
    static QString rohNummer(const VeylMap& wagen);
    // rohNummer cut to its first 11 digits.
    static QString elf(const VeylMap& wagen);
    // "Schadcodes" (else "schadcodes") split at runs of ";", "," and white
    // space; empty parts dropped.
    static QStringList schadcodes(const VeylMap& wagen);
    // The row map the train-list reader gets: cached master data, the
    // list's values over it (a blank text never wipes a cached value), short
    // codes from long names where missing, the 11-digit raw number.
    static VeylMap zeile(const VeylMap& wagen, const ProListe& liste);
    // Whether the wagon becomes a train position: its first 11 digits (or
    // 12 with a correct check digit) make a wagon number.
    static bool lesbar(const VeylMap& wagen);
    // The number as printed: grouped with check digit when valid, else the
    // first 11 digits.
    static QString druckNummer(const VeylMap& wagen);

    // --- The document records of the exports ---------------------------

    // The first customer's WU protocol: the choice's inspection data and
    // every wagon with damage codes (the sheet takes the first five).
    // `bezettelungen`: damage code to labelling text; `schadenstexte`:
    // damage code to catalogue text.
    static docs::WaliWuProtocol wuProtokoll(const ExportChoice& choice, const QList<VeylMap>& wagen,
                                            const QHash<QString, QString>& bezettelungen,
                                            const QHash<QString, QString>& schadenstexte);
    // The wagon's own description, else the catalogue texts of its codes
    // (prefixed with the code when it has several), else its RID remark.
    static QString schadensbeschreibung(const VeylMap& wagen, const QHash<QString, QString>& schadenstexte);
    // The labels the wagon's codes call for; none without labelling texts.
    static std::set<docs::WaliDamageLabel> zettel(const VeylMap& wagen, const QHash<QString, QString>& bezettelungen);
    // The wizard's locomotive block as the national documents' locomotive;
    // the empty locomotive when all six texts are blank.
    static rail::Locomotive lok(const BremszettelLokDaten& daten);
    // One locomotive per row of the international details, each with the
    // details' required brake percentage.
    static std::vector<rail::Locomotive> lokListe(const InternationalExportOptions& optionen);
    // A force typed in tonnes (`einheit`) is kept in kilonewtons, as every
    // locomotive holds it.
    static rail::Locomotive lokAusZeile(const BrakeSheetLocoRow& zeile, const QString& mindestbremshundertstel,
                                        ParkingBrakeUnit einheit);
    // Trimmed, "," read as "."; none for an empty or unreadable text.
    static std::optional<double> zahlOderNull(const QString& text);
    static train_list::TrainListInternationalDetails international(const InternationalExportOptions& optionen,
                                                                   const QString& ersteller,
                                                                   const QStringList& streckenklassen,
                                                                   const QString& nach, const QString& von);
    // The line category of every readable wagon, in train order.
    static QStringList streckenklassen(const QList<VeylMap>& wagen);
    // The footer names of the second customer's workbook; the train fields
    // stay empty (the export fills them).
    static docs::NxbHeader nxbKopf(const NxbExportOptions& optionen);
    static docs::NxbPreparationProtocol nxbProtokoll(const NxbExportOptions& optionen);
};

// The value of the first key that is present and not null; null otherwise.
const VeylValue& exportWert(const VeylMap& wagen, const char* schluessel, const char* sonst = nullptr);
// That value as text (numbers in their text form); empty when missing.
QString exportText(const VeylMap& wagen, const char* schluessel, const char* sonst = nullptr);

// The parking-brake preparations of the workbooks and the national PDF.
class WagonExportPrep {
public:
    WagonExportPrep() = delete;

    // Kilonewtons per tonne of weight force.
    static constexpr double kKnJeTonne = 9.80665;

    // The recorded force capped at the weight force of tare plus load; none
    // when there is no force above 0; the recorded force unchanged when tare
    // or load is not known.
    static std::optional<double> gekappteKraft(const VeylMap& wagen);
    // Copies with "Feststellbremse kN" capped (one decimal, decimal comma).
    static QList<VeylMap> capFstbKn(const QList<VeylMap>& wagen);
    // Copies with "Fstb: <force> kN" added to "Sonstiges RID" (once).
    static QList<VeylMap> applyFstbKnToRemarks(const QList<VeylMap>& wagen);
};

} // namespace veyl::legacy::wagon_list_pro
