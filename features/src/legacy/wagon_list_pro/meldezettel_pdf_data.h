#pragma once

#include <QString>

#include <optional>

namespace veyl::legacy::wagon_list_pro {

struct BremszettelDaten;

// Values that replace fields of a print record; a value left out keeps the
// field (so the optional counts cannot be cleared again this way).
struct MeldezettelPdfAenderung {
    std::optional<QString> zugnummer;
    std::optional<QString> datum;
    std::optional<QString> abBetriebsstelle;
    std::optional<QString> erstellerName;
    std::optional<QString> ersteWagennummer;
    std::optional<QString> letzteWagennummer;
    std::optional<double> wagenzugGewicht;
    std::optional<double> wagenzugBremsgewicht;
    std::optional<int> wagenzugAchsen;
    std::optional<double> wagenzugLaenge;
    std::optional<int> anzahlWagen;
    std::optional<QString> bremsstellung;
    std::optional<int> anzahlBremsenD;
    std::optional<int> anzahlBremsenComposid;
    std::optional<int> gebremsteAchsen;
    std::optional<int> wirkendeBremsen;
};

// The print record of one train preparation: what the checklist
// ("Meldezettel Zugvorbereitung") and the brake sheet ("Bremszettel") print.
// Texts as typed on the page (an empty text prints nothing); the wagon
// train's totals in tonnes and metres.
struct MeldezettelPdfData {
    QString zugnummer;
    QString datum; // dd.MM.yyyy as typed
    QString abBetriebsstelle;
    QString gleis;
    QString erstellerName;
    QString ersteWagennummer;
    QString letzteWagennummer;
    bool isCheckedBefPapier = false;
    bool isCheckedOhneBefPapier = false;
    bool isCheckedBefAnordnung = false;
    bool isCheckedOhneBefAnordnung = false;
    bool isCheckedKuppelzustand = false;
    QString kuppelzustandTimeDate; // "dd.MM.yyyy HH:mm" or empty
    bool isCheckedWagentechnisch = false;
    QString wagentechnischTimeDate;
    QString selectedStufe;
    bool isCheckedGefahrgutpruefung = false;
    QString gefahrgutpruefungTimeDate;
    bool isCheckedBremsprobe = false;
    QString bremsprobeTimeDate;
    bool isCheckedSchlusssignal = false;
    QString schlusssignalTimeDate;
    bool isCheckedBefAnordnungNummer = false;
    QString befAnordnungNummerTimeDate;
    bool isCheckedTriebfahrzeug = false;
    QString triebfahrzeugTimeDate;
    bool isCheckedSicherung = false;
    QString sicherungTimeDate;
    bool isCheckedVereinfachteBremsprobe = false;
    QString vereinfachteBremsprobeTimeDate;
    bool isCheckedWagenliste = false;
    QString wagenlisteTimeDate;
    QString zusatzarbeiten; // several lines
    QString mbrhFpl;        // minimum brake percentage of the timetable, as typed
    QString anzAchsenLok;
    QString eigengewichtLok;
    QString luepLok;
    QString bremsgewGlok;
    QString bremsgewPlok;
    double wagenzugGewicht = 0;
    double wagenzugBremsgewicht = 0;
    int wagenzugAchsen = 0;
    double wagenzugLaenge = 0;
    int anzahlWagen = 0;
    QString bremsstellung = QStringLiteral("P"); // of the timetable, "G" or "P"
    int anzahlBremsenD = 0;
    int anzahlBremsenComposid = 0;
    std::optional<int> gebremsteAchsen; // absent: all axles
    std::optional<int> wirkendeBremsen; // absent: one per wagon

    MeldezettelPdfData copyWith(const MeldezettelPdfAenderung& aenderung) const;
    // The brake sheet's input of the brake calculation.
    BremszettelDaten bremszettelDaten() const;

    bool operator==(const MeldezettelPdfData&) const = default;
};

} // namespace veyl::legacy::wagon_list_pro
