#pragma once

#include "legacy/wagon_list_pro/export_choice.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <array>

namespace veyl {
class VeylMap;
}
namespace veyl::prefs {
class Preferences;
}

namespace veyl::legacy::wagon_list_pro {

struct LokDaten;

// The train-preparation and inspection data of the export wizard and its
// options, without widgets. The record is the one the stand-alone
// train-preparation page keeps under "standalone_meldezettel_v4_…"; the
// options lie under "export_assistent_v1_…". Values are named by the key
// after the prefix (the constants below).
class ExportAssistentDaten {
public:
    static constexpr const char* kPraefix = "standalone_meldezettel_v4_";
    static constexpr const char* kOptionPraefix = "export_assistent_v1_";
    // The day (yyyy-MM-dd) the wizard last stored the record.
    static constexpr const char* kGespeichertAm = "export_assistent_v1_gespeichertAm";

    // Texts.
    static constexpr const char* kEinsatzVon = "einsatzVonController";
    static constexpr const char* kEinsatzBis = "einsatzBisController";
    static constexpr const char* kEvu = "evuController";
    static constexpr const char* kBefoerderungsAnordnung = "befoerderungsAnordnungController";
    static constexpr const char* kZusatzarbeiten = "zusatzarbeitenController";
    static constexpr const char* kBremsprobeZeit = "bremsprobeZeit";
    static constexpr const char* kTaetigkeitStufe = "taetigkeitStufe";
    static constexpr const char* kGleis = "veylNumberController";
    static constexpr const char* kSelectedStufe = "selectedStufe";
    static constexpr const char* kMbrhFpl = "mbrhFplController";
    static constexpr const char* kAnzAchsenLok = "anzAchsenLokController";
    static constexpr const char* kEigengewichtLok = "eigengewichtLokController";
    static constexpr const char* kLuepLok = "luepLokController";
    static constexpr const char* kBremsgewGlok = "bremsgewGlokController";
    static constexpr const char* kBremsgewPlok = "bremsgewPlokController";
    // Yes/no values.
    static constexpr const char* kKuppelzustand = "isCheckedKuppelzustand";
    static constexpr const char* kSchlusssignal = "isCheckedSchlusssignal";
    static constexpr const char* kBefAnordnungNummer = "isCheckedBefAnordnungNummer";
    static constexpr const char* kTriebfahrzeug = "isCheckedTriebfahrzeug";
    static constexpr const char* kBefPapier = "isCheckedBefPapier";
    static constexpr const char* kWagentechnisch = "isCheckedWagentechnisch";
    static constexpr const char* kBeEntladevorrichtung = "isCheckedBeEntladevorrichtung";
    static constexpr const char* kGefahrgutpruefung = "isCheckedGefahrgutpruefung";
    static constexpr const char* kRidKennzeichnung = "isCheckedRidKennzeichnung";
    static constexpr const char* kBpDurchgefuehrt = "isCheckedBpDurchgefuehrt";
    static constexpr const char* kBremsprobe = "isCheckedBremsprobe";
    static constexpr const char* kVereinfachteBremsprobe = "isCheckedVereinfachteBremsprobe";
    static constexpr const char* kWagenliste = "isCheckedWagenliste";
    static constexpr const char* kOhneBefPapier = "isCheckedOhneBefPapier";
    static constexpr const char* kBefAnordnung = "isCheckedBefAnordnung";
    static constexpr const char* kOhneBefAnordnung = "isCheckedOhneBefAnordnung";
    static constexpr const char* kSicherung = "isCheckedSicherung";

    // The ten activities in sheet order: tick and time keys.
    struct Taetigkeit {
        const char* haken;
        const char* zeit;
    };
    static const std::array<Taetigkeit, 10>& taetigkeiten();

    // The options of the formatting and train-preparation steps.
    struct Optionen {
        bool isLandscape = false;
        bool shortGattung = false;
        bool calcFstbKn = false;
        WagenlisteRundung rundung;
        bool includeMeldezettel = true;
        bool includeBremszettel = true;
        bool operator==(const Optionen&) const = default;
    };

    // The defaults of a first use.
    ExportAssistentDaten();

    // The record's keys (after the prefix) in the order they are stored.
    static QStringList schluessel();

    const QString& text(const char* schluessel) const;
    bool haken(const char* schluessel) const;
    // A change by the user; the field then keeps its value against a later load.
    void setzeText(const char* schluessel, const QString& wert);
    void setzeHaken(const char* schluessel, bool wert);
    // Not stored; starts as "isCheckedWagenliste" was read.
    bool bremszettelErstellt() const { return m_bremszettelErstellt; }

    Optionen& optionen() { return m_optionen; }
    const Optionen& optionen() const { return m_optionen; }

    // Reads the record and the options. Only fields the user has not yet
    // changed take the stored values; times not of `heute` and ticks not
    // stored today go back to their defaults (the company, the locomotive
    // and the other texts are kept). A missing key keeps its default; a
    // failure ends the reading (logged), what was read stays.
    void laden(const prefs::Preferences& preferences, QDate heute);
    // Writes the record and the options in their order, texts as typed; the
    // first failure ends the writing (logged).
    void speichern(prefs::Preferences& preferences, QDate heute) const;

    // The thirteen check items in their fixed order.
    Pruefpunkte pruefpunkte() const;
    // The sheet's data: the train's own values empty or 0 (the export
    // fills them from the list), the rest as typed.
    MeldezettelPdfData buildMeldezettelData() const;
    // The six locomotive texts, trimmed.
    BremszettelLokDaten buildLokDaten() const;
    // A picked locomotive: weight, length and braked weights replace the
    // fields (also by empty texts), the axles only when given, the
    // timetable's percentage never.
    void applyLok(const LokDaten& lok);

private:
    QHash<QString, QString> m_texte;
    QHash<QString, bool> m_haken;
    QSet<QString> m_beruehrt;
    bool m_bremszettelErstellt = true;
    Optionen m_optionen;
};

// Labelling texts of the damage-code catalogue: each code (trimmed, not
// empty) to its "Bezettelung" (trimmed); a later entry replaces an earlier.
QHash<QString, QString> bezettelungenAus(const QList<VeylMap>& katalog);

// The labelling line of a damaged wagon's card: "Bezettelung wird geladen …"
// while loading, "" without table, the plan's sheet names joined by " + "
// ("Muster R1" last when needed), "keine Bezettelung hinterlegt" when none.
QString zettelText(const QStringList& schadcodes, const QHash<QString, QString>& bezettelungen, bool laedt);

} // namespace veyl::legacy::wagon_list_pro
