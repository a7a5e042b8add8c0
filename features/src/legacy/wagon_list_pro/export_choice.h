#pragma once

#include "legacy/wagon_list_pro/meldezettel_pdf_data.h"

#include <QList>
#include <QPair>
#include <QSet>
#include <QString>

#include <memory>
#include <optional>

namespace veyl::legacy::wagon_list_pro {

struct InternationalExportOptions;

// The documents of the export wizard in the order of their tiles; the
// exports dispatch on the index (0, 1, above 1).
enum class ExportListType { nationalPdf, international, excelTarvek, excelNxb };
// What is done with the document, in the order of the tiles.
enum class ExportAction { send, share, preview };

// "ExportListType.nationalPdf", "ExportAction.send".
QString toString(ExportListType type);
QString toString(ExportAction action);

// The display rounding of each wagon line's weights: load and total in
// whole tonnes, halves away from zero. Display only; sums, brake figures
// and stored values stay exact.
struct WagenlisteRundung {
    bool ladung = false;
    bool gesamt = false;

    WagenlisteRundung copyWith(std::optional<bool> ladung_, std::optional<bool> gesamt_) const
    {
        return {ladung_.value_or(ladung), gesamt_.value_or(gesamt)};
    }
    // A weight as a wagon line prints it: whole tonnes when rounded ("23",
    // "13" for 12.5), else one decimal with a decimal comma ("49,0"); 0
    // gives an empty text either way.
    static QString gewichtText(double tonnen, bool runden);
    QString ladungText(double tonnen) const { return gewichtText(tonnen, ladung); }
    QString gesamtText(double tonnen) const { return gewichtText(tonnen, gesamt); }

    bool operator==(const WagenlisteRundung&) const = default;
};

// The six locomotive texts of the brake sheet, in this order.
struct BremszettelLokDaten {
    QString mbrhFpl;  // required brake percentage of the timetable
    QString achsen;
    QString eigengewicht;
    QString laengeUeberPuffer;
    QString bremsgewichtG;
    QString bremsgewichtP;

    bool istLeer() const;
    bool operator==(const BremszettelLokDaten&) const = default;
};

// The wizard's train brake position at opening: the caller's text trimmed
// and upper-cased, "G" when it begins with G, else "P".
QString startBremsstellung(const QString& vomAufrufer);

// The check items of the inspection protocol, in their fixed order.
using Pruefpunkte = QList<QPair<QString, bool>>;

// What the export wizard hands back: every field filled whatever the type;
// each export reads what it needs.
struct ExportChoice {
    ExportListType listType = ExportListType::nationalPdf;
    ExportAction action = ExportAction::send;
    bool shortGattung = false;
    bool calcFstbKn = false;
    QString bemerkung;  // trimmed
    bool isLandscape = false;
    QString einsatzVon;
    QString einsatzBis;
    QString evu;
    QString befoerderungsAnordnung;
    QString zusatzarbeiten;
    QString bremsprobeZeit;
    QString taetigkeitStufe;  // "WP4", "WP3", "WP2" or empty
    Pruefpunkte pruefpunkte;
    std::optional<MeldezettelPdfData> meldezettel;
    bool includeBremszettel = true;
    WagenlisteRundung rundung;
    QString bremsstellung;  // "G" or "P"; empty for the international type
    QSet<QString> altschaeden;  // digits of the wagons with old damage
    // The details the international form reported last; none when it was
    // never shown.
    std::shared_ptr<const InternationalExportOptions> internationalDetails;
    BremszettelLokDaten lokDaten;

    // The value of a check item; false for an unknown key.
    bool pruefpunkt(const QString& schluessel) const;
};

} // namespace veyl::legacy::wagon_list_pro
