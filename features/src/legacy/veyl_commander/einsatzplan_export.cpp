#include "einsatzplan_export.h"

#include "legacy/veyl_commander/timeline_tagesbericht.h"

#include "einsatzplan_dialoge.h"

#include "legacy/compat/app_user.h"
#include "legacy/compat/compat_log.h"
#include "legacy/compat/file_export_service.h"

#include "async/veyl_detach.h"
#include "components/veyl_progress.h"
#include "components/veyl_snack_bar.h"
#include "dispatch/planner_data.h"
#include "document/veyl_document.h"
#include "errors/errors.h"
#include "errors/failure_text.h"
#include "home/drawer/veyl_close_wait.h"
#include "store/veyl_time_limit.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QVBoxLayout>

#include <typeinfo>

namespace veyl::veyl_commander {

const QString EinsatzplanExport::kOhneKonto = QStringLiteral(
    "Der Mitarbeiter ist mit keinem Benutzerkonto verknüpft. Bitte in der Personalakte ein Konto zuordnen.");

QCoro::Task<std::optional<EinsatzplanZahlenQuelle::Monat>> KeineEinsatzplanZahlen::laden(QDate, QString, QString,
                                                                                         QDate, QDate, QSet<QString>,
                                                                                         std::optional<QDate>)
{
    co_return std::nullopt;
}

namespace {

// The progress indicator: modal over the whole application, it closes only
// when the export closes it.
class EpFortschritt final : public QDialog {
public:
    explicit EpFortschritt(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    {
        setObjectName(QStringLiteral("EinsatzplanFortschritt"));
        setWindowModality(Qt::ApplicationModal);
        auto* spalte = new QVBoxLayout(this);
        spalte->setContentsMargins(24, 20, 24, 20);
        spalte->addWidget(new VeylCircularProgress(40, 4, this), 0, Qt::AlignHCenter);
        spalte->addWidget(new QLabel(QStringLiteral("Einsatzplan wird erstellt …"), this), 0, Qt::AlignHCenter);
    }
    void reject() override {}
};

// The texts of the export live outside its coroutines (core/src/async/README.md, rule 5).
void epOhneKontoPruefen(const QString& userId)
{
    if (userId.isEmpty())
        throw StateError(EinsatzplanExport::kOhneKonto);
}

void epLogOhneStatistik(const QString& grund) { compat::compatLog(QStringLiteral("Einsatzplan ohne Statistik: ") + grund); }

QString epKeineMonatszahlen() { return QStringLiteral("Monatsabrechnung in diesem Programm nicht verfügbar."); }

bool epUnvollstaendig(const QStringList& warnungen)
{
    for (const QString& w : warnungen)
        if (w.startsWith(QStringLiteral("Tagesdaten und Vormonate")))
            return true;
    return false;
}

void epLogNichtLesbar(std::exception_ptr fehler)
{
    compat::compatLog(QStringLiteral("Monatsrechnung fuer den Einsatzplan nicht lesbar: ") + veylFailureText(fehler));
}

QString epExportFehler(std::exception_ptr fehler)
{
    const QString text = veylFailureText(fehler);
    // No stack trace in this program: the failure's type stands in for it.
    QString art = QStringLiteral("unbekannt");
    try {
        std::rethrow_exception(fehler);
    } catch (const std::exception& e) {
        art = QString::fromLatin1(typeid(e).name());
    } catch (...) {
    }
    compat::compatLog(QStringLiteral("PDF Export Fehler: ") + text + u'\n' + art);
    return text;
}

QString epFehlerMeldung(const QString& text) { return QStringLiteral("Fehler beim Export: ") + text; }
QString epNichtGeoeffnet(const QString& text)
{
    return QStringLiteral("PDF erstellt, konnte aber nicht geöffnet werden: ") + text;
}

QByteArray epDateiLesen(const QString& pfad)
{
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly))
        throw StateError(QStringLiteral("Datei nicht lesbar: ") + datei.errorString());
    return datei.readAll();
}

QCoro::Task<std::optional<EinsatzplanStatistik>> epMonatsZahlen(std::shared_ptr<EinsatzplanZahlenQuelle> quelle,
                                                                 QString userId, QString tenantId, QDate start,
                                                                 QDate ende, QSet<QString> ausgeblendet,
                                                                 std::optional<QDate> heute)
{
    if (!quelle)
        co_return std::nullopt;
    std::optional<EinsatzplanStatistik> summe;
    try {
        for (QDate monat(start.year(), start.month(), 1); monat <= ende; monat = monat.addMonths(1)) {
            const QDate von = std::max(start, monat);
            const QDate bis = std::min(ende, monat.addMonths(1).addDays(-1));
            QCoro::Task<std::optional<EinsatzplanZahlenQuelle::Monat>> laden =
                quelle->laden(monat, userId, tenantId, von, bis, ausgeblendet, heute);
            const std::optional<EinsatzplanZahlenQuelle::Monat> zahlen = co_await std::move(laden);
            if (!zahlen) {
                epLogOhneStatistik(epKeineMonatszahlen());
                co_return std::nullopt;
            }
            if (epUnvollstaendig(zahlen->warnungen)) {
                epLogOhneStatistik(zahlen->warnungen.join(QStringLiteral("; ")));
                co_return std::nullopt;
            }
            summe = summe ? summe->plus(zahlen->statistik) : zahlen->statistik;
        }
    } catch (...) {
        epLogNichtLesbar(std::current_exception());
        co_return std::nullopt;
    }
    co_return summe;
}

QCoro::Task<void> epAusfuehren(QPointer<QWidget> ansicht, EinsatzplanExport::Quellen q, EinsatzplanAuftrag a)
{
    // 1. The period.
    QDate start;
    QDate ende;
    if (a.ganzerMonat) {
        start = QDate(a.selectedDate.year(), a.selectedDate.month(), 1);
        ende = start.addMonths(1).addDays(-1);
    } else {
        const QDate vorschlagBis = a.selectedDate.addDays(6);
        const std::optional<std::pair<QDate, QDate>> gewaehlt =
            co_await q.ui->zeitraumWaehlen(ansicht, a.selectedDate, vorschlagBis);
        if (!gewaehlt || !ansicht)
            co_return;
        start = gewaehlt->first;
        ende = gewaehlt->second;
    }

    // 2. The days to leave out.
    QSet<QString> ausgeblendet;
    if (a.mitTagesauswahl) {
        if (!ansicht)
            co_return;
        const std::optional<QSet<QString>> wahl = co_await q.ui->tageWaehlen(ansicht, start, ende, a.tagDokumente);
        if (!ansicht || !wahl)
            co_return;
        ausgeblendet = *wahl;
    }

    // 3. to 6.
    q.ui->fortschrittZeigen(ansicht);
    std::optional<QString> pfad;
    std::optional<QString> fehler;
    QString anzeigeName;
    try {
        const QString userId = a.fahrer ? a.fahrer->firebaseUserId.trimmed() : QString();
        epOhneKontoPruefen(userId);
        QCoro::Task<std::optional<VeylDocument>> kontoLesen = q.konto(userId);
        const std::optional<VeylDocument> dokument = co_await withTimeLimit(std::move(kontoLesen), q.kontoZeitlimit);
        const compat::AppUser konto = compat::AppUser::fromMap(userId, dokument ? dokument->data() : VeylMap());
        anzeigeName = konto.displayName.value_or(QString());

        QMap<QString, VeylValue> tage = a.tagDokumente;
        if (!a.ganzerMonat) {
            // The month plan holds the month shown; a chosen period reads its
            // own days and the day before (a night shift into its first day).
            QCoro::Task<QMap<QString, VeylValue>> tageLesen = q.tage(userId, start.addDays(-1), ende);
            tage = co_await std::move(tageLesen);
        }

        const QDate heute = q.uhr().toLocal().date();
        const std::optional<QDate> nachHeute = ende > heute ? std::optional<QDate>(ende) : std::nullopt;
        const std::optional<EinsatzplanStatistik> statistik =
            co_await epMonatsZahlen(q.zahlen, userId, konto.tenantId, start, ende, ausgeblendet, nachHeute);

        MonthlyDeploymentPdfService service(q.pdf);
        MonthlyDeploymentPdfService::Eingaben eingaben;
        eingaben.tagDokumente = tage;
        eingaben.start = start;
        eingaben.ende = ende;
        eingaben.ausgeblendet = ausgeblendet;
        eingaben.statistik = statistik;
        eingaben.konto = konto;
        pfad = co_await service.generateMonthlyDeploymentPdf(std::move(eingaben));
    } catch (...) {
        fehler = epExportFehler(std::current_exception());
    }

    // 8. and 9.
    q.ui->fortschrittSchliessen();
    if (!ansicht) {
        if (pfad)
            QFile::remove(*pfad);
        co_return;
    }
    if (fehler) {
        q.ui->meldung(ansicht, epFehlerMeldung(*fehler));
        co_return;
    }
    if (!pfad)
        co_return;
    std::optional<QString> nichtGeoeffnet;
    try {
        const QByteArray bytes = epDateiLesen(*pfad);
        compat::FileExportService& dateien = q.dateien ? *q.dateien : compat::FileExportService::standard();
        const QString name = EinsatzplanExport::einsatzplanDateiname(anzeigeName, start);
        QCoro::Task<std::optional<QString>> ausliefern = dateien.deliverBytes(ansicht, bytes, name);
        co_await std::move(ausliefern);
    } catch (...) {
        nichtGeoeffnet = veylFailureText(std::current_exception());
    }
    // The copy in the temporary folder is no longer needed once delivered.
    QFile::remove(*pfad);
    if (nichtGeoeffnet && ansicht)
        q.ui->meldung(ansicht, epNichtGeoeffnet(*nichtGeoeffnet));
}

QCoro::Task<std::optional<VeylDocument>> epKontoLesen(dispatch::PlannerData daten, QString userId)
{
    std::optional<VeylDocument> konto = co_await daten.konto(std::move(userId));
    co_return konto;
}

QCoro::Task<QMap<QString, VeylValue>> epTageLesen(dispatch::PlannerData daten, QString userId, QDate von, QDate bis)
{
    const DateTime erster = DateTime::local(von.year(), von.month(), von.day());
    const DateTime letzter = DateTime::local(bis.year(), bis.month(), bis.day());
    const std::map<QString, VeylDocument> gelesen = co_await daten.tage(std::move(userId), erster, letzter);
    QMap<QString, VeylValue> tage;
    for (const auto& [key, dokument] : gelesen)
        tage.insert(key, VeylValue(dokument.data()));
    co_return tage;
}

} // namespace

// --- Desktop dialogs ----------------------------------------------------------------------------

DesktopEinsatzplanExportUi::DesktopEinsatzplanExportUi() = default;

DesktopEinsatzplanExportUi::~DesktopEinsatzplanExportUi()
{
    if (m_fortschritt)
        m_fortschritt->deleteLater();
}

QCoro::Task<std::optional<std::pair<QDate, QDate>>> DesktopEinsatzplanExportUi::zeitraumWaehlen(QPointer<QWidget> parent,
                                                                                               QDate von, QDate bis)
{
    QPointer<EinsatzplanZeitraumDialog> dialog = new EinsatzplanZeitraumDialog(von, bis, parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    dialog->open();
    co_await home::veylUntilClosed(dialog.data(), &QDialog::finished);
    if (!dialog)
        co_return std::nullopt;
    std::optional<std::pair<QDate, QDate>> ergebnis;
    if (dialog->result() == QDialog::Accepted)
        ergebnis = std::make_pair(dialog->von(), dialog->bis());
    dialog->deleteLater();
    co_return ergebnis;
}

QCoro::Task<std::optional<QSet<QString>>> DesktopEinsatzplanExportUi::tageWaehlen(QPointer<QWidget> parent, QDate start,
                                                                                 QDate ende,
                                                                                 QMap<QString, VeylValue> tage)
{
    QPointer<TageAusblendenDialog> dialog = new TageAusblendenDialog(start, ende, tage, parent);
    dialog->open();
    co_await home::veylUntilClosed(dialog.data(), &QDialog::finished);
    if (!dialog)
        co_return std::nullopt;
    std::optional<QSet<QString>> ergebnis;
    if (dialog->result() == QDialog::Accepted)
        ergebnis = dialog->ausgeblendet();
    dialog->deleteLater();
    co_return ergebnis;
}

void DesktopEinsatzplanExportUi::fortschrittZeigen(QPointer<QWidget> parent)
{
    fortschrittSchliessen();
    QWidget* fenster = parent ? parent->window() : QApplication::activeWindow();
    m_fortschritt = new EpFortschritt(fenster);
    m_fortschritt->show();
}

void DesktopEinsatzplanExportUi::fortschrittSchliessen()
{
    if (!m_fortschritt)
        return;
    m_fortschritt->hide();
    m_fortschritt->deleteLater();
    m_fortschritt = nullptr;
}

void DesktopEinsatzplanExportUi::meldung(QPointer<QWidget> parent, QString text)
{
    if (parent)
        VeylSnackBarHost::of(parent)->show(text);
}

// --- The export ---------------------------------------------------------------------------------

EinsatzplanExport::EinsatzplanExport(QPointer<QWidget> ansicht, Quellen quellen)
    : m_ansicht(std::move(ansicht)), m_quellen(std::move(quellen))
{
    if (!m_quellen.zahlen)
        m_quellen.zahlen = std::make_shared<KeineEinsatzplanZahlen>();
    if (!m_quellen.ui)
        m_quellen.ui = std::make_shared<DesktopEinsatzplanExportUi>();
    if (!m_quellen.uhr)
        m_quellen.uhr = DateTime::now;
    if (!m_quellen.pdf.uhr)
        m_quellen.pdf.uhr = m_quellen.uhr;
}

EinsatzplanExport::Quellen EinsatzplanExport::quellenAus(dispatch::PlannerData daten)
{
    Quellen q;
    q.konto = [daten](QString userId) { return epKontoLesen(daten, std::move(userId)); };
    q.tage = [daten](QString userId, QDate von, QDate bis) { return epTageLesen(daten, std::move(userId), von, bis); };
    return q;
}

QCoro::Task<void> EinsatzplanExport::exportDeploymentPdf(EinsatzplanAuftrag auftrag) const
{
    return epAusfuehren(m_ansicht, m_quellen, std::move(auftrag));
}

RcMonatsPanel::Aktionen EinsatzplanExport::aktionen(std::function<EinsatzplanAuftrag()> auftrag) const
{
    const auto self = std::make_shared<EinsatzplanExport>(*this);
    const auto starten = [self, auftrag](bool ganzerMonat, bool mitTagesauswahl) {
        EinsatzplanAuftrag a = auftrag ? auftrag() : EinsatzplanAuftrag{};
        a.ganzerMonat = ganzerMonat;
        a.mitTagesauswahl = mitTagesauswahl;
        detach(self->exportDeploymentPdf(std::move(a)), self->m_ansicht.data(), QStringLiteral("Einsatzplan"));
    };
    RcMonatsPanel::Aktionen aktionen;
    aktionen.ganzerMonat = [starten] { starten(true, false); };
    aktionen.zeitraum = [starten] { starten(false, false); };
    aktionen.monatMitTagauswahl = [starten] { starten(true, true); };
    return aktionen;
}

QString EinsatzplanExport::dateinameSauber(const QString& name)
{
    return ::veyl::veyl_commander::dateinameSauber(name);
}

QString EinsatzplanExport::einsatzplanDateiname(const QString& name, const QDate& start)
{
    return QStringLiteral("Einsatzplan_") + start.toString(QStringLiteral("yyyy-MM")) + u'_' + dateinameSauber(name)
           + QStringLiteral(".pdf");
}

} // namespace veyl::veyl_commander
