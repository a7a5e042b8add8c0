#pragma once

#include "legacy/wagon_list_pro/pro_daten.h"
#include "legacy/wagon_list_pro/wagen_sortierung.h"

#include "time/date_time.h"
#include "value/veyl_value.h"

#include <QCoroTask>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

class QTimer;

namespace veyl::compat {
class SearchHistoryService;
}

namespace veyl::scan {
class WagenLueckeWaechter;
}

namespace veyl::legacy::wagon_list_pro {

class GeladeneListe;

// The text inputs of the full editor. The first 26 are watched: every change
// writes the draft (Halter and Revision of the extras panel are not).
enum class ProText {
    // train header
    Zugnummer,
    Datum,
    Versand,
    Bestimmung,
    Evu,
    Bemerkung,
    Zugfuehrer,
    GlobalLadung,
    GlobalRid,
    // the wagon being entered
    Wagennummer,
    Gattung,
    Luep,
    Leergewicht,
    Ladung,
    Feststellbremse,
    Rid,
    // extras panel
    MaxLadung,
    // brake weights
    MaxBrakeAuto,
    Man2Leer,
    Man2Bel,
    Man2Umst,
    Man3Leer,
    Man3Teil,
    Man3Voll,
    Man3Umst1,
    Man3Umst2,
    // extras panel, not watched
    Halter,
    Revision,
};
inline constexpr int kProTextAnzahl = 28;
inline constexpr int kProBeobachtet = 26;

// The four inputs of one further route section.
enum class ProAbschnitt { ZugNr, Von, Nach, Zugfuehrer };
inline constexpr int kProAbschnitte = 3;

// The colour of a short message: green, indigo (an AI result), orange,
// red, blue-grey.
enum class ProMeldungArt { erfolg, ki, warnung, fehler, info };

// What the page is opened with; every one may be absent. Neither a map nor
// a list id: a draft page.
struct WagonListProEingaben {
    std::optional<VeylMap> externalData;
    std::optional<QString> listId;
    std::optional<ProDaten> daten;
    // The search histories of the page's dialogs; none: the process's.
    compat::SearchHistoryService* suchverlauf = nullptr;
};

// The state of the full wagon-list editor without widgets: the train header,
// the wagon being entered, the list and its master-data cache, the identity
// of the stored list, the view flags, the local draft and storing. The page
// binds its widgets to it; every rule that needs no screen lives here.
//
// Texts change through setText (a keystroke): the wagon number, tare, load
// and maximum load ask for a rebuild (`neuAufbauen`), then the whole draft
// is written. Operations that change the list or a value that is no text
// write the draft themselves. Nothing is written while a draft or a list is
// being applied (`isRestoring`), nor on a page opened for a given list.
class WagonListProPageState : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kBitteWarten = "Bitte warten …";
    static constexpr int kKopfAusblendenMs = 5000;

    explicit WagonListProPageState(WagonListProEingaben eingaben = {}, QObject* parent = nullptr);
    ~WagonListProPageState() override;

    // --- Opening ---------------------------------------------------------
    // Loads the content once: a handed-in map is taken over, a list id is
    // loaded (with the overlay and the not-found / failure messages), else
    // the draft is restored; the list is validated afterwards.
    [[nodiscard]] QCoro::Task<void> inhaltLaden();
    // The page works with the local draft: no map and no list id given.
    bool mitEntwurf() const;
    // The draft key: "wagon_list_pro_draft_v1" under the user's device key.
    QString entwurfSchluessel() const;
    ProDaten& daten() { return m_daten; }
    const ProDaten& daten() const { return m_daten; }
    // Whether the page is still shown; a closed page ignores late answers.
    bool gezeigt() const { return m_gezeigt; }
    void setGezeigt(bool gezeigt) { m_gezeigt = gezeigt; }

    // --- Texts -----------------------------------------------------------
    const QString& text(ProText feld) const { return m_texte[size_t(feld)]; }
    // A change as typed: rebuild for the four inputs that feed checks, then
    // the draft (watched inputs only). Equal text changes nothing.
    void setText(ProText feld, const QString& wert);
    const QString& abschnitt(ProAbschnitt feld, int slot) const;
    // Sections have no listener: the value reaches the next draft write.
    void setAbschnitt(ProAbschnitt feld, int slot, const QString& wert);

    // --- Header state ----------------------------------------------------
    std::optional<QString> globalBrake;
    bool containsGefahrgut = false;
    int extraSectionsCount = 0;

    // --- The wagon being entered ----------------------------------------
    int achsen = 4;
    QString selectedBremssohle = QStringLiteral("K");
    QString selectedFstb = QStringLiteral("H");
    bool isBrakeCutOffInput = false;
    bool hatAutomLastabbremsung = false;
    bool isThreeStageMode = false;
    std::optional<QString> tempIndividuelleBremsstellung;
    bool isAutoPreviewMode = true;
    double currentMaxLadung = 0.0;
    std::optional<QString> currentHalter;
    std::optional<QString> currentHalterEmail;
    std::optional<QString> currentDatumRevision;
    std::optional<QString> currentSteuerventile;
    std::optional<int> editingIndex;
    int copySourceOffset = 0;
    bool datenabfrageGesperrt = false;
    std::optional<QString> doppeltBestaetigt;
    std::optional<QString> bauartSchluessel;
    std::optional<VeylMap> bauartVorlage;
    QMap<QString, std::optional<VeylMap>> bauartCache;
    std::optional<QString> bauartSucheFuer;
    std::optional<QDate> datumRevision;
    bool extrasOffen = false;
    bool isListening = false;

    // --- The list ----------------------------------------------------------
    // The wagons in train order, held by reference (the ordering compares them).
    QList<WagenSatz> wagonList;
    QMap<QString, VeylMap> cache;
    std::optional<QString> listenId;
    std::optional<DateTime> erstelltAm;
    bool empfangen = false;
    bool fremdeListe = false;
    std::optional<VeylMap> internationalDaten;
    // Plain copies of the wagon records in train order.
    QList<VeylMap> wagen() const;
    void setWagen(const QList<VeylMap>& wagen);

    // --- Reference data ------------------------------------------------------
    QList<VeylMap> bahnhoefe;
    QList<EvuContact> evuKontakte;
    QList<VeylMap> ridListe;
    QList<VeylMap> schadcodes;
    QList<VeylMap> offlineWagendaten;

    // --- View state ------------------------------------------------------------
    bool headerExpanded = true;
    bool headerVisible = true;
    bool summenOffen = false;
    bool tabellenAnsicht = false;
    QStringList validationWarnings;
    // Whether the heavy-train hint of the current crossing was shown.
    bool umstellhinweisGezeigt = false;
    bool isBusy = false;
    QString busyText = QString::fromUtf8(kBitteWarten);
    bool isRestoring = false;
    bool speichertListe() const { return m_speichertListe; }

    // --- Derived values (computed at every call) -----------------------------
    bool isSortingActive() const;
    void setSortingActive(bool an);
    WagenSortierung& sortierung();
    // The skipped-wagon watcher of the page, made on first use. Every change
    // of which wagons the list holds or of their order re-anchors it.
    scan::WagenLueckeWaechter& luecke();
    double currentGesamtgewicht() const;
    bool isLoadOverMax() const;
    std::optional<int> duplicateWagonIndex() const;
    int effectiveCopySourceIndex() const;
    QList<int> ohneUmstellgewicht() const;
    // The list bars: whether each is due now.
    // A finding of the list's check is critical.
    bool kritischerBefund() const;
    // Ordering mode, card view and at least two wagons.
    bool zeigtReihungsLeiste() const;
    bool zugHatGefahrgut() const;
    bool zugHatAussergewoehnlicheSendung() const;
    bool bauartVorlageVorhanden() const;
    static bool listEquals(const QStringList& a, const QStringList& b);

    // --- Header hide timer -----------------------------------------------------
    QTimer* kopfTimer() const { return m_kopfTimer; }
    void startHeaderHideTimer();
    void showHeaderAndResetTimer();
    void stopHeaderTimer();
    // The arrows of the header: collapse starts the timer, expand stops it.
    void kopfEinklappen();
    void kopfAusklappen();
    // A tap on the collapsed header expands it; the timer runs on.
    void kopfAntippen();
    // The header takes height: shown or expanded.
    bool kopfGezeigt() const { return headerVisible || headerExpanded; }

    // --- Leaving and view switches -------------------------------------------
    // The back gesture: ends ordering mode and answers no (stay); yes to leave.
    bool zurueck();
    // Flips the table view; switching it on ends ordering mode.
    void ansichtUmschalten();

    // --- Validation ---------------------------------------------------------------
    // The heavy-train hint first, then the findings of the list; a rebuild
    // only when they changed.
    void updateValidationState();
    QStringList befunde() const;

    // --- Entry -----------------------------------------------------------------------
    // The entry made ready for a new wagon (the header and the list stay).
    void resetInput();

    // --- Train header (the rules without dialogs) -----------------------------------
    // "+": one more section (at most three), its "Von" from the "Nach" before.
    // No when three exist ("Maximal 3 zusätzliche Abschnitte möglich.").
    bool abschnittHinzufuegen();
    // Removes the last section and clears its four inputs.
    void abschnittEntfernen();
    // After a station was chosen: a destination fills the next "Von".
    void updateStationChain(const QString& gewaehlt, bool istZiel, std::optional<int> abschnittIndex);
    // A station chosen in a search: the field, the chain, the draft.
    void stationGewaehlt(const QString& name, bool istZiel, std::optional<int> abschnittIndex);
    // The clipboard rule of the train number; yes when it took the digits.
    bool zugnummerAusZwischenablage(const QString& zwischenablage);
    // The station map of a name for storing; none for an empty name.
    std::optional<VeylMap> bahnhofZu(const QString& name) const;
    void setContainsGefahrgut(bool ja);
    // The company or train driver chosen in a search (with the draft).
    void evuGewaehlt(const QString& name);
    void zugfuehrerGewaehlt(const QString& name, std::optional<int> abschnittIndex);
    // The train's brake position ("P", "G" or none for automatic): every
    // wagon follows it again; the list is checked anew.
    void setGlobalBrake(const std::optional<QString>& stellung);
    // The load preset for all wagons and the entry ("Setzen").
    void applyGlobalLoad(const QString& text);
    // The public wagon-search number: the digits, with the check digit at 11.
    QString gcuNummer() const;

    // The shipped companies merged with the tenant's directory.
    static QList<EvuContact> evuZusammenfuehren(const QList<VeylMap>& datei, const QList<EvuContact>& verzeichnis);
    // --- Loading reference data (started by the page; failures logged) ------------
    [[nodiscard]] QCoro::Task<void> loadBahnhofData();
    [[nodiscard]] QCoro::Task<void> loadEvuData();
    void loadAdditionalJsonData();
    [[nodiscard]] QCoro::Task<QString> ladeAusstellerEvu();

    // --- Draft and storing -------------------------------------------------------------
    // The draft map of the present state.
    VeylMap entwurfKarte() const;
    // Writes the whole draft (draft page, shown, not restoring); a failure
    // is logged "CRITICAL SAVE ERROR: ".
    void saveLocalDraft();
    // Reads the draft into the state; a failure is logged "Restore Error: ".
    void restoreLocalDraft();
    void clearLocalDraft();
    // Applies a draft map (the restoring step without the store).
    void entwurfAnwenden(const VeylMap& entwurf);
    // Stores the list ("unified_wagon_lists", type "pro"); a second press
    // while one runs does nothing.
    [[nodiscard]] QCoro::Task<void> saveWagenlisteToFirebase();
    // Empties list, header and entry after the question was answered yes.
    void allesLeeren();
    // Takes over a stored list or a handed-in map (header, wagons, cache,
    // identity); yes when it could be read.
    bool applyUnifiedResult(const VeylValue& ergebnis);
    bool listeUebernehmen(const GeladeneListe& liste);

signals:
    // The page rebuilds from the state.
    void neuAufbauen();
    // A text changed other than by typing (restore, clearing, chain): the
    // page puts it into its input.
    void texteGeaendert();
    void meldung(const QString& text, veyl::legacy::wagon_list_pro::ProMeldungArt art, int millisekunden);
    // The focus goes to the wagon number input.
    void wagennummerFokus();
    void draftWritten();
    // The wagons the list holds, or their order, changed: the skipped-wagon
    // watcher re-anchors (before the draft is written and the list checked).
    void wagenlisteGeaendert();
    // The train went above 1200 t while not in G: the heavy-train hint with
    // the train weight and the brakes to change over; once per crossing.
    void umstellhinweisFaellig(double gewicht, const QString& begruendung);

private:
    [[nodiscard]] QCoro::Task<void> loadUnifiedById(QString id);
    void melde(const QString& text, ProMeldungArt art, int ms);
    void abschnittLeeren(int slot);
    // The day as "dd.MM.yyyy" on the facade's clock.
    QString heute() const;
    void beimTippen(ProText feld);
    bool listenIdGegeben() const { return m_gegebeneListId && !m_gegebeneListId->isEmpty(); }

    ProDaten m_daten;
    std::optional<VeylMap> m_externalData;
    std::optional<QString> m_gegebeneListId;
    std::array<QString, kProTextAnzahl> m_texte;
    std::array<std::array<QString, kProAbschnitte>, 4> m_abschnitte;
    WagenSortierung* m_sortierung = nullptr;
    scan::WagenLueckeWaechter* m_luecke = nullptr;
    QTimer* m_kopfTimer = nullptr;
    bool m_gezeigt = true;
    bool m_speichertListe = false;
};

} // namespace veyl::legacy::wagon_list_pro
