#pragma once

#include "legacy/wagon_list_pro/brake_weight_calculator.h"

#include "value/veyl_value.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace veyl::legacy::wagon_list_pro {

// The inputs of the full editor's entry cockpit that the inspector can be
// sent to (the widgets map each to its focus).
enum class EingabeFeld {
    wagennummer,
    gattung,
    luep,
    leergewicht,
    ladung,
    feststellbremse,
    bemerkung,
    maxBrakeAuto,
    bremsLeer,
    bremsBeladen,
    bremsVoll,
    umstell1,
    umstell2,
};

// The kind of load braking of the wagon being entered.
enum class BremsModus { automatisch, dreistufig, zweistufig };

// Everything the cockpit holds of the wagon being entered: the texts of its
// inputs as typed (numbers with a decimal comma) and the values beside them.
// The cockpit stores nothing itself; a save builds the wagon record from it.
struct ProEingabe {
    QString wagennummer;
    QString gattung;
    int achsen = 4;
    QString luep;
    QString leergewicht;
    QString ladung;
    QString bremssohle = QStringLiteral("K");
    QString fstb = QStringLiteral("H");
    QString feststellbremse;
    QString rid;  // "Bemerkung", saved as "Sonstiges RID"

    // Extras panel.
    QString halter;
    QString maxLadung;
    QString revision;
    std::optional<QDate> datumRevision;
    bool extrasOffen = false;

    // Values known from the master data or a listed wagon.
    double currentMaxLadung = 0;
    std::optional<QString> currentHalter;
    std::optional<QString> currentHalterEmail;
    std::optional<QString> currentDatumRevision;
    std::optional<QString> currentSteuerventile;
    std::optional<QString> tempIndividuelleBremsstellung;

    // Brake section.
    bool isBrakeCutOff = false;
    bool hatAutomLastabbremsung = false;
    bool isThreeStageMode = false;
    QString maxBrakeAuto;
    QString man2Leer;
    QString man2Bel;
    QString man2Umst;
    QString man3Leer;
    QString man3Teil;
    QString man3Voll;
    QString man3Umst1;
    QString man3Umst2;

    bool operator==(const ProEingabe&) const = default;
};

// One problem the input check found.
struct Eingabefehler {
    QString feld;     // the label as the cockpit shows it
    QString meldung;  // what is wrong
    std::optional<QString> erklaerung;
    std::optional<EingabeFeld> fokus;
    bool sperrt = true;  // no: a warning that may be overridden
    bool operator==(const Eingabefehler&) const = default;
};

// The first missing brake input of the mode, with its message.
struct FehlendesBremsfeld {
    EingabeFeld fokus;
    QString meldung;
};

// What the heavy-train hint says.
struct Umstellhinweis {
    double gewicht = 0;
    QString begruendung;

    QString gewichtSatz() const;
    static QString regelSatz();
    QString umzustellenSatz() const;
    static QString hinweisSatz();
};

// The number rules of the number box.
class ProNummer {
public:
    ProNummer() = delete;

    // The first 11 digits when more than 10 remain of the text; else empty.
    static QString elfZiffern(const QString& text);
    // Only the digits 0-9.
    static QString nurZiffern(const QString& text);
    // "NN NN NNNN NNN-C" for a text of exactly 12 characters; any other unchanged.
    static QString formatUicAnzeige(const QString& text);
    // UIC check for exactly 12 characters; yes for any other length.
    static bool pruefzifferPasst(const QString& text);
    // The short message after a scanned number with a wrong check digit.
    static QString pruefzifferMeldung(const QString& zwoelfZiffern);

    // The position the entered wagon takes, counted from 1.
    static int position(std::optional<int> editingIndex, int anzahlWagen);
    // The copy source: the last wagon when the offset is 0, else that many
    // before it, never before the first; -1 for an empty list.
    static int kopierQuelle(int anzahlWagen, int offset);
    // The first listed wagon other than the edited one whose eleven digits
    // equal those of the number text; none with fewer than 11 digits.
    static std::optional<int> doppelterWagen(const QList<VeylMap>& wagen, const QString& nummer,
                                             std::optional<int> editingIndex);
    // At least 6 digits whose first 6 begin another listed wagon's number
    // (not the edited one) or equal the key of a found type template.
    static bool bauartVorlageVorhanden(const QList<VeylMap>& wagen, const QString& nummer,
                                       std::optional<int> editingIndex, const std::optional<QString>& bauartSchluessel);
    // The text of a digit-copy button: the first `anzahl` raw digits grouped
    // ("33", "33 80", "33 80 6652"), or "-" when the source has fewer.
    static QString ziffernKopieText(const QString& rohnummer, int anzahl);
};

// The rules of the cockpit, the brake section and the save, on the entry values.
class ProEingabeRegeln {
public:
    ProEingabeRegeln() = delete;

    // A number input: "," read as ".", empty or unreadable 0.
    static double zahl(const QString& text);
    // The trimmed text is not empty.
    static bool hatText(const QString& text);

    // --- Cockpit -----------------------------------------------------------
    static double gesamtgewicht(const ProEingabe& e);
    // The max-load input when above 0, else the known maximum.
    static double ladungsLimit(const ProEingabe& e);
    static bool istUeberladen(const ProEingabe& e);
    static QString ladungTooltip(const ProEingabe& e);
    // Keeper, a max load above 0 and a revision text.
    static bool extrasVollstaendig(const ProEingabe& e);
    // The revision frame turns orange: neither empty nor 10 characters.
    static bool revisionAuffaellig(const QString& text);
    // The date the revision picker opens on (kept within 2000-2100).
    static QDate revisionStartdatum(const ProEingabe& e, const QDate& heute);
    // A date picked in the revision picker.
    static void revisionGewaehlt(ProEingabe& e, const QDate& datum);
    // The reset after a wagon; the header's presets refill load and remark.
    static void zuruecksetzen(ProEingabe& e, const QString& globalLadung, const QString& globalRid);
    // The wagon the suggestions are read from (none: no suggestion).
    static std::optional<VeylMap> vorschlagsQuelle(const ProEingabe& e, bool automatisch, const QList<VeylMap>& wagen,
                                                   const QMap<QString, VeylMap>& cache,
                                                   const QList<VeylMap>& offlineWagendaten,
                                                   const std::optional<VeylMap>& bauartVorlage);

    // --- Brake section -----------------------------------------------------
    static BremsModus modus(const ProEingabe& e);
    static std::optional<FehlendesBremsfeld> fehlendesBremsfeld(const ProEingabe& e);
    static bool bremsdatenVollstaendig(const ProEingabe& e);
    // Number, type, length, tare and load entered and the brake data complete.
    static bool eingabeVollstaendig(const ProEingabe& e);
    // The brake data of the last wagon in the mode it had.
    static void bremsdatenKopieren(ProEingabe& e, const VeylMap& letzterWagen);
    // The nine braked-weight and change-over inputs emptied.
    static void bremsdatenLeeren(ProEingabe& e);
    // A brake-switch scan result ("type", "max", "ventile", "leer", …).
    static void bremsScanUebernehmen(ProEingabe& e, const VeylMap& ergebnis);
    // "Bremse aus": the cut-off switch and the remark's marker.
    static void bremseAusUmschalten(ProEingabe& e);
    // The value the valve choice shows: one of "1", "2", "4", "6", else "1".
    static QString ventileAnzeige(const std::optional<QString>& steuerventile);
    // The train's brake position: every wagon's own position without value.
    static void globaleBremsstellung(QList<VeylMap>& wagen);
    // A listed wagon's brake ("TOGGLE", "OFF", "P", "G") with its master data.
    static void bremseAmWagen(VeylMap& wagen, const QString& modus, const QMap<QString, VeylMap>& cache);
    // A listed wagon's braked weight recomputed with its master data.
    static Bremsergebnis bremseRechnen(VeylMap& wagen, const QMap<QString, VeylMap>& cache);

    // --- Save --------------------------------------------------------------
    static QList<Eingabefehler> pruefeEingabe(const ProEingabe& e);
    static double bremsgewicht(const ProEingabe& e);
    // Filled extras inputs become the known values.
    static void extrasUebernehmen(ProEingabe& e);
    // The wagon record a save writes.
    static VeylMap wagenSatz(const ProEingabe& e, double bremsgewicht);
    // A listed wagon with the new record laid over it.
    static VeylMap ueberlagert(const VeylMap& gelistet, const VeylMap& satz);
    // The revision warnings of a saved wagon, counted in calendar days.
    static QStringList einzelwagenWarnungen(const VeylMap& satz, const QDate& heute);
    static QString doppeltFrage(const QString& elfZiffern, int position);
    static QString ueberladungFrage(const ProEingabe& e);
    // Title of the findings dialog.
    static QString fehlerTitel(int anzahl);

    // --- Master data ---------------------------------------------------------
    // The entry filled from a wagon's master data (the number, the load, the
    // remark, the cut-off switch and the other modes' inputs stay).
    static void ausStammdaten(ProEingabe& e, const VeylMap& stammdaten);
    // A listed wagon loaded into the entry for editing.
    static void zumBearbeiten(ProEingabe& e, const VeylMap& wagen, const VeylMap* stammdaten);
    // The master-data record written back after a complete wagon was saved.
    static VeylMap stammdatenSatz(const VeylMap& satz);
    // Keeper, keeper e-mail, revision date (when not blank) and max load
    // (above 0) of a saved wagon, marked with their source; empty when the
    // wagon has none of them.
    static VeylMap zusatzangaben(const VeylMap& satz);

    // --- Heavy-train hint ----------------------------------------------------
    // Checks the list before each validation; the flag is the hint shown for
    // the present crossing of 1200 t. Gives the hint to show, if any.
    static std::optional<Umstellhinweis> pruefeUmstellhinweis(const QList<VeylMap>& wagen,
                                                             const std::optional<QString>& globalBrake,
                                                             bool& gezeigt);
};

} // namespace veyl::legacy::wagon_list_pro
