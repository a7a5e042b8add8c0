#include "legacy/veyl_commander/timeline_monatsleiste.h"

#include "legacy/veyl_commander/rc_monats_panel.h"

#include "async/veyl_detach.h"
#include "dispatch/planner_data.h"
#include "dispatch/planner_service.h"
#include "errors/failure_text.h"

#include <QPointer>
#include <QVBoxLayout>

#include <chrono>
#include <memory>

namespace veyl::veyl_commander {

using personnel_file::TrainDriver;

namespace {

void tmlLog(const TimelineMonatQuellen& quellen, const QString& text)
{
    if (quellen.log)
        quellen.log(text);
}

QString tmlJahrMonat(const QDate& monat)
{
    return QString::number(monat.year()) + u'-' + QString::number(monat.month());
}

} // namespace

namespace MonatsleisteSchluessel {

QString fahrten(const QString& mandant, const QDate& monat)
{
    return mandant + u'|' + tmlJahrMonat(monat);
}

QString vortag(const QString& konto, const QDate& monat)
{
    return konto + u'|' + tmlJahrMonat(monat);
}

QString monatsKennung(const QDate& datum)
{
    return datum.toString(QStringLiteral("yyyyMM"));
}

QString sperre(const QString& konto, const QDate& datum)
{
    return konto + u'|' + monatsKennung(datum);
}

} // namespace MonatsleisteSchluessel

QSet<QString> mitarbeiterKennungen(const TrainDriver& fahrer)
{
    QSet<QString> ids;
    const QString konto = fahrer.firebaseUserId.trimmed();
    if (!konto.isEmpty())
        ids.insert(konto);
    if (!fahrer.id.isEmpty())
        ids.insert(fahrer.id);
    return ids;
}

TimelineMonatsleiste::TimelineMonatsleiste(TimelineMonatQuellen quellen, QWidget* parent)
    : QWidget(parent), m_quellen(std::move(quellen))
{
    setObjectName(QStringLiteral("timelineMonatsleiste"));
    m_spalte = new QVBoxLayout(this);
    m_spalte->setContentsMargins(0, 0, 0, 0);
    m_spalte->setSpacing(0);
}

TimelineMonatsleiste::~TimelineMonatsleiste()
{
    // Late deliveries find their load number changed.
    ++m_fahrtenLadungen;
    ++m_vortagLadungen;
    ++m_grenzenLadungen;
}

void TimelineMonatsleiste::setExporte(EinsatzplanExporte exporte)
{
    m_exporte = std::move(exporte);
    neuBauen();
}

void TimelineMonatsleiste::setEingaben(std::optional<TrainDriver> fahrer, QDate ausgewaehlt,
                                       QList<TrainDriver> fahrerListe, QMap<QString, VeylValue> tage)
{
    const QDate monat(ausgewaehlt.year(), ausgewaehlt.month(), 1);
    const QString konto = fahrer ? fahrer->firebaseUserId.trimmed() : QString();
    const QString mandant = m_quellen.mandant ? m_quellen.mandant() : QStringLiteral("default");
    m_fahrer = std::move(fahrer);
    m_monat = monat;
    m_fahrerListe = std::move(fahrerListe);
    m_tage = std::move(tage);

    const QString fahrtenSchluessel = MonatsleisteSchluessel::fahrten(mandant, monat);
    if (fahrtenSchluessel != m_fahrtenSchluessel) {
        m_fahrtenSchluessel = fahrtenSchluessel;
        m_fahrtenNichtLesbar = false;
        fahrtenLaden(mandant, monat);
    }
    if (fahrtenSchluessel != m_grenzenSchluessel) {
        m_grenzenSchluessel = fahrtenSchluessel;
        grenzenLaden();
    }
    const QString vortagSchluessel = MonatsleisteSchluessel::vortag(konto, monat);
    if (vortagSchluessel != m_vortagSchluessel) {
        m_vortagSchluessel = vortagSchluessel;
        vortagLaden(konto, monat);
    }
    const QString sperrSchluessel = MonatsleisteSchluessel::sperre(konto, ausgewaehlt);
    if (sperrSchluessel != m_sperrSchluessel) {
        m_sperrSchluessel = sperrSchluessel;
        sperreOeffnen(konto, ausgewaehlt);
    }
    neuBauen();
}

void TimelineMonatsleiste::fahrtenLaden(const QString& mandant, const QDate& monat)
{
    const int nr = ++m_fahrtenLadungen;
    m_fahrten.reset();
    m_fahrtenStrom.cancel();
    m_fahrtenFrist.cancel();

    QPointer<TimelineMonatsleiste> self(this);
    auto erledigt = std::make_shared<bool>(false);
    // Hands the outcome over once; the stream is ended from the event loop,
    // never inside its own delivery.
    const auto fertig = [self, nr, erledigt](std::optional<QList<dispatch::TrainRun>> fahrten, QString fehler) {
        if (*erledigt || !self || self->m_fahrtenLadungen != nr)
            return;
        *erledigt = true;
        if (!fahrten) {
            tmlLog(self->m_quellen, QStringLiteral("Monatsplan: Zugfahrten nicht lesbar: ") + fehler);
            self->m_fahrtenNichtLesbar = true;
            fahrten.emplace();
        }
        self->m_fahrten = std::move(fahrten);
        self->m_fahrtenFrist.cancel();
        QMetaObject::invokeMethod(
            self, [self, nr] {
                if (self && self->m_fahrtenLadungen == nr)
                    self->m_fahrtenStrom.cancel();
            },
            Qt::QueuedConnection);
        self->neuBauen();
    };

    const DateTime erster = DateTime::local(monat.year(), monat.month(), 1);
    const QDate naechster = monat.addMonths(1);
    const DateTime letzter = DateTime::local(naechster.year(), naechster.month(), 1)
                                 .subtract(std::chrono::duration_cast<Duration>(std::chrono::milliseconds(1)));
    if (m_quellen.frist) {
        m_fahrtenFrist = m_quellen.frist(kTimelineLeseFrist, [fertig] {
            fertig(std::nullopt, QStringLiteral("Zeitüberschreitung nach 20 Sekunden"));
        });
    }
    VeylStream<dispatch::TrainRunRange> strom;
    try {
        strom = m_quellen.fahrten(mandant, erster, letzter);
    } catch (...) {
        fertig(std::nullopt, veylFailureText(std::current_exception()));
        return;
    }
    VeylSubscription abo = strom.listen(
        [fertig](const dispatch::TrainRunRange& bereich) { fertig(bereich.runs, QString()); },
        [fertig](std::exception_ptr fehler) { fertig(std::nullopt, veylFailureText(fehler)); });
    if (self && m_fahrtenLadungen == nr && !*erledigt)
        m_fahrtenStrom = std::move(abo);
}

void TimelineMonatsleiste::grenzenLaden()
{
    const int nr = ++m_grenzenLadungen;
    m_grenzen.reset();
    QPointer<TimelineMonatsleiste> self(this);
    const auto setzen = [self, nr](working_time::WorkingTimeLimits grenzen) {
        if (!self || self->m_grenzenLadungen != nr)
            return;
        self->m_grenzen = std::move(grenzen);
        self->neuBauen();
    };
    if (!m_quellen.grenzen) {
        setzen(working_time::WorkingTimeLimits::statutory());
        return;
    }
    std::function<void(working_time::WorkingTimeLimits)> gut = setzen;
    std::function<void(std::exception_ptr)> schlecht = [self, setzen](std::exception_ptr fehler) {
        if (self)
            tmlLog(self->m_quellen, QStringLiteral("Monatsplan: Grenzwerte nicht lesbar: ") + veylFailureText(fehler));
        setzen(working_time::WorkingTimeLimits::statutory());
    };
    QCoro::Task<working_time::WorkingTimeLimits> lesen = m_quellen.grenzen();
    detach(quelleAbwarten<working_time::WorkingTimeLimits>(std::move(lesen), std::move(gut), std::move(schlecht)), this,
           QStringLiteral("Monatsplan: Grenzwerte"));
}

void TimelineMonatsleiste::vortagLaden(const QString& konto, const QDate& monat)
{
    const int nr = ++m_vortagLadungen;
    m_vortagFertig = false;
    m_vortag.reset();
    m_vortagFrist.cancel();
    QPointer<TimelineMonatsleiste> self(this);
    auto erledigt = std::make_shared<bool>(false);
    const auto fertig = [self, nr, erledigt](std::optional<VeylMap> tag) {
        if (*erledigt || !self || self->m_vortagLadungen != nr)
            return;
        *erledigt = true;
        self->m_vortagFrist.cancel();
        self->m_vortagFertig = true;
        self->m_vortag = std::move(tag);
        self->neuBauen();
    };
    if (konto.isEmpty() || !m_quellen.tag) {
        fertig(std::nullopt);
        return;
    }
    const auto fehlgeschlagen = [self, fertig](const QString& fehler) {
        if (self)
            tmlLog(self->m_quellen, QStringLiteral("Monatsplan: Vortag des Monats nicht lesbar: ") + fehler);
        fertig(std::nullopt);
    };
    if (m_quellen.frist) {
        m_vortagFrist = m_quellen.frist(kTimelineLeseFrist, [fehlgeschlagen] {
            fehlgeschlagen(QStringLiteral("Zeitüberschreitung nach 20 Sekunden"));
        });
    }
    const QDate vortag = monat.addDays(-1);
    QCoro::Task<std::optional<VeylDocument>> lesen =
        m_quellen.tag(konto, DateTime::local(vortag.year(), vortag.month(), vortag.day()));
    std::function<void(std::optional<VeylDocument>)> gut = [fertig](std::optional<VeylDocument> dokument) {
        fertig(dokument ? std::optional<VeylMap>(dokument->data()) : std::nullopt);
    };
    std::function<void(std::exception_ptr)> schlecht = [fehlgeschlagen](std::exception_ptr fehler) {
        fehlgeschlagen(veylFailureText(fehler));
    };
    detach(quelleAbwarten<std::optional<VeylDocument>>(std::move(lesen), std::move(gut), std::move(schlecht)), this,
           QStringLiteral("Monatsplan: Vortag"));
}

void TimelineMonatsleiste::sperreOeffnen(const QString& konto, const QDate& datum)
{
    m_sperrStrom.cancel();
    m_gesperrt = false;
    if (konto.isEmpty() || !m_quellen.sperre)
        return;
    ++m_sperrLadungen;
    const QString schluessel = m_sperrSchluessel;
    QPointer<TimelineMonatsleiste> self(this);
    VeylStream<std::optional<VeylDocument>> strom;
    const auto fehler = [self, schluessel](const QString& text) {
        if (!self || self->m_sperrSchluessel != schluessel)
            return;
        tmlLog(self->m_quellen, QStringLiteral("Monatssperre nicht lesbar: ") + text);
        self->m_gesperrt = false;
        self->neuBauen();
    };
    try {
        strom = m_quellen.sperre(konto, MonatsleisteSchluessel::monatsKennung(datum));
    } catch (...) {
        fehler(veylFailureText(std::current_exception()));
        return;
    }
    m_sperrStrom = strom.listen(
        [self, schluessel](const std::optional<VeylDocument>& dokument) {
            if (!self || self->m_sperrSchluessel != schluessel)
                return;
            const bool gesperrt = dokument && dokument->data().value(u"gesperrt").isTrue();
            if (gesperrt == self->m_gesperrt)
                return;
            self->m_gesperrt = gesperrt;
            self->neuBauen();
        },
        [fehler](std::exception_ptr f) { fehler(veylFailureText(f)); });
}

void TimelineMonatsleiste::neuBauen()
{
    m_zahlen.reset();
    if (m_fahrten && m_grenzen && m_vortagFertig && m_monat.isValid()) {
        const QSet<QString> ids = m_fahrer ? mitarbeiterKennungen(*m_fahrer) : QSet<QString>();
        m_zahlen = dispatch_timeline::RcMonatsUebersicht::berechnen(m_fahrerListe, ids, *m_fahrten, *m_grenzen, m_monat,
                                                                    m_tage, m_vortag);
    }

    const auto anfrage = [self = QPointer<TimelineMonatsleiste>(this)] {
        EinsatzplanAnfrage a;
        if (self) {
            a.fahrer = self->m_fahrer;
            a.monat = self->m_monat;
            a.tage = self->m_tage;
        }
        return a;
    };
    const auto aktion = [anfrage](const std::function<void(const EinsatzplanAnfrage&)>& export_) {
        return std::function<void()>([anfrage, export_] {
            if (export_)
                export_(anfrage());
        });
    };
    RcMonatsPanel::Aktionen aktionen{aktion(m_exporte.ganzerMonat), aktion(m_exporte.zeitraum),
                                     aktion(m_exporte.mitTagesauswahl)};
    const QString name = m_fahrer ? m_fahrer->fullName() : QStringLiteral("Unbekannt");
    const std::optional<QString> funktion = m_fahrer ? std::optional<QString>(m_fahrer->function) : std::nullopt;
    RcMonatsPanel panel(name, funktion, m_monat, m_zahlen, m_gesperrt, m_fahrtenNichtLesbar, std::move(aktionen));

    QWidget* neu = panel.build(this);
    if (m_panel) {
        m_spalte->replaceWidget(m_panel, neu);
        // Out of the tree at once, deleted once the event that rebuilt it
        // (perhaps a click inside it) has ended.
        m_panel->hide();
        m_panel->setParent(nullptr);
        m_panel->deleteLater();
    } else {
        m_spalte->addWidget(neu);
    }
    m_panel = neu;
}

} // namespace veyl::veyl_commander
