#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace veyl {
class VeylMap;
class VeylValue;
} // namespace veyl

namespace veyl::legacy::wagon_list_pro {

class GeladeneListe;
struct WagonCopyResult;

// The five groups of values a copied wagon takes from its source, or loses.
enum class KopierGruppe { technik, ladung, bremse, extras, bemerkungen };

// The header texts the damage protocol of a wagon is filled from.
struct LightSchadKopf {
    QString zugnummer;
    QString datum;
    QString versand;
    QString bestimmung;
    // The chosen dispatch station's short code ("B"), empty when none.
    QString versandKuerzel;
    // The station list, for the short code of a typed dispatch text.
    QList<VeylMap> bahnhoefe;
};

// What a scanned number text asks of the light editor.
struct LightScanNummer {
    enum class Art {
        // Nothing usable was read ("Keine Nummer erkannt.").
        keine,
        // Twelve digits whose check digit does not fit: the warning, the
        // number stays in the input.
        pruefzifferFalsch,
        // The number goes through the editor's add step.
        hinzufuegen
    };
    Art art = Art::keine;
    // The 11 digits (fewer when fewer were read), as the input takes them.
    QString nummer;
    // The warning of a wrong check digit.
    QString meldung;
};

// The rules of the light wagon-list editor's wagons, without widgets and
// without the page: the brake texts of the cards, a copied wagon, the damage
// protocol's prefill, a scanned number, the import message and the gaps a
// stored wagon takes from its master data.
class LightWagenRegeln {
public:
    LightWagenRegeln() = delete;

    // "G" or "P" per wagon, in list order, as the train uses the wagon.
    static QStringList stellungen(const QList<VeylMap>& wagen, const std::optional<QString>& bremsstellung);

    // The keys a group removes from a copy when it is not copied.
    static const QStringList& gruppenSchluessel(KopierGruppe gruppe);
    // The copy dialog's keys that make up a group.
    static const QStringList& gruppenWahl(KopierGruppe gruppe);
    // A group counts as chosen only when every one of its dialog keys is
    // ticked: a value the user unticked is never copied.
    static bool gruppeGewaehlt(const WagonCopyResult& wahl, KopierGruppe gruppe);
    // The new wagon's record: the source without the groups not chosen (with
    // their defaults) and with the source number's first digits as its number.
    static VeylMap kopie(const VeylMap& quelle, const WagonCopyResult& wahl);

    // The prefill of the damage protocol for the wagon at `index` (from 0).
    static VeylMap schadprotokoll(const VeylMap& wagen, const VeylMap* stammdaten, const LightSchadKopf& kopf,
                                  int index);

    // The wagon's "Wagennummer_RAW_11_DIGIT" as text, empty when missing.
    static QString nummerVon(const VeylMap& wagen);

    // A number text from the scanner or the recognition.
    static LightScanNummer scanNummer(const QString& text);

    // The printed-list import's message.
    static QString importMeldung(int importiert, int uebersprungen);

    // The last wagon of the list with the 11 digits; none for none or empty.
    static std::optional<int> letzterMitNummer(const QList<VeylMap>& wagen, const QString& nummer);

    // A wagon's value that the master data may fill: null, 0, or a text that
    // is empty or "0" after trimming.
    static bool fehlt(const VeylValue& wert);
    // Fills the wagon's missing values of the keys from the master data;
    // then a missing "Wagennummer" from its raw number.
    static void fehlendesErgaenzen(VeylMap& wagen, const VeylMap* stammdaten, const QStringList& schluessel);

    // The reason a taken-over list is stored as a new one; none when it may
    // be updated or has no id.
    static std::optional<QString> kopieGrund(const GeladeneListe& liste, bool darfAktualisieren);
};

} // namespace veyl::legacy::wagon_list_pro
