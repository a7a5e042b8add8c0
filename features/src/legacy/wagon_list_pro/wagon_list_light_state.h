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
#include <memory>
#include <optional>
#include <utility>

class QDate;
class QTimer;

namespace veyl::compat {
class SearchHistoryService;
}

namespace veyl::scan {
class WagenLueckeWaechter;
}

namespace veyl::legacy::wagon_list_pro {

class GeladeneListe;
class VeylTextRecognizer;
class WagonAiService;

// The nine text inputs of the light editor.
enum class LightText {
    Wagennummer,  // the wagon number being typed
    Zugnummer,    // header "Zugnummer"
    Datum,        // header "Datum", "dd.MM.yyyy"
    Bemerkung,    // header "Bemerkung (optional)"
    Versand,      // dispatch station as typed or picked
    Bestimmung,   // destination station as typed or picked
    LadungHeader, // load preset in tonnes for every new wagon
    RidHeader,    // dangerous-goods preset for every new wagon
    Zugfuehrer,   // header "Zugführer (optional)"
};
inline constexpr int kLightTextAnzahl = 9;

// The colour of a message: none (the snack bar's own), green, ochre, red.
enum class LightRolle { ohne, erfolg, warnung, fehler };

// What the light editor asks of the world outside its state: its dialogs and
// the wagon detail page. The page fills them with the program's own; a test
// answers them itself. An empty seam answers no / nothing.
struct LightUmgebung {
    // A yes/no question: title, text, the "no" and the "yes" button; the
    // last flag draws "yes" in the error colour. Yes only for "yes".
    std::function<QCoro::Task<bool>(QString titel, QString text, QString nein, QString ja, bool jaRot)> frage;
    // The wagon detail page at a start index over wagons (with the state's
    // stations, RID list and damage codes); the edited wagons or none.
    std::function<QCoro::Task<std::optional<QList<VeylMap>>>(int start, QList<VeylMap> wagen)> detailseite;
    // The findings dialog "Prüfbericht".
    std::function<QCoro::Task<void>(QStringList befunde)> pruefbericht;
};

// What the page is opened with; both may be absent.
struct WagonListLightEingaben {
    // The store facade; none: a new `ProDaten`.
    std::optional<ProDaten> daten;
    // A stored list to open; empty or none: a new list with the local draft.
    std::optional<QString> listId;
    // The search histories of the pickers; none: the process's.
    compat::SearchHistoryService* suchverlauf = nullptr;
};

// The state of the light wagon-list editor without widgets: the header
// texts, the wagon list and its master-data cache, the identity of the stored
// list, the view flags, the draft, and every operation that needs no screen.
// The page binds its widgets to it and rebuilds on `neuAufbauen`.
//
// Every change of the wagon list goes through `aendern`: the change, one
// rebuild, the draft armed (500 ms) and the list checked again. A typed text
// (`setText`) arms the draft only.
class WagonListLightScreenState : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kEntwurfBasis = "wagon_list_light_draft_v1";
    static constexpr int kEntwurfMs = 500;
    static constexpr int kUndoMs = 5000;

    explicit WagonListLightScreenState(WagonListLightEingaben eingaben = {}, QObject* parent = nullptr);
    ~WagonListLightScreenState() override;

    // --- Page -------------------------------------------------------------
    // The dialogs and the detail page; set by the page or a test.
    LightUmgebung umgebung;
    // Whether the page is still shown; a closed page ignores late answers.
    bool gezeigt() const { return m_gezeigt; }
    void setGezeigt(bool gezeigt) { m_gezeigt = gezeigt; }
    // The store facade of every read and write (`_daten`).
    ProDaten& daten() { return m_daten; }
    const ProDaten& daten() const { return m_daten; }
    // The list id the page was opened with; none for a new list.
    const std::optional<QString>& gegebeneListId() const { return m_gegebeneListId; }
    // Yes when opened without a list id (`_mitEntwurf`): only then the draft is read and written.
    bool mitEntwurf() const;
    // The draft key: the base key under the signed-in user's device key.
    QString entwurfSchluessel() const;
    // Today as "dd.MM.yyyy" on the facade's clock (`_heute`).
    QString heute() const;
    // The display name of the signed-in user, else empty (`_erstellerName`).
    QString erstellerName() const;
    // Yes while somebody is signed in.
    bool angemeldet() const;
    // The search histories of the pickers (`SearchHistoryService`).
    compat::SearchHistoryService& suchverlauf() const;

    // --- Texts (`_…Controller`) ---------------------------------------------
    const QString& text(LightText feld) const { return m_texte[size_t(feld)]; }
    // A change as typed: arms the draft. Equal text changes nothing.
    void setText(LightText feld, const QString& wert);
    // A change made by the program (clearing, restoring, picking): no draft;
    // the page puts it into its input on `texteGeaendert`.
    void setzeText(LightText feld, const QString& wert);

    // --- Services made with the state ----------------------------------------
    // AI questions of number recognition, guided scan and imports (`_aiService`).
    WagonAiService& aiService() { return *m_aiService; }
    // On-device text recognition (`_textRecognizer`).
    VeylTextRecognizer& textRecognizer() { return *m_textRecognizer; }
    // The skipped-wagon watcher (`_luecke`), made on first use.
    scan::WagenLueckeWaechter& luecke();
    // The ordering state over `wagonList` (`_sortierung`), made on first use.
    WagenSortierung& sortierung();
    // `_isSortingActive`: the ordering's on/off state.
    bool isSortingActive() const;
    void setSortingActive(bool an);

    // --- The list ---------------------------------------------------------------
    // The wagons in train order (`_wagonList`); one list for the life of the
    // state, changed in place, never replaced (the ordering holds it).
    QList<WagenSatz> wagonList;
    // Master data per 11-digit wagon number (`_cache`).
    QMap<QString, VeylMap> cache;
    // Plain copies of the wagon records in train order.
    QList<VeylMap> wagen() const;
    // Replaces the contents of `wagonList` by copies of the maps.
    void setWagen(const QList<VeylMap>& wagen);

    // --- Reference data (loaded by the page on opening) ------------------------
    QList<VeylMap> bahnhoefe;         // stations ("A" long name, "B" short code)
    QList<VeylMap> ridListe;          // dangerous-goods entries
    QList<VeylMap> schadcodes;        // damage codes
    QList<VeylMap> offlineWagendaten; // the device's wagon stock

    // --- Header records -----------------------------------------------------------
    std::optional<VeylMap> versandBhf;    // picked dispatch station record
    std::optional<VeylMap> bestimmungBhf; // picked destination station record
    std::optional<QString> bremsstellung; // the train's brake position "G", "P"; none: automatic

    // --- Identity of the stored list -------------------------------------------------
    std::optional<QString> listenId;   // the stored list the next save updates
    std::optional<DateTime> erstelltAm; // creation time of that list
    bool empfangen = false;            // the list came from a colleague
    std::optional<QString> kopieGrund; // why the next save stores a new list

    // --- View and run state ----------------------------------------------------------
    QStringList validationWarnings; // findings of the last check
    bool isBusy = false;            // a long task runs
    bool tabellenAnsicht = false;   // wagons as a table instead of cards
    bool summenOffen = false;       // the totals strip is unfolded
    bool isRestoring = false;       // a draft or list is being applied; no draft write
    bool hinzufuegenLaeuft = false; // an add-by-number runs

    // The draft's debounce timer (`_entwurfTimer`); active while a write is pending.
    QTimer* entwurfTimer() const { return m_entwurfTimer; }
    // The timer that closes the last deletion's undo offer (`_undoTimer`).
    QTimer* undoTimer() const { return m_undoTimer; }

    // --- The change step and the draft -----------------------------------------------
    // Applies the change, rebuilds, arms the draft and checks the list (`_aendern`).
    void aendern(const std::function<void()>& aenderung);
    // Arms the draft write 500 ms after the last change; only with `mitEntwurf` (`_saveDraft`).
    void saveDraft();
    // Writes the draft now when shown, not restoring and with draft; a failure
    // is logged "Entwurf nicht gespeichert: " (`_saveLocalDraft`).
    void saveLocalDraft();
    // The draft map of the present state (`_entwurfDaten`).
    VeylMap entwurfDaten() const;

    // --- Checks --------------------------------------------------------------------------
    // The findings of the rule checks of the list (`_pruefen`).
    QStringList pruefen() const;
    // Stores new findings and rebuilds only when they changed (`_updateValidationState`).
    void updateValidationState();

    // --- Small helpers of the operations ------------------------------------------------------
    // The wagon's "Wagennummer_RAW_11_DIGIT" as text, or empty (`_nummerVon`).
    static QString nummerVon(const VeylMap& wagen);
    // A wagon of the list has exactly this number (`_istInListe`).
    bool istInListe(const QString& nummer) const;
    // Copies the wagon's cache keys into its cache entry (`_cacheNachfuehren`).
    void cacheNachfuehren(const VeylMap& wagen);
    // Computes the braked weight with the cache entry (`_bremseRechnen`).
    void bremseRechnen(VeylMap& wagen) const;
    // Header stations and RID preset into a new wagon (`_kopfVorbelegungAnwenden`).
    void kopfVorbelegungAnwenden(VeylMap& wagen) const;
    // The short code of a station name over the station list (`_kuerzelZu`).
    QString kuerzelZu(const QString& name) const;
    // The 19 keys a cache entry keeps of a wagon of the list, in order.
    static const QStringList& cacheSchluessel();

    // --- Adding a wagon ------------------------------------------------------------------
    // Adds the typed number (digits, at most the first 11): warns about an
    // invalid or listed number, looks the master data up, asks to create a
    // wagon without master data. Yes when the wagon was added or was there
    // after the look-up (`_addWagonToList`). A look-up failure reaches the caller.
    [[nodiscard]] QCoro::Task<bool> addWagonToList();
    // Master data of an 11-digit number: the cache entry, else the look-up
    // (which fills the cache); none when found nowhere (`_fetchDataForWagonLight`).
    [[nodiscard]] QCoro::Task<std::optional<VeylMap>> fetchDataForWagonLight(QString nummer);
    // "Kein Datensatz gefunden": on yes a new wagon on the detail page;
    // yes when the page gave a wagon back (`_askToCreateWagon`).
    [[nodiscard]] QCoro::Task<bool> askToCreateWagon(QString nummer);
    // The wagon alone on the detail page; the edited copy or none (`_einWagenAufDerDetailseite`).
    [[nodiscard]] QCoro::Task<std::optional<VeylMap>> einWagenAufDerDetailseite(VeylMap wagen);
    // The whole list on the detail page at the index; the edited wagons are
    // merged back through one change step (`_navigateToWagonDetailPage`).
    [[nodiscard]] QCoro::Task<void> navigateToWagonDetailPage(int index);
    // Appends the wagon; the flag for the watcher, always no here (`_anhaengen`).
    bool anhaengen(const VeylMap& wagen);
    // Tells the skipped-wagon watcher of the appended wagon (`_angehaengtMelden`).
    void angehaengtMelden(const VeylMap& wagen, bool eingefuegt);
    // Cache, braked weight and append in one change step, then the watcher (`_neuerWagen`).
    void neuerWagen(VeylMap wagen);
    // Empties the number input (the page follows on `texteGeaendert`) and arms the draft.
    void eingabeLeeren();

    // --- Checks on screen ---------------------------------------------------------------------
    // The check badge: without findings "✅ Keine Auffälligkeiten." for 1 s
    // and a fresh check, else the findings dialog.
    [[nodiscard]] QCoro::Task<void> pruefungGedrueckt();
    // Checks again and shows the findings dialog, or the success message (`_showValidationDialog`).
    [[nodiscard]] QCoro::Task<void> showValidationDialog();

    // --- Deleting with undo ----------------------------------------------------------------------
    // Removes the wagon at the index and offers "RÜCKGÄNGIG" (`undoAngebot`)
    // for 5 s; a new deletion replaces the offer (`_deleteWagonWithUndo`).
    void deleteWagonWithUndo(int index);
    // Puts the last deleted wagon back at its index, at most the list's end.
    void rueckgaengig();
    // The undo message with this token closed: its timer stops.
    void undoGeschlossen(int token);

    // --- Ordering and view ----------------------------------------------------------------------
    // The ordering mode on or off; on leaves the table view, off takes the
    // focus away (`fokusAbgeben`) (`_sortierenUmschalten`).
    void sortierenUmschalten(bool an);
    // Cards or table; the table ends the ordering mode.
    void ansichtUmschalten();
    // The page is the current route with animations on: the watcher hears it.
    void seiteSichtbar(bool sichtbar);

    // --- Opening, draft restore, list loading and closing --------------------------------------
    // Restores the local draft (new list only; `_restoreLocalDraft`).
    void restoreLocalDraft();
    // Applies a draft map to the state (the restore without the store).
    void entwurfAnwenden(const VeylMap& entwurf);
    // Reads a stored list and takes it over (`_ladeListe`).
    [[nodiscard]] QCoro::Task<void> ladeListe(QString id);
    // How a read list goes into the editor. Empty: the plain take-over below;
    // the full take-over with the master-data completion sets it.
    std::function<QCoro::Task<void>(GeladeneListe)> listeUebernehmen;
    // The plain take-over: header, stations, brake position, wagons, cache,
    // identity (the id only when the user may update the list), braked
    // weights, ordering off; one change step.
    void listeEinfachUebernehmen(const GeladeneListe& liste);
    // The page goes: watcher and ordering released, a pending draft written
    // at once, the undo timer stopped, the recognizer stopped.
    void schliessen();

    // --- Header operations ---------------------------------------------------------------------
    // The picked date as "dd.MM.yyyy"; rebuild and draft, no check.
    void datumSetzen(const QDate& datum);
    // A picked station into the header and into every wagon, one change step
    // (`_bahnhofSetzen`): dispatch (no) or destination (yes).
    void bahnhofSetzen(const VeylMap& station, bool bestimmung);
    // The train's brake position; every wagon's own position is dropped and
    // its braked weight computed again, one change step (`_setBremsstellung`).
    void setBremsstellung(const std::optional<QString>& stellung);
    // The dangerous-goods preset replaced in the header and every wagon (`_ridVorbelegen`).
    void ridVorbelegen(const QString& neu);
    // The header load into every wagon, asking first when wagons carry
    // another load ("Ladung für alle Wagen?") (`_ladungUebernehmen`).
    [[nodiscard]] QCoro::Task<void> ladungUebernehmen();

    // --- Clearing and storing ---------------------------------------------------------------------
    // Stores the list as type "light" (`_saveWagenlisteLightToFirebase`);
    // after a successful save the editor is emptied.
    [[nodiscard]] QCoro::Task<void> saveWagenlisteLightToFirebase();
    // "Alles löschen?" and, on yes, `clearAllInput` (`_confirmAndClearAll`).
    [[nodiscard]] QCoro::Task<void> confirmAndClearAll();
    // Empties the editor at once and writes the emptied editor as the draft (`_clearAllInput`).
    void clearAllInput();

signals:
    // The page rebuilds from the state.
    void neuAufbauen();
    // A text changed other than by typing: the page puts it into its input.
    void texteGeaendert();
    // A short message (`_melde`); ms is its duration.
    void meldung(const QString& text, veyl::legacy::wagon_list_pro::LightRolle rolle, int ms);
    void draftWritten();
    // Show the floating undo message with "RÜCKGÄNGIG"; every other message
    // goes. The token names this offer in `undoGeschlossen`.
    void undoAngebot(const QString& text, int token);
    // Close the undo message (its 5 s are over).
    void undoSchliessen(int token);
    // The keyboard focus leaves the focused input.
    void fokusAbgeben();

protected:
    void melde(const QString& text, LightRolle rolle = LightRolle::ohne, int ms = 4000);

    ProDaten m_daten;
    std::optional<QString> m_gegebeneListId;
    compat::SearchHistoryService* m_suchverlauf = nullptr;
    std::array<QString, kLightTextAnzahl> m_texte;
    std::unique_ptr<WagonAiService> m_aiService;
    std::unique_ptr<VeylTextRecognizer> m_textRecognizer;
    WagenSortierung* m_sortierung = nullptr;
    scan::WagenLueckeWaechter* m_luecke = nullptr;
    QTimer* m_entwurfTimer = nullptr;
    QTimer* m_undoTimer = nullptr;
    bool m_gezeigt = true;
    // The last deleted wagon and its index, while its undo is offered.
    std::optional<std::pair<VeylMap, int>> m_geloescht;
    int m_undoToken = 0;
};

} // namespace veyl::legacy::wagon_list_pro
