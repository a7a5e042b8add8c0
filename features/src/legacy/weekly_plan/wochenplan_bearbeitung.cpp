#include "wochenplan_bearbeitung.h"

#include "legacy/roster_admin/admin_dienstplan_settings_page.h"
#include "legacy/weekly_plan/wochenplan_auswahl.h"
#include "legacy/weekly_plan/wochenplan_schreiben.h"

#include "collection/veyl_collection.h"
#include "day_document/day_status.h"
#include "errors/failure_text.h"
#include "prefs/preferences.h"
#include "roster/roster_day.h"
#include "roster_admin/tag_schreiben.h"
#include "roster_admin/wochenplan_texte.h"

#include <algorithm>
#include <utility>

namespace veyl::legacy::weekly_plan {

using ::veyl::day_document::DayStatus;
using ::veyl::roster_admin::PlanungsStand;
using ::veyl::roster_admin::TagSchreiben;
using Zelle = WochenplanStand::Zelle;

namespace {

QString bearbeitungTagText(const DateTime& tag)
{
    return ::veyl::roster_admin::tagText(tag.date());
}

QString bearbeitungSchluessel(const QString& uid, const DateTime& tag)
{
    return roster_admin::DienstplanVerwaltungDaten::standSchluessel(uid, tag);
}

// The undo of an acknowledgement: the opposite flag written again.
QCoro::Task<void> bearbeitungQuittierenZurueck(roster_admin::DienstplanVerwaltungDaten daten, QString uid,
                                               DateTime tag, bool wert)
{
    QCoro::Task<bool> schreibend = daten.quittieren(std::move(uid), std::move(tag), wert);
    co_await std::move(schreibend);
}

QString bearbeitungQuittierLabel(bool wert, const DateTime& tag)
{
    return (wert ? QStringLiteral("Quittiert: ") : QStringLiteral("Quittierung aufgehoben: ")) +
           bearbeitungTagText(tag);
}

QString bearbeitungRueckText(const QString& text)
{
    return QStringLiteral("Rückgängig gemacht: ") + text;
}

QString bearbeitungVerschobenLabel(bool selbst, const QString& zielName, const DateTime& zielTag)
{
    if (selbst)
        return QStringLiteral("Verschoben auf ") + bearbeitungTagText(zielTag);
    return QStringLiteral("Verschoben zu ") + zielName + QStringLiteral(", ") + bearbeitungTagText(zielTag);
}

} // namespace

// Holds the busy flag for one operation and clears it at the end of every
// path, unless the controller is gone.
class WochenplanBearbeitung::Belegt {
public:
    explicit Belegt(WochenplanBearbeitung* bearbeitung) : m_bearbeitung(bearbeitung)
    {
        m_bearbeitung->m_beschaeftigt = true;
        emit m_bearbeitung->geaendert();
    }
    ~Belegt()
    {
        if (!m_bearbeitung)
            return;
        m_bearbeitung->m_beschaeftigt = false;
        emit m_bearbeitung->geaendert();
    }
    Belegt(const Belegt&) = delete;
    Belegt& operator=(const Belegt&) = delete;

private:
    QPointer<WochenplanBearbeitung> m_bearbeitung;
};

WochenplanBearbeitung::WochenplanBearbeitung(WochenplanStand& stand, DienstplanVerwaltungDaten daten,
                                             Umgebung umgebung, QObject* parent)
    : QObject(parent), m_stand(&stand), m_daten(std::move(daten)), m_umgebung(std::move(umgebung))
{
}

QList<WochenplanRueckEintrag> WochenplanBearbeitung::rueckStapel() const
{
    QList<WochenplanRueckEintrag> stapel;
    for (const Eintrag& eintrag : m_rueckStapel)
        stapel.append(WochenplanRueckEintrag{eintrag.id, eintrag.text, eintrag.tage});
    return stapel;
}

std::optional<QString> WochenplanBearbeitung::rueckText() const
{
    if (m_rueckStapel.isEmpty())
        return std::nullopt;
    return m_rueckStapel.last().text;
}

QString WochenplanBearbeitung::rueckTitel() const
{
    const std::optional<QString> text = rueckText();
    return text ? QStringLiteral("Rückgängig: ") + *text : QString();
}

std::optional<QString> WochenplanBearbeitung::mandant() const
{
    const std::optional<VeylSession> sitzung = m_daten.ruduvuza().sitzung();
    if (!sitzung)
        return std::nullopt;
    return sitzung->tenant().value();
}

std::optional<QString> WochenplanBearbeitung::vorgabeEvu() const
{
    if (!m_umgebung.einstellungen)
        return std::nullopt;
    return m_umgebung.einstellungen->getText(
        m_daten.ruduvuza().geraeteSchluessel(roster_admin::AdminDienstplanSettingsPage::kBereitschaftsEvu));
}

QString WochenplanBearbeitung::auftraggeber() const
{
    const QString vorgabe = vorgabeEvu().value_or(QString()).trimmed();
    if (!vorgabe.isEmpty())
        return vorgabe;
    return mandant().value_or(QString());
}

// ---- texts

QString WochenplanBearbeitung::verweigertText(const WochenplanVerweigert& verweigert)
{
    return WochenplanAktionen::verweigertText(verweigert, ::veyl::roster_admin::schutzListe(verweigert.betroffen));
}

QString WochenplanBearbeitung::fehlerText(std::exception_ptr fehler)
{
    try {
        std::rethrow_exception(fehler);
    } catch (const ::veyl::roster_admin::TagInzwischenGeaendert&) {
        return QStringLiteral("Der Tag wurde inzwischen geändert - bitte neu laden und wiederholen.");
    } catch (const VeylReadDenied&) {
        return QStringLiteral("Dafür fehlt die Berechtigung.");
    } catch (const VeylWriteDenied&) {
        return QStringLiteral("Dafür fehlt die Berechtigung.");
    } catch (const ::veyl::roster::RosterDayLocked& gesperrt) {
        if (gesperrt.reason() == ::veyl::roster::RosterDayLockReason::monthLocked)
            return QStringLiteral("Der Monat ist gesperrt (Monatsabschluss) – erst entsperren.");
        return QStringLiteral("Der Tag ist quittiert – erst die Quittierung zurücknehmen.");
    } catch (const ::veyl::roster::RosterDayNotRemovable&) {
        return QStringLiteral(
            "Der Tag trägt inzwischen Abrechnungs- oder Quittungsdaten und wird nicht entfernt – bitte neu laden.");
    } catch (const StateError& zustand) {
        return zustand.message();
    } catch (const std::exception& anderer) {
        return QStringLiteral("Fehler: ") + veylFailureText(anderer);
    } catch (...) {
        return QStringLiteral("Fehler: ") + veylFailureText(std::current_exception());
    }
}

QString WochenplanBearbeitung::unveraendertText(WochenplanAktion aktion)
{
    switch (aktion) {
    case WochenplanAktion::status:
        return QStringLiteral("Der Tag hat diesen Status schon.");
    case WochenplanAktion::storno:
        return QStringLiteral("Schon storniert.");
    case WochenplanAktion::stornoAufheben:
        return QStringLiteral("Nichts storniert.");
    case WochenplanAktion::planLeeren:
        return QStringLiteral("Am Tag steht kein Plan.");
    default:
        return QStringLiteral("Keine Änderung.");
    }
}

std::optional<WochenplanRueckfrage> WochenplanBearbeitung::rueckfrage(const WochenplanAenderung& aenderung,
                                                                     const QString& name, const DateTime& tag)
{
    const QString kopf = bearbeitungTagText(tag) + QStringLiteral(" · ") + name;
    const QString bleibt = aenderung.bleibtStehen.isEmpty()
                               ? QString()
                               : QStringLiteral("\n\nEs bleibt stehen: ") +
                                     ::veyl::roster_admin::schutzListe(aenderung.bleibtStehen) + u'.';
    const QString status = aenderung.zielStatusBleibt
                               ? QStringLiteral("\n\n„") + day_document::label(*aenderung.zielStatusBleibt) +
                                     QStringLiteral("“ bleibt stehen – die Schicht steht dann trotzdem an diesem "
                                                    "Tag (Konflikt).")
                               : QString();
    switch (aenderung.aktion) {
    case WochenplanAktion::status:
        return WochenplanRueckfrage{QStringLiteral("Status setzen?"),
                                    kopf + QStringLiteral(": Am Tag stehen schon Schichten. Es ändert sich nur der "
                                                          "Status – die Schichten bleiben stehen."),
                                    QStringLiteral("Status setzen"), false};
    case WochenplanAktion::planLeeren:
        return WochenplanRueckfrage{QStringLiteral("Plan leeren?"),
                                    kopf +
                                        QStringLiteral(": Status, Hotel, Bemerkung und die geplanten Schichten "
                                                       "werden entfernt. Rückgängig ist danach möglich.") +
                                        bleibt,
                                    QStringLiteral("Leeren"), true};
    case WochenplanAktion::einfuegen:
    case WochenplanAktion::bereitschaft:
        if (aenderung.zielBelegt)
            return WochenplanRueckfrage{QStringLiteral("Plan ersetzen?"),
                                        kopf +
                                            QStringLiteral(": Am Tag steht schon ein Plan – er wird ersetzt. "
                                                           "Rückgängig ist danach möglich.") +
                                            status + bleibt,
                                        QStringLiteral("Ersetzen"), false};
        return WochenplanRueckfrage{QStringLiteral("Eintragen?"),
                                    kopf + QStringLiteral(": Der neue Plan wird eingetragen.") + status + bleibt,
                                    QStringLiteral("Eintragen"), false};
    default:
        return std::nullopt;
    }
}

QString WochenplanBearbeitung::schreibFehlerText(std::exception_ptr fehler, const QString& uid, const DateTime& tag,
                                                 const QMap<QString, QString>& namen) const
{
    QString betroffen = uid;
    DateTime datum = tag;
    try {
        std::rethrow_exception(fehler);
    } catch (const ::veyl::roster_admin::TagInzwischenGeaendert& geaendert) {
        betroffen = geaendert.uid();
        datum = geaendert.tag();
    } catch (const ::veyl::roster::RosterDayLocked& gesperrt) {
        betroffen = gesperrt.ref().userId();
        datum = gesperrt.ref().day();
    } catch (const ::veyl::roster::RosterDayNotRemovable& bleibt) {
        betroffen = bleibt.ref().userId();
        datum = bleibt.ref().day();
    } catch (...) {
    }
    QString kopf = bearbeitungTagText(datum);
    const QString name = namen.value(betroffen);
    if (!name.isEmpty())
        kopf += QStringLiteral(" · ") + name;
    return kopf + QStringLiteral(": ") + fehlerText(fehler);
}

void WochenplanBearbeitung::melden(QString text, bool fehler, std::optional<int> rueckgaengig) const
{
    if (m_umgebung.melden)
        m_umgebung.melden(WochenplanMeldung{std::move(text), fehler, rueckgaengig});
}

// ---- the undo stack

int WochenplanBearbeitung::rueckAblegen(QString text, std::function<QCoro::Task<void>()> ausfuehren,
                                        QList<Zelle> tage)
{
    const int id = m_naechsteId++;
    m_rueckStapel.append(Eintrag{id, std::move(text), std::move(ausfuehren), std::move(tage)});
    while (m_rueckStapel.size() > kRueckgaengigMax)
        m_rueckStapel.removeFirst();
    emit geaendert();
    return id;
}

// ---- actions
// Coroutines here keep to core/src/async/README.md: arguments by value, a
// guard after every co_await, named tasks before co_await, texts built in
// plain functions.

QCoro::Task<void> WochenplanBearbeitung::aktion(ZellAktion aktion, compat::AppUser mitarbeiter, DateTime tag)
{
    switch (aktion) {
    case ZellAktion::dienstplan:
        if (m_umgebung.dienstplanOeffnen)
            m_umgebung.dienstplanOeffnen(mitarbeiter, tag);
        co_return;
    case ZellAktion::kopieren:
        kopieren(mitarbeiter, tag);
        co_return;
    case ZellAktion::einfuegen: {
        QCoro::Task<void> laufend = einfuegen(std::move(mitarbeiter), std::move(tag));
        co_await std::move(laufend);
        co_return;
    }
    case ZellAktion::quittieren:
    case ZellAktion::quittierungAufheben: {
        QCoro::Task<void> laufend = quittieren(std::move(mitarbeiter), std::move(tag),
                                               aktion == ZellAktion::quittieren);
        co_await std::move(laufend);
        co_return;
    }
    default:
        break;
    }
    std::optional<std::pair<Pruefung, QString>> plan = planFuer(aktion, mitarbeiter, tag);
    if (!plan)
        co_return;
    QCoro::Task<void> laufend = planAusfuehren(std::move(mitarbeiter), std::move(tag), std::move(plan->first),
                                               std::move(plan->second));
    co_await std::move(laufend);
}

std::optional<std::pair<WochenplanBearbeitung::Pruefung, QString>>
WochenplanBearbeitung::planFuer(ZellAktion aktion, const compat::AppUser& mitarbeiter, const DateTime& tag) const
{
    const QString uid = mitarbeiter.id;
    const QString tagText = bearbeitungTagText(tag);
    std::optional<DayStatus> status;
    switch (aktion) {
    case ZellAktion::bereitschaft: {
        const QString kunde = auftraggeber();
        return std::make_pair(
            Pruefung([kunde, tag, uid](const std::optional<VeylMap>& dokument, bool gesperrt) {
                return WochenplanAktionen::bereitschaft(kunde, tag, gesperrt, uid, dokument);
            }),
            QStringLiteral("Bereitschaft eingetragen: ") + tagText);
    }
    case ZellAktion::verfuegbar: status = DayStatus::verfuegbar; break;
    case ZellAktion::frei: status = DayStatus::frei; break;
    case ZellAktion::wunschfrei: status = DayStatus::wunschfrei; break;
    case ZellAktion::urlaub: status = DayStatus::urlaub; break;
    case ZellAktion::krank: status = DayStatus::krank; break;
    case ZellAktion::storno:
    case ZellAktion::stornoAufheben: {
        const bool aufheben = aktion == ZellAktion::stornoAufheben;
        return std::make_pair(
            Pruefung([aufheben, tag, uid](const std::optional<VeylMap>& dokument, bool gesperrt) {
                return WochenplanAktionen::storno(aufheben, tag, gesperrt, uid, dokument);
            }),
            (aufheben ? QStringLiteral("Storno aufgehoben: ") : QStringLiteral("Storniert: ")) + tagText);
    }
    case ZellAktion::loeschen:
        return std::make_pair(Pruefung([tag, uid](const std::optional<VeylMap>& dokument, bool gesperrt) {
                                  return WochenplanAktionen::planLeeren(tag, gesperrt, uid, dokument);
                              }),
                              QStringLiteral("Plan geleert: ") + tagText);
    default:
        return std::nullopt;
    }
    const DayStatus neu = *status;
    const std::optional<QString> tenant = mandant();
    return std::make_pair(Pruefung([tag, neu, tenant, uid](const std::optional<VeylMap>& dokument, bool gesperrt) {
                              return WochenplanAktionen::status(tag, gesperrt, neu, tenant, uid, dokument);
                          }),
                          day_document::label(neu) + QStringLiteral(": ") + tagText);
}

void WochenplanBearbeitung::kopieren(const compat::AppUser& mitarbeiter, const DateTime& tag)
{
    if (!m_stand)
        return;
    const std::optional<VeylMap> roh = m_stand->roh(mitarbeiter.id, tag);
    if (!roh)
        return;
    m_ablage = WochenplanAblage{*roh, tag,
                                WochenplanAuswahl::name(mitarbeiter) + QStringLiteral(", ") +
                                    ::veyl::roster_admin::tagKurz(tag.date()),
                                mitarbeiter.id};
    emit geaendert();
    melden(QStringLiteral("Kopiert: ") + m_ablage->text);
}

QCoro::Task<void> WochenplanBearbeitung::einfuegen(compat::AppUser mitarbeiter, DateTime tag)
{
    if (!m_ablage)
        co_return;
    const WochenplanAblage ablage = *m_ablage;
    const QString uid = mitarbeiter.id;
    const bool anderer = ablage.uid != uid;
    Pruefung pruefung = [anderer, tag, ablage, uid](const std::optional<VeylMap>& dokument, bool gesperrt) {
        return WochenplanAktionen::einfuegen(anderer, tag, gesperrt, ablage.tag, ablage.felder, uid, dokument);
    };
    QString label = einfuegenLabel(tag);
    QCoro::Task<void> laufend = planAusfuehren(std::move(mitarbeiter), std::move(tag), std::move(pruefung),
                                               std::move(label));
    co_await std::move(laufend);
}

QString WochenplanBearbeitung::einfuegenLabel(const DateTime& tag)
{
    return QStringLiteral("Eingefügt: ") + bearbeitungTagText(tag);
}

QCoro::Task<void> WochenplanBearbeitung::planAusfuehren(compat::AppUser mitarbeiter, DateTime tag,
                                                        Pruefung pruefung, QString label)
{
    if (m_beschaeftigt || !m_stand)
        co_return;
    QPointer<WochenplanBearbeitung> self(this);
    Belegt belegt(this);
    const QString uid = mitarbeiter.id;
    const QString name = WochenplanAuswahl::name(mitarbeiter);
    QMap<QString, QString> namen;
    namen.insert(uid, name);
    std::exception_ptr fehler;
    try {
        QCoro::Task<std::optional<VeylMap>> lesen = m_daten.tag(uid, tag);
        const std::optional<VeylMap> dokument = co_await std::move(lesen);
        if (!self || !m_stand)
            co_return;
        m_stand->tagEintragen(uid, tag, dokument);
        const WochenplanErgebnis ergebnis = pruefung(dokument, m_stand->monatGesperrt(uid, tag));
        if (const auto* verweigert = std::get_if<WochenplanVerweigert>(&ergebnis)) {
            melden(verweigertText(*verweigert), true);
            co_return;
        }
        if (const auto* gleich = std::get_if<WochenplanUnveraendert>(&ergebnis)) {
            melden(unveraendertText(gleich->aktion));
            co_return;
        }
        const WochenplanAenderung aenderung = std::get<WochenplanAenderung>(ergebnis);
        if (aenderung.rueckfrage) {
            const std::optional<WochenplanRueckfrage> frage = rueckfrage(aenderung, name, tag);
            if (frage) {
                if (!m_umgebung.fragen)
                    co_return;
                QCoro::Task<bool> gefragt = m_umgebung.fragen(*frage);
                const bool ja = co_await std::move(gefragt);
                if (!self || !ja)
                    co_return;
            }
        }
        PlanungsStand bekannt;
        bekannt.insert(bearbeitungSchluessel(uid, tag), dokument);
        QCoro::Task<void> schreibend = schreiben(aenderung, std::move(bekannt), namen, std::move(label));
        co_await std::move(schreibend);
    } catch (...) {
        fehler = std::current_exception();
    }
    if (fehler && self)
        melden(schreibFehlerText(fehler, uid, tag, namen), true);
}

QCoro::Task<void> WochenplanBearbeitung::schreiben(WochenplanAenderung aenderung, PlanungsStand bekannt,
                                                   QMap<QString, QString> namen, QString label)
{
    QPointer<WochenplanBearbeitung> self(this);
    QList<Zelle> zellen;
    for (const TagSchreiben& schritt : aenderung.schritte)
        zellen.append(Zelle{schritt.tag, schritt.uid});
    std::exception_ptr fehler;
    try {
        QCoro::Task<void> schreibend = WochenplanSchreiben::schreiben(m_daten, aenderung, std::move(bekannt), namen);
        co_await std::move(schreibend);
    } catch (...) {
        fehler = std::current_exception();
    }
    if (!self)
        co_return;
    if (fehler) {
        QCoro::Task<void> laden = neuLaden(zellen);
        co_await std::move(laden);
        std::rethrow_exception(fehler);
    }
    const DienstplanVerwaltungDaten daten = m_daten;
    std::function<QCoro::Task<void>()> zuruecknehmen = [daten, aenderung, namen] {
        return WochenplanSchreiben::zuruecknehmen(daten, aenderung, namen);
    };
    const int id = rueckAblegen(label, std::move(zuruecknehmen), zellen);
    QCoro::Task<void> laden = neuLaden(zellen);
    co_await std::move(laden);
    if (!self)
        co_return;
    melden(label, false, id);
}

QCoro::Task<void> WochenplanBearbeitung::neuLaden(QList<Zelle> zellen)
{
    const QPointer<WochenplanStand> stand = m_stand;
    if (!stand)
        co_return;
    QCoro::Task<void> laden = stand->tageNeuLaden(std::move(zellen));
    co_await std::move(laden);
}

QCoro::Task<void> WochenplanBearbeitung::quittieren(compat::AppUser mitarbeiter, DateTime tag, bool wert)
{
    if (m_beschaeftigt)
        co_return;
    QPointer<WochenplanBearbeitung> self(this);
    Belegt belegt(this);
    const QString uid = mitarbeiter.id;
    QMap<QString, QString> namen;
    namen.insert(uid, WochenplanAuswahl::name(mitarbeiter));
    const QList<Zelle> zellen{Zelle{tag, uid}};
    std::exception_ptr fehler;
    bool geschrieben = false;
    try {
        QCoro::Task<bool> schreibend = m_daten.quittieren(uid, tag, wert);
        geschrieben = co_await std::move(schreibend);
    } catch (...) {
        fehler = std::current_exception();
    }
    if (!self)
        co_return;
    if (fehler || !geschrieben) {
        // Without a day document nothing was acknowledged: nothing to undo.
        QCoro::Task<void> laden = neuLaden(zellen);
        co_await std::move(laden);
        if (!self)
            co_return;
        if (fehler)
            melden(schreibFehlerText(fehler, uid, tag, namen), true);
        else
            melden(unveraendertText(WochenplanAktion::verschieben));
        co_return;
    }
    const DienstplanVerwaltungDaten daten = m_daten;
    std::function<QCoro::Task<void>()> zurueck = [daten, uid, tag, wert] {
        return bearbeitungQuittierenZurueck(daten, uid, tag, !wert);
    };
    const QString label = bearbeitungQuittierLabel(wert, tag);
    const int id = rueckAblegen(label, std::move(zurueck), zellen);
    QCoro::Task<void> laden = neuLaden(zellen);
    co_await std::move(laden);
    if (!self)
        co_return;
    melden(label, false, id);
}

WochenplanVerschiebeFrage WochenplanBearbeitung::verschiebeFrage(const WochenplanAenderung& aenderung,
                                                                 const QString& quellUid, const QString& quellName,
                                                                 const DateTime& quellTag,
                                                                 const std::optional<VeylMap>& quelle,
                                                                 const QString& zielUid, const QString& zielName,
                                                                 const DateTime& zielTag) const
{
    WochenplanVerschiebeFrage frage;
    const bool selbst = quellUid == zielUid;
    if (selbst)
        frage.frage = QStringLiteral("Eintrag verschieben auf ") + bearbeitungTagText(zielTag) + u'?';
    else
        frage.frage = QStringLiteral("Eintrag vom ") + bearbeitungTagText(quellTag) + QStringLiteral(" (") +
                      quellName + QStringLiteral(")\nverschieben zu ") + zielName + QStringLiteral(" am ") +
                      bearbeitungTagText(zielTag) + u'?';
    if (aenderung.zielBelegt && m_stand)
        frage.belegterZiel = m_stand->tag(zielUid, zielTag);
    if (!selbst && m_stand) {
        for (const ::veyl::roster_admin::EinsatzMangel& mangel : ::veyl::roster_admin::EinsatzMaengel::pruefenRoh(
                 quelle, m_stand->eigeneBetriebe(), m_stand->freigabenVon(zielUid)))
            if (mangel.art != ::veyl::roster_admin::EinsatzMangelArt::schichtTrotzAbwesenheit)
                frage.maengel.push_back(mangel);
    }
    frage.bleibtAmQuelltag = aenderung.bleibtAmQuelltag;
    frage.quelleStatusBleibt = aenderung.quelleStatusBleibt;
    frage.zielName = zielName;
    frage.bleibtStehen = aenderung.bleibtStehen;
    frage.zielStatusBleibt = aenderung.zielStatusBleibt;
    return frage;
}

QCoro::Task<void> WochenplanBearbeitung::verschieben(QString quellUid, QString quellName, DateTime quellTag,
                                                     compat::AppUser ziel, DateTime zielTag)
{
    if (m_beschaeftigt || !m_stand)
        co_return;
    QPointer<WochenplanBearbeitung> self(this);
    Belegt belegt(this);
    const QString zielUid = ziel.id;
    const QString zielName = WochenplanAuswahl::name(ziel);
    QMap<QString, QString> namen;
    namen.insert(quellUid, quellName);
    namen.insert(zielUid, zielName);
    std::exception_ptr fehler;
    try {
        QCoro::Task<std::optional<VeylMap>> quelleLesen = m_daten.tag(quellUid, quellTag);
        const std::optional<VeylMap> quelle = co_await std::move(quelleLesen);
        if (!self)
            co_return;
        QCoro::Task<std::optional<VeylMap>> zielLesen = m_daten.tag(zielUid, zielTag);
        const std::optional<VeylMap> zielDokument = co_await std::move(zielLesen);
        if (!self || !m_stand)
            co_return;
        m_stand->tagEintragen(quellUid, quellTag, quelle);
        m_stand->tagEintragen(zielUid, zielTag, zielDokument);
        const WochenplanErgebnis ergebnis = WochenplanAktionen::verschieben(
            quellTag, m_stand->monatGesperrt(quellUid, quellTag), quellUid, quelle, zielDokument, zielTag,
            m_stand->monatGesperrt(zielUid, zielTag), zielUid);
        if (const auto* verweigert = std::get_if<WochenplanVerweigert>(&ergebnis)) {
            melden(verweigertText(*verweigert), true);
            co_return;
        }
        // Dropped on its own cell: nothing to say.
        if (std::holds_alternative<WochenplanUnveraendert>(ergebnis))
            co_return;
        const WochenplanAenderung aenderung = std::get<WochenplanAenderung>(ergebnis);
        if (!m_umgebung.verschiebenFragen)
            co_return;
        WochenplanVerschiebeFrage frage =
            verschiebeFrage(aenderung, quellUid, quellName, quellTag, quelle, zielUid, zielName, zielTag);
        QCoro::Task<bool> gefragt = m_umgebung.verschiebenFragen(std::move(frage));
        const bool ja = co_await std::move(gefragt);
        if (!self || !ja)
            co_return;
        QString label = bearbeitungVerschobenLabel(quellUid == zielUid, zielName, zielTag);
        PlanungsStand bekannt;
        bekannt.insert(bearbeitungSchluessel(quellUid, quellTag), quelle);
        bekannt.insert(bearbeitungSchluessel(zielUid, zielTag), zielDokument);
        QCoro::Task<void> schreibend = schreiben(aenderung, std::move(bekannt), namen, std::move(label));
        co_await std::move(schreibend);
    } catch (...) {
        fehler = std::current_exception();
    }
    if (fehler && self)
        melden(schreibFehlerText(fehler, zielUid, zielTag, namen), true);
}

// ---- undo

QCoro::Task<void> WochenplanBearbeitung::rueckgaengigLetztes()
{
    if (m_rueckStapel.isEmpty())
        co_return;
    QCoro::Task<void> laufend = rueckgaengigAusfuehren(m_rueckStapel.last().id);
    co_await std::move(laufend);
}

QCoro::Task<void> WochenplanBearbeitung::rueckgaengigAusfuehren(int eintragId)
{
    if (m_beschaeftigt)
        co_return;
    const auto stelle = std::find_if(m_rueckStapel.cbegin(), m_rueckStapel.cend(),
                                     [eintragId](const Eintrag& eintrag) { return eintrag.id == eintragId; });
    if (stelle == m_rueckStapel.cend())
        co_return;
    const Eintrag eintrag = *stelle;
    QPointer<WochenplanBearbeitung> self(this);
    Belegt belegt(this);
    std::exception_ptr fehler;
    bool nichtMehrSicher = false;
    try {
        QCoro::Task<void> laufend = eintrag.ausfuehren();
        co_await std::move(laufend);
    } catch (const RueckgaengigNichtMehrSicher&) {
        nichtMehrSicher = true;
    } catch (...) {
        fehler = std::current_exception();
    }
    if (!self)
        co_return;
    if (!fehler)
        entfernen(eintrag.id);
    QCoro::Task<void> laden = neuLaden(eintrag.tage);
    co_await std::move(laden);
    if (!self)
        co_return;
    if (nichtMehrSicher)
        melden(RueckgaengigNichtMehrSicher().message(), true);
    else if (fehler)
        melden(rueckFehlerText(fehler, eintrag.tage), true);
    else
        melden(bearbeitungRueckText(eintrag.text));
}

void WochenplanBearbeitung::entfernen(int eintragId)
{
    const qsizetype vorher = m_rueckStapel.size();
    m_rueckStapel.removeIf([eintragId](const Eintrag& eintrag) { return eintrag.id == eintragId; });
    if (m_rueckStapel.size() != vorher)
        emit geaendert();
}

QString WochenplanBearbeitung::rueckFehlerText(std::exception_ptr fehler, const QList<Zelle>& tage) const
{
    const Zelle erste = tage.isEmpty() ? Zelle{} : tage.first();
    QMap<QString, QString> namen;
    if (m_stand)
        for (const compat::AppUser& konto : m_stand->mitarbeiter())
            namen.insert(konto.id, WochenplanAuswahl::name(konto));
    return schreibFehlerText(fehler, erste.uid, erste.tag, namen);
}

} // namespace veyl::legacy::weekly_plan
