#pragma once

#include "betriebsstelle_vorschlag.h"
#include "unified_wagon_list.h"
#include "wagon_draft_store.h"

#include "async/veyl_stream.h"
#include "directory/directory_entries.h"
#include "staff/colleague.h"
#include "time/date_time.h"
#include "value/veyl_value.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace veyl {
class VeylDocument;
class VeylSession;
class VeylSessionSource;
class VeylStore;
} // namespace veyl

namespace veyl::legacy::wagon_list_pro {

using EvuContact = directory::RailwayUndertakingContact;

// What storing a new locomotive did.
enum class LokNeuanlage {
    gespeichert,
    gibtEsSchon,   // a locomotive of that number is stored already
    nurFuerZettel, // not stored: the caller uses it for the current sheet only
};

// The tenant's two switches of the damage history (tenant profile
// "shareDamageHistory" and "damageHistoryInternalDeanonymize").
struct DamageHistorySettings {
    // The tenant's damages go to the history all tenants share (number,
    // code and day only).
    bool sharesHistory = false;
    // The tenant keeps its own history with the recorder's name and phone.
    bool namesRecorders = false;

    bool operator==(const DamageHistorySettings&) const = default;
};

// One entry of a wagon's damage history as the wagon pages show it.
struct DamageHistoryEntry {
    // As recorded; may be empty.
    QString code;
    DateTime date;
    // The tenant's own entry (with the recorder), not the shared one.
    bool fromOwnTenant = false;
    // Only on own entries while the tenant names recorders, never empty.
    std::optional<QString> recorderName;
    std::optional<QString> recorderPhone;

    // A phone number that is not blank.
    bool hasPhone() const { return recorderPhone && !recorderPhone->trimmed().isEmpty(); }

    bool operator==(const DamageHistoryEntry&) const = default;
};

// The storage facade of the wagon-list features: the editors, the saved
// lists, the train preparation, the damage protocols, exports and pickers
// read and write their stored data only through it. It holds no store and
// no session source: every call looks up those registered in the legacy
// locator, so sign-in and sign-out count from the next call, and a missing
// registration counts as signed out (empty answers where a page can go on
// without data; StateError "Niemand angemeldet" where a write needs a
// session). Creating one is cheap.
//
// Two session rules: the own session (the registered source's) serves every
// operation but speichereListe, ladeListe and darfListeAktualisieren, which
// use the list session when one was given (the operator opening another
// tenant's list) and the own session otherwise.
class ProDaten {
public:
    using Uhr = std::function<DateTime()>;
    // Fallback of the damage codes: the shipped file's entries.
    using AvvFallback = std::function<QList<VeylMap>()>;

    static constexpr std::chrono::milliseconds kAvvZeitlimit{3000};

    // listenSitzung: usually none; uhr: the current time (default: the system clock).
    explicit ProDaten(std::shared_ptr<const VeylSessionSource> listenSitzung = {}, Uhr uhr = {});
    virtual ~ProDaten();
    ProDaten(const ProDaten&) = default;
    ProDaten& operator=(const ProDaten&) = default;

    // --- Stored wagon lists, drafts, train preparation, colleagues --------

    // The own lists whose "isReceived" equals the flag, newest first; with a
    // limit the store orders by "createdAt" and delivers only that many.
    VeylStream<QList<UnifiedWagonList>> gespeicherteListen(bool received, std::optional<int> limit = {}) const;
    // None when missing or of another tenant (list session).
    [[nodiscard]] QCoro::Task<std::optional<UnifiedWagonList>> ladeListe(QString id) const;
    // Creates the list (empty id) or merges it at its id, as the list
    // session's user; an existing list keeps its owner and creation time.
    // A failing read of the stored list fails the save, so a list of which
    // the owner is unknown is never written as the current user's.
    [[nodiscard]] QCoro::Task<QString> speichereListe(UnifiedWagonList list) const;
    // Own lists and lists without owner; others' only for admin, dispatcher
    // and owner.
    bool darfListeAktualisieren(const QString& ownerId) const;
    // Copies the list as a received list of a colleague of the own tenant's
    // directory; StateError "Empfänger gehört nicht zum eigenen Mandanten"
    // for anyone else (the user included).
    [[nodiscard]] QCoro::Task<QString> teileListe(UnifiedWagonList list, QString senderName, QString recipientId) const;
    // Only the owner deletes (in one transaction with the check); no otherwise.
    [[nodiscard]] QCoro::Task<bool> loescheListe(QString id) const;
    WagonDraftStore entwurf(const QString& key) const;

    VeylStream<QList<VeylDocument>> meldezettel() const;
    // One of the user's stored records; none when there is none under the
    // id. StateError "Niemand angemeldet" when nobody is signed in.
    [[nodiscard]] QCoro::Task<std::optional<VeylDocument>> meldezettelLesen(QString id) const;
    [[nodiscard]] QCoro::Task<QString> speichereMeldezettel(VeylMap record, QString id = {}) const;
    [[nodiscard]] QCoro::Task<void> loescheMeldezettel(QString id) const;

    VeylStream<QList<staff::Colleague>> kollegen() const;
    // Train drivers of the directory (the user included); empty when unreadable.
    [[nodiscard]] QCoro::Task<QList<staff::Colleague>> zugfuehrerKollegen() const;
    std::optional<QString> nutzerId() const;

    // --- Directories and reference data ----------------------------------

    [[nodiscard]] QCoro::Task<QList<EvuContact>> evuKontakte() const;
    // Adds a new entry (source "Cloud", no mailing lists) for the roles that
    // keep the directory; no for everyone else and for a refused write.
    [[nodiscard]] QCoro::Task<bool> speichereEvuKontakt(EvuContact contact) const;
    [[nodiscard]] QCoro::Task<QList<VeylMap>> loks() const;
    [[nodiscard]] QCoro::Task<LokNeuanlage> speichereLok(VeylMap lok) const;
    [[nodiscard]] QCoro::Task<std::optional<QString>> logoUrl() const;
    [[nodiscard]] QCoro::Task<QString> firmenname() const;
    [[nodiscard]] QCoro::Task<DamageHistorySettings> schadhistorieEinstellungen() const;
    // Read once per facade; a failed read is not kept.
    [[nodiscard]] QCoro::Task<QString> eigenesDiensttelefon() const;
    // Never fails; failures are logged.
    [[nodiscard]] QCoro::Task<void> schadenErfassen(QString recorderName, QString damageCode, QString wagonNumber) const;
    // The wagon's history of the last 365 days, newest first; empty signed
    // out. A failed read of either history is logged and fails the call, so
    // a partial history is never shown as the whole.
    [[nodiscard]] QCoro::Task<QList<DamageHistoryEntry>> schadhistorie(QString wagonNumber) const;
    // The collection's codes when it answers with any within the time limit,
    // else the fallback's.
    [[nodiscard]] virtual QCoro::Task<QList<VeylMap>> avvSchadcodes(AvvFallback fallback) const;
    void setAvvZeitlimit(std::chrono::milliseconds limit) { m_avvZeitlimit = limit; }

    // --- Device wagon stock ---------------------------------------------

    // The device stock's suggestion list; starts a sensible synchronisation
    // (without waiting) when somebody is signed in.
    QList<VeylMap> geraeteBestand() const;
    // Documents of "wagons" changed after the time (all without one),
    // without train-specific keys; StateError "Niemand angemeldet" signed out.
    [[nodiscard]] QCoro::Task<QList<VeylDocument>> wagenGeaendertSeit(std::optional<DateTime> since) const;

    // --- Stations ---------------------------------------------------------

    [[nodiscard]] QCoro::Task<QList<VeylMap>> bahnhoefe() const;
    [[nodiscard]] QCoro::Task<QList<VeylMap>> mandantenBahnhoefe() const;
    [[nodiscard]] QCoro::Task<BetriebsstelleVorschlag> bahnhofVorschlagen(BetriebsstelleVorschlag vorschlag) const;

    // --- Master data of wagons -------------------------------------------

    // The merged master data of the wagon; empty when nothing was found.
    [[nodiscard]] QCoro::Task<VeylMap> wagenStammdaten(QString number) const;
    [[nodiscard]] QCoro::Task<bool> schreibeWagenStammdaten(QString number, VeylMap fields) const;
    // Changes an existing wagon document only.
    [[nodiscard]] QCoro::Task<bool> schreibeWagenZusatzangaben(QString number, VeylMap fields) const;
    // The device stock first, then the cloud; yes whenever no verdict can be had.
    [[nodiscard]] QCoro::Task<bool> wagenGiltAlsBekannt(QString number) const;
    [[nodiscard]] QCoro::Task<std::optional<VeylMap>> bauartVorlage(QString typeDigits) const;
    [[nodiscard]] QCoro::Task<std::optional<VeylMap>> bauartVorlageAufDemGeraet(QString typeDigits) const;

    // The registered store and session source (null when not registered)
    // and the two session rules.
    static VeylStore* speicher();
    static const VeylSessionSource* sitzungsquelle();
    std::optional<VeylSession> eigeneSitzung() const;
    std::optional<VeylSession> listenSitzungOderEigene() const;
    DateTime jetzt() const;

    static QString niemandAngemeldet() { return QStringLiteral("Niemand angemeldet"); }

private:
    // Shared by the copies of a facade and its running calls.
    struct Cache {
        // The own duty phone, once read successfully.
        std::optional<QString> diensttelefon;
    };
    std::shared_ptr<const VeylSessionSource> m_listenSitzung;
    Uhr m_uhr;
    std::shared_ptr<Cache> m_cache;
    std::chrono::milliseconds m_avvZeitlimit = kAvvZeitlimit;
};

// The damage codes through the facade (a new one when none is given), with
// the shipped file "avv_schadcodes.json" as fallback; a file that is no
// array fails.
[[nodiscard]] QCoro::Task<QList<VeylMap>> ladeAvvSchadcodes(std::shared_ptr<const ProDaten> daten = {});

} // namespace veyl::legacy::wagon_list_pro
