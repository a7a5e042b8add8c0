#include "dienstplan_verwaltung_daten.h"

#include "legacy/hr_admin/personalakte_verwaltung_daten.h"
#include "legacy/roster_admin/arbeitszeit_grenzen.h"

#include "acknowledgement/acknowledgement_repository.h"
#include "async/veyl_stream_first.h"
#include "async/veyl_stream_once.h"
#include "collection/veyl_collection.h"
#include "collection/veyl_collections.h"
#include "day_document/legacy_store_values.h"
#include "dispatch/qualification_basis.h"
#include "document/veyl_document.h"
#include "errors/errors.h"
#include "identity/identity.h"
#include "query/veyl_query.h"
#include "roster_admin/bestaetigung.h"
#include "roster_admin/dienstplan_schritte.h"
#include "errors/failure_text.h"
#include "roster/day_keys.h"
#include "roster/roster_activity_catalog.h"
#include "roster/roster_admin_repository.h"
#include "roster/roster_month_locks.h"
#include "roster/roster_options.h"
#include "store/veyl_store.h"
#include "tenant/colleague_repository.h"
#include "time_off/time_off_request_repository.h"

#include <QHash>

#include <algorithm>
#include <memory>
#include <vector>

namespace veyl::legacy::roster_admin {

namespace {

using compat::AppUser;

// What one call works with: the store, and a fixed source of the session of
// the moment the call began.
struct Zugang {
    VeylStore* speicher = nullptr;
    std::shared_ptr<FixedSession> quelle;
    VeylSession ich;
};

QString keinSpeicher()
{
    return QStringLiteral("Kein Speicher eingetragen.");
}

// The store first, then the session.
Zugang zugangVon(const compat::Ruduvuza& ruduvuza)
{
    VeylStore* store = ruduvuza.speicher();
    if (!store)
        throw StateError(keinSpeicher());
    const std::optional<VeylSession> session = ruduvuza.sitzung();
    if (!session)
        throw StateError(compat::Ruduvuza::nichtAngemeldet());
    return Zugang{store, std::make_shared<FixedSession>(*session), *session};
}

// The session first, then the store (the colleague directory's order).
Zugang zugangSitzungZuerst(const compat::Ruduvuza& ruduvuza)
{
    const std::optional<VeylSession> session = ruduvuza.sitzung();
    if (!session)
        throw StateError(compat::Ruduvuza::nichtAngemeldet());
    VeylStore* store = ruduvuza.speicher();
    if (!store)
        throw StateError(keinSpeicher());
    return Zugang{store, std::make_shared<FixedSession>(*session), *session};
}

// A stream that keeps what its source needs (session source, repository)
// alive as long as the stream or one of its subscriptions exists.
template <typename T>
VeylStream<T> gehalten(VeylStream<T> quelle, std::shared_ptr<const void> halt)
{
    return VeylStream<T>([quelle, halt](typename VeylStream<T>::OnData onData,
                                        typename VeylStream<T>::OnError onError) {
        auto abo = std::make_shared<VeylSubscription>(quelle.listen(std::move(onData), std::move(onError)));
        return VeylSubscription([abo, halt] { abo->cancel(); });
    });
}

DateTime kalendertag(const DateTime& datum, int dazu = 0)
{
    return DateTime::local(datum.year(), datum.month(), datum.day() + dazu);
}

bool inaktivAm(const AppUser& konto, const DateTime& jetzt)
{
    return !konto.isActiveAt(jetzt);
}

// The element texts of an approvals list of one master record.
QSet<QString> eintraegeEinzeln(const VeylValue& liste)
{
    QSet<QString> eintraege;
    if (!liste.isList())
        return eintraege;
    for (const VeylValue& element : liste.toList())
        eintraege.insert(element.textForm().value_or(QStringLiteral("null")).trimmed().toLower());
    return eintraege;
}

QList<TimeOffRequest> alsListe(const QList<time_off::TimeOffRequest>& antraege)
{
    QList<TimeOffRequest> liste;
    liste.reserve(antraege.size());
    for (const time_off::TimeOffRequest& antrag : antraege)
        liste.append(DienstplanVerwaltungDaten::alsAnue(antrag));
    std::stable_sort(liste.begin(), liste.end(), [](const TimeOffRequest& a, const TimeOffRequest& b) {
        return b.createdAt.isBefore(a.createdAt);
    });
    return liste;
}

// One employee's locked months; a refusal of any kind (also one found
// before reading) reaches the awaiting caller.
QCoro::Task<QSet<QString>> sperrenLesen(veyl::roster::RosterMonthLockRepository* sperren, QString uid,
                                        QString ersterMonat, QString letzterMonat)
{
    co_return co_await sperren->lockedMonths(uid, ersterMonat, letzterMonat);
}

// Day key → highest integer version, over roster-change records.
void fassungenSammeln(const acknowledgement::Acknowledgement& eintrag, BestaetigteFassungen& fassungen)
{
    if (eintrag.subject.kind() != acknowledgement::AcknowledgementKind::rosterChange)
        return;
    bool zahl = false;
    const int fassung = eintrag.subject.version().toInt(&zahl);
    if (!zahl)
        return;
    const QString& tag = eintrag.subject.subjectId();
    if (!fassungen.contains(tag) || fassungen.value(tag) < fassung)
        fassungen.insert(tag, fassung);
}

std::optional<VeylMap> karteVon(const std::optional<VeylDocument>& dokument)
{
    if (!dokument)
        return std::nullopt;
    return dokument->data();
}

} // namespace

// Days of other employees ------------------------------------------------

QCoro::Task<std::optional<VeylMap>> DienstplanVerwaltungDaten::tag(QString uid, DateTime datum) const
{
    const Zugang zugang = zugangVon(m_ruduvuza);
    veyl::roster::RosterAdminRepository tage(*zugang.speicher, *zugang.quelle);
    const std::optional<VeylDocument> dokument = co_await tage.day(uid, datum);
    if (!dokument)
        co_return std::nullopt;
    co_return VeylMap(dokument->data());
}

QCoro::Task<TageKarte> DienstplanVerwaltungDaten::tage(QString uid, DateTime von, DateTime bis) const
{
    const Zugang zugang = zugangVon(m_ruduvuza);
    veyl::roster::RosterAdminRepository tage(*zugang.speicher, *zugang.quelle);
    const DateTime erster = kalendertag(von);
    const DateTime ende = kalendertag(bis, 1);
    const std::map<QString, VeylDocument> dokumente = co_await tage.daysBetween(uid, erster, ende);
    TageKarte karte;
    for (const auto& [schluessel, dokument] : dokumente)
        karte.emplace(schluessel, dokument.data());
    co_return karte;
}

QCoro::Task<void> DienstplanVerwaltungDaten::tagSpeichern(QString uid, DateTime datum, VeylMap daten,
                                                          std::optional<QString> userName) const
{
    const Zugang zugang = zugangVon(m_ruduvuza);
    veyl::roster::RosterAdminRepository tage(*zugang.speicher, *zugang.quelle);
    VeylMap felder = day_document::fuerSpeicher(daten);
    co_await tage.saveDay(uid, datum, std::move(felder), true, std::move(userName));
}

QCoro::Task<bool> DienstplanVerwaltungDaten::tagLoeschen(QString uid, DateTime datum) const
{
    const Zugang zugang = zugangVon(m_ruduvuza);
    veyl::roster::RosterAdminRepository tage(*zugang.speicher, *zugang.quelle);
    co_return co_await tage.removeDay(uid, datum);
}

// Month locks -----------------------------------------------------------------

QCoro::Task<GesperrteMonate> DienstplanVerwaltungDaten::gesperrteMonate(QStringList uids, DateTime von,
                                                                        DateTime bis) const
{
    const Zugang zugang = zugangVon(m_ruduvuza);
    const QString ersterMonat = von.dayKey().left(6);
    const QString letzterMonat = bis.dayKey().left(6);
    QStringList einzeln;
    for (const QString& uid : uids)
        if (!einzeln.contains(uid))
            einzeln.append(uid);

    veyl::roster::RosterMonthLockRepository sperren(*zugang.speicher, *zugang.quelle);
    // Every read starts here; the results are taken one after another.
    std::vector<QCoro::Task<QSet<QString>>> lesen;
    lesen.reserve(size_t(einzeln.size()));
    for (const QString& uid : einzeln)
        lesen.push_back(sperrenLesen(&sperren, uid, ersterMonat, letzterMonat));

    GesperrteMonate ergebnis;
    for (qsizetype i = 0; i < einzeln.size(); ++i) {
        try {
            QSet<QString> monate = co_await std::move(lesen[size_t(i)]);
            ergebnis.monate.insert(einzeln.at(i), monate);
        } catch (...) {
            ergebnis.fehler.insert(einzeln.at(i), std::current_exception());
        }
    }
    co_return ergebnis;
}

// Employees ---------------------------------------------------------------

QCoro::Task<QList<AppUser>> DienstplanVerwaltungDaten::mitarbeiter() const
{
    const hr_admin::PersonalakteVerwaltungDaten personal(m_ruduvuza);
    co_return co_await personal.mitarbeiter();
}

QCoro::Task<QList<AppUser>> DienstplanVerwaltungDaten::ausKollegenverzeichnis() const
{
    const Zugang zugang = zugangSitzungZuerst(m_ruduvuza);
    ColleagueRepository kollegen(zugang.speicher, zugang.quelle.get());
    const QList<staff::Colleague> alle = co_await kollegen.all();
    QList<AppUser> konten;
    konten.reserve(alle.size());
    for (const staff::Colleague& kollege : alle) {
        AppUser konto;
        konto.id = kollege.id;
        konto.tenantId = zugang.ich.tenant().value();
        if (!kollege.displayName.isEmpty())
            konto.displayName = kollege.displayName;
        QSet<VeylRole> rollen;
        if (kollege.function == staff::ColleagueFunction::trainDriver)
            rollen.insert(VeylRole::driver);
        else if (kollege.function == staff::ColleagueFunction::wagonInspector)
            rollen.insert(VeylRole::kastelor);
        konto.roleSet = rollen;
        konten.append(konto);
    }
    co_return konten;
}

QCoro::Task<EinsatzMitarbeiterQuelle>
DienstplanVerwaltungDaten::einsatzMitarbeiterMitQuelle(bool inaktiveEinschliessen, std::optional<DateTime> jetzt,
                                                       MitarbeiterRollen rollen) const
{
    const DateTime stichtag = jetzt.value_or(DateTime::now());
    EinsatzMitarbeiterQuelle ergebnis;
    bool verweigert = false;
    try {
        ergebnis.konten = co_await mitarbeiter();
    } catch (const VeylReadDenied&) {
        verweigert = true;
    }
    if (verweigert) {
        ergebnis.konten = co_await ausKollegenverzeichnis();
        ergebnis.ausVerzeichnis = true;
    }

    QList<AppUser> behalten;
    for (const AppUser& konto : std::as_const(ergebnis.konten)) {
        if (konto.accountDeletedAt)
            continue;
        if (!inaktiveEinschliessen && inaktivAm(konto, stichtag))
            continue;
        if (rollen != MitarbeiterRollen::alle) {
            const QSet<VeylRole> gehalten = konto.effectiveRoles();
            if (!gehalten.contains(VeylRole::driver) && !konto.isKastelor() && konto.hasRoleInfo())
                continue;
        }
        behalten.append(konto);
    }
    std::stable_sort(behalten.begin(), behalten.end(), [](const AppUser& a, const AppUser& b) {
        const QString ka = namensSchluessel(a);
        const QString kb = namensSchluessel(b);
        if (ka != kb)
            return ka < kb;
        return a.id < b.id;
    });
    ergebnis.konten = behalten;
    co_return ergebnis;
}

QCoro::Task<QList<AppUser>> DienstplanVerwaltungDaten::einsatzMitarbeiter() const
{
    const EinsatzMitarbeiterQuelle quelle =
        co_await einsatzMitarbeiterMitQuelle(false, std::nullopt, MitarbeiterRollen::einsatzpersonal);
    co_return QList<AppUser>(quelle.konten);
}

QString DienstplanVerwaltungDaten::rollenKuerzel(const AppUser& konto)
{
    const QSet<VeylRole> rollen = konto.effectiveRoles();
    QStringList kuerzel;
    if (rollen.contains(VeylRole::driver))
        kuerzel.append(QStringLiteral("Tf"));
    if (rollen.contains(VeylRole::kastelor))
        kuerzel.append(QStringLiteral("Kst"));
    if (!kuerzel.isEmpty())
        return kuerzel.join(u'/');
    if (rollen.contains(VeylRole::dispatcher))
        return QStringLiteral("Dispo");
    if (rollen.contains(VeylRole::admin))
        return QStringLiteral("Admin");
    if (rollen.contains(VeylRole::accounting))
        return QStringLiteral("Buchh.");
    if (rollen.contains(VeylRole::teamLead))
        return QStringLiteral("TL");
    if (rollen.contains(VeylRole::owner))
        return QStringLiteral("Inhaber");
    return QString();
}

QString DienstplanVerwaltungDaten::namensSchluessel(const AppUser& konto)
{
    return konto.displayName.value_or(QString()).simplified().toLower();
}

QMap<QString, QString> DienstplanVerwaltungDaten::namenszusaetze(const QList<AppUser>& konten,
                                                                 std::optional<DateTime> jetzt)
{
    const DateTime stichtag = jetzt.value_or(DateTime::now());
    const QString trenner = QStringLiteral(" · ");
    QStringList reihenfolge;
    QHash<QString, QList<const AppUser*>> gruppen;
    for (const AppUser& konto : konten) {
        const QString schluessel = namensSchluessel(konto);
        if (!gruppen.contains(schluessel))
            reihenfolge.append(schluessel);
        gruppen[schluessel].append(&konto);
    }

    QMap<QString, QString> zusaetze;
    for (const QString& schluessel : std::as_const(reihenfolge)) {
        const QList<const AppUser*> gruppe = gruppen.value(schluessel);
        if (gruppe.size() < 2)
            continue;
        QHash<QString, int> proKuerzel;
        for (const AppUser* konto : gruppe)
            ++proKuerzel[rollenKuerzel(*konto)];
        QStringList texte;
        for (const AppUser* konto : gruppe) {
            const QString kuerzel = rollenKuerzel(*konto);
            QStringList teile;
            if (!kuerzel.isEmpty())
                teile.append(kuerzel);
            const qsizetype at = konto->email.indexOf(u'@');
            const QString lokal = at < 0 ? konto->email : konto->email.left(at);
            if (!lokal.isEmpty() && (kuerzel.isEmpty() || proKuerzel.value(kuerzel) > 1))
                teile.append(lokal);
            if (inaktivAm(*konto, stichtag))
                teile.append(QStringLiteral("inaktiv"));
            texte.append(teile.join(trenner));
        }
        for (qsizetype i = 0; i < gruppe.size(); ++i) {
            const AppUser& konto = *gruppe.at(i);
            const QString kurz = konto.id.left(6);
            const QString& text = texte.at(i);
            if (text.isEmpty())
                zusaetze.insert(konto.id, kurz);
            else if (texte.count(text) > 1)
                zusaetze.insert(konto.id, text + trenner + kurz);
            else
                zusaetze.insert(konto.id, text);
        }
    }
    return zusaetze;
}

// Dispatcher activities ---------------------------------------------------

QCoro::Task<QStringList> DienstplanVerwaltungDaten::taetigkeiten() const
{
    const Zugang zugang = zugangVon(m_ruduvuza);
    veyl::roster::RosterOptionRepository optionen(*zugang.speicher, *zugang.quelle);
    // Named before the wait (see core/src/async/README.md, rule 3).
    auto ersteListe = veylFirstValue(optionen.watch());
    const QList<veyl::roster::RosterOption> erste = co_await ersteListe;
    QStringList labels;
    for (const veyl::roster::RosterOption& option : erste)
        if (option.category == veyl::roster::RosterOptionCategory::dispoActivity)
            labels.append(option.label);
    co_return labels;
}

QCoro::Task<bool> DienstplanVerwaltungDaten::taetigkeitAnlegen(QString label, QStringList angeboten) const
{
    const Zugang zugang = zugangVon(m_ruduvuza);
    veyl::roster::RosterOptionRepository optionen(*zugang.speicher, *zugang.quelle);
    QStringList bekannt = angeboten + veyl::roster::StandardRosterActivities::codes();
    co_return co_await optionen.add(veyl::roster::RosterOptionCategory::dispoActivity, label, std::move(bekannt));
}

// Approvals and master data ----------------------------------------------------

QCoro::Task<EvuFreigaben> DienstplanVerwaltungDaten::evuFreigaben(QString uid) const
{
    const Zugang zugang = zugangVon(m_ruduvuza);
    QList<VeylFilter> filter;
    filter.append(VeylFilter{QStringLiteral("firebaseUserId"), VeylOp::isEqualTo, uid});
    const VeylQuery query = VeylQuery::of(collections::employees, zugang.ich, filter, {}, 1);
    const QList<VeylDocument> gefunden = co_await zugang.speicher->fetch(query);
    EvuFreigaben freigaben;
    if (gefunden.isEmpty())
        co_return freigaben;
    const VeylMap& stamm = gefunden.constFirst().data();
    freigaben.freigaben = eintraegeEinzeln(stamm.value(u"customerApprovals"));
    freigaben.sperren = eintraegeEinzeln(stamm.value(u"blockedEvuIds"));
    co_return freigaben;
}

QMap<QString, EvuFreigaben> DienstplanVerwaltungDaten::evuAus(const QList<VeylDocument>& stamm)
{
    return dispatch::EinsatzQualifikation::evuFreigabenAusStamm(stamm);
}

QCoro::Task<Beschaeftigtenstamm> DienstplanVerwaltungDaten::beschaeftigtenstammAller() const
{
    const Zugang zugang = zugangVon(m_ruduvuza);
    const VeylQuery query = VeylQuery::of(collections::employees, zugang.ich);
    const QList<VeylDocument> dokumente = co_await zugang.speicher->fetch(query);
    Beschaeftigtenstamm stamm;
    stamm.evu = evuAus(dokumente);
    stamm.tauglich = dispatch::EinsatzQualifikation::tauglichkeitAusStamm(dokumente);
    co_return stamm;
}

QCoro::Task<QMap<QString, EvuFreigaben>> DienstplanVerwaltungDaten::evuFreigabenAller() const
{
    const Beschaeftigtenstamm stamm = co_await beschaeftigtenstammAller();
    co_return QMap<QString, EvuFreigaben>(stamm.evu);
}

// Other -----------------------------------------------------------------------

QCoro::Task<working_time::WorkingTimeLimits> DienstplanVerwaltungDaten::arbeitszeitGrenzen() const
{
    co_return co_await arbeitszeitGrenzenLaden(m_ruduvuza);
}

TimeOffRequest DienstplanVerwaltungDaten::alsAnue(const time_off::TimeOffRequest& antrag)
{
    return TimeOffRequest::alsAnue(antrag);
}

VeylStream<QList<TimeOffRequest>> DienstplanVerwaltungDaten::antraegeLaufend() const
{
    const Zugang zugang = zugangVon(m_ruduvuza);
    struct Halt {
        std::shared_ptr<FixedSession> quelle;
        std::unique_ptr<time_off::TimeOffRequestRepository> antraege;
    };
    auto halt = std::make_shared<Halt>();
    halt->quelle = zugang.quelle;
    halt->antraege = std::make_unique<time_off::TimeOffRequestRepository>(*zugang.speicher, *zugang.quelle);
    if (!halt->antraege->mayReadAll())
        return veylStreamOf(QList<TimeOffRequest>());
    return gehalten(halt->antraege->watch().map(&alsListe), halt);
}

// Confirmations and acknowledgements ------------------------------------------

bool DienstplanVerwaltungDaten::bestaetigt(const VeylMap& tag, const QString& tagSchluessel,
                                           const BestaetigteFassungen& fassungen)
{
    return veyl::roster_admin::Bestaetigung::bestaetigt(tag, tagSchluessel, fassungen);
}

bool DienstplanVerwaltungDaten::quittiert(const std::optional<VeylMap>& tag)
{
    return veyl::roster_admin::Bestaetigung::quittiert(tag);
}

QCoro::Task<BestaetigteFassungen> DienstplanVerwaltungDaten::bestaetigteFassungen(QString uid) const
{
    const Zugang zugang = zugangVon(m_ruduvuza);
    acknowledgement::AcknowledgementRepository quittungen(*zugang.speicher, *zugang.quelle);
    BestaetigteFassungen fassungen;
    if (!quittungen.maySeeAll())
        co_return fassungen;
    const QList<acknowledgement::Acknowledgement> eintraege = co_await quittungen.ofUser(uid);
    for (const acknowledgement::Acknowledgement& eintrag : eintraege)
        fassungenSammeln(eintrag, fassungen);
    co_return fassungen;
}

QCoro::Task<QMap<QString, BestaetigteFassungen>> DienstplanVerwaltungDaten::bestaetigteFassungenAller(DateTime von,
                                                                                                    DateTime bis) const
{
    const Zugang zugang = zugangVon(m_ruduvuza);
    acknowledgement::AcknowledgementRepository quittungen(*zugang.speicher, *zugang.quelle);
    QMap<QString, BestaetigteFassungen> alle;
    if (!quittungen.maySeeAll())
        co_return alle;
    const QString vonSchluessel = von.dayKey();
    const QString bisSchluessel = bis.dayKey();
    const QList<acknowledgement::Acknowledgement> eintraege =
        co_await quittungen.rosterChangesBetween(vonSchluessel, bisSchluessel);
    for (const acknowledgement::Acknowledgement& eintrag : eintraege)
        fassungenSammeln(eintrag, alle[eintrag.userId]);
    co_return alle;
}

QCoro::Task<TageAllerMitFehlern> DienstplanVerwaltungDaten::tageAllerMitFehlern(QStringList uids, DateTime von,
                                                                                DateTime bis) const
{
    QStringList einzeln;
    for (const QString& uid : uids)
        if (!uid.trimmed().isEmpty() && !einzeln.contains(uid))
            einzeln.append(uid);
    // Every read starts here; the results are taken one after another.
    std::vector<QCoro::Task<TageKarte>> lesen;
    lesen.reserve(size_t(einzeln.size()));
    for (const QString& uid : einzeln)
        lesen.push_back(tage(uid, von, bis));
    TageAllerMitFehlern ergebnis;
    for (qsizetype i = 0; i < einzeln.size(); ++i) {
        try {
            TageKarte karte = co_await std::move(lesen[size_t(i)]);
            ergebnis.tage.insert(einzeln.at(i), karte);
        } catch (...) {
            ergebnis.fehler.insert(einzeln.at(i), std::current_exception());
        }
    }
    co_return ergebnis;
}

QCoro::Task<QMap<QString, TageKarte>> DienstplanVerwaltungDaten::tageAller(QStringList uids, DateTime von,
                                                                          DateTime bis) const
{
    const TageAllerMitFehlern gelesen = co_await tageAllerMitFehlern(uids, von, bis);
    for (const QString& uid : uids)
        if (gelesen.fehler.contains(uid))
            std::rethrow_exception(gelesen.fehler.value(uid));
    co_return QMap<QString, TageKarte>(gelesen.tage);
}

QCoro::Task<int> DienstplanVerwaltungDaten::offeneQuittungen(QStringList uids, DateTime von, DateTime bis) const
{
    const DateTime heute = kalendertag(DateTime::now());
    const DateTime ende = bis.isAfter(heute) ? heute : bis;
    if (ende.dayKey() < von.dayKey())
        co_return 0;
    const QMap<QString, TageKarte> tageAlle = co_await tageAller(uids, von, ende);
    const QMap<QString, BestaetigteFassungen> fassungen = co_await bestaetigteFassungenAller(von, ende);
    int offen = 0;
    for (auto it = tageAlle.cbegin(); it != tageAlle.cend(); ++it) {
        const BestaetigteFassungen eigene = fassungen.value(it.key());
        for (const auto& [schluessel, tag] : it.value())
            if (veyl::roster_admin::Bestaetigung::offen(tag, schluessel, eigene))
                ++offen;
    }
    co_return offen;
}

QCoro::Task<bool> DienstplanVerwaltungDaten::quittieren(QString uid, DateTime datum, bool wert) const
{
    const Zugang zugang = zugangVon(m_ruduvuza);
    veyl::roster::RosterAdminRepository tage(*zugang.speicher, *zugang.quelle);
    co_return co_await tage.acknowledge(uid, datum, wert);
}

QString MassenQuittung::fehlerText() const
{
    if (!fehler)
        return QString();
    return QStringLiteral("Fehler: ") + veylFailureText(fehler) + QStringLiteral(" (") + QString::number(quittiert)
           + QStringLiteral(" Dienste bereits quittiert.)");
}

QCoro::Task<MassenQuittung> DienstplanVerwaltungDaten::alleQuittieren(QList<QuittierTag> tage) const
{
    MassenQuittung ergebnis;
    try {
        for (const QuittierTag& tag : std::as_const(tage)) {
            const std::optional<DateTime> datum = veyl::roster::day_keys::dayOf(tag.tagSchluessel);
            if (!datum)
                continue;
            const bool geschrieben = co_await quittieren(tag.uid, *datum, true);
            if (geschrieben)
                ++ergebnis.quittiert;
        }
    } catch (...) {
        ergebnis.fehler = std::current_exception();
    }
    co_return ergebnis;
}

VeylStream<std::optional<VeylMap>> DienstplanVerwaltungDaten::tagLaufend(QString uid, DateTime datum) const
{
    const Zugang zugang = zugangVon(m_ruduvuza);
    struct Halt {
        std::shared_ptr<FixedSession> quelle;
        std::unique_ptr<veyl::roster::RosterAdminRepository> tage;
    };
    auto halt = std::make_shared<Halt>();
    halt->quelle = zugang.quelle;
    halt->tage = std::make_unique<veyl::roster::RosterAdminRepository>(*zugang.speicher, *zugang.quelle);
    return gehalten(halt->tage->watchDay(uid, datum).map(&karteVon), halt);
}

VeylStream<QList<AppUser>> DienstplanVerwaltungDaten::mitarbeiterLaufend() const
{
    return hr_admin::PersonalakteVerwaltungDaten(m_ruduvuza).mitarbeiterLaufend();
}

// Time-off decisions -------------------------------------------------------

namespace {

using veyl::roster_admin::AntragGenehmigung;
using veyl::roster_admin::AntragWiderruf;
using veyl::roster_admin::DienstplanSchritte;
using veyl::roster_admin::GenehmigungWahl;
using veyl::roster_admin::PlanungsStand;
using veyl::roster_admin::TagSchreiben;

QList<TimeOffRequest> nurOffene(const QList<TimeOffRequest>& antraege)
{
    QList<TimeOffRequest> offen;
    for (const TimeOffRequest& antrag : antraege)
        if (antrag.status == RequestStatus::pending)
            offen.append(antrag);
    return offen;
}

std::optional<QString> kommentarVon(const QString& kommentar)
{
    return kommentar.isEmpty() ? std::nullopt : std::optional<QString>(kommentar);
}

// The applied days of a request as dates, sorted; keys that are no day are
// dropped.
std::vector<DateTime> angewandteTage(const time_off::TimeOffRequest& antrag)
{
    std::vector<DateTime> tage;
    for (auto it = antrag.appliedDays.cbegin(); it != antrag.appliedDays.cend(); ++it)
        if (const std::optional<DateTime> tag = veyl::roster::day_keys::dayOf(it.key()))
            tage.push_back(*tag);
    std::sort(tage.begin(), tage.end());
    return tage;
}

} // namespace

VeylStream<QList<TimeOffRequest>> DienstplanVerwaltungDaten::offeneAntraegeLaufend() const
{
    return antraegeLaufend().map(&nurOffene);
}

bool DienstplanVerwaltungDaten::entscheidetAntraege() const
{
    const std::optional<VeylSession> session = m_ruduvuza.sitzung();
    return session && session->hasAnyRole({VeylRole::admin, VeylRole::dispatcher, VeylRole::owner});
}

QCoro::Task<std::optional<time_off::TimeOffRequest>> DienstplanVerwaltungDaten::antragLesen(QString id) const
{
    const Zugang zugang = zugangVon(m_ruduvuza);
    time_off::TimeOffRequestRepository antraege(*zugang.speicher, *zugang.quelle);
    co_return co_await antraege.byId(std::move(id));
}

QCoro::Task<DienstplanVerwaltungDaten::Stand> DienstplanVerwaltungDaten::standFuer(QString uid, DateTime von,
                                                                                  DateTime bis) const
{
    TageKarte tage = co_await this->tage(uid, von, bis);
    QStringList uids{uid};
    const GesperrteMonate sperren = co_await gesperrteMonate(std::move(uids), von, bis);
    if (const auto fehler = sperren.fehler.constFind(uid); fehler != sperren.fehler.cend())
        std::rethrow_exception(*fehler);
    co_return Stand{sperren.monate.value(uid), std::move(tage)};
}

QCoro::Task<AntragGenehmigung> DienstplanVerwaltungDaten::genehmigungPlanen(time_off::TimeOffRequest antrag) const
{
    const Stand stand = co_await standFuer(antrag.userId, antrag.startDate, antrag.endDate);
    const Zugang zugang = zugangVon(m_ruduvuza);
    const std::optional<QString> mandant = zugang.ich.tenant().value();
    co_return veyl::roster_admin::AntragDienstplan::genehmigen(antrag, stand.gesperrt, mandant, stand.tage);
}

QCoro::Task<AntragWiderruf> DienstplanVerwaltungDaten::widerrufPlanen(time_off::TimeOffRequest antrag) const
{
    const std::vector<DateTime> tage = angewandteTage(antrag);
    if (tage.empty()) {
        const TageKarte keine;
        co_return veyl::roster_admin::AntragDienstplan::widerrufen(antrag, std::nullopt, keine);
    }
    const Stand stand = co_await standFuer(antrag.userId, tage.front(), tage.back());
    const Zugang zugang = zugangVon(m_ruduvuza);
    time_off::TimeOffRequestRepository antraege(*zugang.speicher, *zugang.quelle);
    const QList<time_off::TimeOffRequest> andere = co_await antraege.ofUser(antrag.userId);
    const std::optional<QString> mandant = zugang.ich.tenant().value();
    co_return veyl::roster_admin::AntragDienstplan::widerrufen(antrag, mandant, stand.tage, andere, stand.gesperrt);
}

QCoro::Task<int> DienstplanVerwaltungDaten::antragGenehmigen(time_off::TimeOffRequest antrag, AntragGenehmigung plan,
                                                            QString kommentar, GenehmigungWahl wahl) const
{
    const Zugang zugang = zugangVon(m_ruduvuza);
    DienstplanSchritte schritte(*zugang.speicher, *zugang.quelle);
    QCoro::Task<int> entscheidung =
        schritte.genehmigen(std::move(antrag), std::move(plan), kommentarVon(kommentar), wahl);
    co_return co_await std::move(entscheidung);
}

QCoro::Task<bool> DienstplanVerwaltungDaten::antragAblehnen(QString id, QString kommentar) const
{
    const Zugang zugang = zugangVon(m_ruduvuza);
    time_off::TimeOffRequestRepository antraege(*zugang.speicher, *zugang.quelle);
    const std::optional<QString> text = kommentarVon(kommentar);
    co_return co_await antraege.decide(std::move(id), text);
}

QCoro::Task<int> DienstplanVerwaltungDaten::antragWiderrufen(time_off::TimeOffRequest antrag, AntragWiderruf plan,
                                                            QString kommentar) const
{
    const Zugang zugang = zugangVon(m_ruduvuza);
    DienstplanSchritte schritte(*zugang.speicher, *zugang.quelle);
    QCoro::Task<int> widerruf = schritte.widerrufen(std::move(antrag), std::move(plan), kommentarVon(kommentar));
    co_return co_await std::move(widerruf);
}

QCoro::Task<void> DienstplanVerwaltungDaten::schritteAusfuehren(std::vector<TagSchreiben> schritte,
                                                                PlanungsStand stand, bool dispositiv,
                                                                QMap<QString, QString> namen,
                                                                std::shared_ptr<time_off::TimeOffRequestStep> zusammenMit) const
{
    const Zugang zugang = zugangVon(m_ruduvuza);
    DienstplanSchritte ausfuehrung(*zugang.speicher, *zugang.quelle);
    QCoro::Task<void> schreiben = ausfuehrung.ausfuehren(std::move(schritte), std::move(stand), dispositiv,
                                                         std::move(namen), std::move(zusammenMit));
    co_await std::move(schreiben);
}

QString DienstplanVerwaltungDaten::standSchluessel(const QString& uid, const DateTime& datum)
{
    return veyl::roster_admin::AntragDienstplan::standSchluessel(uid, datum.date());
}

} // namespace veyl::legacy::roster_admin
