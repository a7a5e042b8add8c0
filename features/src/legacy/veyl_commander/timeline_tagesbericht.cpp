#include "timeline_tagesbericht.h"

#include "async/veyl_detach.h"
#include "day_document/day_data.h"
#include "dispatch/planner_data.h"
#include "document/veyl_document.h"
#include "errors/failure_text.h"
#include "legacy/compat/app_user.h"
#include "legacy/compat/compat_log.h"
#include "legacy/compat/document_snapshot.h"
#include "legacy/compat/file_export_service.h"
#include "legacy/compat/ruduvuza.h"
#include "legacy/month_editor/tagesbericht_export.h"
#include "legacy/roster_admin/verwaltung_seiten.h"
#include "personnel_file/train_driver.h"

#include "components/veyl_progress.h"

#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QVBoxLayout>

namespace veyl::veyl_commander {

using legacy::roster_admin::TagesberichtDaten;
using legacy::roster_admin::TagesberichtZahlen;
using legacy::roster_admin::TagesberichtZahlenQuelle;

namespace {

const QString kTbpSchrittVertrag = QStringLiteral("HR-Vertrag laden");
const QString kTbpSchrittZahlen = QStringLiteral("Monatsrechnung laden");
const QString kTbpSchrittUrlaub = QStringLiteral("Urlaubsabfrage (Firestore)");
const QString kTbpSchrittRendern = QStringLiteral("PDF rendern & speichern");

// The loading dialog over the view: a centred progress circle, modal, not
// closed by a click beside it. Closed at most once, and only while the view
// is still shown.
class TbpLadeDialog {
public:
    explicit TbpLadeDialog(QPointer<QWidget> ansicht) : m_ansicht(std::move(ansicht))
    {
        if (!m_ansicht)
            return;
        auto* dialog = new QDialog(m_ansicht, Qt::Dialog | Qt::FramelessWindowHint);
        dialog->setObjectName(QStringLiteral("tagesberichtLaden"));
        dialog->setModal(true);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        auto* layout = new QVBoxLayout(dialog);
        layout->addWidget(new VeylCircularProgress(40, 4, dialog), 0, Qt::AlignCenter);
        m_dialog = dialog;
        dialog->open();
    }

    void schliessen()
    {
        if (!m_offen)
            return;
        m_offen = false;
        if (m_dialog && m_ansicht && m_ansicht->isVisible())
            m_dialog->close();
        else if (m_dialog)
            m_dialog->deleteLater();
    }

private:
    QPointer<QWidget> m_ansicht;
    QPointer<QDialog> m_dialog;
    bool m_offen = true;
};

bool tbpAngezeigt(const QPointer<QWidget>& ansicht)
{
    return ansicht && ansicht->isVisible();
}

QCoro::Task<std::optional<personnel_file::HrEmployeeData>> tbpVertrag(std::shared_ptr<TagesberichtDaten> daten)
{
    std::optional<personnel_file::HrEmployeeData> vertrag = co_await daten->vertrag();
    co_return vertrag;
}

QCoro::Task<int> tbpUrlaub(std::shared_ptr<TagesberichtDaten> daten, int jahr)
{
    const int tage = co_await daten->urlaubstage(jahr);
    co_return tage;
}

QCoro::Task<std::optional<TagesberichtZahlen>> tbpZahlen(std::shared_ptr<TagesberichtZahlenQuelle> quelle, QDate tag)
{
    std::optional<TagesberichtZahlen> zahlen = co_await quelle->zahlen(tag);
    co_return zahlen;
}

QCoro::Task<QString> tbpRendern(legacy::roster_admin::TagesberichtEingaben eingaben)
{
    // A new renderer with its default settings for every report.
    legacy::roster_admin::DailyReportPdfService service;
    QString pfad = co_await service.generateDailyReportPdf(std::move(eingaben));
    co_return pfad;
}

QByteArray tbpDateiLesen(const QString& pfad)
{
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("Datei nicht lesbar: %1").arg(datei.errorString()).toStdString());
    return datei.readAll();
}

QString tbpKontoFehlt(const personnel_file::TrainDriver& fahrer)
{
    return fahrer.firstName + u' ' + fahrer.lastName
           + QStringLiteral(" ist mit keinem Benutzerkonto verknüpft. Bitte in der Personalakte ein Konto zuordnen.");
}

} // namespace

// ---- Names and dates ---------------------------------------------------------------

QString dateinameSauber(const QString& name)
{
    static const QString kVerboten = QStringLiteral("\\/:*?\"<>|");
    QString sauber;
    sauber.reserve(name.size());
    for (const QChar c : name)
        sauber.append(kVerboten.contains(c) || c.category() == QChar::Other_Control ? QChar(u'_') : c);
    sauber = sauber.trimmed();
    return sauber.isEmpty() ? QStringLiteral("Mitarbeiter") : sauber;
}

QString tagesberichtDateiname(const QString& name, const QDate& datum)
{
    return QStringLiteral("Tagesbericht_") + datum.toString(QStringLiteral("yyyy-MM-dd")) + u'_'
           + dateinameSauber(name) + QStringLiteral(".pdf");
}

QDate berichtsDatum(const VeylMap& tag, const QDate& gewaehlterTag)
{
    const VeylValue& datum = tag.value(u"date");
    QString text;
    if (datum.isText())
        text = datum.toText();
    else if (datum.isInt())
        text = QString::number(datum.toInt());
    else
        return gewaehlterTag;
    if (text.size() == 8) {
        bool zahl = false;
        text.toLongLong(&zahl);
        const QDate gelesen = QDate::fromString(text, QStringLiteral("yyyyMMdd"));
        return zahl && gelesen.isValid() ? gelesen : gewaehlterTag;
    }
    const std::optional<DateTime> iso = DateTime::tryParse(text.trimmed());
    return iso ? iso->date() : gewaehlterTag;
}

// ---- Sources -----------------------------------------------------------------------

PlanerTagesberichtQuellen planerTagesberichtQuellen(const compat::Ruduvuza& basis)
{
    const legacy::month_editor::TagesberichtExportQuellen verwaltung =
        legacy::month_editor::tagesberichtExportQuellen(basis);
    PlanerTagesberichtQuellen q;
    q.konto = [basis](QString userId) {
        dispatch::PlannerData daten(basis.speicher(), basis.sessions());
        return daten.konto(std::move(userId));
    };
    q.daten = verwaltung.daten;
    q.zahlen = verwaltung.zahlen;
    q.abliefern = [](QPointer<QWidget> kontext, QByteArray bytes, QString name) {
        return compat::FileExportService::standard().deliverBytes(std::move(kontext), std::move(bytes),
                                                                  std::move(name));
    };
    q.meldung = [](QWidget* kontext, QString text, std::chrono::milliseconds dauer) {
        legacy::roster_admin::meldung(kontext, text, std::nullopt, dauer);
    };
    q.protokoll = [](QString zeile) { compat::compatLog(zeile); };
    q.rendern = [](legacy::roster_admin::TagesberichtEingaben eingaben) { return tbpRendern(std::move(eingaben)); };
    q.uhr = &DateTime::now;
    q.frist = planerFrist();
    return q;
}

// ---- Export ------------------------------------------------------------------------

// Coroutines here follow core/src/async/README.md#coroutine-rules.
QCoro::Task<TagesberichtAusgang> exportDailyReportPdfFromCommander(QPointer<QWidget> ansicht, QDate gewaehlterTag,
                                                                   personnel_file::TrainDriver fahrer, VeylMap tag,
                                                                   std::optional<int> shiftIndex,
                                                                   PlanerTagesberichtQuellen quellen)
{
    const auto log = [&quellen](const QString& zeile) {
        if (quellen.protokoll)
            quellen.protokoll(zeile);
    };
    const auto zeigen = [&quellen, &ansicht](const QString& text, std::chrono::milliseconds dauer) {
        if (quellen.meldung && ansicht)
            quellen.meldung(ansicht, text, dauer);
    };
    const auto uebersprungen = [&log](const QString& schritt, const QString& fehler) {
        log(QStringLiteral("[PDF-Export] ") + schritt + QStringLiteral(" übersprungen (Fehler/Timeout): ") + fehler);
    };
    QObject* kontext = ansicht.data();
    TbpLadeDialog lade(ansicht);

    // Account: without one nothing else is loaded.
    compat::AppUser nutzer;
    {
        std::optional<QString> fehler;
        const QString uid = fahrer.firebaseUserId.trimmed();
        if (uid.isEmpty()) {
            fehler = tbpKontoFehlt(fahrer);
        } else {
            try {
                QCoro::Task<std::optional<VeylDocument>> lesen = quellen.konto(uid);
                const std::chrono::milliseconds limit = kTbpKontoLimit;
                const std::optional<VeylDocument> konto =
                    co_await mitFrist<std::optional<VeylDocument>>(std::move(lesen), limit, quellen.frist, kontext);
                if (!konto)
                    fehler = QStringLiteral("Benutzer nicht gefunden.");
                else
                    nutzer = compat::AppUser::fromFirestore(compat::DocumentSnapshot::of(*konto));
            } catch (...) {
                fehler = veylFailureText(std::current_exception());
            }
        }
        if (fehler) {
            lade.schliessen();
            zeigen(QStringLiteral("Tagesbericht nicht möglich: ") + *fehler, std::chrono::seconds(8));
            co_return TagesberichtAusgang::ohneKonto;
        }
    }

    QString schritt = QStringLiteral("Tagesdaten lesen");
    QString pfad;
    try {
        const day_document::DayData ganzerTag = day_document::DayData::fromJson(tag);
        const QDate datum = berichtsDatum(tag, gewaehlterTag);
        const DateTime jetzt = quellen.uhr ? quellen.uhr() : DateTime::now();
        std::shared_ptr<TagesberichtDaten> daten = quellen.daten(nutzer, jetzt);

        schritt = kTbpSchrittVertrag;
        log(QStringLiteral("[PDF-Export] ") + schritt + QStringLiteral(" ..."));
        std::optional<personnel_file::HrEmployeeData> vertrag;
        try {
            QCoro::Task<std::optional<personnel_file::HrEmployeeData>> laden = tbpVertrag(daten);
            const std::chrono::milliseconds limit = kTbpVertragLimit;
            vertrag = co_await mitFrist<std::optional<personnel_file::HrEmployeeData>>(std::move(laden), limit,
                                                                                       quellen.frist, kontext);
            log(QStringLiteral("[PDF-Export] ") + schritt + QStringLiteral(" OK"));
        } catch (...) {
            uebersprungen(schritt, veylFailureText(std::current_exception()));
            vertrag.reset();
        }

        // Scope: the chosen shift with the other shifts of its customer; the
        // whole day stays at hand for the figures.
        day_document::DayData berichtsTag =
            shiftIndex ? legacy::roster_admin::tagFuerSchicht(ganzerTag, *shiftIndex) : ganzerTag;

        const veyl::roster::TenantRosterSettings einstellungen = co_await daten->vorgaben();

        schritt = kTbpSchrittZahlen;
        log(QStringLiteral("[PDF-Export] ") + schritt + QStringLiteral(" ..."));
        std::optional<TagesberichtZahlen> zahlen;
        try {
            std::shared_ptr<TagesberichtZahlenQuelle> quelle = quellen.zahlen ? quellen.zahlen(nutzer) : nullptr;
            if (quelle) {
                QCoro::Task<std::optional<TagesberichtZahlen>> laden = tbpZahlen(quelle, datum);
                const std::chrono::milliseconds limit = kTbpZahlenLimit;
                zahlen = co_await mitFrist<std::optional<TagesberichtZahlen>>(std::move(laden), limit, quellen.frist,
                                                                             kontext);
            }
            if (zahlen)
                log(QStringLiteral("[PDF-Export] ") + schritt + QStringLiteral(" OK"));
            else
                uebersprungen(schritt, QStringLiteral("Monatsrechnung nicht verfügbar"));
        } catch (...) {
            uebersprungen(schritt, veylFailureText(std::current_exception()));
            zahlen.reset();
        }

        schritt = kTbpSchrittUrlaub;
        log(QStringLiteral("[PDF-Export] ") + schritt + QStringLiteral(" ..."));
        int urlaubstage = 0;
        try {
            QCoro::Task<int> zaehlen = tbpUrlaub(daten, datum.year());
            const std::chrono::milliseconds limit = kTbpUrlaubLimit;
            urlaubstage = co_await mitFrist<int>(std::move(zaehlen), limit, quellen.frist, kontext);
            log(QStringLiteral("[PDF-Export] ") + schritt + QStringLiteral(" OK (") + QString::number(urlaubstage)
                + QStringLiteral(" Urlaubstage)"));
        } catch (...) {
            // The entitlement alone then.
            uebersprungen(schritt, veylFailureText(std::current_exception()));
            urlaubstage = 0;
        }

        schritt = kTbpSchrittRendern;
        log(QStringLiteral("[PDF-Export] ") + schritt + QStringLiteral(" ..."));
        legacy::roster_admin::TagesberichtEingaben eingaben = legacy::roster_admin::tagesberichtEingaben(
            datum, std::move(berichtsTag), nutzer, vertrag, einstellungen.workTimePolicy, urlaubstage, zahlen);
        QCoro::Task<QString> rendern = quellen.rendern(std::move(eingaben));
        const std::chrono::milliseconds limit = kTbpRenderLimit;
        pfad = co_await mitFrist<QString>(std::move(rendern), limit, quellen.frist, kontext);
        log(QStringLiteral("[PDF-Export] ") + schritt + QStringLiteral(" OK -> ") + pfad);
        lade.schliessen();

        if (pfad.isEmpty() || !QFileInfo::exists(pfad)) {
            zeigen(QStringLiteral("PDF konnte nicht erstellt werden (Datei nicht gefunden)."), std::chrono::seconds(4));
            co_return TagesberichtAusgang::ohneDatei;
        }
        if (!tbpAngezeigt(ansicht)) {
            QFile::remove(pfad);
            co_return TagesberichtAusgang::ansichtWeg;
        }
        QByteArray bytes = tbpDateiLesen(pfad);
        // The file in the per-user folder is only the renderer's output; the
        // user keeps the copy he saves.
        QFile::remove(pfad);
        const QString name = tagesberichtDateiname(nutzer.displayName.value_or(QString()), datum);
        QCoro::Task<std::optional<QString>> abliefern = quellen.abliefern(ansicht, std::move(bytes), name);
        const std::optional<QString> gespeichert = co_await std::move(abliefern);
        co_return gespeichert ? TagesberichtAusgang::abgeliefert : TagesberichtAusgang::abgebrochen;
    } catch (...) {
        const QString fehler = veylFailureText(std::current_exception());
        lade.schliessen();
        if (!pfad.isEmpty())
            QFile::remove(pfad);
        log(QStringLiteral("========== TAGESBERICHT-AUFRUF FEHLER (VeylCommander) =========="));
        log(QStringLiteral("Commander PDF Export Fehler bei Schritt '") + schritt + QStringLiteral("': ") + fehler);
        log(QString(64, u'='));
        zeigen(QStringLiteral("Fehler beim PDF-Export (Schritt: ") + schritt + QStringLiteral("):\n") + fehler,
               std::chrono::seconds(8));
    }
    co_return TagesberichtAusgang::fehler;
}

} // namespace veyl::veyl_commander
