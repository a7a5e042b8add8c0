#pragma once

#include "legacy/wagon_list_pro/wagon_data.h"

#include "value/veyl_value.h"

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <array>
#include <optional>

namespace veyl::legacy::wagon_list_pro {

struct RidData;

// The text fields of the wagon form, in the order of its two cards.
enum class WfFeld {
    gattung,
    luep,
    leergewicht,
    maxLadung,
    feststellbremseKn,
    halter,
    halterEmail,
    revision,
    maxBremsgewichtAuto,
    man2Leer,
    man2Bel,
    man2Umst,
    man3Leer,
    man3Teil,
    man3Voll,
    man3Umst1,
    man3Umst2,
    ladung,
    bemerkung,
    sendungsprofil,
    bestimmungBhf,
    rid,
    schad,
};
inline constexpr int kWfFeldAnzahl = 23;

// One row of the container calculator: the loading unit's code and its
// weight in t, both as typed.
struct ContainerZeile {
    QString id;
    QString gewicht;
    bool operator==(const ContainerZeile&) const = default;
};

// One keeper of the shipped keeper list, or one typed by hand.
struct EvuHalter {
    QString name = QStringLiteral("Unbekannt");
    std::optional<QString> email;

    // The name under "name", "Name" or "NAME", the address under "email",
    // "Email" or "EMAIL"; none when a value there is not a text.
    static std::optional<EvuHalter> fromJson(const VeylMap& object);
    bool operator==(const EvuHalter&) const = default;
};

// What the form shows of the record's braked weight at its current weight.
struct BremsVorschau {
    double bremsgewicht = 0;
    QString zustand;
    // The state text is a warning (missing change-over or highest braked weight).
    bool warnung = false;
};

// The load in per cent of the maximum load.
struct Auslastung {
    QString text;         // "80%", "? %" without a maximum load
    double fuellung = 0;  // 0 … 1
    bool ueberladen = false;
};

// Due state of the next revision.
struct RevisionsStatus {
    enum class Stufe { ohne, gruen, bald, abgelaufen };
    Stufe stufe = Stufe::ohne;
    int tage = 0;
    int monate = 0;
    QString text;
    bool luNoetig() const { return stufe == Stufe::abgelaufen; }
};

// The result of a take-over of scan values: whether it took them, and the
// message with its kind.
struct ScanMeldung {
    enum class Art { erfolg, hinweis };
    bool uebernommen = false;
    QString text;
    Art art = Art::erfolg;
};

// The state of the wagon form without widgets: the texts of its 23 fields,
// its selections and switches, the container rows and the keeper list; it
// fills itself from a record, writes itself into a copy of the record, and
// holds every rule of the form's actions (take-overs of scans and pickers,
// the revision rules, the checklists' results). The widgets of WagonForm
// show it and hand each new record to the host.
class WagonFormZustand {
public:
    explicit WagonFormZustand(WagonData wagon = {});

    // --- fields and selections
    const QString& text(WfFeld feld) const { return m_texte[static_cast<int>(feld)]; }
    void setText(WfFeld feld, const QString& text) { m_texte[static_cast<int>(feld)] = text; }
    std::optional<int> achsen;
    std::optional<QString> bremssohle;
    std::optional<QString> fstbArt;
    std::optional<int> steuerventile;
    bool autoLastabbremsung = false;
    bool dreistufig = false;
    std::optional<QDate> naechsteRevision;
    // The revision scan found no usable interval: the next revision is empty.
    bool revisionIntervallUnbekannt = false;
    QString profilArt = QStringLiteral("P");
    bool containerModus = false;
    QList<ContainerZeile> container;
    QList<EvuHalter> evuHalter;

    // The record shown; replaced by every new record.
    const WagonData& wagon() const { return m_wagon; }
    void setWagon(WagonData wagon) { m_wagon = std::move(wagon); }

    // Fills every field and selection from the record.
    void initControllers();

    // --- numbers
    // None or 0: the empty text; else one decimal with a decimal comma.
    static QString fmt(std::optional<double> value);
    // The number of a field's text ("," as decimal point); empty gives 0,
    // unreadable gives none.
    static std::optional<double> parse(const QString& text);
    // The text of a number field that cannot be read as a number.
    bool unlesbar(WfFeld feld) const;
    static inline const QString kUnlesbar = QStringLiteral("Zahl nicht lesbar – der bisherige Wert bleibt.");

    // All fields and selections written into a copy of the record; an
    // unreadable number keeps the record's value. The new record becomes
    // the form's record.
    WagonData update();

    // --- master-data card
    // The option lists of the drop-downs and what they show for a value
    // that is not one of them.
    static const QList<int>& achsenOptionen();
    static const QStringList& bremssohlenOptionen();
    static const QList<int>& ventilOptionen();
    static const QStringList& fstbOptionen();
    int achsenAnzeige() const;
    int ventileAnzeige() const;
    std::optional<QString> bremssohleAnzeige() const;
    std::optional<QString> fstbAnzeige() const;

    static Auslastung auslastung(double ladung, double maxLadung);
    BremsVorschau bremsVorschau() const;
    static inline const QString kUmstellFehlt = QStringLiteral("Umstellgewicht fehlt – gerechnet „leer“");
    static inline const QString kMaxBremsFehlt = QStringLiteral("Max. Bremsgewicht fehlt");

    // --- processing card
    // The automatic brake position of the wagon at `index` of the train.
    static QString autoBremsstellung(double zuggewicht, const QList<WagonData>& zug, int index);
    // The load exceeds a maximum load above 0 (fields as typed).
    bool ueberladen() const;
    // (load / maximum load − 1) × 100.
    double ueberladungProzent() const;
    // The damage codes ask for the running-ability check (8.1.1, 8.1.2).
    bool luStartenImSchadcode() const;
    // Tapping "P" or "G": the same position again removes it.
    WagonData bremsstellungTippen(const QString& stellung) const;
    // Container rows: at most 4.
    static constexpr int kMaxContainer = 4;
    bool containerHinzufuegen();
    void containerEntfernen(int index);
    void containerInitial(double ladung);
    // A row heavier than 40 t is implausible; it still counts as typed.
    static bool containerUnplausibel(const ContainerZeile& zeile);
    static constexpr double kContainerMax = 40;
    static inline const QString kContainerUnplausibel = QStringLiteral("Mehr als 40 t – bitte prüfen");
    // Load and the container part of the remarks from the rows; true when
    // a field changed.
    void containerBerechnen();

    // --- checklists
    // The running-ability check's result; an empty result changes nothing.
    bool luErgebnis(const QString& ergebnis);
    // The overload check's result; an empty result changes nothing.
    bool ueberladungErgebnis(const QString& ergebnis);

    // --- revision
    RevisionsStatus revisionsStatus(const QDateTime& jetzt) const;
    static RevisionsStatus revisionsStatus(const std::optional<QDate>& datum, const QDateTime& jetzt);
    // A date picked in the revision row, with its damage-code rules.
    void revisionGewaehlt(const QDate& datum, const QDateTime& jetzt);
    // The next revision of a last revision with interval and extra months.
    static QDate naechsteRevisionAus(const QDate& letzte, int jahre, int monate);
    static inline const QString kIntervallNichtErkannt = QStringLiteral("Intervall nicht erkannt");

    // --- take-overs of scan values
    static QString quelle(bool viaAi);
    ScanMeldung placard(const VeylMap& werte, bool viaAi, const QList<RidData>& rid);
    ScanMeldung revision(const VeylMap& werte, bool viaAi, const QDate& heute);
    ScanMeldung bremsen(const VeylMap& werte, bool viaAi);
    ScanMeldung maxLadungScan(const VeylMap& werte, bool viaAi);
    ScanMeldung leergewichtScan(const VeylMap& werte, bool viaAi);

    // --- pickers
    // An AVV damage code: the code replaces the damage codes, its label
    // note goes into "Sonstiges / RID" unless the code is named there.
    void avvGewaehlt(const VeylMap& eintrag);
    void ridGewaehlt(const RidData& eintrag);
    // The destination record (written without update()).
    WagonData bahnhofGewaehlt(const QString& lang, const std::optional<QString>& kurz);

    // --- keepers
    // The keepers of the keeper file: duplicate names (any letter case)
    // merged, the first kept, sorted by name; none when the file is not a
    // list of keeper objects.
    static std::optional<QList<EvuHalter>> halterAusDatei(const VeylValue& datei);
    static bool halterPasst(const EvuHalter& halter, const QString& suche);
    void halterGewaehlt(const EvuHalter& halter);
    void halterNeu(const QString& name);
    // The keeper with that address (any letter case), taken with the address.
    std::optional<EvuHalter> halterPerEmail(const QString& email);

    // Appends a note to "Sonstiges / RID" after "; ".
    void notizAnhaengen(const QString& notiz);

private:
    std::optional<double> zahl(WfFeld feld) const { return parse(text(feld)); }
    QString containerText() const;

    WagonData m_wagon;
    std::array<QString, kWfFeldAnzahl> m_texte;
    // The container list last written into the remarks.
    QString m_containerTeil;
};

} // namespace veyl::legacy::wagon_list_pro
