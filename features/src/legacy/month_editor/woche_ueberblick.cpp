#include "woche_ueberblick.h"

#include "monats_editor_stand.h"
#include "woche_statuszeile.h"

#include "legacy/roster_admin/verwaltung_seiten.h"

#include "async/veyl_detach.h"
#include "day_document/day_data.h"
#include "errors/failure_text.h"
#include "roster_admin/tagesstatus_bereich.h"

#include <QDebug>
#include <QPointer>
#include <QTimer>

namespace veyl::legacy::month_editor {

using day_document::DayData;
using day_document::DayStatus;
using ::veyl::roster_admin::WochenDatenStand;
using ::veyl::roster_admin::WochenKennzahlen;

namespace {

DateTime wuMitternacht(const QDate& tag)
{
    return DateTime::local(tag.year(), tag.month(), tag.day());
}

// Coroutines here follow core/src/async/README.md#coroutine-rules.
QCoro::Task<::veyl::legacy::roster_admin::TageKarte> wuTageLesen(::veyl::legacy::roster_admin::DienstplanVerwaltungDaten daten,
                                                                 QString uid, DateTime von, DateTime bis)
{
    co_return co_await daten.tage(std::move(uid), von, bis);
}

} // namespace

WochenUeberblick::WochenUeberblick(MonatsEditorSeite& seite, QObject* parent)
    : WochenUeberblick(seite,
                       [daten = seite.daten()](QString uid, DateTime von, DateTime bis) {
                           return wuTageLesen(daten, std::move(uid), von, bis);
                       },
                       parent)
{
}

WochenUeberblick::WochenUeberblick(MonatsEditorSeite& seite, TageLesen lesen, QObject* parent)
    : QObject(parent), m_seite(seite), m_lesen(std::move(lesen))
{
}

bool WochenUeberblick::imGeladenenMonat(const QDate& tag) const
{
    const std::optional<QDate>& monat = m_seite.stand().loadedMonth;
    return monat && monat->year() == tag.year() && monat->month() == tag.month();
}

QList<QDate> WochenUeberblick::fehlendeTage(const QList<QDate>& tage) const
{
    QList<QDate> fehlend;
    for (const QDate& tag : tage) {
        if (!imGeladenenMonat(tag))
            fehlend.append(tag);
    }
    return fehlend;
}

QString WochenUeberblick::nachladeSchluessel(const QString& uid, const QList<QDate>& tage)
{
    return uid + QLatin1Char('|') + dayKeyOf(tage.first()) + QLatin1Char('|') + dayKeyOf(tage.last());
}

const DayData* WochenUeberblick::tagDaten(const QDate& tag) const
{
    const MonatsEditorStand& stand = m_seite.stand();
    if (stand.selectedDay && stand.selectedDay->date() == tag && stand.dayData)
        return stand.dayData.get();
    const QString key = MonatsEditorStand::tagSchluessel(tag);
    if (imGeladenenMonat(tag)) {
        const auto it = stand.monthDays.constFind(key);
        return it == stand.monthDays.constEnd() ? nullptr : &*it;
    }
    const auto it = stand.weekDays.constFind(key);
    return it == stand.weekDays.constEnd() ? nullptr : &*it;
}

std::pair<std::optional<WochenKennzahlen>, WochenDatenStand> WochenUeberblick::kennzahlen(const QString& uid,
                                                                                          const QDate& tag)
{
    const MonatsEditorStand& stand = m_seite.stand();
    const QList<QDate> fehlend = fehlendeTage(WochenKennzahlen::tageDerWoche(tag));
    if (!fehlend.isEmpty()) {
        const QString key = nachladeSchluessel(uid, fehlend);
        if (m_fehlerSchluessel == key)
            return {std::nullopt, WochenDatenStand::fehler};
        if (stand.weekLoadedKey != key) {
            const bool bereit = stand.loadedMonth || (stand.monthLoadsRunning == 0 && !stand.firstLoadPending);
            if (bereit && m_ladeSchluessel != key && !m_geplant) {
                m_geplant = true;
                QPointer<WochenUeberblick> self(this);
                QTimer::singleShot(0, this, [self] {
                    if (!self)
                        return;
                    self->m_geplant = false;
                    self->wocheNachladen();
                });
            }
            return {std::nullopt, WochenDatenStand::laedt};
        }
    }
    return {WochenKennzahlen::rechnen(m_seite.jetzt(), tag, [this](const QDate& d) { return tagDaten(d); }),
            WochenDatenStand::geladen};
}

void WochenUeberblick::wocheNachladen()
{
    const MonatsEditorStand& stand = m_seite.stand();
    const QString uid = stand.selectedUser.id;
    if (!m_seite.angezeigt() || uid.trimmed().isEmpty() || !stand.selectedDay)
        return;
    const QList<QDate> fehlend = fehlendeTage(WochenKennzahlen::tageDerWoche(stand.selectedDay->date()));
    if (fehlend.isEmpty())
        return;
    const QString key = nachladeSchluessel(uid, fehlend);
    if (stand.weekLoadedKey == key || m_ladeSchluessel == key)
        return;
    m_ladeSchluessel = key;
    detach(wocheLesen(uid, fehlend, key), this, QStringLiteral("Statuszeile"));
}

QCoro::Task<void> WochenUeberblick::wocheLesen(QString uid, QList<QDate> fehlend, QString key)
{
    QPointer<WochenUeberblick> self(this);
    const TageLesen lesen = m_lesen;
    QMap<QString, DayData> tage;
    bool gelesen = false;
    try {
        const DateTime von = wuMitternacht(fehlend.first());
        const DateTime bis = wuMitternacht(fehlend.last());
        QCoro::Task<::veyl::legacy::roster_admin::TageKarte> aufruf = lesen(uid, von, bis);
        const ::veyl::legacy::roster_admin::TageKarte karte = co_await std::move(aufruf);
        // A day that does not read as a day fails the week: its figures
        // would be short without saying so.
        for (const auto& [schluessel, roh] : karte)
            tage.insert(schluessel, DayData::fromJson(roh));
        gelesen = true;
    } catch (...) {
        qDebug().noquote() << QStringLiteral("Statuszeile: Tage der Woche nicht lesbar: ")
                                  + veylFailureText(std::current_exception());
    }
    if (!self || !m_seite.angezeigt() || m_ladeSchluessel != key)
        co_return;
    m_ladeSchluessel.reset();
    MonatsEditorStand& stand = m_seite.stand();
    if (gelesen) {
        stand.weekDays = tage;
        stand.weekLoadedKey = key;
        m_fehlerSchluessel.reset();
    } else {
        m_fehlerSchluessel = key;
    }
    emit stand.geaendert();
}

void WochenUeberblick::neuerMitarbeiter()
{
    MonatsEditorStand& stand = m_seite.stand();
    stand.weekDays.clear();
    stand.weekLoadedKey.reset();
    m_ladeSchluessel.reset();
    m_fehlerSchluessel.reset();
}

DayStatus WochenUeberblick::tagesstatus(const QDate& tag) const
{
    const MonatsEditorStand& stand = m_seite.stand();
    if (stand.dayData)
        return stand.dayData->dayStatus;
    const QString key = MonatsEditorStand::tagSchluessel(tag);
    if (imGeladenenMonat(tag)) {
        const auto it = stand.monthDays.constFind(key);
        return it == stand.monthDays.constEnd() ? DayStatus::none : it->dayStatus;
    }
    const QList<QDate> fehlend = fehlendeTage(WochenKennzahlen::tageDerWoche(tag));
    if (!fehlend.isEmpty() && stand.weekLoadedKey == nachladeSchluessel(stand.selectedUser.id, fehlend)) {
        const auto it = stand.weekDays.constFind(key);
        return it == stand.weekDays.constEnd() ? DayStatus::none : it->dayStatus;
    }
    return DayStatus::none;
}

bool WochenUeberblick::darfVerwalten() const
{
    const std::optional<VeylSession> sitzung = m_seite.daten().ruduvuza().sitzung();
    return sitzung && sitzung->hasAnyRole({VeylRole::owner, VeylRole::admin, VeylRole::dispatcher, VeylRole::accounting});
}

void WochenUeberblick::antraegeOeffnen()
{
    if (m_antraegeOeffnen) {
        m_antraegeOeffnen();
        return;
    }
    const std::optional<VeylSession> sitzung = m_seite.daten().ruduvuza().sitzung();
    const QString mandant = sitzung ? sitzung->tenant().value() : QString();
    ::veyl::legacy::roster_admin::seiteOeffnen(
        m_seite.seitenWidget(), ::veyl::legacy::roster_admin::seiteAus(QStringLiteral("AdminRequestsPage"),
                                                                      {{QStringLiteral("tenantId"), mandant}},
                                                                      QStringLiteral("Offene Anträge")));
}

void WochenUeberblick::wiederholen()
{
    m_fehlerSchluessel.reset();
    wocheNachladen();
    emit m_seite.stand().geaendert();
}

WochenStatuszeile* WochenUeberblick::statuszeile(QWidget* parent)
{
    const MonatsEditorStand& stand = m_seite.stand();
    const QString uid = stand.selectedUser.id;
    if (uid.trimmed().isEmpty() || !stand.selectedDay)
        return new WochenStatuszeile(parent);
    const QDate tag = stand.selectedDay->date();

    WochenStatuszeile::Eingaben e;
    e.tag = tag;
    try {
        auto [kennzahlen, datenStand] = this->kennzahlen(uid, tag);
        e.kennzahlen = std::move(kennzahlen);
        e.stand = datenStand;
    } catch (...) {
        // No stack trace is at hand in C++: the failure's text stands alone.
        qDebug().noquote() << QStringLiteral("Statuszeile nicht rechenbar: ")
                                  + veylFailureText(std::current_exception()) + QLatin1Char('\n');
        e.kennzahlen.reset();
        e.stand = WochenDatenStand::fehler;
    }
    e.anzeige = ::veyl::roster_admin::TagesstatusAnzeige::aus(stand.openRequests, darfVerwalten(), uid,
                                                              tagesstatus(tag), tag);
    QPointer<WochenUeberblick> self(this);
    e.antraegeOeffnen = [self] {
        if (self)
            self->antraegeOeffnen();
    };
    e.wiederholen = [self] {
        if (self)
            self->wiederholen();
    };
    return new WochenStatuszeile(std::move(e), parent);
}

} // namespace veyl::legacy::month_editor
