#include "wochenplan_stand.h"

#include "async/veyl_detach.h"
#include "dispatch/qualification_basis.h"
#include "errors/failure_text.h"
#include "features/shift_documents/shift_document_picker.h"
#include "legacy/roster_admin/arbeitszeit_grenzen.h"
#include "shift_documents/shift_document_repository.h"

#include <QDebug>
#include <QPointer>

#include <algorithm>
#include <vector>

namespace veyl::legacy::weekly_plan {

namespace {

using ::veyl::roster_admin::EvuFreigaben;
using ::veyl::roster_admin::EvuFreigabenStand;
using ::veyl::roster_admin::WochenplanAnsicht;
using ::veyl::roster_admin::WochenplanTag;
namespace WochenplanDatum = ::veyl::roster_admin::WochenplanDatum;

QString schluessel(const DateTime& tag)
{
    return dayKeyOf(tag.date());
}

QString zellSchluessel(const QString& uid, const DateTime& tag)
{
    return uid + QLatin1Char('|') + schluessel(tag);
}

QString monatSchluessel(const DateTime& tag)
{
    return schluessel(tag).left(6);
}

// Every month from the month of von to the month of bis, as yyyyMM.
QStringList monate(const DateTime& von, const DateTime& bis)
{
    QStringList result;
    for (DateTime m = DateTime::local(von.year(), von.month(), 1); m <= bis;
         m = DateTime::local(m.year(), m.month() + 1, 1))
        result.append(monatSchluessel(m));
    return result;
}

void fahrtenNichtLesbar(const std::exception_ptr& fehler)
{
    qDebug().noquote() << QStringLiteral("Wochenplan: Zugfahrten nicht lesbar: ") + veylFailureText(fehler);
}

void papiereNichtGelesen(const std::exception_ptr& fehler)
{
    qDebug().noquote() << QStringLiteral("Wochenplan: Schichtpapiere nicht gelesen (") + veylFailureText(fehler)
                              + QLatin1Char(')');
}

QStringList ids(const QList<compat::AppUser>& konten)
{
    QStringList result;
    for (const compat::AppUser& konto : konten)
        result.append(konto.id);
    return result;
}

// The days with shift papers of all employees between von and bis; only for
// those who may manage papers, an empty map when the read fails.
QCoro::Task<QMap<QString, QSet<QString>>> papiereLesen(DateTime von, DateTime bis)
{
    const std::unique_ptr<shift_documents::ShiftDocumentRepository> repository
        = shift_documents::shiftDocumentRepositoryFromDi();
    if (!repository || !repository->mayManage())
        co_return QMap<QString, QSet<QString>>();
    std::exception_ptr fehler;
    try {
        co_return co_await repository->dayKeysOfAll(von, bis);
    } catch (...) {
        fehler = std::current_exception();
    }
    papiereNichtGelesen(fehler);
    co_return QMap<QString, QSet<QString>>();
}

} // namespace

WochenplanStand::WochenplanStand(DienstplanVerwaltungDaten daten, Uhr jetzt, QObject* parent)
    : WochenplanStand(daten, std::move(jetzt), FahrtenQuelle(), parent)
{
}

WochenplanStand::WochenplanStand(DienstplanVerwaltungDaten daten, Uhr jetzt, FahrtenQuelle fahrtenQuelle,
                                 QObject* parent)
    : QObject(parent), m_daten(std::move(daten)), m_jetzt(std::move(jetzt)), m_fahrtenQuelle(std::move(fahrtenQuelle))
{
    if (!m_fahrtenQuelle) {
        const compat::Ruduvuza ruduvuza = m_daten.ruduvuza();
        m_fahrtenQuelle = [ruduvuza](DateTime von, DateTime bis) {
            return wochenplanFahrtenAusVeylCommander(ruduvuza, von, bis);
        };
    }
}

QString WochenplanStand::seitenSchluessel(WochenplanAnsicht ansicht, const DateTime& ersterTag)
{
    return (ansicht == WochenplanAnsicht::woche ? QStringLiteral("woche-") : QStringLiteral("monat-"))
           + schluessel(ersterTag);
}

std::optional<WochenplanSeitenLage> WochenplanStand::seite(const QString& seitenSchluessel) const
{
    const auto it = m_seiten.find(seitenSchluessel);
    if (it == m_seiten.end())
        return std::nullopt;
    return *it;
}

WochenplanTag WochenplanStand::tag(const QString& uid, const DateTime& tag) const
{
    const QString key = zellSchluessel(uid, tag);
    if (const auto it = m_tagCache.constFind(key); it != m_tagCache.constEnd())
        return *it;
    const auto zeile = m_tage.constFind(uid);
    if (zeile == m_tage.constEnd() || !zeile->contains(schluessel(tag)))
        return WochenplanTag::leer(tag);
    WochenplanTag modell = WochenplanTag::aus(zeile->value(schluessel(tag)), tag, m_eigeneBetriebe,
                                              m_bestaetigteFassungen.value(uid), freigabenVon(uid));
    m_tagCache.insert(key, modell);
    return modell;
}

std::optional<VeylMap> WochenplanStand::roh(const QString& uid, const DateTime& tag) const
{
    return m_tage.value(uid).value(schluessel(tag));
}

bool WochenplanStand::geladen(const QString& uid, const DateTime& tag) const
{
    // An employee without id is never read: its days count as read, without document.
    if (uid.trimmed().isEmpty())
        return true;
    const auto zeile = m_tage.constFind(uid);
    return zeile != m_tage.constEnd() && zeile->contains(schluessel(tag));
}

bool WochenplanStand::zeileFehlerhaft(const QString& seitenSchluessel, const QString& uid) const
{
    const auto it = m_seiten.find(seitenSchluessel);
    return it != m_seiten.end() && it->fehler.contains(uid);
}

bool WochenplanStand::bekannt(const QString& seitenSchluessel, const QString& uid, const DateTime& tag) const
{
    return geladen(uid, tag) && !zeileFehlerhaft(seitenSchluessel, uid);
}

bool WochenplanStand::papiere(const QString& uid, const DateTime& tag) const
{
    return m_papiereTage.value(uid).contains(schluessel(tag));
}

bool WochenplanStand::monatGesperrt(const QString& uid, const DateTime& tag) const
{
    return m_gesperrteMonate.value(uid).contains(monatSchluessel(tag));
}

EvuFreigabenStand WochenplanStand::freigabenVon(const QString& uid) const
{
    if (m_freigabenLaedt)
        return EvuFreigabenStand::laden();
    if (!m_freigaben)
        return EvuFreigabenStand::unbekannt();
    const auto it = m_freigaben->constFind(uid);
    return EvuFreigabenStand::aus(it == m_freigaben->constEnd() ? std::nullopt : std::optional<EvuFreigaben>(*it),
                                  m_freigabenGepflegt);
}

bool WochenplanStand::inaktiv(const compat::AppUser& konto) const
{
    return !konto.isActiveAt(m_jetzt());
}

bool WochenplanStand::seiteLeer(const QList<DateTime>& tage) const
{
    for (const compat::AppUser& konto : m_mitarbeiter) {
        for (const DateTime& t : tage) {
            if (tag(konto.id, t).hatInhalt())
                return false;
        }
    }
    return true;
}

const staff::EinsatzQualiGrund& WochenplanStand::qualifikation() const
{
    if (!m_qualifikationCache)
        m_qualifikationCache = staff::EinsatzQualiGrund::aus(m_akten, m_kenntnisPruefung, m_orte, m_tauglich);
    return *m_qualifikationCache;
}

const ::veyl::roster_admin::WochenplanFahrtenIndex& WochenplanStand::fahrtenIndex() const
{
    if (!m_fahrtenIndex) {
        const std::vector<dispatch::TrainRun> fahrten(m_fahrten.cbegin(), m_fahrten.cend());
        dispatch::ConflictCheck pruefung;
        pruefung.heute = m_jetzt();
        m_fahrtenIndex.emplace(fahrten, m_akten, pruefung);
    }
    return *m_fahrtenIndex;
}

std::vector<::veyl::roster_admin::DienstplanWarnung> WochenplanStand::warnungen(const QString& uid,
                                                                                const DateTime& tag) const
{
    const QString key = zellSchluessel(uid, tag);
    if (const auto it = m_warnCache.constFind(key); it != m_warnCache.constEnd())
        return *it;
    if (!geladen(uid, tag))
        return {};
    const WochenplanTag modell = this->tag(uid, tag);
    if (!modell.lesbar)
        return {};
    const ::veyl::roster_admin::WochenplanFahrtenIndex& index = fahrtenIndex();
    const QList<QString> kennungen = index.kennungen(uid);
    const QList<dispatch::TrainRun> fahrten = index.fahrtenVon(kennungen);
    ::veyl::roster_admin::DienstplanWarnungZusatz zusatz;
    zusatz.konflikte = index.konflikteZu(fahrten);
    zusatz.qualifikation = qualifikation();
    zusatz.stichtag = m_jetzt();
    const WochenplanTag vortag = this->tag(uid, WochenplanDatum::tag(tag, -1));
    const WochenplanTag folgetag = this->tag(uid, WochenplanDatum::tag(tag, 1));
    std::vector<::veyl::roster_admin::DienstplanWarnung> liste = ::veyl::roster_admin::dienstplanWarnungen(
        fahrten, modell.warnTag, vortag.warnTag, folgetag.warnTag, m_grenzen, QStringList(kennungen), modell.maengel,
        zusatz);
    m_warnCache.insert(key, liste);
    return liste;
}

void WochenplanStand::melden()
{
    m_warnCache.clear();
    if (!m_entsorgt)
        emit geaendert();
}

void WochenplanStand::zelleSetzen(const QString& uid, const DateTime& tag, const std::optional<VeylMap>& daten,
                                  int stempel)
{
    const QString key = zellSchluessel(uid, tag);
    m_tagCache.remove(key);
    if (m_stempel.value(key, 0) > stempel)
        return;
    m_tage[uid].insert(schluessel(tag), daten);
    m_stempel.insert(key, stempel);
}

// Coroutines below follow core/src/async/README.md#coroutine-rules.

QCoro::Task<WochenplanStand::Fehler> WochenplanStand::lesen(QStringList uids, DateTime erster, DateTime letzter,
                                                            bool erzwingen)
{
    QPointer<WochenplanStand> self(this);
    const DateTime von = WochenplanDatum::tag(erster, -1);
    const DateTime bis = WochenplanDatum::tag(letzter, 1);
    const int g = ++m_generation;
    const QStringList bereich = monate(von, bis);
    uids.removeIf([](const QString& uid) { return uid.trimmed().isEmpty(); });

    QStringList sperrIds;
    for (const QString& uid : uids) {
        const QSet<QString> bekannt = m_monateBekannt.value(uid);
        const bool alle = std::all_of(bereich.begin(), bereich.end(), [&](const QString& m) { return bekannt.contains(m); });
        if (erzwingen || !alle)
            sperrIds.append(uid);
    }
    const DienstplanVerwaltungDaten daten = m_daten;
    const DateTime bisEnde = DateTime::local(bis.year(), bis.month(), bis.day(), 23, 59, 59, 999);

    // The reads run together; each is awaited, a failed one counts as empty.
    auto fassungenLesen = daten.bestaetigteFassungenAller(von, bisEnde);
    std::optional<QCoro::Task<::veyl::legacy::roster_admin::GesperrteMonate>> sperrenLesen;
    if (!sperrIds.isEmpty())
        sperrenLesen.emplace(daten.gesperrteMonate(sperrIds, von, bisEnde));
    auto papiereTask = papiereLesen(von, bisEnde);
    auto tageLesen = daten.tageAllerMitFehlern(uids, von, bisEnde);

    QMap<QString, QMap<QString, int>> fassungen;
    try {
        fassungen = co_await std::move(fassungenLesen);
    } catch (...) {
    }
    ::veyl::legacy::roster_admin::GesperrteMonate sperren;
    if (sperrenLesen) {
        try {
            sperren = co_await std::move(*sperrenLesen);
        } catch (...) {
        }
    }
    const QMap<QString, QSet<QString>> papiere = co_await std::move(papiereTask);
    Fehler fehler;
    ::veyl::legacy::roster_admin::TageAllerMitFehlern tage;
    try {
        tage = co_await std::move(tageLesen);
    } catch (...) {
        // Every employee of the range gets the failure; no day is taken.
        const std::exception_ptr alle = std::current_exception();
        for (const QString& uid : uids)
            tage.fehler.insert(uid, alle);
    }
    if (!self || m_entsorgt)
        co_return Fehler(tage.fehler);

    for (const QString& uid : uids) {
        QMap<QString, int>& eigene = m_bestaetigteFassungen[uid];
        const QMap<QString, int> neu = fassungen.value(uid);
        for (auto it = neu.cbegin(); it != neu.cend(); ++it)
            eigene.insert(it.key(), std::max(eigene.value(it.key(), it.value()), it.value()));

        QSet<QString>& mitPapieren = m_papiereTage[uid];
        for (DateTime t = von; t <= bis; t = WochenplanDatum::tag(t, 1))
            mitPapieren.remove(schluessel(t));
        mitPapieren.unite(papiere.value(uid));

        if (sperren.monate.contains(uid)) {
            QSet<QString>& gesperrt = m_gesperrteMonate[uid];
            for (const QString& m : bereich)
                gesperrt.remove(m);
            gesperrt.unite(sperren.monate.value(uid));
            for (const QString& m : bereich)
                m_monateBekannt[uid].insert(m);
        }
        if (tage.fehler.contains(uid)) {
            fehler.insert(uid, tage.fehler.value(uid));
            continue;
        }
        const auto karte = tage.tage.value(uid);
        for (DateTime t = von; t <= bis; t = WochenplanDatum::tag(t, 1)) {
            const auto gelesen = karte.find(schluessel(t));
            zelleSetzen(uid, t, gelesen == karte.end() ? std::nullopt : std::optional<VeylMap>(gelesen->second), g);
        }
    }
    co_return fehler;
}

QCoro::Task<void> WochenplanStand::seiteLaden(QString seitenSchluessel, DateTime ersterTag, DateTime letzterTag,
                                              bool erzwingen)
{
    QPointer<WochenplanStand> self(this);
    const auto vorher = m_seiten.find(seitenSchluessel);
    if (vorher != m_seiten.end() && vorher->laedt)
        co_return;
    const bool noetig = erzwingen || vorher == m_seiten.end() || !vorher->geladen || vorher->veraltet;
    if (!noetig || m_mitarbeiterLaedt)
        co_return;
    WochenplanSeitenLage& lage = m_seiten[seitenSchluessel];
    lage.laedt = true;
    lage.veraltet = false;
    melden();

    fahrtenDaneben(ersterTag, letzterTag);
    Fehler fehler = co_await lesen(ids(m_mitarbeiter), ersterTag, letzterTag, erzwingen);
    if (!self || m_entsorgt)
        co_return;
    WochenplanSeitenLage& danach = m_seiten[seitenSchluessel];
    danach.laedt = false;
    danach.geladen = true;
    danach.fehler = fehler;
    melden();
}

QCoro::Task<void> WochenplanStand::zeileNeuLaden(QString uid, QString seitenSchluessel, DateTime ersterTag,
                                                 DateTime letzterTag)
{
    QPointer<WochenplanStand> self(this);
    for (auto it = m_seiten.begin(); it != m_seiten.end(); ++it) {
        if (it.key() != seitenSchluessel)
            it->veraltet = true;
    }
    const auto lage = m_seiten.find(seitenSchluessel);
    if (lage == m_seiten.end() || !lage->geladen) {
        melden();
        co_return;
    }
    fahrtenDaneben(ersterTag, letzterTag);
    QStringList nurDiese;
    nurDiese.append(uid);
    Fehler fehler = co_await lesen(nurDiese, ersterTag, letzterTag, true);
    if (!self || m_entsorgt)
        co_return;
    WochenplanSeitenLage& danach = m_seiten[seitenSchluessel];
    danach.fehler.remove(uid);
    if (fehler.contains(uid))
        danach.fehler.insert(uid, fehler.value(uid));
    melden();
}

QCoro::Task<void> WochenplanStand::zelleLesen(Zelle zelle)
{
    QPointer<WochenplanStand> self(this);
    if (zelle.uid.trimmed().isEmpty())
        co_return;
    const int g = ++m_generation;
    const DienstplanVerwaltungDaten daten = m_daten;
    std::optional<VeylMap> gelesen;
    try {
        gelesen = co_await daten.tag(zelle.uid, zelle.tag);
    } catch (...) {
        co_return;
    }
    if (!self || m_entsorgt)
        co_return;
    zelleSetzen(zelle.uid, zelle.tag, gelesen, g);
}

QCoro::Task<void> WochenplanStand::tageNeuLaden(QList<Zelle> zellen)
{
    QPointer<WochenplanStand> self(this);
    std::vector<QCoro::Task<void>> lesen;
    lesen.reserve(size_t(zellen.size()));
    for (const Zelle& zelle : zellen)
        lesen.push_back(zelleLesen(zelle));
    for (auto& task : lesen)
        co_await std::move(task);
    if (!self)
        co_return;
    melden();
}

void WochenplanStand::tagEintragen(const QString& uid, const DateTime& tag, const std::optional<VeylMap>& daten)
{
    if (m_entsorgt)
        return;
    zelleSetzen(uid, tag, daten, ++m_generation);
    melden();
}

void WochenplanStand::alleVeraltet()
{
    if (m_entsorgt)
        return;
    for (auto it = m_seiten.begin(); it != m_seiten.end(); ++it)
        it->veraltet = true;
    m_monateBekannt.clear();
    melden();
}

QCoro::Task<void> WochenplanStand::mitarbeiterLaden(bool inaktiveZeigen, MitarbeiterRollen rollen)
{
    QPointer<WochenplanStand> self(this);
    m_mitarbeiterLaedt = true;
    m_mitarbeiterFehler = nullptr;
    melden();
    const DateTime jetzt = m_jetzt();
    const DienstplanVerwaltungDaten daten = m_daten;
    try {
        ::veyl::legacy::roster_admin::EinsatzMitarbeiterQuelle quelle
            = co_await daten.einsatzMitarbeiterMitQuelle(inaktiveZeigen, jetzt, rollen);
        if (!self || m_entsorgt)
            co_return;
        m_mitarbeiter = quelle.konten;
        m_ausVerzeichnis = quelle.ausVerzeichnis;
        if (m_kenntnisPruefung == staff::KenntnisPruefung::geprueft)
            detach(qualifikationLaden(), this, QStringLiteral("Wochenplan: Ortskenntnisse"));
        m_namenszusaetze = DienstplanVerwaltungDaten::namenszusaetze(m_mitarbeiter, jetzt);
        for (auto it = m_seiten.begin(); it != m_seiten.end(); ++it)
            it->veraltet = true;
    } catch (...) {
        if (!self || m_entsorgt)
            co_return;
        m_mitarbeiterFehler = std::current_exception();
    }
    m_mitarbeiterLaedt = false;
    melden();
}

QCoro::Task<void> WochenplanStand::grenzenLaden()
{
    QPointer<WochenplanStand> self(this);
    const compat::Ruduvuza ruduvuza = m_daten.ruduvuza();
    const working_time::WorkingTimeLimits grenzen = co_await ::veyl::legacy::roster_admin::arbeitszeitGrenzenLaden(ruduvuza);
    if (!self || m_entsorgt || grenzen == m_grenzen)
        co_return;
    m_grenzen = grenzen;
    melden();
}

QCoro::Task<void> WochenplanStand::freigabenLaden()
{
    QPointer<WochenplanStand> self(this);
    m_freigabenLaedt = true;
    const DienstplanVerwaltungDaten daten = m_daten;
    std::optional<::veyl::legacy::roster_admin::Beschaeftigtenstamm> stamm;
    try {
        stamm = co_await daten.beschaeftigtenstammAller();
    } catch (...) {
    }
    if (!self || m_entsorgt)
        co_return;
    if (stamm) {
        m_freigaben = stamm->evu;
        m_tauglich = stamm->tauglich;
        const QList<EvuFreigaben> werte = stamm->evu.values();
        m_freigabenGepflegt = EvuFreigabenStand::gepflegt(std::vector<EvuFreigaben>(werte.begin(), werte.end()));
    } else {
        m_freigaben.reset();
        m_freigabenGepflegt = false;
    }
    m_qualifikationCache.reset();
    m_freigabenLaedt = false;
    m_tagCache.clear();
    melden();
}

void WochenplanStand::fahrtenDaneben(const DateTime& ersterTag, const DateTime& letzterTag)
{
    detach(fahrtenLaden(ersterTag, letzterTag), this, QStringLiteral("Wochenplan: Zugfahrten"));
}

QCoro::Task<void> WochenplanStand::fahrtenLaden(DateTime ersterTag, DateTime letzterTag)
{
    QPointer<WochenplanStand> self(this);
    const DateTime von = WochenplanDatum::tag(ersterTag, -1);
    const DateTime ende = WochenplanDatum::tag(letzterTag, 2);
    const DateTime bis = ende.subtract(std::chrono::milliseconds(1));
    const FahrtenQuelle quelle = m_fahrtenQuelle;
    std::optional<WochenplanFahrten> gelesen;
    std::exception_ptr fehler;
    try {
        QCoro::Task<WochenplanFahrten> lesen = quelle(von, bis);
        gelesen = co_await std::move(lesen);
    } catch (...) {
        fehler = std::current_exception();
    }
    if (fehler) {
        fahrtenNichtLesbar(fehler);
        co_return;
    }
    if (!self || m_entsorgt)
        co_return;
    for (auto it = m_fahrten.begin(); it != m_fahrten.end();) {
        const DateTime ab = it->scheduledDeparture;
        if (!(ab < von) && ab < ende)
            it = m_fahrten.erase(it);
        else
            ++it;
    }
    for (const dispatch::TrainRun& fahrt : gelesen->fahrten)
        m_fahrten.insert(fahrt.id, fahrt);
    if (!gelesen->akten.isEmpty())
        m_akten = gelesen->akten;
    m_fahrtenIndex.reset();
    m_qualifikationCache.reset();
    melden();
}

QCoro::Task<void> WochenplanStand::qualifikationLaden()
{
    QPointer<WochenplanStand> self(this);
    const compat::Ruduvuza ruduvuza = m_daten.ruduvuza();
    VeylStore* store = ruduvuza.speicher();
    const VeylSessionSource* sessions = ruduvuza.sessions();
    const staff::KenntnisPruefung pruefung = co_await dispatch::EinsatzQualifikation::kenntnisPruefungLaden(store, sessions);
    if (!self || m_entsorgt)
        co_return;
    const QStringList uids = ids(m_mitarbeiter);
    const QMap<QString, QSet<QString>> orte =
        co_await dispatch::EinsatzQualifikation::bekannteOrteLaden(store, sessions, uids, pruefung);
    if (!self || m_entsorgt)
        co_return;
    m_kenntnisPruefung = pruefung;
    m_orte = orte;
    m_qualifikationCache.reset();
    melden();
}

void WochenplanStand::setEigeneBetriebe(const QStringList& namen)
{
    QStringList neu;
    for (const QString& name : namen) {
        if (!name.trimmed().isEmpty())
            neu.append(name.trimmed());
    }
    if (m_entsorgt || neu == m_eigeneBetriebe)
        return;
    m_eigeneBetriebe = neu;
    m_tagCache.clear();
    melden();
}

void WochenplanStand::dispose()
{
    m_entsorgt = true;
    disconnect(this, &WochenplanStand::geaendert, nullptr, nullptr);
}

} // namespace veyl::legacy::weekly_plan
